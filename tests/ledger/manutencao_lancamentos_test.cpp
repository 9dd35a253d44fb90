// The review listing's bulk actions and the grouping, on real accounting and finance
// databases: rights, finance links, account replacement, rounding passes and grouping.
#include <gtest/gtest.h>

#include "ledger/fixture_lancamentos.h"
#include "ledger/gravador_lancamentos.h"
#include "ledger/agrupamento_lancamentos.h"
#include "ledger/manutencao_lancamentos.h"
#include "support/autor_de_teste.h"

using namespace fixture_lancamentos;
using ledger::FiltroLancamentos;
using ledger::LancamentoRecusado;
using testing_support::TempDatabase;

namespace {

// Postings go into "contabil". "financeiro" holds the MOVIMEN and CPR1 rows whose LANCACONTABIL
// points at a posting.
class ManutencaoTest : public ::testing::Test {
protected:
    void SetUp() override { preparaCadastro(contabil.att()); }

    // Posts as user 1 with full rights and no checks, so the grouping tests can write one-line,
    // unbalanced postings.
    int posta(const QDate& data, std::vector<ledger::LinhaLancamento> linhas, const QString& importado = {},
              const QString& historico = QStringLiteral("Historico")) {
        ledger::Lancamento l;
        l.cabecalho.data = data;
        l.cabecalho.historico = historico;
        l.cabecalho.importado = importado;
        l.linhas = std::move(linhas);
        return ledger::gravaLancamento(contabil.att(), l, testing_support::autorComTodosOsDireitos(1), {});
    }
    // Maintenance runs as user 9. The four characters fill INCLUIR, ALTERAR, EXCLUIR and IMPRIMIR
    // in that order, so "SSNS" lacks only delete.
    ledger::ContextoManutencao contexto(const QString& direitos = "SSSS") {
        ledger::ContextoManutencao c;
        c.usuario = 9;
        c.direitos = {1, 9, "Lançamentos", direitos.mid(0, 1), direitos.mid(1, 1), direitos.mid(2, 1), direitos.mid(3, 1), {}};
        c.financeiro = &financeiro.att();
        return c;
    }
    ledger::ManutencaoLancamentos manutencao(const QString& direitos = "SSSS") {
        return ledger::ManutencaoLancamentos(contabil.att(), contexto(direitos));
    }
    FiltroLancamentos marco() const {
        FiltroLancamentos f;
        f.de = QDate(2024, 3, 1);
        f.ate = QDate(2024, 3, 31);
        return f;
    }
    // The row is committed at once, so the maintenance code sees it from its own transaction.
    // `transferencia` points at the paired row of a bank transfer.
    void movimento(int numero, int lancamento, std::optional<int> transferencia = {}) {
        fb::Transaction tx(financeiro.att());
        {
            fb::Statement st(financeiro.att(), tx,
                             "INSERT INTO MOVIMEN (NUMERO, LANCACONTABIL, TRANSFBANCARIA) VALUES (:N, :L, :T)");
            st.bind("N", numero).bind("L", lancamento).bind("T", transferencia ? QVariant(*transferencia) : QVariant());
            st.execute();
        }
        tx.commit();
    }
    qint64 linhas(const QString& sql) { return conta(contabil.att(), sql); }
    // Null once the finance row's link has been released.
    QVariant linkDoMovimento(int numero) {
        return valor(financeiro.att(), "SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = ?", numero);
    }

