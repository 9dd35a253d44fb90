/*
 * Tests how deleting or editing a generated posting in the accounting database reaches into the
 * finance database. Deleting a posting clears the LANCACONTABIL links of the movements, titles or
 * parcels that point at it, asks about marking the title, and reports release failures without
 * undoing the deletion. With partial integration on, line edits rewrite the one apportionment
 * share that matched the line. The fixture builds postings through EdicaoLancamento with a finance
 * handle and answers dialogs from a scripted queue. In these tests the digits of each import mark
 * match the finance row they name, such as "F55" for movement 55 and "CPR77" for title 77.
 */
#include <gtest/gtest.h>

#include "data/fb/fb_error.h"
#include "ledger/edicao_lancamento.h"
#include "ledger/fixture_lancamentos.h"
#include "data/messages/message_service.h"
#include "support/autor_de_teste.h"
#include "support/scripted_message_service.h"

using namespace ledger;
using namespace fixture_lancamentos;
using testing_support::TempDatabase;

namespace {

// Accounting and finance databases side by side, as the entry window sees them.
class VinculosFinanceiroTest : public ::testing::Test {
protected:
    void SetUp() override { preparaCadastro(contabil.att()); }

    // Returns a fresh editor on each call, so a single edit cannot carry state into the next one.
    // Author 7, the IP and the version set here are what the partial write-back stamps into USER2,
    // IP1 and VERSAO1. integraParcial defaults to false, so only tests that pass true get finance
    // write-back on line edits.
    EdicaoLancamento edicao(bool integraParcial = false) {
        ContextoEdicao ctx;
        ctx.autor = testing_support::autorComTodosOsDireitos(7);
        // Points into the fixture's own TempDatabase, so an editor must not outlive the fixture.
        ctx.financeiro = &financeiro.att();
        ctx.integraParcial = integraParcial;
        ctx.ip = QStringLiteral("10.0.0.7");
        ctx.versao = QStringLiteral("Contabil-1.0");
        return EdicaoLancamento(contabil.att(), ctx);
    }

    // Creates a balanced posting dated 5 March 2024, carrying the given import mark, and returns
    // the number from incluiCabecalho. The encerramento flag marks it as a closing posting.
    int gerado(const QString& marca, bool encerramento = false) {
        CabecalhoLancamento c;
        c.data = QDate(2024, 3, 5);
        c.historico = QStringLiteral("GERADO");
        c.importado = marca;
        c.encerramento = encerramento;
        EdicaoLancamento e = edicao();
        const int n = e.incluiCabecalho(c);
        e.incluiLinha(n, {kDespesa, "D", money::Money::fromCents(5000), 1, " "});
        e.incluiLinha(n, {kBanco, "C", money::Money::fromCents(5000), 2, " "});
        return n;
    }

    // Answers are consumed in order: the first one confirms the deletion and any later ones answer
    // follow-up questions. Passing saida lets the test inspect the messages that were shown;
    // otherwise they go to a local service that is then discarded.
    bool exclui(int numero, std::deque<bool> respostas, testing_support::ScriptedMessageService* saida = nullptr) {
        testing_support::ScriptedMessageService local;
        testing_support::ScriptedMessageService& msg = saida ? *saida : local;
        msg.answers = std::move(respostas);
        return edicao().excluiLancamento(numero, msg);
    }

    // Reads one value from the finance database. The tests treat an invalid QVariant as a cleared
    // (NULL) link.
    QVariant fin(const QString& sql, const QVariant& p = {}) { return valor(financeiro.att(), sql, p); }

    TempDatabase contabil{"contabil"};
    TempDatabase financeiro{"financeiro"};
};

}  // namespace

