/*
 * Turns a search descriptor and what the user has asked of the list into one SELECT statement and
 * its bound values. montaConsulta right-trims and caps the typed text, and lets condicaoDoTexto
 * choose the text's condition by the descriptor's search kind. It then ANDs the fixed condition
 * and the account group's condition, and ends with the order that ordem picks. Only fixed
 * descriptor text and the descriptor's own column names enter the statement; the typed text
 * travels only in :TEXTO.
 */
#include "ui/consulta/consulta_sql.h"

#include <QStringList>

namespace ui::consulta {

namespace {

// Drops trailing whitespace only, so a leading "%" survives. "ab  " gives "ab", and an all-blank
// text gives "", which montaConsulta treats as nothing typed.
QString semEspacosADireita(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1).isSpace()) --fim;
    return texto.left(fim);
}

// The typed text as a value of its own type: bound straight against a short column it would
// take the column's length and a longer text would fail instead of finding nothing.
constexpr int kTamanhoTexto = 250;
// The width 252 is the 250-character cap plus the two "%" that the contains forms wrap around the
// text.
const QString kTexto = QStringLiteral("CAST(:TEXTO AS VARCHAR(252))");

QString contem(const QString& coluna) { return QStringLiteral("UPPER(%1) LIKE UPPER(%2)").arg(coluna, kTexto); }

// The condition the typed text makes, and the value bound to :TEXTO.
QString condicaoDoTexto(const DescritorConsulta& d, const QString& t, bool parcial, QVariantMap& parametros) {
    const QString c = d.colunaBusca;
    // With Contabil, "CAIXA" without Busca Parcial binds "CAIXA" and positions at names from CAIXA
    // onward. Ticking Busca Parcial binds "%CAIXA%", and typing "%CAIXA" binds "%%CAIXA%"; both
    // match anywhere in the name. Nenhuma binds nothing.
    switch (d.busca) {
    case ModoBusca::Nenhuma: return d.condicaoInicial;
    case ModoBusca::Contabil:
        if (parcial || t.startsWith(u'%')) {
            parametros.insert(QStringLiteral("TEXTO"), QStringLiteral("%") + t + QStringLiteral("%"));
            return contem(c);
        }
        parametros.insert(QStringLiteral("TEXTO"), t);
        return QStringLiteral("UPPER(%1) >= UPPER(%2)").arg(c, kTexto);
    case ModoBusca::Posiciona:
        parametros.insert(QStringLiteral("TEXTO"), t);
        return QStringLiteral("UPPER(%1) >= UPPER(%2)").arg(c, kTexto);
    case ModoBusca::PosicionaBruto:
        parametros.insert(QStringLiteral("TEXTO"), t);
        return QStringLiteral("%1 >= UPPER(%2)").arg(c, kTexto);
    case ModoBusca::Contem:
        parametros.insert(QStringLiteral("TEXTO"), QStringLiteral("%") + t + QStringLiteral("%"));
        return contem(c);
    }
    // Reached only for a value outside the listed kinds; nothing is bound then.
    return d.condicaoInicial;
}

QString ordem(const DescritorConsulta& d, const PedidoConsulta& p) {
    // A clicked column counts only if it names one of the descriptor's columns, compared without
    // case, and the descriptor's spelling is what enters ORDER BY. Campo always sorts ascending;
    // only CampoAlternando uses descendente.
    if (d.ordemPeloTitulo == OrdemPeloTitulo::Mantem || p.ordemCampo.isEmpty()) return d.ordem;
    for (const ColunaConsulta& col : d.colunas) {
        if (col.campo.compare(p.ordemCampo, Qt::CaseInsensitive) != 0) continue;
        const bool desc = d.ordemPeloTitulo == OrdemPeloTitulo::CampoAlternando && p.descendente;
        return col.campo + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    return d.ordem;
}

}  // namespace

QString condicaoDoGrupo(GrupoContas grupo) {
    switch (grupo) {
    // CONTAS is compared as text, so each group takes the codes sorting between two first digits;
    // Passivo, for example, runs from "2" up to, but not including, "3".
    case GrupoContas::Ativo: return QStringLiteral("CONTAS < '2'");
    case GrupoContas::Passivo: return QStringLiteral("CONTAS >= '2' AND CONTAS < '3'");
    case GrupoContas::Receita: return QStringLiteral("CONTAS >= '3' AND CONTAS < '4'");
    case GrupoContas::Despesas: return QStringLiteral("CONTAS >= '4' AND CONTAS < '5'");
    case GrupoContas::Tudo: return {};
    }
    return {};
}

ConsultaMontada montaConsulta(const DescritorConsulta& d, const PedidoConsulta& p) {
    ConsultaMontada m;
    m.parametros = d.valoresFixos;
    const QString t = semEspacosADireita(p.texto).left(kTamanhoTexto);
    QStringList condicoes;
    condicoes << (t.isEmpty() ? d.condicaoInicial : condicaoDoTexto(d, t, p.parcial, m.parametros));
    if (!d.condicaoFixa.isEmpty()) condicoes << d.condicaoFixa;
    if (d.grupoContas && p.grupo != GrupoContas::Tudo) condicoes << condicaoDoGrupo(p.grupo);
    QString sql = QStringLiteral("SELECT ");
    if (d.limite > 0) sql += QStringLiteral("FIRST %1 ").arg(d.limite);
    sql += d.selecao;
    // Each condition keeps its own parentheses, so an OR inside a fixed condition stays grouped. A
    // user list with nothing typed reads "SELECT CODIGO, A_NOME FROM USUARIOS WHERE (A_NOME >=
    // 'A') ORDER BY A_NOME".
    sql += QStringLiteral(" WHERE (") + condicoes.join(QStringLiteral(") AND (")) + u')';
    sql += QStringLiteral(" ORDER BY ") + ordem(d, p);
    m.sql = sql;
    return m;
}

}  // namespace ui::consulta