    TempDatabase contabil{"contabil"};
    TempDatabase financeiro{"financeiro"};
};

TEST_F(ManutencaoTest, DireitosDoModulo) {
    const int n = posta(QDate(2024, 3, 5), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)});
    // INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR
    EXPECT_THROW(manutencao("SSNS").excluiLancamento(n), LancamentoRecusado);
    // Deleting all, changing codes, rounding and grouping each require their own right. Grouping
    // is refused when INCLUIR is "N".
    EXPECT_THROW(manutencao("SSNS").excluiTudo(marco()), LancamentoRecusado);
    EXPECT_THROW(manutencao("SNSS").mudaCodigo(marco(), kCaixa, kFornecedor), LancamentoRecusado);
    EXPECT_THROW(manutencao("SNSS").arredondaListados(marco(), false), LancamentoRecusado);
    EXPECT_THROW(manutencao("SNSS").arredondaTodasAsLinhas(), LancamentoRecusado);
    EXPECT_THROW(ledger::AgrupamentoLancamentos(contabil.att(), contexto("NSSS")).agrupa({1, 2}), LancamentoRecusado);
    // None of the refusals removed the posting.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL1"), 1);
    ledger::ContextoManutencao adm = contexto("NNNN");
    adm.administrador = true;
    // The administrator flag lets the delete through even with "NNNN". nullopt means no error.
    EXPECT_EQ(ledger::ManutencaoLancamentos(contabil.att(), adm).excluiLancamento(n), std::nullopt);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
}

TEST_F(ManutencaoTest, ExcluirLiberaOVinculoDoFinanceiro) {
    const int n = posta(QDate(2024, 3, 5), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)}, "F12");
    // Rows 12 and 13 are a transfer pair, both linked to n. Row 14 belongs to another posting.
    movimento(12, n, 13);
    movimento(13, n, 12);
    movimento(14, 999);
    EXPECT_EQ(manutencao().excluiLancamento(n), std::nullopt);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL2"), 0);
    EXPECT_TRUE(linkDoMovimento(12).isNull());
    EXPECT_TRUE(linkDoMovimento(13).isNull());
    // Only links to the deleted posting are cleared, so row 14 keeps 999.
    EXPECT_EQ(linkDoMovimento(14).toInt(), 999);
}

TEST_F(ManutencaoTest, ExcluirTudoApagaOsLancamentosListadosInteiros) {
    const int a = posta(QDate(2024, 3, 5), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)});
    const int b = posta(QDate(2024, 3, 6), {linha(kDespesa, "D", 100), linha(kCaixa, "C", 100)});
    posta(QDate(2024, 3, 7), {linha(kDespesa, "D", 100), linha(kBanco, "C", 100)});
    posta(QDate(2024, 4, 1), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)});
    FiltroLancamentos f = marco();
    // The account filter only chooses which postings are hit. Their banco lines are deleted with
    // them, so a's and b's rows in LANCACONTABIL2 drop to zero.
    f.contaDe = f.contaAte = QString("11101001");  // the caixa lines: postings a and b
    const auto r = manutencao().excluiTudo(f);
    EXPECT_EQ(r.alterados, 2);
    EXPECT_FALSE(r.erro);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO IN (%1, %2)").arg(a).arg(b)), 0);
    // The 07/03 and April postings remain.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL1"), 2);

    // The caller may stop it between postings: then nothing is deleted.
    const auto parado = manutencao().excluiTudo(FiltroLancamentos::semFiltro(), [](int feitos) { return feitos < 1; });
    EXPECT_EQ(parado.alterados, 0);
    EXPECT_EQ(parado.erro, ledger::ManutencaoLancamentos::kExclusaoInterrompida);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL1"), 2);
}

