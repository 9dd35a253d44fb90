/*
 * Keeps the SPED_IRACE institution list. ConfereInstituicao trims code and name in place and
 * returns the first rule broken, and exigeValida turns that message into RegraViolada before any
 * write. Each write opens its own transaction and commits before returning, while lista reads in a
 * read-only one.
 */
#include "ledger/instituicoes_responsaveis.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/mensagens_plano.h"
#include "data/regra_violada.h"

namespace ledger::irace {

namespace {

void exigeValida(Instituicao& i) {
    const QString erro = ConfereInstituicao(i);
    if (!erro.isEmpty()) throw data::RegraViolada(erro);
}

}  // namespace

QString ConfereInstituicao(Instituicao& i) {
    // Trimming changes the object passed in; inclui and altera take theirs by value, so their
    // callers' objects keep the blanks while the trimmed values are stored.
    i.codigo = i.codigo.trimmed();
    i.nome = i.nome.trimmed();
    if (i.codigo.isEmpty()) return kSemCodigo;
    // For example " AB " trims to "AB" and passes, while "ABC" is refused with kCodigoLongo.
    if (i.codigo.size() > 2) return kCodigoLongo;
    if (i.nome.isEmpty()) return kSemNome;
    if (i.nome.size() > 60) return kNomeLongo;
    return {};
}

std::vector<Instituicao> lista(fb::Attachment& contabil) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx, QStringLiteral("SELECT COD_ENT_REF, NOME FROM SPED_IRACE ORDER BY COD_ENT_REF ASC"));
    fb::ResultSet rs = st.executeQuery();
    std::vector<Instituicao> r;
    while (rs.next()) r.push_back({rs.text("COD_ENT_REF"), rs.text("NOME")});
    return r;
}

void inclui(fb::Attachment& contabil, Instituicao i) {
    exigeValida(i);
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx, QStringLiteral("INSERT INTO SPED_IRACE (COD_ENT_REF, NOME) VALUES (:C, :N)"));
    st.bind("C", i.codigo).bind("N", i.nome);
    st.execute();
    tx.commit();
}

void altera(fb::Attachment& contabil, const QString& codigoAntigo, Instituicao i) {
    exigeValida(i);
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx,
                     QStringLiteral("UPDATE SPED_IRACE SET COD_ENT_REF = :C, NOME = :N WHERE COD_ENT_REF = :ANTIGO"));
    st.bind("C", i.codigo).bind("N", i.nome).bind("ANTIGO", codigoAntigo);
    // When no row carries the old code, the error is raised before the commit.
    if (st.execute() == 0) throw data::RegraViolada(ledger::mensagens::kRegistroNaoEncontrado);
    tx.commit();
}

bool exclui(fb::Attachment& contabil, const QString& codigo) {
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx, QStringLiteral("DELETE FROM SPED_IRACE WHERE COD_ENT_REF = :C"));
    st.bind("C", codigo);
    // False when no row had that code; the transaction is committed either way.
    const bool apagou = st.execute() > 0;
    tx.commit();
    return apagou;
}

}  // namespace ledger::irace