TEST_F(VinculosFinanceiroTest, DeletingABankTransferReleasesBothMovements) {
    const int n = gerado("F55");
    // Movements 55 (S) and 56 (E) form a transfer, each naming the other in TRANSFBANCARIA, and
    // both point at posting n. The mark names only 55, yet the test expects both to be released.
    executa(financeiro.att(), QStringLiteral("INSERT INTO MOVIMEN (NUMERO, TIPO, VALOR, LANCACONTABIL, TRANSFBANCARIA) "
                                             "VALUES (55, 'S', 50, %1, 56)").arg(n));
    executa(financeiro.att(), QStringLiteral("INSERT INTO MOVIMEN (NUMERO, TIPO, VALOR, LANCACONTABIL, TRANSFBANCARIA) "
                                             "VALUES (56, 'E', 50, %1, 55)").arg(n));
    // A movement relinked to another posting keeps its link.
    executa(financeiro.att(), QStringLiteral("INSERT INTO MOVIMEN (NUMERO, LANCACONTABIL) VALUES (57, 999)"));

    testing_support::ScriptedMessageService msg;
    ASSERT_TRUE(exclui(n, {true}, &msg));
    // A second message would be a release error, so exactly one message means both releases
    // succeeded.
    EXPECT_EQ(msg.shown.size(), 1u);  // only "Deseja Excluir Lançamento?"
    EXPECT_FALSE(fin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 55").isValid());
    EXPECT_FALSE(fin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 56").isValid());
    EXPECT_EQ(fin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 57").toInt(), 999);
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
}

TEST_F(VinculosFinanceiroTest, DeletingAProvisionReleasesTheTitleButNotTheWriteOffs) {
    const int provisao = gerado("CPR77");
    const int baixa = gerado("P1002");
    // Title 77 and parcel 1001 point at the provision posting. Parcel 1002 points at the write-off
    // posting from the P1002 mark.
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR1 (NUMEROCPR, TIPO, LANCACONTABIL) VALUES (77, 'P', %1)").arg(provisao));
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, LANCACONTABIL) "
                                             "VALUES (1001, 77, 25, %1)").arg(provisao));
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, LANCACONTABIL) "
                                             "VALUES (1002, 77, 25, %1)").arg(baixa));

    testing_support::ScriptedMessageService msg;
    // The second answer accepts the do-not-import question, which is why NAOEXPORTAR becomes 'S'
    // below.
    ASSERT_TRUE(exclui(provisao, {true, true}, &msg));
    ASSERT_EQ(msg.shown.size(), 2u);
    EXPECT_EQ(msg.shown[1].text, "Deseja não importar mais para contabilidade este lançamento?");
    EXPECT_FALSE(fin("SELECT LANCACONTABIL FROM CPR1 WHERE NUMEROCPR = 77").isValid());
    EXPECT_EQ(fin("SELECT NAOEXPORTAR FROM CPR1 WHERE NUMEROCPR = 77").toString(), "S");
    EXPECT_FALSE(fin("SELECT LANCACONTABIL FROM CPR2 WHERE NUMERO = 1001").isValid());
    // Parcel 1002 belongs to the other posting, so deleting the provision leaves its link in
    // place.
    EXPECT_EQ(fin("SELECT LANCACONTABIL FROM CPR2 WHERE NUMERO = 1002").toInt(), baixa);

    // Deleting the write-off posting releases its parcel, so that the write-off imports again.
    ASSERT_TRUE(exclui(baixa, {true}));
    // Only one answer was queued for this deletion, and that is enough for the P mark to complete.
    EXPECT_FALSE(fin("SELECT LANCACONTABIL FROM CPR2 WHERE NUMERO = 1002").isValid());
}