// All or nothing: a posting the database refuses to delete half-way keeps every listed
// posting, and their finance links, in place.
TEST_F(ManutencaoTest, ExcluirTudoQueFalhaNoMeioNaoApagaNada) {
    const int a = posta(QDate(2024, 3, 5), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)}, "F21");
    const int b = posta(QDate(2024, 3, 6), {linha(kDespesa, "D", 100), linha(kCaixa, "C", 100)});
    posta(QDate(2024, 3, 7), {linha(kDespesa, "D", 100), linha(kBanco, "C", 100)});
    movimento(21, a);
    testing_support::ddl(contabil.att(), "CREATE EXCEPTION EXCLUSAO_RECUSADA 'exclusao recusada'");
    testing_support::ddl(contabil.att(),
                         QStringLiteral("CREATE TRIGGER EXCLUSAO_RECUSADA_BD FOR LANCACONTABIL1 BEFORE DELETE AS BEGIN "
                                        "IF (OLD.NUMERO = %1) THEN EXCEPTION EXCLUSAO_RECUSADA; END")
                             .arg(b));
    // The trigger refuses b, so the whole run is undone: a is not deleted and row 21 still points
    // at it.
    const auto r = manutencao().excluiTudo(marco());
    EXPECT_EQ(r.alterados, 0);
    ASSERT_TRUE(r.erro);
    EXPECT_TRUE(r.erro->contains(QString::fromUtf8("Nenhum lançamento foi excluído."))) << r.erro->toStdString();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL1"), 3);
    // Three postings of two lines each.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL2"), 6);
    EXPECT_EQ(linkDoMovimento(21).toInt(), a);
}

TEST_F(ManutencaoTest, MudarCodigoSoParaContaQueAceitaLancamento) {
    posta(QDate(2024, 3, 5), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)});
    posta(QDate(2024, 3, 6), {linha(kBanco, "D", 100), linha(kCaixa, "C", 100)});
    posta(QDate(2024, 4, 6), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)});
    FiltroLancamentos f = marco();
    f.lado = ledger::LadoFiltro::Debito;
    try {
        // 777 is not in the registry.
        manutencao().mudaCodigo(f, kCaixa, 777);
        FAIL();
    } catch (const LancamentoRecusado& e) {
        EXPECT_EQ(e.mensagem(), "Conta Contábil não Cadastrada");
    }
    try {
        // kAtivo does not accept postings.
        manutencao().mudaCodigo(f, kCaixa, kAtivo);
        FAIL();
    } catch (const LancamentoRecusado& e) {
        EXPECT_EQ(e.mensagem(), "Conta Contábil não Permite Lançamento");
    }
    // Only one caixa debit falls in March (posting 1). The caixa line of posting 2 is a credit,
    // and the April posting is outside the period.
    EXPECT_EQ(manutencao().mudaCodigo(f, kCaixa, kFornecedor), 1);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE CODIGOCONTABIL = 13"), 1);
    // The account 5 lines left are the credit in posting 2 and the April debit.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE CODIGOCONTABIL = 5"), 2);  // a credit, and April
}

TEST_F(ManutencaoTest, ArredondamentoDosLancamentos) {
    const int n = posta(QDate(2024, 3, 5), {linha(kCaixa, "D", 1000), linha(kBanco, "C", 550)});
    // Forces values the writer would not store: 10.004999 needs rounding and 5.5 already fits two
    // decimals.
    executa(contabil.att(), "UPDATE LANCACONTABIL2 SET VALOR = 10.004999 WHERE TIPO = 'D'");
    executa(contabil.att(), "UPDATE LANCACONTABIL2 SET VALOR = 5.5 WHERE TIPO = 'C'");
    // Counts the lines whose value is not already at two decimals.
    const auto fora = [&] { return linhas("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE VALOR <> CAST(VALOR AS NUMERIC(18,2))"); };

    // With the posting checks the company's lock date refuses the change and stops the pass.
    ledger::ContextoManutencao travado = contexto();
    travado.travaContabil = QDate(2024, 3, 31);
    // With checks on, the 05/03 posting falls before the lock date 31/03/2024, so the pass stops
    // without changing anything.
    const auto recusado = ledger::ManutencaoLancamentos(contabil.att(), travado).arredondaListados(marco(), true);
    EXPECT_EQ(recusado.alterados, 0);
    ASSERT_TRUE(recusado.erro);
    EXPECT_TRUE(recusado.erro->startsWith("Impossível inserir/alterar/excluir lançamento com data inferior a 31/03/2024"));
    EXPECT_EQ(fora(), 1);

    // Without them (the "No Intervalo" pass) it goes through, and a second run finds nothing.
    EXPECT_EQ(ledger::ManutencaoLancamentos(contabil.att(), travado).arredondaListados(marco(), false).alterados, 1);
    EXPECT_EQ(fora(), 0);
    EXPECT_DOUBLE_EQ(valor(contabil.att(), "SELECT VALOR FROM LANCACONTABIL2 WHERE TIPO = 'D'").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(valor(contabil.att(), "SELECT VALOR FROM LANCACONTABIL2 WHERE TIPO = 'C'").toDouble(), 5.5);
    EXPECT_EQ(manutencao().arredondaListados(marco(), true).alterados, 0);

    // The whole-table pass, with its progress every N changed lines.
    for (int i = 0; i < 5; ++i) posta(QDate(2030, 1, 1), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)});
    executa(contabil.att(), "UPDATE LANCACONTABIL2 SET VALOR = 1.005 WHERE VALOR = 1");
    std::vector<int> avisos;
    // With a step of 3 the callback fires after 3, 6 and 9 changed lines. The tenth change does
    // not reach the next step.
    const auto r = manutencao().arredondaTodasAsLinhas([&](int, int feitos) { avisos.push_back(feitos); }, 3);
    EXPECT_EQ(r.alterados, 10);
    EXPECT_EQ(avisos, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(fora(), 0);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE VALOR = 1"), 10);  // 1.005 → 1.00, halves to even
    (void)n;
}

