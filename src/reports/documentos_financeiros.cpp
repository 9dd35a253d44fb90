#include "reports/documentos_financeiros.h"

namespace reports {

namespace {

std::optional<qint64> digitosApos(const QString& texto, qsizetype inicio) {
    const QString resto = texto.mid(inicio);
    if (resto.isEmpty() || resto.size() > 18) return std::nullopt;
    for (QChar c : resto)
        if (c < u'0' || c > u'9') return std::nullopt;
    return resto.toLongLong();
}

}  // namespace

ChaveFinanceira chaveFinanceira(const QString& importado) {
    const QString chave = importado.trimmed().toUpper();
    if (chave.startsWith(QStringLiteral("CPR"))) {
        if (auto n = digitosApos(chave, 3)) return {ChaveFinanceira::Tipo::Documento, *n};
    } else if (chave.startsWith(u'F')) {
        if (auto n = digitosApos(chave, 1)) return {ChaveFinanceira::Tipo::Movimento, *n};
    }
    return {};
}

std::pair<QString, QString> colunasFinanceiras(const QString& importado, DocumentosFinanceiros& financeiro) {
    const ChaveFinanceira chave = chaveFinanceira(importado);
    auto texto = [](std::optional<qint64> n) { return n ? QString::number(*n) : QString(); };
    switch (chave.tipo) {
    case ChaveFinanceira::Tipo::Documento:
        return {importado.trimmed(), texto(financeiro.movimentoDoDocumento(chave.numero))};
    case ChaveFinanceira::Tipo::Movimento:
        return {texto(financeiro.documentoDoMovimento(chave.numero)), importado.trimmed()};
    case ChaveFinanceira::Tipo::Nenhuma:
        break;
    }
    return {};
}

}  // namespace reports