// "Not to import again" is a wish about the title; the release is what keeps the finance rows
// from pointing at a deleted posting, so a failed mark never keeps the links.
TEST_F(VinculosFinanceiroTest, AFailedDoNotImportMarkStillReleasesTheTitle) {
    const int provisao = gerado("CPR78");
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR1 (NUMEROCPR, TIPO, LANCACONTABIL) VALUES (78, 'P', %1)").arg(provisao));
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, LANCACONTABIL) "
                                             "VALUES (1003, 78, 25, %1)").arg(provisao));
    // This trigger rejects any CPR1 update that sets NAOEXPORTAR to 'S', which makes the mark fail
    // while the link releases still have to go through.
    testing_support::ddl(financeiro.att(), "CREATE EXCEPTION MARCA_RECUSADA 'marca recusada'");
    testing_support::ddl(financeiro.att(),
                         "CREATE TRIGGER MARCA_RECUSADA_BU FOR CPR1 BEFORE UPDATE AS BEGIN "
                         "IF (NEW.NAOEXPORTAR = 'S') THEN EXCEPTION MARCA_RECUSADA; END");

    testing_support::ScriptedMessageService msg;
    ASSERT_TRUE(exclui(provisao, {true, true}, &msg));
    // Three messages are expected: the deletion confirmation, the do-not-import question and the
    // error from the rejected mark.
    ASSERT_EQ(msg.shown.size(), 3u);
    EXPECT_EQ(msg.shown[2].kind, data::MessageService::Kind::Error);
    EXPECT_TRUE(msg.shown[2].text.startsWith(QString::fromUtf8("Não foi possivel marcar o título 78"))) << msg.shown[2].text.toStdString();
    EXPECT_FALSE(fin("SELECT LANCACONTABIL FROM CPR1 WHERE NUMEROCPR = 78").isValid());
    EXPECT_FALSE(fin("SELECT LANCACONTABIL FROM CPR2 WHERE NUMERO = 1003").isValid());
    EXPECT_FALSE(fin("SELECT NAOEXPORTAR FROM CPR1 WHERE NUMEROCPR = 78").isValid());
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1 WHERE NUMERO = ?", provisao), 0);
}

