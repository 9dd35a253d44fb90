/*
 * Tests the year-end close of the accounting ledger: previewing totals, writing the closing
 * postings and next-year start dates, reopening, closing some cost centres, refusals, and a
 * posting from another station during a close. FechamentoTest builds a chart with postings in
 * 2022, 2023 and 2024 and gives each test a FechamentoExercicio that reads sums through the
 * trial-balance reader. The calls run in this order: calcula previews without writing, fecha
 * writes, and abre undoes the close for a year. The checks compare trial balances and the posting
 * and chart tables before and after each step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ledger/fechamento_exercicio.h"
#include "ledger/fixture_lancamentos.h"
#include "ledger/lancamento.h"
#include "reports/balancete.h"
#include "reports/livro_teste.h"
#include "reports/parametros_livros.h"
#include "reports/saldos_fechamento.h"
#include "support/autor_de_teste.h"

using namespace ledger;
using fixture_lancamentos::conta;
using fixture_lancamentos::valor;
using money::Money;
using testing_support::TempDatabase;

namespace {

// Money::fromCents takes cents, so reais(600) is 60000 cents, shown as 600,00.
Money reais(qint64 r) { return Money::fromCents(r * 100); }

// The example year: revenue 31101001 (18) with a credit of 1.000,00 on centre 1, expense
// 41101001 (23) with a debit of 400,00 on centre 7, both against cash 11101001 (5); a second
// expense account 41101002 (29) without movement; the closing account 51101001 (28). Cash has
// an opening from 2022 and the next year has movement of its own.
class FechamentoTest : public ::testing::Test {
protected:
    // Account 29 gets no postings, so the close has an analytic expense with a zero balance to
    // leave alone. Posting 1 (2022) gives cash an opening, and posting 4 (2024) is next-year
    // movement that closing 2023 must not change. Centre 999 is the one the closing lines go to.
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        livro_teste::conta(db.att(), 29, QStringLiteral("41101002"), QStringLiteral("OUTRA DESPESA"));
        for (int c : {1, 7, 12}) livro_teste::centro(db.att(), c, QStringLiteral("CENTRO %1").arg(c));
        livro_teste::centro(db.att(), 999, QStringLiteral("FECHAMENTO"));
        livro_teste::lancamento(db.att(), 1, QDate(2022, 6, 1), "Capital", {{5, 'D', 5000}, {13, 'C', 5000}});
        livro_teste::lancamento(db.att(), 2, QDate(2023, 3, 10), "Receita", {{5, 'D', 1000, 1}, {18, 'C', 1000, 1}});
        livro_teste::lancamento(db.att(), 3, QDate(2023, 8, 20), "Despesa", {{23, 'D', 400, 7}, {5, 'C', 400, 7}});
        livro_teste::lancamento(db.att(), 4, QDate(2024, 2, 5), "Receita 2024", {{5, 'D', 70, 12}, {18, 'C', 70, 12}});
    }

    // A new instance per call with default parameters; the refusal test builds one per case after
    // its deletions.
    FechamentoExercicio fechamento() {
        return FechamentoExercicio(db.att(), reports::leitorSomasDoBalancete(), ParametrosFechamento{});
    }
    // Defaults to every centre; the tests pass a list to close only some.
    static PeriodoFechamento ano2023(CentrosFechamento centros = CentrosFechamento::todosOsCentros()) {
        return {QDate(2023, 1, 1), QDate(2023, 12, 31), centros, false};
    }
    reports::Balancete balancete(int ano) {
        reports::FiltroBalancete f;
        f.de = QDate(ano, 1, 1);
        f.ate = QDate(ano, 12, 31);
        f.grau = reports::GrauBalancete::Todos;
        return reports::montaBalancete(db.att(), f, reports::ParametrosLivros{}.mascara());
    }
    // Throws when the account is absent, so a missing line fails the test instead of being
    // compared as zero.
    static const reports::LinhaBalancete& linha(const reports::Balancete& b, const QString& contas) {
        for (const auto& l : b.linhas)
            if (l.contas == contas) return l;
        throw std::logic_error("conta ausente");
    }
    // Counts posting headers; SetUp leaves 4.
    qint64 lancamentos() { return conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"); }

    TempDatabase db{"contabil"};
    AutorGravacao autor = testing_support::autorComTodosOsDireitos(3);
};

// The same lookup as linha, over the lines of a calculation.
const LinhaCalculo& doCalculo(const CalculoFechamento& c, const QString& contas) {
    for (const auto& l : c.linhas)
        if (l.contas == contas) return l;
    throw std::logic_error("conta ausente");
}

}  // namespace

TEST(FechamentoRegras, TextosDoFechamento) {
    // {12, 1, 7, 7, 0} gives "0,1,7,12": sorted ascending, with the duplicate 7 written once.
    EXPECT_EQ(CentrosFechamento::lista({12, 1, 7, 7, 0}).textoLista(), "0,1,7,12");
    EXPECT_EQ(CentrosFechamento::todosOsCentros().textoLista(), "0");
    // The mark is "FCH" followed by the end date as dd/MM/yy.
    EXPECT_EQ(marcaFechamento(QDate(2023, 12, 31)), "FCH31/12/23");
    EXPECT_EQ(historicoFechamento(QDate(2023, 1, 1), QDate(2023, 12, 31), false),
              "Fechamento do Exercicio de 01/01/2023 até 31/12/2023\rCentros de Custos: Varios");
    // 29/02/2024 suggests 2023, the year before the given date.
    EXPECT_EQ(anoSugeridoParaAbertura(QDate(2024, 2, 29)), 2023);
    // Two or five digits, non-digits, text carrying SQL, empty text and "0999" all give no year.
    for (const char* ruim : {"23", "20233", "2023; DELETE FROM LANCACONTABIL1", "abcd", "", "0999"})
        EXPECT_FALSE(anoDeAbertura(QString::fromLatin1(ruim))) << ruim;
    // Surrounding spaces are trimmed before the year is read.
    EXPECT_EQ(anoDeAbertura(" 2023 "), 2023);
}

// The roll-up sums each account's subtree; only analytic accounts with a balance of their own
// close, each for its own lines: a 9-digit sub-account and its 8-digit parent never close the
// same amount twice, and neither group 5 nor the closing account close.
TEST(FechamentoRegras, SomaASubarvoreEEncerraCadaSaldoUmaVez) {
    const std::vector<ContaFechamento> lista = {{14, "3", "RECEITAS", {}},       {18, "31101001", "PAI", {}},
                                                {30, "311010011", "FILHA", {}},  {23, "41101001", "DESPESA", {}},
                                                {29, "41101002", "ZERADA", {}}, {28, "51101001", "APURACAO", {}}};
    // Credits of 100 on the parent and 900 on the child make the 1000 of totalCredito, and the two
    // amounts 50 and 350 on 23 make the 400 of totalDebito.
    const std::vector<SomaPeriodo> somas = {{18, Money(), Money(), reais(100)},
                                            {30, Money(), Money(), reais(900)},
                                            {23, reais(50), reais(350), Money()},
                                            {28, Money(), reais(5), Money()}};
    // Group 5 is listed (an empty GrupoFinalFechamento lists up to group 7) but never summed.
    const std::vector<ContaFechamento> subarvore(lista.begin(), lista.end() - 1);
    const CalculoFechamento c = calculaFechamento(lista, subarvore, somas);
    EXPECT_TRUE(doCalculo(c, "51101001").saldo().isZero());
    // Group 3 rolls up 100 + 900 of credit as -1000: credits count negative.
    EXPECT_EQ(doCalculo(c, "3").saldo(), -reais(1000));
    EXPECT_EQ(doCalculo(c, "31101001").saldo(), -reais(1000));
    EXPECT_EQ(c.totalDebito(), reais(400));
    EXPECT_EQ(c.totalCredito(), reais(1000));
    // Result = credit 1000 − debit 400 = 600.
    EXPECT_EQ(c.resultado(), reais(600));
    std::vector<std::pair<QString, Money>> fechadas;
    // The closing account is named by its code, so it is left out of the accounts to close.
    for (const LinhaCalculo* l : contasAEncerrar(c, "51101001")) fechadas.emplace_back(l->contas, l->saldoProprio);
    const std::vector<std::pair<QString, Money>> esperadas = {
        {"31101001", -reais(100)}, {"311010011", -reais(900)}, {"41101001", reais(400)}};
    EXPECT_EQ(fechadas, esperadas);
}

TEST_F(FechamentoTest, FechaOAnoEReabreRestaurandoOBalancete) {
    const reports::Balancete antes2023 = balancete(2023);
    const reports::Balancete antes2024 = balancete(2024);
    FechamentoExercicio f = fechamento();

    // calcula only previews; the trial balance stays untouched until fecha.
    const CalculoFechamento c = f.calcula(ano2023());
    EXPECT_EQ(c.totalDebito(), reais(400));
    EXPECT_EQ(c.totalCredito(), reais(1000));
    EXPECT_EQ(c.resultado(), reais(600));
    // Group 4 rolls up 41101001 (400) and the unmoved 41101002 (0).
    EXPECT_EQ(doCalculo(c, "4").saldo(), reais(400));

    // One posting for the revenue side and one for the expense side, hence 2.
    const ResultadoFechamento r = f.fecha(ano2023(), autor);
    ASSERT_EQ(r.lancamentos.size(), 2u);
    // Each header is dated at the period's end, carries the mark in IMPORTADO and 'S' in
    // ENCERRAMENTO, and has no centres line because every centre was closed.
    for (int n : r.lancamentos) {
        fb::Transaction tx(db.att(), fb::Transaction::Mode::ReadOnly);
        fb::Statement st(db.att(), tx,
                         "SELECT DATA, IMPORTADO, ENCERRAMENTO, HISTORICO, USER1 FROM LANCACONTABIL1 WHERE NUMERO = :N");
        auto rs = st.bind("N", n).executeQuery();
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.getDate(0), QDate(2023, 12, 31));
        EXPECT_EQ(rs.text(1), "FCH31/12/23");
        EXPECT_EQ(rs.text(2), "S");
        EXPECT_EQ(rs.text(3), "Fechamento do Exercicio de 01/01/2023 até 31/12/2023");
        EXPECT_EQ(rs.getInt(4), 3);
    }
    // Revenue: D 31101001 / C 51101001 1.000,00; expense: D 51101001 / C 41101001 400,00; all on 999.
    auto partidas = [&](int numero) {
        // Ordered by TIPO, so the credit line comes before the debit; each line is shown as "code
        // side amount centre [history]".
        fb::Transaction tx(db.att(), fb::Transaction::Mode::ReadOnly);
        fb::Statement st(db.att(), tx,
                         "SELECT CODIGOCONTABIL, TIPO, VALOR, CCUSTO, HISTORICO FROM LANCACONTABIL2 WHERE NUMERO = :N "
                         "ORDER BY TIPO");
        auto rs = st.bind("N", numero).executeQuery();
        QStringList l;
        while (rs.next())
            l << QStringLiteral("%1 %2 %3 %4 [%5]")
                     .arg(rs.getInt(0).value_or(0))
                     .arg(rs.text(1))
                     .arg(rs.getMoney(2)->plain())
                     .arg(rs.getInt(3).value_or(0))
                     .arg(rs.text(4));
        return l.join(" / ");
    };
    // Revenue closes by debiting 18 and crediting the closing account 28, with an empty line
    // history.
    EXPECT_EQ(partidas(r.lancamentos[0]), "28 C 1000,00 999 [] / 18 D 1000,00 999 []");
    EXPECT_EQ(partidas(r.lancamentos[1]), "23 C 400,00 999 [] / 28 D 400,00 999 []");
    // Every account below '5' gets DATAINICIAL 2024-01-01, the day after the closed period.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM PLANOCONTAS WHERE CONTAS < '5' AND DATAINICIAL = '2024-01-01'"),
              conta(db.att(), "SELECT COUNT(*) FROM PLANOCONTAS WHERE CONTAS < '5'"));
    // From group 5 on, no account gets a start date.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM PLANOCONTAS WHERE CONTAS >= '5' AND DATAINICIAL IS NOT NULL"), 0);

    // The year's trial balance: every result account at zero, the closing account holding the
    // result; the next year's openings of the balance-sheet accounts as they were.
    const reports::Balancete depois2023 = balancete(2023);
    for (const char* resultado : {"3", "31101001", "4", "41101001", "41101002"})
        EXPECT_TRUE(linha(depois2023, resultado).saldo().isZero()) << resultado;
    // The closing account holds the result as a credit: -600.
    EXPECT_EQ(linha(depois2023, "51101001").saldo(), -reais(600));
    const reports::Balancete depois2024 = balancete(2024);
    // The close must not move next year's openings of the balance-sheet accounts.
    for (const char* patrimonial : {"1", "11101001", "2", "21101001"})
        EXPECT_EQ(linha(depois2024, patrimonial).anterior, linha(antes2024, patrimonial).anterior) << patrimonial;
    // Recomputed after closing, the year nets to zero because the closing postings cancel the
    // balances.
    EXPECT_EQ(f.calcula(ano2023()).resultado(), Money());

    // Pressed again: nothing to close, nothing written.
    const qint64 guardadas = conta(db.att(), "SELECT COUNT(*) FROM FECHAMENTODATAINICIAL");
    const ResultadoFechamento de_novo = f.fecha(ano2023(), autor);
    EXPECT_TRUE(de_novo.lancamentos.empty());
    EXPECT_EQ(de_novo.contasComNovaData, 0);
    // 4 from SetUp plus the 2 closing postings, unchanged by the second press.
    EXPECT_EQ(lancamentos(), 6);
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM FECHAMENTODATAINICIAL"), guardadas);

    // Reopened: the closing postings gone, the trial balance and the start dates as before.
    EXPECT_EQ(f.abre(2023, autor), 2);
    const reports::Balancete reaberto = balancete(2023);
    ASSERT_EQ(reaberto.linhas.size(), antes2023.linhas.size());
    // Compared by index after the same line count is asserted, so both balances must list accounts
    // in the same order.
    for (std::size_t i = 0; i < reaberto.linhas.size(); ++i) {
        const auto& a = antes2023.linhas[i];
        const auto& b = reaberto.linhas[i];
        EXPECT_EQ(std::tie(a.contas, a.anterior, a.debito, a.credito), std::tie(b.contas, b.anterior, b.debito, b.credito))
            << a.contas.toStdString();
    }
    // Reopening clears every start date the close set.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM PLANOCONTAS WHERE DATAINICIAL IS NOT NULL"), 0);
    EXPECT_EQ(lancamentos(), 4);
}

// Some centres: the history says so, the closing lines still go to 999, pressing again writes
// nothing, and a later close of every centre takes only what is left.
TEST_F(FechamentoTest, FechamentoDeAlgunsCentros) {
    FechamentoExercicio f = fechamento();
    // Centre 1 carries only the revenue, so the preview shows a credit of 1000 and no debit.
    const PeriodoFechamento centro1 = ano2023(CentrosFechamento::lista({1}));
    const CalculoFechamento c = f.calcula(centro1);
    EXPECT_EQ(c.totalDebito(), Money());
    EXPECT_EQ(c.totalCredito(), reais(1000));
    EXPECT_EQ(c.resultado(), reais(1000));

    // One posting, since centre 1 has no expense.
    const ResultadoFechamento r = f.fecha(centro1, autor);
    ASSERT_EQ(r.lancamentos.size(), 1u);
    EXPECT_EQ(valor(db.att(), "SELECT HISTORICO FROM LANCACONTABIL1 WHERE NUMERO = ?", r.lancamentos[0]).toString(),
              "Fechamento do Exercicio de 01/01/2023 até 31/12/2023\rCentros de Custos: Varios");
    // Both lines on 999 even though the close was for centre 1.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = ? AND CCUSTO = 999", r.lancamentos[0]), 2);
    EXPECT_EQ(f.calcula(centro1).resultado(), Money());
    // With centre 1 already closed, nothing is left, so nothing is written.
    EXPECT_TRUE(f.fecha(centro1, autor).lancamentos.empty());

    // Closing every centre now takes only the expense of 400 on centre 7; the revenue was closed
    // before.
    const ResultadoFechamento todos = f.fecha(ano2023(), autor);
    ASSERT_EQ(todos.lancamentos.size(), 1u);
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = ? AND CODIGOCONTABIL = 23 "
                              "AND TIPO = 'C' AND VALOR = 400",
                    todos.lancamentos[0]),
              1);
    // "Calcular Saldo do dia" shows the balances as they stood before the closings.
    PeriodoFechamento antes = ano2023();
    // With saldoDoDia the preview ignores the closings written, so both give the 600 again.
    antes.saldoDoDia = true;
    EXPECT_EQ(f.calcula(antes).resultado(), reais(600));
}

// Without the closing account, the closing centre or the right to include, the close stops
// with its message before anything is written.
TEST_F(FechamentoTest, RecusaSemOQueOFechamentoPrecisaENadaGrava) {
    // An empty mensagem means the posting writer's refusal (LancamentoRecusado) is expected
    // instead of a FechamentoRecusado.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        AutorGravacao autor;
        QString mensagem;
    };
    // Author 4 with restricted rights on the closing module; the case expects the refusal to come
    // from the writer.
    const AutorGravacao semInclusao(4, data::DireitoAcesso{0, 4, kModuloFechamento, "N", "S", "S", "S", {}});
    const std::vector<Caso> casos = {
        {"sem direito de incluir", [] {}, semInclusao, {}},
        {"sem centro 999", [&] { testing_support::executa(db.att(), "DELETE FROM CENTROCUSTO WHERE CENTROCUSTO = 999"); },
         autor, mensagemCentroAusente()},
        {"sem conta de fechamento",
         [&] { testing_support::executa(db.att(), "DELETE FROM PLANOCONTAS WHERE CONTAS = '51101001'"); }, autor,
         "Impossivel Encerrar Exercicio!\rConta 51101001 não encontrada\rPara encerrar o exercicio, favor criar esta\r"
         "conta com a descrição: APURAÇÃO DO RESULTADO DO EXERCICIO"},
    };
    // The cases share one database, so deletions add up: the last case runs with centre 999 gone
    // as well and still expects the missing-account message, so the account is checked before the
    // centre.
    for (const Caso& caso : casos) {
        caso.prepara();
        QString mensagem;
        try {
            fechamento().fecha(ano2023(), caso.autor);
        } catch (const FechamentoRecusado& e) {
            mensagem = e.mensagem();
        } catch (const LancamentoRecusado&) {
            mensagem = QStringLiteral("recusado pelo gravador");
        }
        // Both refusal paths map to one text, so a single comparison covers every case.
        EXPECT_EQ(mensagem, caso.mensagem.isEmpty() ? QStringLiteral("recusado pelo gravador") : caso.mensagem)
            << caso.nome;
        // Whatever the refusal, no header, start date or saved date may have been written.
        EXPECT_EQ(lancamentos(), 4) << caso.nome;
        EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM PLANOCONTAS WHERE DATAINICIAL IS NOT NULL"), 0) << caso.nome;
        EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM FECHAMENTODATAINICIAL"), 0) << caso.nome;
    }
}

// Another station posts while the close runs: its posting keeps its own lines only, and the
// closing lines carry the numbers their headers were given.
TEST_F(FechamentoTest, LancamentoDeOutraEstacaoDuranteOFechamentoNaoRecebeLinhas) {
    // A second connection to the same database acts as the other station.
    auto outra = db.openAnother();
    int estrangeiro = 0;
    // Wraps the standard reader so that, while the close reads its sums, the other station commits
    // a header of its own before the sums are returned.
    auto leitor = [&, base = reports::leitorSomasDoBalancete()](fb::Attachment& att, fb::Transaction& tx,
                                                                 const QDate& de, const QDate& ate,
                                                                 const std::optional<QList<int>>& centros, bool sem) {
        testing_support::executa(*outra, "SET GENERATOR GEN_LANCACONTABIL1 TO 50");
        fb::Transaction t2(*outra);
        fb::Statement h(*outra, t2,
                        "INSERT INTO LANCACONTABIL1 (DATA, HISTORICO, USER1, DATA1) VALUES ('2023-12-31', 'Outra', 9, "
                        "CURRENT_TIMESTAMP) RETURNING NUMERO");
        h.execute();
        estrangeiro = *h.returned().getInt("NUMERO");
        t2.commit();
        return base(att, tx, de, ate, centros, sem);
    };
    // Any reader with this signature can be plugged in, so the interleaving happens inside fecha.
    FechamentoExercicio f(db.att(), leitor, ParametrosFechamento{});
    const ResultadoFechamento r = f.fecha(ano2023(), autor);
    ASSERT_EQ(r.lancamentos.size(), 2u);
    EXPECT_EQ(estrangeiro, 51);
    // The foreign header must receive none of the closing lines.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = ?", estrangeiro), 0);
    for (int n : r.lancamentos) {
        // Closing headers are numbered after 51, and each holds exactly its own two lines.
        EXPECT_GT(n, estrangeiro);
        EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = ?", n), 2);
    }
}
