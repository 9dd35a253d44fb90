/*
 * Tests for the three-year vertical analysis that starts at anoInicial. They cover the percentage
 * formatter and level mapping, and the balances, signs and percentages montaAnaliseVertical builds
 * from a four-entry book. They also check that listed centres give the same sums as all centres,
 * cross-check the analytic rows against the BALANCETE1 procedure, and exercise the rendered report
 * and its CSV export.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "livro_teste.h"
#include "report_engine/report_export.h"
#include "report_engine/text_sink.h"
#include "reports/analise_vertical.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_analise_vertical.h"
#include "support/temp_database.h"

using namespace reports;
using livro_teste::lancamento;

namespace {

TEST(AnaliseVertical, PercentualNaFormaMaisCurta) {
    struct Caso { qint64 saldo, base; const char* esperado; };
    // Ratios print in the shortest form: 5000/10000 trims to "50%" and 1/8 to "12,5%", while 1/3
    // keeps two rounded decimals ("33,33%") and 2/3 rounds up to "66,67%". A zero base gives
    // "0,00%", a zero balance gives "0%", and signs and values above 100% pass through (-1/4 is
    // "-25%", 30000/10000 is "300%").
    const Caso casos[] = {
        {5000, 10000, "50%"},   {1, 3, "33,33%"},    {2, 3, "66,67%"},   {1, 8, "12,5%"},
        {10000, 0, "0,00%"},    {-1, 4, "-25%"},     {0, 500, "0%"},     {30000, 10000, "300%"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(percentualAnalise(money::Money::fromCents(c.saldo), money::Money::fromCents(c.base)),
                  QString::fromUtf8(c.esperado))
            << c.saldo << "/" << c.base;
    // nivelAnalise maps a code length to a level: 1 and 3 map to themselves, 5 to 4 and 8 to 5,
    // following the code lengths 1, 2, 3, 5 and 8 used by the plan.
    EXPECT_EQ(nivelAnalise(1), 1);
    EXPECT_EQ(nivelAnalise(3), 3);
    EXPECT_EQ(nivelAnalise(5), 4);
    EXPECT_EQ(nivelAnalise(8), 5);
}

// 2022: capital 11101001 D 1.000 / 21101001 C 1.000 in June; on 31/12 a sale 11101001 D 500 /
// 31101001 C 500 (the day's own movement). 2023: an expense 41101001 D 250 / 11101001 C 250
// (centre 1) on 15/12. 2024: an asset account drawn 11101002 C 1.000 / 21101001 D 1.000 in March.
class AnaliseVerticalTest : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        // Each line is {account id, D or C, amount in whole units, optional centre}; the
        // expectations read cents, so 1000 becomes 100000. Ids 5, 6, 13, 18 and 23 are 11101001,
        // 11101002, 21101001, 31101001 and 41101001.
        lancamento(db.att(), 1, QDate(2022, 6, 1), "Capital", {{5, 'D', 1000}, {13, 'C', 1000}});
        lancamento(db.att(), 2, QDate(2022, 12, 31), "Venda", {{5, 'D', 500}, {18, 'C', 500}});
        lancamento(db.att(), 3, QDate(2023, 12, 15), "Luz", {{23, 'D', 250, 1}, {5, 'C', 250, 1}});
        lancamento(db.att(), 4, QDate(2024, 3, 4), "Saque", {{6, 'C', 1000}, {13, 'D', 1000}});
    }
    static FiltroAnaliseVertical filtro() {
        FiltroAnaliseVertical f;
        f.anoInicial = 2022;
        return f;
    }
    // Matches the code string exactly and throws when no row has it, so a missing account fails
    // the test instead of yielding a dangling reference.
    static const LinhaAnaliseVertical& linha(const AnaliseVertical& a, const char* contas) {
        for (const LinhaAnaliseVertical& l : a.linhas)
            if (l.contas == QLatin1String(contas)) return l;
        throw std::runtime_error(contas);
    }
    testing_support::TempDatabase db;
};

TEST_F(AnaliseVerticalTest, SaldosSinaisEPercentuaisPorNivel) {
    const AnaliseVertical a = montaAnaliseVertical(db.att(), filtro());
    struct Caso { const char* contas; std::array<qint64, 3> saldo; std::array<const char*, 3> pct; };
    // Each percentage divides by the balance of the row's one-character group. In 2024 group 1
    // holds 1.250 - 1.000 = 250, so 11101001 at 1.250 is 500% and 11101002 at -1.000 is -400%.
    // Group 2 drops to zero that year, so both it and 21 print "0,00%".
    const Caso casos[] = {
        {"1", {150000, 125000, 25000}, {"100,00%", "100,00%", "100,00%"}},
        {"11101001", {150000, 125000, 125000}, {"100%", "100%", "500%"}},
        // An asset with a credit balance prints negative.
        {"11101002", {0, 0, -100000}, {"0%", "0%", "-400%"}},
        // A liability with a credit balance prints positive; so does revenue (group 3).
        {"2", {100000, 100000, 0}, {"100,00%", "100,00%", "0,00%"}},
        {"21", {100000, 100000, 0}, {"100%", "100%", "0,00%"}},
        {"31101001", {50000, 50000, 50000}, {"100%", "100%", "100%"}},
        {"4", {0, 25000, 25000}, {"0,00%", "100,00%", "100,00%"}},
    };
    for (const Caso& c : casos) {
        const LinhaAnaliseVertical& l = linha(a, c.contas);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(l.saldo[i].cents(), c.saldo[i]) << c.contas << " ano " << i;
            EXPECT_EQ(l.percentual[i], QString::fromUtf8(c.pct[i])) << c.contas << " ano " << i;
        }
    }
    // The 31/12 movement is the day's, the rest the opening.
    EXPECT_EQ(linha(a, "31101001").anos[0].credito.cents(), 50000);
    EXPECT_EQ(linha(a, "31101001").anos[0].anterior.cents(), 0);
    // The opening keeps the credit sign (-50000 for the 500 of revenue), even though saldo above
    // prints revenue as positive.
    EXPECT_EQ(linha(a, "31101001").anos[1].anterior.cents(), -50000);
    // Rows without opening or movement in the three years are hidden (never level 1).
    EXPECT_FALSE(linha(a, "11102").visivel);
    EXPECT_TRUE(linha(a, "5").visivel);
    EXPECT_FALSE(linha(a, "51").visivel);
    FiltroAnaliseVertical f = filtro();
    f.mostrarSemMovimento = true;
    EXPECT_TRUE(linha(montaAnaliseVertical(db.att(), f), "11102").visivel);
}

// Every centre reads the monthly balances and the December lines; a list of centres the lines:
// the same book must give the same sums both ways.
TEST_F(AnaliseVerticalTest, SaldoMensalELinhasDaoOMesmoResultado) {
    const AnaliseVertical todos = montaAnaliseVertical(db.att(), filtro());
    FiltroAnaliseVertical f = filtro();
    // The listed run must match the unrestricted one, so entries without a centre have to fall
    // under centre 0. Rows are compared by position, which relies on both runs returning the same
    // row order.
    f.centros = costs::CostCentreSelection::list({0, 1});
    const AnaliseVertical lista = montaAnaliseVertical(db.att(), f);
    ASSERT_EQ(todos.linhas.size(), lista.linhas.size());
    for (std::size_t k = 0; k < todos.linhas.size(); ++k)
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(todos.linhas[k].anos[i].anterior, lista.linhas[k].anos[i].anterior) << todos.linhas[k].contas.toStdString();
            EXPECT_EQ(todos.linhas[k].anos[i].debito, lista.linhas[k].anos[i].debito);
            EXPECT_EQ(todos.linhas[k].anos[i].credito, lista.linhas[k].anos[i].credito);
        }
    // Centre 0 alone leaves out the expense of centre 1.
    f.centros = costs::CostCentreSelection::list({0});
    EXPECT_EQ(linha(montaAnaliseVertical(db.att(), f), "4").saldo[1].cents(), 0);
    f.centros = costs::CostCentreSelection::list({});
    // An empty centre list is rejected by throwing, and a zero starting year makes validation
    // return a non-empty message.
    EXPECT_THROW(montaAnaliseVertical(db.att(), f), std::invalid_argument);
    f = filtro();
    f.anoInicial = 0;
    EXPECT_FALSE(validaFiltroAnaliseVertical(f).isEmpty());
}

// The analytic rows agree with the server's BALANCETE1 for each 31/12, which reads the lines.
TEST_F(AnaliseVerticalTest, ContasAnaliticasConferemComBalancete1) {
    const AnaliseVertical a = montaAnaliseVertical(db.att(), filtro());
    fb::Transaction tx(db.att(), fb::Transaction::Mode::ReadOnly);
    fb::Statement st(db.att(), tx,
                     QStringLiteral("SELECT SALDOANTERIOR, DEBITOS, CREDITOS FROM BALANCETE1(:C, :D, :D, '(1=1)')"));
    int conferidas = 0;
    for (const LinhaAnaliseVertical& l : a.linhas) {
        // Only eight-character codes are checked against the procedure. It is called with the same
        // day as start and end, and null columns are read as zero money.
        if (l.contas.size() != 8) continue;
        for (int i = 0; i < 3; ++i) {
            st.bind("C", QString::number(l.codigo)).bind("D", a.filtro.dia(i));
            auto rs = st.executeQuery();
            ASSERT_TRUE(rs.next());
            EXPECT_EQ(rs.getMoney(0).value_or(money::Money()), l.anos[i].anterior) << l.contas.toStdString() << " " << i;
            EXPECT_EQ(rs.getMoney(1).value_or(money::Money()), l.anos[i].debito) << l.contas.toStdString() << " " << i;
            EXPECT_EQ(rs.getMoney(2).value_or(money::Money()), l.anos[i].credito) << l.contas.toStdString() << " " << i;
            ++conferidas;
        }
    }
    // Seven analytic accounts over three years; the count catches a loop that silently skips rows.
    EXPECT_EQ(conferidas, 3 * 7);
}

TEST_F(AnaliseVerticalTest, RelatorioECsv) {
    FiltroAnaliseVertical f = filtro();
    f.quebraPagina = false;
    report_engine::PageFrameInfo quadro;
    quadro.razaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    const report_engine::Report rel =
        relatorioAnaliseVertical(montaAnaliseVertical(db.att(), f), kMascaraPadrao, quadro, QStringLiteral("Todos"));
    const QString texto = report_engine::renderText(rel).front().plainText();
    EXPECT_TRUE(texto.contains("Analise de Balanço Vertical")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2022")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2024"));
    // The printed row uses the masked code, then a balance (with thousands grouping) and a
    // percentage for each year.
    EXPECT_TRUE(texto.contains("1.1.1.01.002 | CONTA 11101002 | 0,00 | 0% | 0,00 | 0% | -1.000,00 | -400%"))
        << texto.toStdString();
    QTemporaryDir dir;
    const QString arq = dir.filePath("av.csv");
    report_engine::exportReport(rel, arq);
    QFile file(arq);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.value(0),
              "CODIGOCONTABIL;CONTAS;NOME;SALDO_2022;PERCENTUAL_2022;SALDO_2023;PERCENTUAL_2023;SALDO_2024;PERCENTUAL_2024");
    // In the CSV the balance has no thousands separator and comes after the row's numeric id and
    // plain code.
    EXPECT_TRUE(linhas.contains("9;2;CONTA 2;1000,00;100,00%;1000,00;100,00%;0,00;0,00%")) << linhas.join('\n').toStdString();
}

}  // namespace
