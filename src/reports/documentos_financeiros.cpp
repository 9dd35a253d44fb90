/*
 * Links posting origin marks to finance-module records. chaveFinanceira parses a mark into a
 * document or movement number. colunasFinanceiras fills the two spreadsheet columns from it: the
 * mark itself goes in one column and the answer from DocumentosFinanceiros in the other.
 * DocumentosDoFinanceiro answers through primeiro, which opens a shared read-only transaction and
 * prepares each statement on first use, then only rebinds on later calls.
 */
#include "reports/documentos_financeiros.h"

#include <limits>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace reports {

namespace {

// Accepts 1 to 18 ASCII digits only, which always fit in qint64. Example: "CPR0042" from position
// 3 gives 42, while "FCH31/12/23" from position 1 gives nothing.
std::optional<qint64> digitosApos(const QString& texto, qsizetype inicio) {
    const QString resto = texto.mid(inicio);
    if (resto.isEmpty() || resto.size() > 18) return std::nullopt;
    for (QChar c : resto)
        if (c < u'0' || c > u'9') return std::nullopt;
    return resto.toLongLong();
}

}  // namespace

ChaveFinanceira chaveFinanceira(const QString& importado) {
    // Trimming and uppercasing let " cpr12" count as document 12.
    const QString chave = importado.trimmed().toUpper();
    if (chave.startsWith(QStringLiteral("CPR"))) {
        if (auto n = digitosApos(chave, 3)) return {ChaveFinanceira::Tipo::Documento, *n};
    } else if (chave.startsWith(u'F')) {
        if (auto n = digitosApos(chave, 1)) return {ChaveFinanceira::Tipo::Movimento, *n};
    }
    return {};
}

// Example: "CPR42" gives {"CPR42", the movement of document 42 or empty}; "F7" gives {document of
// movement 7 or empty, "F7"}; other marks give two empty strings.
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

DocumentosDoFinanceiro::DocumentosDoFinanceiro(fb::Attachment& financeiro) : financeiro_(financeiro) {}
DocumentosDoFinanceiro::~DocumentosDoFinanceiro() = default;

// tx_ and the statement passed in are created on the first call and kept, so later lookups reuse
// them.
std::optional<qint64> DocumentosDoFinanceiro::primeiro(std::unique_ptr<fb::Statement>& st, const QString& sql,
                                                       qint64 numero) {
    // A number beyond the column's range names no row.
    if (numero > std::numeric_limits<qint32>::max()) return std::nullopt;
    if (!tx_) tx_ = std::make_unique<fb::Transaction>(financeiro_, fb::Transaction::Mode::ReadOnly);
    if (!st) st = std::make_unique<fb::Statement>(financeiro_, *tx_, sql);
    st->bind("N", static_cast<int>(numero));
    auto rs = st->executeQuery();
    if (!rs.next()) return std::nullopt;
    // A row whose column is null also gives no number.
    if (auto v = rs.getInt(0)) return *v;
    return std::nullopt;
}

std::optional<qint64> DocumentosDoFinanceiro::movimentoDoDocumento(qint64 numeroCpr) {
    return primeiro(porDocumento_,
                    QStringLiteral("SELECT FIRST 1 LANCAMENTO FROM CPR2 WHERE NUMEROCPR = :N AND LANCAMENTO IS NOT NULL"
                                   " ORDER BY NUMERO"),
                    numeroCpr);
}

std::optional<qint64> DocumentosDoFinanceiro::documentoDoMovimento(qint64 lancamento) {
    return primeiro(porMovimento_, QStringLiteral("SELECT FIRST 1 NUMEROCPR FROM CPR2 WHERE LANCAMENTO = :N ORDER BY NUMERO"),
                    lancamento);
}

}  // namespace reports