TEST_F(ManutencaoTest, VerificacaoDeContaDebitadaECreditadaNoMesmoLancamento) {
    posta(QDate(2024, 3, 5), {linha(kCaixa, "D", 100), linha(kBanco, "C", 100)});
    const int ruim = posta(QDate(2024, 3, 6), {linha(kCaixa, "D", 100), linha(kCaixa, "C", 100)});
    // Only the posting that debits and credits the same account is reported.
    EXPECT_EQ(manutencao().lancamentosInconsistentes(marco()), std::vector<int>{ruim});
}

class AgrupamentoTest : public ManutencaoTest {
protected:
    // The lowest SEQUENCIA of the posting's lines on that side, which is how the selection names a
    // line.
    int seq(int numero, const char* lado) {
        return static_cast<int>(
            conta(contabil.att(), QStringLiteral("SELECT MIN(SEQUENCIA) FROM LANCACONTABIL2 WHERE NUMERO = %1 AND TIPO = '%2'")
                                      .arg(numero)
                                      .arg(QLatin1String(lado))));
    }
    ledger::ResultadoAgrupamento agrupa(const std::vector<int>& seqs, ledger::ContextoManutencao c) {
        return ledger::AgrupamentoLancamentos(contabil.att(), c).agrupa(seqs);
    }
    // Returns the refusal message, or "aceito" when grouping went through.
    QString recusa(const std::vector<int>& seqs, ledger::ContextoManutencao c) {
        try {
            agrupa(seqs, c);
        } catch (const LancamentoRecusado& e) {
            return e.mensagem();
        }
        return "aceito";
    }
};

