/*
 * Reads and writes CLASSE rows, which are identified by account, description and side together.
 * Every insert and change first normalises and validates through ConfereClasse. It then checks,
 * writes and commits in a single transaction. kMesmaLinha is the one WHERE clause shared by the
 * existence check, the update and the delete, so all three match rows the same way.
 */
#include "ledger/classificacao_contas.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/mascara_contabil.h"
#include "ledger/mensagens_plano.h"
#include "data/regra_violada.h"

namespace ledger::classificacao {

namespace {

// The three columns that identify a row; an empty side matches a NULL one.
const QString kMesmaLinha = QStringLiteral(
    "CONTAS = :A_CONTAS AND DESCRICAO = :A_DESCRICAO AND TIPO IS NOT DISTINCT FROM :A_TIPO");

// The account and description are compared with plain equality, so the values bound must already
// be normalised as they are stored.
void bindIdentidade(fb::Statement& st, const Classe& c) {
    st.bind("A_CONTAS", c.contas).bind("A_DESCRICAO", c.descricao).bind("A_TIPO", fb::nonEmpty(c.tipo));
}

// The columns an insert and a change both write.
void bindCampos(fb::Statement& st, const Classe& c) {
    // An empty operation is stored the same way as an empty side, through fb::nonEmpty.
    st.bind("C", c.contas).bind("D", c.descricao).bind("T", fb::nonEmpty(c.tipo)).bind("O", fb::nonEmpty(c.operacao));
}

// The count runs inside the caller's transaction, so the check and the write that follows see the
// same state.
bool existe(fb::Attachment& att, fb::Transaction& tx, const Classe& c) {
    fb::Statement st(att, tx, QStringLiteral("SELECT COUNT(*) FROM CLASSE WHERE ") + kMesmaLinha);
    bindIdentidade(st, c);
    fb::ResultSet rs = st.executeQuery();
    return rs.next() && rs.getInt(0).value_or(0) > 0;
}

// ConfereClasse rewrites c in place, so the caller goes on to write the normalised values.
void exigeValida(Classe& c) {
    const QString erro = ConfereClasse(c);
    if (!erro.isEmpty()) throw data::RegraViolada(erro);
}

}  // namespace

QString jaCadastrada(const Classe& c) {
    return QStringLiteral("Classificação já cadastrada: %1 - %2 - %3").arg(c.contas, c.descricao, c.tipo);
}

// Values are normalised before they are checked, so lengths are measured on the stored form. The
// first failing rule's message is returned. Example: a side of " d " becomes "D" and passes, while
// "X" returns kTipoInvalido.
QString ConfereClasse(Classe& c) {
    c.contas = data::MascaraContabil::somenteDigitos(c.contas);
    c.descricao = c.descricao.trimmed();
    c.tipo = c.tipo.trimmed().toUpper();
    c.operacao = c.operacao.trimmed().toUpper();
    if (c.contas.isEmpty()) return kSemConta;
    if (c.contas.size() > 15) return kContaLonga;
    if (c.descricao.isEmpty()) return kSemDescricao;
    if (c.descricao.size() > 100) return kDescricaoLonga;
    if (!c.tipo.isEmpty() && c.tipo != u"D" && c.tipo != u"C") return kTipoInvalido;
    if (c.operacao.size() > 1) return kOperacaoLonga;
    return {};
}

std::vector<LinhaClasse> lista(fb::Attachment& contabil) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    // The first account of that code (the chart keeps codes unique; a stray copy must not
    // repeat the classification row).
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT C.CONTAS, C.DESCRICAO, C.TIPO, C.OPERACAO, "
                                    "(SELECT FIRST 1 P.NOME FROM PLANOCONTAS P WHERE P.CONTAS = C.CONTAS "
                                    " ORDER BY P.CODIGOCONTABIL) AS NOMECONTA "
                                    "FROM CLASSE C ORDER BY C.DESCRICAO ASC, C.CONTAS, C.TIPO"));
    fb::ResultSet rs = st.executeQuery();
    std::vector<LinhaClasse> r;
    while (rs.next())
        r.push_back({{rs.text("CONTAS"), rs.text("DESCRICAO"), rs.text("TIPO"), rs.text("OPERACAO")}, rs.text("NOMECONTA")});
    return r;
}

// The match on the operation is exact; no trimming or upper-casing is applied to the argument.
std::vector<Classe> daOperacao(fb::Attachment& contabil, const QString& operacao) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT CONTAS, DESCRICAO, TIPO, OPERACAO FROM CLASSE WHERE OPERACAO = :OPERACAO "
                                    "ORDER BY DESCRICAO"));
    st.bind("OPERACAO", operacao);
    fb::ResultSet rs = st.executeQuery();
    std::vector<Classe> r;
    while (rs.next()) r.push_back({rs.text("CONTAS"), rs.text("DESCRICAO"), rs.text("TIPO"), rs.text("OPERACAO")});
    return r;
}

void inclui(fb::Attachment& contabil, Classe c) {
    exigeValida(c);
    fb::Transaction tx(contabil);
    if (existe(contabil, tx, c)) throw data::RegraViolada(jaCadastrada(c));
    fb::Statement st(contabil, tx,
                     QStringLiteral("INSERT INTO CLASSE (CONTAS, DESCRICAO, TIPO, OPERACAO) VALUES (:C, :D, :T, :O)"));
    bindCampos(st, c);
    st.execute();
    tx.commit();
}

void altera(fb::Attachment& contabil, const Classe& antiga, Classe nova) {
    exigeValida(nova);
    fb::Transaction tx(contabil);
    // The new side has been upper-cased by exigeValida, but antiga is compared as given. When the
    // identity is unchanged, the duplicate check is skipped, since it would find the row itself.
    const bool mesmaIdentidade = antiga.contas == nova.contas && antiga.descricao == nova.descricao && antiga.tipo == nova.tipo;
    if (!mesmaIdentidade && existe(contabil, tx, nova)) throw data::RegraViolada(jaCadastrada(nova));
    fb::Statement st(contabil, tx,
                     QStringLiteral("UPDATE CLASSE SET CONTAS = :C, DESCRICAO = :D, TIPO = :T, OPERACAO = :O WHERE ") +
                         kMesmaLinha);
    bindCampos(st, nova);
    bindIdentidade(st, antiga);
    // antiga must hold the stored values. When no row matches, RegraViolada is thrown before the
    // commit.
    if (st.execute() == 0) throw data::RegraViolada(ledger::mensagens::kRegistroNaoEncontrado);
    tx.commit();
}

// The value is not validated or normalised. The transaction commits even when no row matched, and
// the result says whether any row was deleted.
bool exclui(fb::Attachment& contabil, const Classe& c) {
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx, QStringLiteral("DELETE FROM CLASSE WHERE ") + kMesmaLinha);
    bindIdentidade(st, c);
    const bool apagou = st.execute() > 0;
    tx.commit();
    return apagou;
}

}  // namespace ledger::classificacao