TEST_F(VinculosFinanceiroTest, PayrollClosingAndClosingPostingsTouchNoMovement) {
    // Movement 12 is linked to posting 1, and the marks in the loop start with F and contain 12. A
    // mark read as a movement reference would try to touch this row.
    executa(financeiro.att(), QStringLiteral("INSERT INTO MOVIMEN (NUMERO, LANCACONTABIL) VALUES (12, 1)"));
    for (const char* marca : {"FLH_12_2024", "FOLHA122024", "FCH31/12/23"}) {
        const int n = gerado(QString::fromLatin1(marca));
        testing_support::ScriptedMessageService msg;
        ASSERT_TRUE(exclui(n, {true}, &msg)) << marca;
        EXPECT_EQ(msg.shown.size(), 1u) << marca;  // no release failure
    }
    // A closing posting with a movement mark keeps the movement's link.
    const int n = gerado("F12", true);
    executa(financeiro.att(), QStringLiteral("UPDATE MOVIMEN SET LANCACONTABIL = %1 WHERE NUMERO = 12").arg(n));
    ASSERT_TRUE(exclui(n, {true}));
    EXPECT_EQ(fin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 12").toInt(), n);
}

TEST_F(VinculosFinanceiroTest, AReleaseThatFailsIsReportedAndThePostingStaysDeleted) {
    const int n = gerado("F60");
    executa(financeiro.att(), QStringLiteral("INSERT INTO MOVIMEN (NUMERO, LANCACONTABIL) VALUES (60, %1)").arg(n));
    // Another user holds the movement row in an open change.
    auto outro = financeiro.openAnother();
    // The open transaction on a second connection keeps a pending update on row 60. The release
    // update from the deletion therefore fails.
    fb::Transaction presa(*outro);
    fb::Statement trava(*outro, presa, "UPDATE MOVIMEN SET VALOR = 1 WHERE NUMERO = 60");
    trava.execute();

    testing_support::ScriptedMessageService msg;
    ASSERT_TRUE(exclui(n, {true}, &msg));
    ASSERT_EQ(msg.shown.size(), 2u);
    EXPECT_EQ(msg.shown[1].kind, data::MessageService::Kind::Error);
    // The error text names the movement number, then after "\r" the finance area it belongs to.
    EXPECT_EQ(msg.shown[1].text, "Não foi possivel liberar o lançamento 60\rSistema financeiro - Movimento bancário");
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1 WHERE NUMERO = ?", n), 0);
    // Rolling back releases the row lock before the fixture drops the databases.
    presa.rollback();
}

TEST_F(VinculosFinanceiroTest, PartialWriteBackMovesOnlyTheChangedShare) {
    // Movement 90 split over departments 10 and 20, natures 500 (expense) and 510.
    executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (500, 'SALARIOS', '41101001')");
    executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (501, 'FORNECEDORES', '21101001')");
    executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (510, 'BANCO', '11101002')");
    executa(financeiro.att(), "INSERT INTO MOVIMEN (NUMERO) VALUES (90)");
    // Share 1 (nature 500, dept 10, 30) is the expense side that matches the debit line. Share 2
    // (nature 510, dept 20, 20) must stay untouched.
    executa(financeiro.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, DEPTO, VALOR) VALUES (1, 90, 500, 10, 30)");
    executa(financeiro.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, DEPTO, VALOR) VALUES (2, 90, 510, 20, 20)");
    const int n = gerado("F90");
    // conta returns the first integer of the query, which here is the sequence number of the debit
    // line.
    const int debito = conta(contabil.att(), "SELECT SEQUENCIA FROM LANCACONTABIL2 WHERE NUMERO = ? AND TIPO = 'D'", n);

    EdicaoLancamento sem = edicao(false);
    // With integraParcial off, moving the line to centre 3 writes nothing back, so the share keeps
    // dept 10.
    sem.alteraLinha(debito, {kDespesa, "D", money::Money::fromCents(5000), 3, " "});
    EXPECT_EQ(fin("SELECT DEPTO FROM MOVCUSTOS WHERE SEQUENCIA = 1").toInt(), 10);  // integraparcial off

    EdicaoLancamento com = edicao(true);
    com.alteraLinha(debito, {kDespesa, "D", money::Money::fromCents(5000), 1, " "});  // back to centre 1: dept 10 again
    com.alteraLinha(debito, {kFornecedor, "D", money::Money::fromCents(5000), 3, " "});
    // Centre 3 is written to the share as dept 30.
    EXPECT_EQ(fin("SELECT DEPTO FROM MOVCUSTOS WHERE SEQUENCIA = 1").toInt(), 30);
    EXPECT_EQ(fin("SELECT CUSTOS FROM MOVCUSTOS WHERE SEQUENCIA = 1").toInt(), 501);
    EXPECT_EQ(fin("SELECT USER2 FROM MOVCUSTOS WHERE SEQUENCIA = 1").toInt(), 7);
    EXPECT_EQ(fin("SELECT IP1 FROM MOVCUSTOS WHERE SEQUENCIA = 1").toString(), "10.0.0.7");
    EXPECT_EQ(fin("SELECT VERSAO1 FROM MOVCUSTOS WHERE SEQUENCIA = 1").toString(), "Contabil-1.0");
    // The other department's share is untouched.
    EXPECT_EQ(fin("SELECT DEPTO FROM MOVCUSTOS WHERE SEQUENCIA = 2").toInt(), 20);
    EXPECT_EQ(fin("SELECT CUSTOS FROM MOVCUSTOS WHERE SEQUENCIA = 2").toInt(), 510);
    // A NULL USER2 shows that share 2 received no audit stamp at all.
    EXPECT_FALSE(fin("SELECT USER2 FROM MOVCUSTOS WHERE SEQUENCIA = 2").isValid());
}

TEST_F(VinculosFinanceiroTest, PartialWriteBackOnATitleApportionment) {
    executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (500, 'SALARIOS', '41101001')");
    executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (501, 'FORNECEDORES', '21101001')");
    // Title 80's apportionment row is the one that the CPR80 mark leads to.
    executa(financeiro.att(), "INSERT INTO CPR3 (INDICECPR2, NUMEROCPR, CUSTOS, DEPTO, VALOR) VALUES (1, 80, 500, 10, 50)");
    const int n = gerado("CPR80");
    const int debito = conta(contabil.att(), "SELECT SEQUENCIA FROM LANCACONTABIL2 WHERE NUMERO = ? AND TIPO = 'D'", n);
    edicao(true).alteraLinha(debito, {kFornecedor, "D", money::Money::fromCents(5000), 3, " "});
    EXPECT_EQ(fin("SELECT DEPTO FROM CPR3 WHERE NUMEROCPR = 80").toInt(), 30);
    EXPECT_EQ(fin("SELECT CUSTOS FROM CPR3 WHERE NUMEROCPR = 80").toInt(), 501);
    EXPECT_EQ(fin("SELECT USER2 FROM CPR3 WHERE NUMEROCPR = 80").toInt(), 7);
    // DATAUSER2 is only checked for being set, because its value depends on the clock.
    EXPECT_TRUE(fin("SELECT DATAUSER2 FROM CPR3 WHERE NUMEROCPR = 80").isValid());
}
