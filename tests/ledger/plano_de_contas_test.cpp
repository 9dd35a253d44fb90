/*
 * Exercises PlanoDeContas, the chart-of-accounts service, and the free rules in regras_conta
 * against a scratch database that the fixture fills. Each test opens its own transaction and
 * builds a PlanoDeContas over it with a mask and a user number. Lookups such as porContas and
 * porCodigoContabil then see what the same object wrote in that transaction. Refusals arrive as
 * data::RegraViolada exceptions, which mensagemDe turns into their message text, so an empty
 * string means the call was accepted. The last test needs no database and checks listing ranges,
 * the posting marker, single-account maintenance and type legends.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/mascara_contabil.h"
#include "ledger/mensagens_plano.h"
#include "ledger/plano_de_contas.h"
#include "ledger/regras_conta.h"
#include "data/regra_violada.h"
#include "support/temp_database.h"

using ledger::ContaPlano;
using ledger::PlanoDeContas;

namespace {

// A scratch chart with a few accounts (reduced code = position) and one posting line on
// account 12 ("11101001", Caixa) and on the grouping account 3 ("111").
class PlanoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Reduced codes follow list position, except that "11101001" is forced to 12. This gives
        // 1, 2, 3, 4, 12, 6, 7, 8, 9, 10, so 5 is never used and 12 is the highest code in the
        // fixture.
        const QStringList contas = {"1", "11", "111", "11101", "11101001", "11102", "11102005", "2", "21", "5"};
        fb::Transaction tx(db.att());
        int reduzido = 1;
        for (const QString& c : contas) {
            fb::Statement st(db.att(), tx,
                             "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                             "VALUES (:R, :C, :N, :T, '01')");
            const int r = c == "11101001" ? 12 : reduzido;
            st.bind("R", r).bind("C", c).bind("N", c == "11101001" ? QString("Caixa") : "Conta " + c);
            // Only the 8-digit codes are stored with "S"; every shorter code is a grouping account
            // stored with "N".
            st.bind("T", QString(c.size() == 8 ? "S" : "N"));
            st.execute();
            ++reduzido;
        }
        fb::Statement cab(db.att(), tx,
                          "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) "
                          "VALUES (1, DATE '2024-03-05', 'Teste', 1, CURRENT_TIMESTAMP)");
        cab.execute();
        // Posting 1 gets one debit line on the analytic account 12 and one on the grouping account
        // 3, so both take the "has posting lines" paths below.
        for (int conta : {12, 3}) {
            fb::Statement linha(db.att(), tx,
                                "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
                                "VALUES (1, :CONTA, 'D', 10, 1, CURRENT_TIMESTAMP)");
            linha.bind("CONTA", conta);
            linha.execute();
        }
        fb::Statement ref(db.att(), tx,
                          "INSERT INTO PLANOREFERENCIA (CODIGO, DESCRICAO, DATAFINAL) VALUES "
                          "('1.01.01.01.01', 'Caixa geral', NULL)");
        ref.execute();
        // Stored with an end date of yesterday, so confereReferencial reports it as expired rather
        // than missing.
        fb::Statement vencida(db.att(), tx,
                              "INSERT INTO PLANOREFERENCIA (CODIGO, DESCRICAO, DATAFINAL) VALUES "
                              "('1.01.01.01.02', 'Caixa antiga', DATEADD(-1 DAY TO CURRENT_DATE))");
        vencida.execute();
        tx.commit();
    }

    // Starts from the contaNova defaults for 2 January 2024, then sets only the code and name. Any
    // other default field therefore reaches inclui unchanged.
    ContaPlano nova(const QString& contas, const QString& nome = "Nova") {
        ContaPlano c = ledger::contaNova(QDate(2024, 1, 2));
        c.contas = contas;
        c.nome = nome;
        return c;
    }

    testing_support::TempDatabase db{"contabil"};
};

// Returns "" when f completes. Any exception other than data::RegraViolada propagates and fails
// the test.
QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const data::RegraViolada& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace

TEST_F(PlanoFixture, SubAccountProposalOverMasksAndBranches) {
    struct Caso {
        QString mascara;
        QStringList extras;  // accounts added before asking
        QString pai;
        QString proposta;    // "" when nothing is proposed
        bool aviso;          // the level is full: nothing proposed, and the user is told
    };
    const Caso casos[] = {
        {data::MascaraContabil::kPadrao, {}, "111", "11103", false},
        {data::MascaraContabil::kPadrao, {}, "11101", "11101002", false},
        {data::MascaraContabil::kPadrao, {}, "11102", "11102006", false},
        {data::MascaraContabil::kPadrao, {}, "21", "211", false},
        {data::MascaraContabil::kPadrao, {}, "2", "22", false},
        {data::MascaraContabil::kPadrao, {"12", "13", "14", "15", "16", "17", "18", "19"}, "1", "", true},
        {data::MascaraContabil::kPadrao, {"11199"}, "111", "", true},
        {data::MascaraContabil::kPadrao, {"21999"}, "219", "", true},  // parent "219" absent, branch full
        {data::MascaraContabil::kPadrao, {}, "1110", "", false},        // not a level boundary
        {data::MascaraContabil::kPadrao, {}, "11101001", "", false},    // analytic: no child level
        {"0\\.99\\.9999;0;_", {}, "5", "501", false},
        {"0\\.99\\.9999;0;_", {"599"}, "5", "", true},
    };
    // Each case rolls back its own transaction, so the extra accounts from one case never fill a
    // level for the next.
    for (const Caso& c : casos) {
        fb::Transaction tx(db.att());
        PlanoDeContas p(db.att(), tx, data::MascaraContabil::deTexto(c.mascara), 1);
        int reduzido = 100;
        for (const QString& extra : c.extras) {
            ContaPlano conta = nova(extra);
            conta.codigoContabil = reduzido++;
            conta.tipoConta = "01";
            // Reduced codes for extras start at 100, clear of the fixture's codes. An extra that
            // already exists is skipped.
            if (!p.porContas(extra)) p.inclui(conta);
        }
        const ledger::PropostaSubConta r = p.propoeSubConta(c.pai);
        // value_or("") lets a case that expects no proposal compare directly against an empty
        // expectation.
        EXPECT_EQ(r.contas.value_or(""), c.proposta) << c.mascara.toStdString() << " " << c.pai.toStdString();
        EXPECT_EQ(!r.aviso.isEmpty(), c.aviso) << c.pai.toStdString();
        tx.rollback();
    }
}

TEST_F(PlanoFixture, LeavingTheCodeFieldRefusesAnalyticAndAsksForGrouping) {
    fb::Transaction tx(db.att());
    PlanoDeContas p(db.att(), tx, data::MascaraContabil(), 1);
    // The formatted code is looked up as its stored digits, so it finds "11101001" (Caixa, reduced
    // 12) and is refused as already registered.
    auto analitica = p.aoSairDoCodigo("1.1.1.01.001");
    EXPECT_EQ(analitica.acao, ledger::SaidaDoCodigo::Acao::Erro);
    EXPECT_EQ(analitica.mensagem,
              "Conta Já Cadastrada\rCodigo Resumido: 12\rCodigo Contábil: 11101001\rDescrição da Conta:Caixa");
    // An existing grouping account is not refused; the user is asked whether to add a sub-account.
    // The returned pai then feeds propoeSubConta, which yields "11103" exactly as in the table
    // above.
    auto grupo = p.aoSairDoCodigo("111");
    EXPECT_EQ(grupo.acao, ledger::SaidaDoCodigo::Acao::PerguntaSubConta);
    EXPECT_EQ(grupo.mensagem, "Cadastrar Sub-Conta da conta\rConta 111?");
    EXPECT_EQ(p.propoeSubConta(grupo.pai).contas.value_or(""), "11103");
    // "112" is not in the chart, so leaving the field does nothing.
    EXPECT_EQ(p.aoSairDoCodigo("112").acao, ledger::SaidaDoCodigo::Acao::Nada);
}

TEST_F(PlanoFixture, EveryPostChecksTheCodeTypeAndPostingFlag) {
    fb::Transaction tx(db.att());
    PlanoDeContas p(db.att(), tx, data::MascaraContabil(), 7);
    const QString jaCadastrada =
        "Conta Já Cadastrada\rCodigo Resumido: 12\rCodigo Contábil: 11101001\rDescrição da Conta:Caixa";

    // Insert of an existing code, and an edit that moves another account onto it.
    EXPECT_EQ(mensagemDe([&] { p.inclui(nova("11101001")); }), jaCadastrada);
    // The copy keeps 11102005's reduced code. The duplicate check must therefore compare against
    // other accounts rather than just look the code up.
    ContaPlano outra = *p.porContas("11102005");
    outra.contas = "11101001";
    EXPECT_EQ(mensagemDe([&] { p.altera(outra); }), jaCadastrada);
    // Editing an account without changing its code is no duplicate.
    ContaPlano caixa = *p.porCodigoContabil(12);
    caixa.nome = "Caixa Geral";
    EXPECT_EQ(mensagemDe([&] { p.altera(caixa); }), "");

    // Type derived from the group; "5" keeps what the user chose and needs one.
    struct Tipo { QString contas, dado, esperado; };
    // The type follows the leading digit: 1 gives "01", 2 gives "02", and 3 and 4 give "04". A
    // code starting with 5 keeps the user's "09" instead.
    for (const Tipo& t : {Tipo{"31101001", "", "04"}, Tipo{"41101001", "", "04"}, Tipo{"21101001", "", "02"},
                          Tipo{"11201001", "", "01"}, Tipo{"51101001", "09", "09"}}) {
        ContaPlano c = nova(t.contas);
        c.tipoConta = t.dado;
        const int r = p.inclui(c);
        EXPECT_EQ(p.porCodigoContabil(r)->tipoConta, t.esperado) << t.contas.toStdString();
    }
    // With no type given, an account in group 5 is refused because nothing can be derived for it.
    EXPECT_EQ(mensagemDe([&] { p.inclui(nova("51101002")); }), "Informe o tipo da conta (01, 02, 03, 04, 05 ou 09).");
    EXPECT_FALSE(mensagemDe([&] { p.inclui(nova("1a1")); }).isEmpty());
    EXPECT_FALSE(mensagemDe([&] { p.inclui(nova("111010011")); }).isEmpty());

    // A new account takes the defaults and the server's reduced code.
    const int novo = p.inclui(nova("11103"));
    const ContaPlano gravada = *p.porCodigoContabil(novo);
    EXPECT_GT(novo, 12);
    EXPECT_EQ(gravada.tipo, "S");
    EXPECT_EQ(gravada.dataFinal, QDate(2050, 12, 31));

    // "n" on an account with posting lines is refused and set back to "S".
    caixa = *p.porCodigoContabil(12);
    caixa.tipo = "n";
    ContaPlano tentativa = caixa;
    EXPECT_EQ(mensagemDe([&] { p.altera(tentativa); }),
              "Não é possivel mudar o campo Permite Lançamento\rJá existem registros nesta conta");
    ContaPlano revertida = caixa;
    // The check rewrites the passed account back to "S" even though it still throws; the exception
    // is swallowed here so only that rewrite is observed.
    try { p.confereAntesDeGravar(revertida, false); } catch (const data::RegraViolada&) {}
    EXPECT_EQ(revertida.tipo, "S");
    EXPECT_EQ(p.porCodigoContabil(12)->tipo, "S");
    // Without lines "n" is stored as "N".
    ContaPlano semLinhas = *p.porContas("11102005");
    semLinhas.tipo = "n";
    p.altera(semLinhas);
    EXPECT_EQ(p.porContas("11102005")->tipo, "N");
}

TEST_F(PlanoFixture, DeleteIsRefusedWhilePostingLinesUseTheAccount) {
    fb::Transaction tx(db.att());
    PlanoDeContas p(db.att(), tx, data::MascaraContabil(), 1);
    // Both the analytic account 12 and the grouping account 3 carry a fixture posting line. Both
    // deletions are refused, and each account must still exist afterwards.
    for (int comLinhas : {12, 3}) {
        EXPECT_EQ(mensagemDe([&] { p.exclui(comLinhas); }), "Não pode executar Comando SQL. Há objetos dependentes");
        EXPECT_TRUE(p.porCodigoContabil(comLinhas).has_value());
    }
    p.exclui(p.porContas("11102005")->codigoContabil.value());
    EXPECT_FALSE(p.porContas("11102005").has_value());
}

TEST_F(PlanoFixture, MaintenanceActionSkipsTheAccountsItMayNotChange) {
    fb::Transaction tx(db.att());
    PlanoDeContas p(db.att(), tx, data::MascaraContabil(), 1);
    ContaPlano comReferencial = *p.porContas("11102");
    comReferencial.tipo = "S";
    comReferencial.codigo = "1.01.01.01.01";
    // Turns 11102 into a posting account with a referential code, so maintenance has something to
    // change on it.
    p.altera(comReferencial);
    // "111" (reduced 3) carries a posting line: "N" is refused there and the run goes on.
    const auto r = p.aplicaManutencao({3, 12, comReferencial.codigoContabil.value()});
    EXPECT_EQ(r.alteradas, 2);
    ASSERT_EQ(r.recusadas.size(), 1);
    EXPECT_TRUE(r.recusadas.at(0).startsWith("111: Não é possivel mudar o campo Permite Lançamento"));
    EXPECT_EQ(p.porContas("11102")->tipo, "N");
    // Maintenance moves the grouping account to "N" with a fixed end date of 31 December 2014,
    // while analytic account 12 keeps "S".
    EXPECT_EQ(p.porContas("11102")->dataFinal, QDate(2014, 12, 31));
    EXPECT_EQ(p.porCodigoContabil(12)->tipo, "S");
}

TEST_F(PlanoFixture, ReferentialCodeCheck) {
    fb::Transaction tx(db.att());
    PlanoDeContas p(db.att(), tx, data::MascaraContabil(), 1);
    using R = ledger::ConferenciaReferencial::Resultado;
    // An empty referential code is accepted without any lookup.
    EXPECT_EQ(p.confereReferencial("").resultado, R::Ok);
    auto ok = p.confereReferencial("1.01.01.01.01");
    EXPECT_EQ(ok.resultado, R::Ok);
    EXPECT_EQ(ok.descricao, "Caixa geral");
    // An unknown code is an error, but a code whose end date has passed is only a warning.
    auto falta = p.confereReferencial("9.99");
    EXPECT_EQ(falta.resultado, R::Erro);
    EXPECT_EQ(falta.mensagem, "Conta contábil de referencia não cadastrada");
    auto vencida = p.confereReferencial("1.01.01.01.02");
    EXPECT_EQ(vencida.resultado, R::Aviso);
    EXPECT_EQ(vencida.mensagem, "Data Final de utilização < Data de hoje");
}

TEST(RegrasConta, ListingRangesMarkerAndMaintenance) {
    const data::MascaraContabil m;
    // With the default mask each group spans from its leading digit to that digit followed by 9s
    // up to eight digits. For example, Ativo ends at "19999999", and Tudo runs from "1" to
    // "49999999".
    EXPECT_EQ(ledger::faixaDoGrupo(ledger::GrupoListagem::Ativo, m).ate, "19999999");
    EXPECT_EQ(ledger::faixaDoGrupo(ledger::GrupoListagem::Despesas, m).de, "4");
    const auto tudo = ledger::faixaDoGrupo(ledger::GrupoListagem::Tudo, m);
    EXPECT_EQ(tudo.de + ".." + tudo.ate, "1..49999999");

    // The "X" marker appears only for a grouping account with lines; an analytic code gets "" even
    // when lines exist.
    EXPECT_EQ(ledger::marcadorLancamentos("111", true), "X");
    EXPECT_EQ(ledger::marcadorLancamentos("11101001", true), "");
    EXPECT_EQ(ledger::marcadorLancamentos("112", false), "");

    ContaPlano grupo;
    grupo.contas = "111";
    grupo.tipo = "S";
    grupo.codigo = "1.01";
    ledger::aplicaManutencao(grupo, m);
    EXPECT_EQ(grupo.tipo, "N");
    EXPECT_EQ(grupo.dataFinal, QDate(2014, 12, 31));
    ContaPlano analitica;
    analitica.contas = "11101001";
    analitica.dataFinal = QDate(2050, 12, 31);
    // An analytic account keeps its stored end date of 2050-12-31, while the grouping account
    // above was forced to 2014-12-31.
    ledger::aplicaManutencao(analitica, m);
    EXPECT_EQ(analitica.tipo, "S");
    EXPECT_EQ(analitica.dataFinal, QDate(2050, 12, 31));

    EXPECT_EQ(ledger::legendaDoTipo("03"), "03-Patrimônio Líquido");
    // A type with no legend yields "" rather than a code-only label.
    EXPECT_EQ(ledger::legendaDoTipo("07"), "");
}
