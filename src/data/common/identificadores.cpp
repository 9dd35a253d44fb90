/*
 * Each check tests two things about a name that other routines paste into SQL text. First the name
 * must be a plain identifier by fb::isPlainIdentifier. Then its upper-cased form must be found in
 * the Firebird system tables by a bound query on the caller's attachment and transaction. Either
 * failure throws IdentificadorInvalido. The column-listing functions call ExigeTabela before their
 * own catalogue query, so an unknown table throws instead of returning an empty list.
 */
#include "data/common/identificadores.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace data {

IdentificadorInvalido::IdentificadorInvalido(const QString& nome)
    : std::invalid_argument(QStringLiteral("Identificador inválido: %1").arg(nome).toStdString()) {}

namespace {
// Binds each name upper-cased, in order, to the positional parameters, because the catalogue keeps
// unquoted names in upper case: "clientes" matches CLIENTES. The result is true as soon as one row
// comes back.
bool existe(fb::Attachment& att, fb::Transaction& tx, const QString& sql, const QStringList& nomes) {
    fb::Statement st(att, tx, sql);
    for (int i = 0; i < nomes.size(); ++i) st.bind(i, nomes[i].toUpper());
    auto rs = st.executeQuery();
    return rs.next();
}
}  // namespace

void ExigeTabela(fb::Attachment& att, fb::Transaction& tx, const QString& tabela) {
    // The syntax test short-circuits, so a name that is not a plain identifier never reaches the
    // catalogue query.
    if (!fb::isPlainIdentifier(tabela) ||
        !existe(att, tx, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?", {tabela}))
        throw IdentificadorInvalido(tabela);
}

void ExigeColuna(fb::Attachment& att, fb::Transaction& tx, const QString& tabela, const QString& coluna) {
    if (!fb::isPlainIdentifier(tabela) || !fb::isPlainIdentifier(coluna) ||
        !existe(att, tx,
                "SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?",
                {tabela, coluna}))
        throw IdentificadorInvalido(tabela + QStringLiteral(".") + coluna);
}

void ExigeGerador(fb::Attachment& att, fb::Transaction& tx, const QString& gerador) {
    if (!fb::isPlainIdentifier(gerador) ||
        !existe(att, tx, "SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?", {gerador}))
        throw IdentificadorInvalido(gerador);
}

QStringList ColunasDaTabela(fb::Attachment& att, fb::Transaction& tx, const QString& tabela) {
    ExigeTabela(att, tx, tabela);
    // TRIM is needed because the catalogue's name columns are fixed-width CHAR padded with spaces;
    // RDB$FIELD_POSITION gives the table's own column order.
    fb::Statement st(att, tx,
                     "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                     "ORDER BY RDB$FIELD_POSITION");
    st.bind(0, QVariant(tabela.toUpper()));
    auto rs = st.executeQuery();
    QStringList r;
    while (rs.next()) r << rs.text(0);
    return r;
}

QStringList ColunasObrigatorias(fb::Attachment& att, fb::Transaction& tx, const QString& tabela) {
    ExigeTabela(att, tx, tabela);
    // COALESCE takes the column's own NOT NULL flag first, then its domain's, and counts a missing
    // flag as nullable.
    fb::Statement st(att, tx,
                     "SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                     "WHERE RF.RDB$RELATION_NAME = ? AND COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1 "
                     "ORDER BY RF.RDB$FIELD_POSITION");
    st.bind(0, QVariant(tabela.toUpper()));
    auto rs = st.executeQuery();
    QStringList r;
    while (rs.next()) r << rs.text(0);
    return r;
}

}  // namespace data