TEST_F(AgrupamentoTest, DoisLancamentosDeUmaLinhaViramUmAgrupado) {
    // Each posting has a single line and is unbalanced on its own. a's date and history are the
    // ones the grouped posting keeps.
    const int a = posta(QDate(2024, 3, 5), {linha(kDespesa, "D", 10000, 1)}, "F12", "Folha de marco");
    const int b = posta(QDate(2024, 3, 6), {linha(kBanco, "C", 10000)}, "CPR40");
    movimento(12, a);
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR1 (NUMEROCPR, LANCACONTABIL) VALUES (40, %1)").arg(b));

    const auto r = agrupa({seq(a, "D"), seq(b, "C")}, contexto());
    EXPECT_TRUE(r.avisos.empty());
    // The two source postings are gone and only the grouped one remains.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL1"), 1);
    EXPECT_EQ(valor(contabil.att(), "SELECT TIPO FROM LANCACONTABIL1 WHERE NUMERO = ?", r.numero).toString(), "Agrupado");
    EXPECT_EQ(valor(contabil.att(), "SELECT DATA FROM LANCACONTABIL1 WHERE NUMERO = ?", r.numero).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(valor(contabil.att(), "SELECT HISTORICO FROM LANCACONTABIL1 WHERE NUMERO = ?", r.numero).toString(),
              "Folha de marco");
    // 10000 cents are stored as 100. Each line keeps its own account and cost centre.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = %1 AND ((TIPO = 'D' AND "
                                    "CODIGOCONTABIL = 23 AND CCUSTO = 1) OR (TIPO = 'C' AND CODIGOCONTABIL = 6 AND "
                                    "CCUSTO IS NULL)) AND VALOR = 100")
                         .arg(r.numero)),
              2);
    // The finance rows follow the grouped posting instead of being released.
    EXPECT_EQ(linkDoMovimento(12).toInt(), r.numero);
    // The CPR1 row follows the grouped posting too.
    EXPECT_EQ(valor(financeiro.att(), "SELECT LANCACONTABIL FROM CPR1 WHERE NUMEROCPR = 40").toInt(), r.numero);
}

TEST_F(AgrupamentoTest, RecusasNadaGravam) {
    const int a = posta(QDate(2024, 3, 5), {linha(kDespesa, "D", 10000)});
    const int b = posta(QDate(2024, 3, 6), {linha(kBanco, "C", 9999)});
    const int c = posta(QDate(2024, 3, 7), {linha(kBanco, "C", 10000), linha(kCaixa, "D", 500)});
    const int d = posta(QDate(2024, 2, 7), {linha(kBanco, "C", 10000)});
    ledger::ContextoManutencao travado = contexto();
    travado.travaContabil = QDate(2024, 2, 29);
    // In order: 100,00 debit against 99,99 credit; a credit alone, whose debit total is zero; a
    // selection that leaves out c's caixa line; and a posting dated 07/02, before the 29/02/2024
    // lock.
    const struct {
        std::vector<int> seqs;
        ledger::ContextoManutencao ctx;
        QString mensagem;
    } casos[] = {
        {{seq(a, "D"), seq(b, "C")}, contexto(),
         "Impossivel prosseguir agrupamento\rTotal de Creditos não corresponde ao Total de Debitos"},
        {{seq(b, "C")}, contexto(), "Impossivel prosseguir agrupamento\rTotal de Creditos ou Debitos não pode ser igual a 0"},
        {{seq(a, "D"), seq(c, "C")}, contexto(),
         QStringLiteral("Impossivel prosseguir agrupamento\rO lançamento %1 tem partidas fora da seleção.\r"
                        "Selecione todas as partidas de cada lançamento a agrupar.")
             .arg(c)},
        {{seq(a, "D"), seq(d, "C")}, travado, "Impossível inserir/alterar/excluir lançamento com data inferior a 29/02/2024"},
    };
    for (const auto& caso : casos) EXPECT_EQ(recusa(caso.seqs, caso.ctx), caso.mensagem);
    // Four postings and five lines, as posted: c has two lines.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL1"), 4);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM LANCACONTABIL2"), 5);

    // The totals the page shows for a selection.
    const auto todas = ledger::linhasDoPeriodo(contabil.att(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(todas.size(), 4u);
    const auto t = ledger::totalizaSelecao(todas);
    // Debits are 10000 + 500 = 10500 cents and credits are 9999 + 10000 = 19999.
    EXPECT_EQ(t.debitos, money::Money::fromCents(10500));
    EXPECT_EQ(t.creditos, money::Money::fromCents(19999));
    const auto resumo = ledger::resumoDoPeriodo(contabil.att(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(resumo.size(), 3u);
    // One summary row per March posting, with c last and its two lines.
    EXPECT_EQ(resumo.back().numero, c);
    EXPECT_EQ(resumo.back().quantidade, 2);
}

}  // namespace
