/*
 * Tests the rules `EdicaoLancamento` enforces on a posting header and its lines. These are
 * numbering by the server, the proposed balancing line, the lock date, checks of account and
 * centre by date, leaving an unbalanced posting, and a separate right for each kind of change. The
 * fixture builds an editor for a given user and lock date. `lancamentoAntigo` writes headers with
 * checks off and lines by raw insert, so tests can start from states the checks would refuse.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ledger/edicao_lancamento.h"
#include "data/messages/message_service.h"
#include "ledger/fixture_lancamentos.h"
#include "support/autor_de_teste.h"
#include "support/scripted_message_service.h"

using namespace ledger;
using namespace fixture_lancamentos;
using testing_support::TempDatabase;

namespace {

// A header holding only the date and the history; every other field keeps its default.
CabecalhoLancamento cabecalho(const QDate& data, const QString& historico = QStringLiteral("PAGAMENTO")) {
    CabecalhoLancamento c;
    c.data = data;
    c.historico = historico;
    return c;
}

class EdicaoLancamentoTest : public ::testing::Test {
protected:
    void SetUp() override { preparaCadastro(db.att()); }

    // Defaults to user 7 and a lock date of 31/12/2023; passing `nullopt` removes the lock.
    EdicaoLancamento edicao(int usuario = 7, std::optional<QDate> trava = QDate(2023, 12, 31)) {
        ContextoEdicao ctx;
        ctx.autor = testing_support::autorComTodosOsDireitos(usuario);
        ctx.travaContabil = trava;
        return EdicaoLancamento(db.att(), ctx);
    }

    // A posting written past the checks (as an old posting or the bulk pass would leave it).
    int lancamentoAntigo(const QDate& data, const std::vector<LinhaLancamento>& linhas) {
        // User 1 with `verificar` off, so the header is written even on a locked date. The next
        // test's header on 31/12/2023 shows this: the normal editor refuses that date.
        ContextoEdicao ctx;
        ctx.autor = testing_support::autorComTodosOsDireitos(1);
        ctx.verificar = false;
        EdicaoLancamento livre(db.att(), ctx);
        const int n = livre.incluiCabecalho(cabecalho(data));
        // Each line is inserted and committed in its own transaction, with `USER1` fixed at 1 and
        // no check applied.
        for (const auto& l : linhas) {
            fb::Transaction tx(db.att());
            {
                fb::Statement st(db.att(), tx,
                                 "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, DATA1) "
                                 "VALUES (:N, :C, :T, :V, :CC, 1, CURRENT_TIMESTAMP)");
                st.bind("N", n).bind("C", l.codigoContabil).bind("T", l.tipo).bind("V", l.valor);
                // A line without a centre binds an empty `QVariant`, which stores NULL.
                st.bind("CC", l.ccusto ? QVariant(*l.ccusto) : QVariant()).execute();
            }
            tx.commit();
        }
        return n;
    }

    TempDatabase db{"contabil"};
};

}  // namespace

TEST_F(EdicaoLancamentoTest, NewPostingTakesTheServerNumberAndTheProposalBalancesIt) {
    EdicaoLancamento e = edicao();
    // Another station took the provisional number first.
    lancamentoAntigo(QDate(2024, 1, 10), {});
    // The old posting already took number 1, so this one gets 2.
    const int n = e.incluiCabecalho(cabecalho(QDate(2024, 1, 10)));
    EXPECT_EQ(n, 2);
    // The creator is recorded as `USER2` of the header.
    EXPECT_EQ(conta(db.att(), "SELECT USER2 FROM LANCACONTABIL1 WHERE NUMERO = ?", n), 7);

    // The proposal balances the posting. With no lines it is a debit of zero. After a debit of
    // 100,00 it is a credit of 100,00. After a credit of 60,00 it is a credit of 40,00, the part
    // still missing.
    LinhaLancamento p = e.propoeLinha(n);
    EXPECT_EQ(p.tipo, "D");
    EXPECT_TRUE(p.valor.isZero());
    e.incluiLinha(n, linha(kDespesa, "D", 10000, 1));
    p = e.propoeLinha(n);
    EXPECT_EQ(p.tipo, "C");
    EXPECT_EQ(p.valor.cents(), 10000);
    e.incluiLinha(n, linha(kCaixa, "C", 6000));
    p = e.propoeLinha(n);
    EXPECT_EQ(p.tipo, "C");
    EXPECT_EQ(p.valor.cents(), 4000);
    // 10,005 typed is stored as 10,00 (halves to even).
    e.incluiLinha(n, {kCaixa, "C", money::Money::fromDouble(10.005), std::nullopt, " "});
    // "VALOR < 11" picks the 10,00 line out of the 100,00, 60,00 and 10,00 ones.
    EXPECT_DOUBLE_EQ(valor(db.att(), "SELECT MAX(VALOR) FROM LANCACONTABIL2 WHERE NUMERO = ? AND VALOR < 11", n).toDouble(), 10.0);

    // Debits are 10000 cents; credits are 6000 + 1000 = 7000; the difference is 3000.
    const Saldos s = e.saldosDoLancamento(n);
    EXPECT_EQ(s.debitos.cents(), 10000);
    EXPECT_EQ(s.creditos.cents(), 7000);
    EXPECT_EQ(s.diferenca.cents(), 3000);
    const Saldos dia = e.saldosDoDia(QDate(2024, 1, 10), 1, 99999);
    EXPECT_EQ(dia.debitos.cents(), 10000);
    // With the bounds 2 and 5 in place of 1 and 99999, the same day gives no debits.
    EXPECT_EQ(e.saldosDoDia(QDate(2024, 1, 10), 2, 5).debitos.cents(), 0);
}

TEST_F(EdicaoLancamentoTest, LockDateGuardsHeaderAndLines) {
    EdicaoLancamento e = edicao();
    const QString trava = "Impossível inserir/alterar/excluir lançamento com data inferior a 31/12/2023\r"
                          "Definido em Cadastro da Empresa";
    // A header dated on the lock date itself is refused.
    EXPECT_EQ(recusa([&] { e.incluiCabecalho(cabecalho(QDate(2023, 12, 31))); }), trava);
    const int travado = lancamentoAntigo(QDate(2023, 12, 31), {linha(kCaixa, "D", 500), linha(kBanco, "C", 500)});
    // Once a posting is on a locked date, every kind of change to it is refused with the same
    // message.
    EXPECT_EQ(recusa([&] { e.confereEdicao(travado); }), trava);
    EXPECT_EQ(recusa([&] { e.alteraCabecalho(travado, cabecalho(QDate(2024, 1, 2))); }), trava);
    EXPECT_EQ(recusa([&] { e.incluiLinha(travado, linha(kCaixa, "D", 100)); }), trava);
    const int primeiraLinha = conta(db.att(), "SELECT MIN(SEQUENCIA) FROM LANCACONTABIL2 WHERE NUMERO = ?", travado);
    EXPECT_EQ(recusa([&] { e.alteraLinha(primeiraLinha, linha(kCaixa, "D", 600)); }), trava);
    EXPECT_EQ(recusa([&] { e.excluiLinha(primeiraLinha); }), trava);
    testing_support::ScriptedMessageService msg;
    msg.answers = {true};
    // Even after a "yes" to the question, deleting is refused, with only the first line of the
    // message.
    EXPECT_EQ(recusa([&] { e.excluiLancamento(travado, msg); }),
              "Impossível inserir/alterar/excluir lançamento com data inferior a 31/12/2023");
    // Both lines of the locked posting are still there.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = ?", travado), 2);

    // The first day after the lock is accepted for the header and for its lines.
    const int livre = e.incluiCabecalho(cabecalho(QDate(2024, 1, 1)));
    EXPECT_EQ(recusa([&] { e.confereEdicao(livre); }), "");
    EXPECT_EQ(recusa([&] { e.incluiLinha(livre, linha(kCaixa, "D", 100)); }), "");
}

TEST_F(EdicaoLancamentoTest, LineChecksRejectTheValue) {
    EdicaoLancamento e = edicao();
    const int n = e.incluiCabecalho(cabecalho(QDate(2024, 1, 15)));
    struct Caso {
        LinhaLancamento linha;
        QString mensagem;
    } casos[] = {
        {linha(999, "D", 100), "Conta Contábil não Cadastrada"},
        {linha(kAtivo, "D", 100), "Conta Contábil não Permite Lançamento"},
        {linha(kReceita, "C", 100), "Conta Contábil não Permite Lançamento posterior a 31/12/2014"},
        {linha(kCaixa, "X", 100), "Valores possiveis D-Debito ou C-Credito"},
        {linha(kCaixa, "D", 100, 42), "Centro de Custo não Cadastrado"},
        {linha(kCaixa, "D", 100, 2),
         "A data minima para utilização do Centro de Custo\rUTI\resta estabelecidade para 01/02/2024\r"
         "favor utilizar outro centro de custos"},
    };
    // Each line fails a different check, so not one line is written.
    for (const Caso& c : casos) EXPECT_EQ(recusa([&] { e.incluiLinha(n, c.linha); }), c.mensagem);
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2"), 0);

    // The account that closed on 31/12/2014 still takes a posting of that day.
    EdicaoLancamento semTrava = edicao(7, std::nullopt);
    const int ultimoDia = semTrava.incluiCabecalho(cabecalho(QDate(2014, 12, 31)));
    EXPECT_EQ(recusa([&] { semTrava.incluiLinha(ultimoDia, linha(kReceita, "C", 100)); }), "");
}

TEST_F(EdicaoLancamentoTest, ChangingTheDateRechecksEveryLine) {
    EdicaoLancamento e = edicao(7, std::nullopt);
    const int n = e.incluiCabecalho(cabecalho(QDate(2014, 12, 31)));
    e.incluiLinha(n, linha(kCaixa, "D", 100));
    e.incluiLinha(n, linha(kReceita, "C", 100));
    // Moving the date to 2 Jan 2015 is refused because of the `kReceita` line, and the stored date
    // stays 31/12/2014.
    EXPECT_EQ(recusa([&] { e.alteraCabecalho(n, cabecalho(QDate(2015, 1, 2))); }),
              "Conta Contábil não Permite Lançamento posterior a 31/12/2014");
    EXPECT_EQ(valor(db.att(), "SELECT DATA FROM LANCACONTABIL1 WHERE NUMERO = ?", n).toDate(), QDate(2014, 12, 31));

    const int m = e.incluiCabecalho(cabecalho(QDate(2024, 3, 1)));
    e.incluiLinha(m, linha(kCaixa, "D", 100, 2));
    // Moving the posting to 20 Jan, before the UTI centre opens, is refused with the change/delete
    // wording. The next change, to 2 Mar, is accepted along with its new history.
    EXPECT_EQ(recusa([&] { e.alteraCabecalho(m, cabecalho(QDate(2024, 1, 20))); }),
              "A data minima para alteração/exclusão do Centro de Custo\rUTI\resta estabelecidade para 01/02/2024\r"
              "Impossivel alteração/exclusão");
    CabecalhoLancamento novo = cabecalho(QDate(2024, 3, 2), "NOVO HISTORICO");
    EXPECT_EQ(recusa([&] { e.alteraCabecalho(m, novo); }), "");
    EXPECT_EQ(valor(db.att(), "SELECT HISTORICO FROM LANCACONTABIL1 WHERE NUMERO = ?", m).toString(), "NOVO HISTORICO");
}

TEST_F(EdicaoLancamentoTest, LineOfACostCentreNotYetOpenCannotBeChangedOrDeleted) {
    EdicaoLancamento e = edicao();
    // The posting of 15 Jan has a line on centre 2, which opens only on 1 Feb; it can exist only
    // because it was written with checks off.
    const int n = lancamentoAntigo(QDate(2024, 1, 15), {linha(kCaixa, "D", 100, 2), linha(kBanco, "C", 100, 1)});
    const int naUti = conta(db.att(), "SELECT SEQUENCIA FROM LANCACONTABIL2 WHERE NUMERO = ? AND CCUSTO = 2", n);
    const QString msg = "A data minima para alteração/exclusão do Centro de Custo\rUTI\resta estabelecidade para "
                        "01/02/2024\rImpossivel alteração/exclusão";
    EXPECT_EQ(recusa([&] { e.alteraLinha(naUti, linha(kCaixa, "D", 100, 1)); }), msg);
    EXPECT_EQ(recusa([&] { e.excluiLinha(naUti); }), msg);
    EXPECT_EQ(recusa([&] { e.confereEdicao(n); }), msg);  // any line's centre guards the posting

    const int outra = conta(db.att(), "SELECT SEQUENCIA FROM LANCACONTABIL2 WHERE NUMERO = ? AND CCUSTO = 1", n);
    // The line on centre 1 can still be changed.
    e.alteraLinha(outra, linha(kDespesa, "C", 100, 3));
    // `leLinha` reports the account and centre from before the change, alongside the new line; the
    // changer is recorded as `USER2` = 7.
    const auto gravada = e.leLinha(outra);
    ASSERT_TRUE(gravada);
    EXPECT_EQ(gravada->contaAntigo, kBanco);
    EXPECT_EQ(gravada->setorAntigo, 1);
    EXPECT_EQ(gravada->linha.codigoContabil, kDespesa);
    EXPECT_EQ(conta(db.att(), "SELECT USER2 FROM LANCACONTABIL2 WHERE SEQUENCIA = ?", outra), 7);
}

TEST_F(EdicaoLancamentoTest, UnbalancedPostingKeepsOnlyItsLastChanger) {
    EdicaoLancamento autor = edicao(7);
    const int n = autor.incluiCabecalho(cabecalho(QDate(2024, 1, 15)));
    autor.incluiLinha(n, linha(kCaixa, "D", 10000));
    testing_support::ScriptedMessageService msg;
    // While debits and credits differ, the user who last changed the posting may not leave it, and
    // one message says why.
    EXPECT_FALSE(autor.podeDeixar(n, msg));
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, "Lançamento com Diferença. Primeiro complete antes de sair");
    EdicaoLancamento outro = edicao(8);
    // A different user (8) may leave the same unbalanced posting.
    EXPECT_TRUE(outro.podeDeixar(n, msg));
    autor.incluiLinha(n, linha(kBanco, "C", 10000));
    // Once balanced, the author may leave too.
    EXPECT_TRUE(autor.podeDeixar(n, msg));
}

TEST_F(EdicaoLancamentoTest, StandardHistoryAndDeleteQuestion) {
    EdicaoLancamento e = edicao();
    // History code 7 is registered and code 8 is not.
    EXPECT_EQ(e.historicoPadrao(7), "PAGAMENTO DE FORNECEDOR");
    EXPECT_EQ(recusa([&] { e.historicoPadrao(8); }), "Codigo de Historico Padrão não Cadastrado");

    const int n = e.incluiCabecalho(cabecalho(QDate(2024, 1, 15)));
    e.incluiLinha(n, linha(kCaixa, "D", 100));
    // With no answers given, the delete question is answered no, and nothing is deleted.
    testing_support::ScriptedMessageService nao;
    EXPECT_FALSE(e.excluiLancamento(n, nao));
    EXPECT_EQ(nao.shown.at(0).text, "Deseja Excluir Lançamento?");
    testing_support::ScriptedMessageService sim;
    sim.answers = {true};
    EXPECT_TRUE(e.excluiLancamento(n, sim));
    EXPECT_EQ(sim.shown.size(), 1u);  // a manual posting asks nothing about the finance module
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2"), 0);
}

// The entry window's changes obey the author's rights row too: a new posting or line needs the
// right to include, a change the right to change, a deletion the right to delete.
TEST_F(EdicaoLancamentoTest, EachChangeNeedsItsRight) {
    EdicaoLancamento todos = edicao();
    const int n = todos.incluiCabecalho(cabecalho(QDate(2024, 1, 15)));
    const int s = todos.incluiLinha(n, linha(kCaixa, "D", 100));
    // Builds an editor whose rights row holds "S" or "N" for incluir, alterar and excluir in that
    // order, with the same lock date as the fixture.
    auto com = [&](const char* incluir, const char* alterar, const char* excluir) {
        ContextoEdicao ctx;
        ctx.autor = AutorGravacao(7, {0, 7, kModuloLancamentos, incluir, alterar, excluir, "S", {}});
        ctx.travaContabil = QDate(2023, 12, 31);
        return EdicaoLancamento(db.att(), ctx);
    };
    const QString sem = QString::fromUtf8("Usuário sem permissão para %1 lançamentos em \"Lançamentos\".");
    EdicaoLancamento soVe = com("N", "N", "N");
    testing_support::ScriptedMessageService sim;
    // The "yes" answers are never used: the rights are checked before any question is asked, so
    // nothing is shown.
    sim.answers = {true, true};
    EXPECT_EQ(recusa([&] { soVe.incluiCabecalho(cabecalho(QDate(2024, 1, 16))); }), sem.arg("incluir"));
    EXPECT_EQ(recusa([&] { soVe.incluiLinha(n, linha(kBanco, "C", 100)); }), sem.arg("incluir"));
    EXPECT_EQ(recusa([&] { soVe.alteraCabecalho(n, cabecalho(QDate(2024, 1, 16))); }), sem.arg("alterar"));
    EXPECT_EQ(recusa([&] { soVe.alteraLinha(s, linha(kCaixa, "D", 200)); }), sem.arg("alterar"));
    EXPECT_EQ(recusa([&] { soVe.excluiLinha(s); }), sem.arg("excluir"));
    EXPECT_EQ(recusa([&] { soVe.excluiLancamento(n, sim); }), sem.arg("excluir"));
    EXPECT_TRUE(sim.shown.empty());
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 1);
    // Nothing changed: one header, and the single line still holds 1,00 (100 cents).
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE VALOR = 1"), 1);

    // Each right opens its own kind of change.
    EXPECT_EQ(recusa([&] { com("N", "S", "N").alteraLinha(s, linha(kCaixa, "D", 200)); }), "");
    EXPECT_EQ(recusa([&] { com("S", "N", "N").incluiLinha(n, linha(kBanco, "C", 200)); }), "");
    EXPECT_EQ(recusa([&] { com("N", "N", "S").excluiLinha(s); }), "");
    // The line changed to 2,00 and the added line make two, and deleting `s` leaves one.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2"), 1);
}
