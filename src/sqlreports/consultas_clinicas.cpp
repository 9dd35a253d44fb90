/*
 * Reads the dynamic filter's (code, name) lookups from three fixed tables. Each public function
 * names a table with its code and name columns. leSeExistir first counts those columns in the
 * Firebird catalogue, then reads every row ordered by name, all in one read-only transaction.
 */
#include "sqlreports/consultas_clinicas.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace sqlreports {

namespace consultas_clinicas_impl {

// Reads a lookup from fixed table and column names (never from input) once the catalogue
// shows they exist.
ItensConsulta leSeExistir(fb::Attachment& banco, const char* tabela, const char* codigo, const char* nome) {
    // One read-only transaction covers both the catalogue check and the read; it is committed only
    // after the rows are read, and the empty-result return leaves without committing.
    fb::Transaction tx(banco, fb::Transaction::Mode::ReadOnly);
    fb::Statement existe(banco, tx,
                         QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABELA "
                                        "AND RDB$FIELD_NAME IN (:CODIGO, :NOME)"));
    existe.bind(QStringLiteral("TABELA"), QString::fromLatin1(tabela))
        .bind(QStringLiteral("CODIGO"), QString::fromLatin1(codigo))
        .bind(QStringLiteral("NOME"), QString::fromLatin1(nome));
    auto rs = existe.executeQuery();
    // Both named columns must be found: no row, or a count below 2 (say 1 when only the code
    // column exists), gives an empty list rather than an error.
    if (!rs.next() || rs.getInt(0).value_or(0) < 2) return {};
    rs.close();
    // The names are pasted into the statement text, which is why they come only from the fixed
    // arguments checked above: %1 is the table, %2 the code, %3 the name, which also orders the
    // rows.
    fb::Statement st(banco, tx,
                     QStringLiteral("SELECT %2, %3 FROM %1 ORDER BY %3")
                         .arg(QLatin1String(tabela), QLatin1String(codigo), QLatin1String(nome)));
    auto linhas = st.executeQuery();
    ItensConsulta out;
    while (linhas.next()) out.emplace_back(linhas.text(0).trimmed(), linhas.text(1).trimmed());
    tx.commit();
    return out;
}

}  // namespace consultas_clinicas_impl

ItensConsulta gruposProfissionais(fb::Attachment& banco) {
    return consultas_clinicas_impl::leSeExistir(banco, "GRUPOMEDICO", "A_GRUPOM", "A_NOMEGRUPO");
}
ItensConsulta convenios(fb::Attachment& banco) {
    return consultas_clinicas_impl::leSeExistir(banco, "CONVENIO", "CONVENIO", "A_NOME");
}
ItensConsulta tiposAtendimento(fb::Attachment& banco) {
    return consultas_clinicas_impl::leSeExistir(banco, "TIPOATENDIMENTO", "CODIGO", "DESCRICAO");
}

}  // namespace sqlreports
