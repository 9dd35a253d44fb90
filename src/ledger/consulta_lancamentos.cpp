/*
 * Answers the posting review's read-only questions: a posting's lines with account and centre
 * names, a posting found by import mark, document or reference, whether a posting exists, and the
 * audit stamps of a header or a line. Each function opens its own read-only transaction and
 * returns plain values, so no cursor stays open after it returns.
 */
#include "ledger/consulta_lancamentos.h"

#include <QDateTime>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ledger {

namespace {

// A missing or invalid timestamp gives an empty text, not a formatted invalid date.
QString textoDataHora(const std::optional<QDateTime>& dt) {
    return dt && dt->isValid() ? dt->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

// A NULL user gives an empty text, so it cannot be mistaken for user 0.
QString textoUsuario(const std::optional<int>& u) { return u ? QString::number(*u) : QString(); }

// The audit stamps of the row of `sql` (one bound key :K).
data::DadosAuditoria auditoria(fb::Attachment& att, const QString& sql, int chave) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, sql);
    auto rs = st.bind("K", chave).executeQuery();
    data::DadosAuditoria a;
    // When the key has no row, all four audit fields stay empty.
    if (!rs.next()) return a;
    a.criador = textoUsuario(rs.getInt("USER1"));
    a.dataInclusao = textoDataHora(rs.getDateTime("DATA1"));
    a.editor = textoUsuario(rs.getInt("USER2"));
    a.dataEdicao = textoDataHora(rs.getDateTime("DATA2"));
    return a;
}

}  // namespace

std::vector<PartidaExibida> partidasExibidas(fb::Attachment& contabil, int numero) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    // The INNER JOIN on the chart leaves out any line whose account code is not in PLANOCONTAS.
    // The LEFT JOIN keeps lines without a cost centre, and their centre name is empty.
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT L.SEQUENCIA, L.CODIGOCONTABIL, L.TIPO, L.VALOR, L.CCUSTO, L.HISTORICO, "
                                    "P.CONTAS, P.NOME, C.NOME AS NOMECCUSTO FROM LANCACONTABIL2 L "
                                    "INNER JOIN PLANOCONTAS P ON P.CODIGOCONTABIL = L.CODIGOCONTABIL "
                                    "LEFT JOIN CENTROCUSTO C ON C.CENTROCUSTO = L.CCUSTO "
                                    "WHERE L.NUMERO = :N ORDER BY L.SEQUENCIA"));
    auto rs = st.bind("N", numero).executeQuery();
    std::vector<PartidaExibida> partidas;
    while (rs.next()) {
        PartidaExibida p;
        p.sequencia = rs.getInt("SEQUENCIA").value_or(0);
        p.linha.codigoContabil = rs.getInt("CODIGOCONTABIL").value_or(0);
        p.linha.tipo = rs.text("TIPO").trimmed();
        // VALOR is read as a double and converted with Money::fromDouble; a NULL value becomes 0.
        p.linha.valor = money::Money::fromDouble(rs.getDouble("VALOR").value_or(0));
        p.linha.ccusto = rs.getInt("CCUSTO");
        p.linha.historico = rs.text("HISTORICO");
        p.contas = rs.text("CONTAS").trimmed();
        p.nomeConta = rs.text("NOME");
        p.nomeCentro = rs.text("NOMECCUSTO");
        partidas.push_back(std::move(p));
    }
    return partidas;
}

std::optional<int> procuraLancamento(fb::Attachment& contabil, CampoProcura campo, const QString& texto) {
    // Blank text returns nothing without querying. Otherwise the trimmed text is compared exactly.
    if (texto.trimmed().isEmpty()) return std::nullopt;
    QString coluna;
    // The column name comes only from this switch and never from the caller's text, so the built
    // SQL can name only these three columns.
    switch (campo) {
    case CampoProcura::Importado: coluna = QStringLiteral("IMPORTADO"); break;
    case CampoProcura::Documento: coluna = QStringLiteral("DOCUMENTO"); break;
    case CampoProcura::Referencia: coluna = QStringLiteral("REFERENCIA"); break;
    }
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT MIN(NUMERO) FROM LANCACONTABIL1 WHERE ") + coluna + QStringLiteral(" = :T"));
    auto rs = st.bind("T", texto.trimmed()).executeQuery();
    // MIN over no rows still yields one row holding NULL, so getInt returns empty when nothing
    // matches. When several postings share the text, the smallest number wins.
    if (!rs.next()) return std::nullopt;
    return rs.getInt(0);
}

bool lancamentoExiste(fb::Attachment& contabil, int numero) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx, QStringLiteral("SELECT 1 FROM LANCACONTABIL1 WHERE NUMERO = :N"));
    // Returns true exactly when the header row exists, whether or not it has any lines.
    return st.bind("N", numero).executeQuery().next();
}

data::DadosAuditoria auditoriaDoLancamento(fb::Attachment& contabil, int numero) {
    return auditoria(contabil, QStringLiteral("SELECT USER1, DATA1, USER2, DATA2 FROM LANCACONTABIL1 WHERE NUMERO = :K"),
                     numero);
}

data::DadosAuditoria auditoriaDaPartida(fb::Attachment& contabil, int sequencia) {
    return auditoria(contabil,
                     QStringLiteral("SELECT USER1, DATA1, USER2, DATA2 FROM LANCACONTABIL2 WHERE SEQUENCIA = :K"),
                     sequencia);
}

}  // namespace ledger
