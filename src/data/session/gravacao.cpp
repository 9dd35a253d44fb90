/*
 * Writes and reads single rows by key, building the SQL text from the table, key and row column
 * names and passing every value as a bound parameter. Each write runs in its own transaction and
 * commits. It then reads the row back in a separate read-only transaction through LeRegistro, so
 * the returned Registro comes from the database, not from the input.
 */
#include "data/session/gravacao.h"

#include "data/common/identificadores.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace data {

namespace {

// Columns of the row that exist in the table (each checked against the catalogue).
QStringList colunasGravaveis(fb::Attachment& att, fb::Transaction& tx, const QString& tabela, const Registro& linha) {
    const QStringList daTabela = ColunasDaTabela(att, tx, tabela);
    for (const QString& c : linha.colunas())
        if (!daTabela.contains(c)) throw IdentificadorInvalido(tabela + QStringLiteral(".") + c);
    return linha.colunas();
}

Registro le(fb::Attachment& att, fb::Transaction& tx, const QString& tabela, const QString& chave,
            const QVariant& valor) {
    ExigeColuna(att, tx, tabela, chave);
    fb::Statement st(att, tx, QStringLiteral("SELECT * FROM %1 WHERE %2 = :CHAVE").arg(tabela.toUpper(), chave.toUpper()));
    st.bind("CHAVE", valor);
    auto rs = st.executeQuery();
    // Every column is kept, none omitted; no match gives an empty Registro.
    return rs.next() ? Registro::deLinha(rs) : Registro();
}

}  // namespace

Registro LeRegistro(fb::Attachment& att, const QString& tabela, const QString& chave, const QVariant& valorChave) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    return le(att, tx, tabela, chave, valorChave);
}

Registro IncluiERetorna(fb::Attachment& att, const QString& tabela, const QString& chave, const Registro& linha) {
    fb::Transaction tx(att);
    ExigeColuna(att, tx, tabela, chave);
    QStringList colunas = colunasGravaveis(att, tx, tabela, linha);
    // A NULL key is left out of the column list so the server supplies it. E.g. {CODIGO: NULL,
    // NOME: "A"} in table T gives INSERT INTO T (NOME) VALUES (:P0) RETURNING CODIGO.
    if (linha.valor(chave).isNull()) colunas.removeAll(chave.toUpper());
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral(":P%1").arg(i);
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                         .arg(tabela.toUpper(), colunas.join(u','), marcas.join(u','), chave.toUpper()));
    for (int i = 0; i < colunas.size(); ++i) st.bind(QStringLiteral("P%1").arg(i), linha.valor(colunas[i]));
    st.execute();
    // The key is taken from RETURNING before the commit, then used for the read-back.
    const QVariant chaveGravada = st.returned().value(0);
    tx.commit();
    return LeRegistro(att, tabela, chave, chaveGravada);
}

Registro AlteraERetorna(fb::Attachment& att, const QString& tabela, const QString& chave, const Registro& linha) {
    fb::Transaction tx(att);
    ExigeColuna(att, tx, tabela, chave);
    QStringList colunas = colunasGravaveis(att, tx, tabela, linha);
    // The key never appears in SET; it only selects the row.
    colunas.removeAll(chave.toUpper());
    QStringList atribuicoes;
    for (int i = 0; i < colunas.size(); ++i) atribuicoes << QStringLiteral("%1 = :P%2").arg(colunas[i]).arg(i);
    // A row holding only the key builds no UPDATE, yet it still commits and returns the stored
    // row.
    if (!atribuicoes.isEmpty()) {
        fb::Statement st(att, tx,
                         QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :CHAVE")
                             .arg(tabela.toUpper(), atribuicoes.join(QStringLiteral(", ")), chave.toUpper()));
        for (int i = 0; i < colunas.size(); ++i) st.bind(QStringLiteral("P%1").arg(i), linha.valor(colunas[i]));
        st.bind("CHAVE", linha.valor(chave));
        st.execute();
    }
    tx.commit();
    return LeRegistro(att, tabela, chave, linha.valor(chave));
}

bool ExcluiEConfirma(fb::Attachment& att, const QString& tabela, const QString& chave, const QVariant& valorChave) {
    fb::Transaction tx(att);
    ExigeColuna(att, tx, tabela, chave);
    fb::Statement st(att, tx, QStringLiteral("DELETE FROM %1 WHERE %2 = :CHAVE").arg(tabela.toUpper(), chave.toUpper()));
    st.bind("CHAVE", valorChave);
    const quint64 n = st.execute();
    tx.commit();
    // Zero affected rows, as with a key that matches nothing, gives false; the commit has already
    // happened.
    return n > 0;
}

}  // namespace data
