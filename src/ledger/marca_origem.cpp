/*
 * Classifies a posting's origin mark by its prefix, ignoring case, and keeps the trimmed text.
 * Only movement, title and write-off marks whose tail is digits alone also get a number.
 */
#include "ledger/marca_origem.h"

namespace ledger {

namespace {

// The whole tail after the prefix as a number, when it is digits only (and fits).
std::optional<qint64> caudaNumerica(const QString& marca, int prefixo) {
    const QString cauda = marca.mid(prefixo);
    // A tail of 18 digits at most always fits in qint64. An empty tail, as in a bare "CPR", gives
    // no number.
    if (cauda.isEmpty() || cauda.size() > 18) return std::nullopt;
    for (QChar c : cauda)
        if (c < u'0' || c > u'9') return std::nullopt;
    return cauda.toLongLong();
}

}  // namespace

MarcaOrigem MarcaOrigem::analisa(const QString& importado) {
    MarcaOrigem m;
    m.texto_ = importado.trimmed();
    const QString& t = m.texto_;
    if (t.isEmpty()) return m;
    const QString maiusc = t.toUpper();
    if (maiusc.startsWith(QLatin1String("FOLHA")) || maiusc.startsWith(QLatin1String("FLH_"))) {
        m.tipo_ = Tipo::Folha;
    } else if (maiusc.startsWith(QLatin1String("FCH"))) {
        m.tipo_ = Tipo::Fechamento;
    } else if (maiusc.startsWith(QLatin1String("ATD"))) {
        m.tipo_ = Tipo::Faturamento;
    } else if (maiusc.startsWith(QLatin1String("CPR")) && (m.numero_ = caudaNumerica(t, 3))) {
        m.tipo_ = Tipo::Titulo;
    } else if (maiusc.startsWith(u'F') && (m.numero_ = caudaNumerica(t, 1))) {
        m.tipo_ = Tipo::Movimento;
    } else if (maiusc.startsWith(u'P') && (m.numero_ = caudaNumerica(t, 1))) {
        m.tipo_ = Tipo::Baixa;
    } else {
        m.tipo_ = Tipo::Outra;
    }
    return m;
}

}  // namespace ledger
