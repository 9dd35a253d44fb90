// Budget planning over a scratch finance database: the period, "Calcular" on both pages,
// "Gerar Orçamento" and the planning sheet's exchange.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "budget/planejamento.h"
#include "budget/planilha_planejamento.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "imports/leitor_xlsx.h"
#include "support/temp_database.h"

using namespace budget;
using money::Money;
using testing_support::executa;

namespace {

// Shorthand so expected amounts are written as plain numbers.
Money reais(double v) { return Money::fromDouble(v); }

// Natures 1, 1.1, 1.1.1, 1.1.1.01, 1.1.1.02, 1.1.2 (summary), 2; departments 1 "ADM" and 2
// "OBRA".
class PlanejamentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The third field goes into LISTAR. Only 1.1.2 gets 'S', and the tests treat that nature
        // as a summary whose amounts are ignored.
        const struct { int n; const char* contas; const char* listar; } naturezas[] = {
            {1, "1", "N"}, {2, "1.1", "N"}, {3, "1.1.1", "N"}, {4, "1.1.1.01", "N"}, {5, "1.1.1.02", "N"},
            {6, "1.1.2", "S"}, {7, "2", "N"}};
        for (const auto& n : naturezas)
            executa(fin.att(), QStringLiteral("INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, TIPOCUSTO, LISTAR) VALUES "
                                              "(%1, '%2', 'NATUREZA %2', 'D', '%3')")
                                   .arg(n.n)
                                   .arg(QLatin1String(n.contas), QLatin1String(n.listar)));
        // Departments become grid columns after Total, with ADM as column 1 and OBRA as column 2.
        // This is why the per-department grid has three columns.
        executa(fin.att(), "INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (1, 'ADM')");
        executa(fin.att(), "INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (2, 'OBRA')");
    }
    // Inserts one MOVIMEN header and one MOVCUSTOS line that reuses the number as SEQUENCIA, so
    // each call needs a fresh number. 'S' subtracts, 'E' adds, and the date is bound as a
    // parameter.
    void movimento(int numero, const char* tipo, const QDate& data, int custos, int depto, double valor) {
        executa(fin.att(), QStringLiteral("INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (%1, '%2', :D)")
                               .arg(numero)
                               .arg(QLatin1String(tipo)),
                {{"D", data}});
        executa(fin.att(), QStringLiteral("INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, DEPTO, VALOR) VALUES "
                                          "(%1, %1, %2, %3, %4)")
                               .arg(numero)
                               .arg(custos)
                               .arg(depto)
                               .arg(valor));
    }
    // Adds an open title: a CPR1 header with the type ('R' adds, 'P' subtracts) and one CPR3 line
    // with nature, department, value and due date. Each call needs a unique number.
    void titulo(int numero, const char* tipo, int custos, int depto, double valor, const QDate& vencimento) {
        executa(fin.att(), QStringLiteral("INSERT INTO CPR1 (NUMEROCPR, TIPO) VALUES (%1, '%2')").arg(numero).arg(QLatin1String(tipo)));
        executa(fin.att(), QStringLiteral("INSERT INTO CPR3 (NUMEROCPR, CUSTOS, DEPTO, VALOR, VENCIMENTO) VALUES "
                                          "(%1, %2, %3, %4, :V)")
                               .arg(numero)
                               .arg(custos)
                               .arg(depto)
                               .arg(valor),
                {{"V", vencimento}});
    }
    // Returns -1 when the query gives no value, which never matches an expected count.
    int linhasOrcamento() {
        return testing_support::primeiroValor(fin.att(), "SELECT COUNT(*) FROM ORCAMENTO").value_or(-1).toInt();
    }
    testing_support::TempDatabase fin{"financeiro"};
};

// Monthly periods run from the first to the last day, so February 2024 ends on the 29th. The
// annual case ignores the month given (5) and spans the whole year.
TEST(PeriodoPlanejamento, MesesEAno) {
    const struct { int mes, ano; bool anual; QDate de, ate; } casos[] = {
        {2, 2024, false, {2024, 2, 1}, {2024, 2, 29}},
        {12, 2023, false, {2023, 12, 1}, {2023, 12, 31}},
        {5, 2024, true, {2024, 1, 1}, {2024, 12, 31}},
    };
    for (const auto& c : casos) {
        const PeriodoPlanejamento p = periodoDoPlanejamento(c.mes, c.ano, c.anual);
        EXPECT_EQ(p.de, c.de);
        EXPECT_EQ(p.ate, c.ate);
    }
}

TEST_F(PlanejamentoTest, CalcularUtilizado) {
    movimento(1, "S", QDate(2024, 3, 5), 4, 2, 100);   // an exit subtracts
    movimento(2, "E", QDate(2024, 3, 6), 5, 1, 10);    // an entry adds
    movimento(3, "E", QDate(2024, 4, 6), 5, 1, 999);   // outside the month
    movimento(4, "E", QDate(2024, 3, 7), 99, 1, 777);  // a nature outside the grid is left out
    titulo(10, "R", 5, 1, 50, QDate(2024, 3, 20));     // open receivable adds
    titulo(11, "P", 5, 1, 30, QDate(2024, 3, 21));     // open payable subtracts
    titulo(12, "R", 6, 1, 40, QDate(2024, 3, 22));     // a summary nature's is ignored
    // false gives one column per department plus Total. The global grid below passes true and gets
    // only the Total column.
    GradePlanejamento g = gradeDoFinanceiro(fin.att(), false);
    ASSERT_EQ(g.colunas(), 3);
    calculaUtilizado(fin.att(), g, periodoDoPlanejamento(3, 2024, false));
    const int r11101 = g.linhaDaNatureza(4), r11102 = g.linhaDaNatureza(5);
    EXPECT_EQ(*g.valor(r11101, 2), reais(-100));
    EXPECT_EQ(*g.valor(r11102, 1), reais(30));
    EXPECT_EQ(*g.valor(g.linhaDaNatureza(6), 1), Money());
    // Roll-up: 1.1.1 = its children; 1.1 and 1 = the whole subtree; Total = the departments.
    EXPECT_EQ(*g.valor(g.linhaDaNatureza(3), 1), reais(30));
    EXPECT_EQ(*g.valor(g.linhaDaNatureza(3), 2), reais(-100));
    // The Total of nature 1 adds both departments across the subtree: 30 in ADM plus -100 in OBRA
    // gives -70.
    EXPECT_EQ(*g.valor(g.linhaDaNatureza(1), 0), reais(-70));
    EXPECT_EQ(*g.valor(r11101, 0), reais(-100));
    EXPECT_EQ(*g.valor(g.linhaDaNatureza(7), 0), Money());

    // The one-column grid must reach the same -70, so splitting by department does not change the
    // overall sum.
    GradePlanejamento global = gradeDoFinanceiro(fin.att(), true);
    ASSERT_EQ(global.colunas(), 1);
    calculaUtilizado(fin.att(), global, periodoDoPlanejamento(3, 2024, false));
    EXPECT_EQ(*global.valor(global.linhaDaNatureza(1), 0), reais(-70));
}

// Roll-up by code prefix and roll-up by level must give identical sums on a ten-nature tree with
// amounts only on leaves.
TEST(GradePlanejamentoSomas, PrefixoENiveisDaoAMesmaSoma) {
    std::vector<NaturezaOperacao> n;
    for (const char* c : {"1", "1.1", "1.1.1", "1.1.1.01", "1.1.1.02", "1.1.2", "1.2", "1.2.1", "2", "2.1"})
        n.push_back({int(n.size()) + 1, QString::fromLatin1(c), {}, {}, {}, false});
    GradePlanejamento a(n, {{1, "A"}}, false), b = a;
    const double folhas[] = {0, 0, 0, 10, 5, 7, 0, 3, 0, 2};
    for (int r = 0; r < a.linhas(); ++r) {
        a.poe(r, 1, reais(folhas[r]));
        b.poe(r, 1, reais(folhas[r]));
    }
    a.somaPorPrefixo();
    b.somaPorNiveis();
    // Compares the optional cells themselves, so an empty cell against a value also fails. The
    // failure message names the nature code.
    for (int r = 0; r < a.linhas(); ++r) EXPECT_EQ(a.valor(r, 1), b.valor(r, 1)) << n[size_t(r)].contas.toStdString();
    // 1.1 = 10 + 5 + 7 = 22. Nature 1 then adds the 3 under 1.2 to reach 25.
    EXPECT_EQ(*a.valor(1, 1), reais(22));
    EXPECT_EQ(*a.valor(0, 1), reais(25));
}

TEST_F(PlanejamentoTest, GerarOrcamentoNumaTransacao) {
    GradePlanejamento g = gradeDoFinanceiro(fin.att(), false);
    const int r = g.linhaDaNatureza(4);
    g.poe(r, 1, reais(100));
    g.poe(r, 2, std::nullopt);  // empty: a message, nothing written
    g.poe(g.linhaDaNatureza(6), 1, reais(55));  // summary nature: skipped
    // The year is 2025, and std::nullopt stores an annual row with no month.
    ResultadoGeracao res = geraOrcamento(fin.att(), g, 2025, std::nullopt, 3);
    EXPECT_EQ(res.incluidas, 1);
    ASSERT_EQ(res.nulos.size(), 1);
    // The message names the department and the nature by name, with lines joined by carriage
    // returns.
    EXPECT_EQ(res.nulos[0], "Departamento: OBRA\rNatureza de Operação: NATUREZA 1.1.1.01\rValor Nulo. O Valor deve Ser = 0 "
                            "na planilha\rquando este não Existir");
    EXPECT_EQ(linhasOrcamento(), 1);
    // Annual rows (no month) are found again: a second run changes nothing, a new value changes
    // the same row.
    res = geraOrcamento(fin.att(), g, 2025, std::nullopt, 3);
    EXPECT_EQ(res.incluidas + res.alteradas, 0);
    // Differences below the cent are not a change: 100.004 compares equal to the stored 100.00.
    g.poe(r, 1, reais(100.004));  // equal at two decimals
    EXPECT_EQ(geraOrcamento(fin.att(), g, 2025, std::nullopt, 3).alteradas, 0);
    g.poe(r, 1, reais(120));
    // A new amount updates the existing annual row in place, so the row count stays at one.
    EXPECT_EQ(geraOrcamento(fin.att(), g, 2025, std::nullopt, 4).alteradas, 1);
    EXPECT_EQ(linhasOrcamento(), 1);
    // A month is another row; "Orçado" reads it back rolled up by levels.
    geraOrcamento(fin.att(), g, 2025, 3, 3);
    EXPECT_EQ(linhasOrcamento(), 2);
    GradePlanejamento orcado = gradeDoFinanceiro(fin.att(), false);
    // Reads the March row into a fresh grid. Its 120 in ADM rolls up to nature 1 and into Total.
    calculaOrcado(fin.att(), orcado, 2025, 3);
    EXPECT_EQ(*orcado.valor(orcado.linhaDaNatureza(1), 1), reais(120));
    EXPECT_EQ(*orcado.valor(orcado.linhaDaNatureza(1), 0), reais(120));
}

TEST_F(PlanejamentoTest, PlanilhaExportadaEditadaEImportada) {
    movimento(1, "S", QDate(2024, 3, 5), 4, 2, 100);
    movimento(2, "E", QDate(2024, 6, 6), 5, 1, 12.34);
    GradePlanejamento g = gradeDoFinanceiro(fin.att(), false);
    // The annual period takes in both the March exit and the June entry.
    calculaUtilizado(fin.att(), g, periodoDoPlanejamento(1, 2024, true));
    QTemporaryDir dir;
    const QString arq = dir.filePath("Orcamento.xlsx");
    exportaPlanilha(g, arq);

    const imports::Planilha p = imports::leXlsx(arq);
    ASSERT_GE(p.linhas.size(), 2u);
    // ADM sits at index 4 (column E) because Total occupies column D.
    EXPECT_EQ(p.linhas[0].celula(0).texto, "Conta");
    EXPECT_EQ(p.linhas[0].celula(4).texto, "ADM");
    EXPECT_EQ(p.linhas.back().celula(0).texto, "Orvex");
    // The last row's number is the grid's row count plus four: seven natures give row 11.
    EXPECT_EQ(p.linhas.back().numero, g.linhas() + 4);

    // Read back unchanged: nothing changes.
    GradePlanejamento copia = gradeDoFinanceiro(fin.att(), false);
    calculaUtilizado(fin.att(), copia, periodoDoPlanejamento(1, 2024, true));
    // importaPlanilha returns how many cells it changed, and a sheet of the same values changes
    // none.
    EXPECT_EQ(importaPlanilha(copia, arq), 0);

    // Two cells edited in the sheet change exactly those two cells.
    GradePlanejamento editada = g;
    editada.poe(g.linhaDaNatureza(7), 2, reais(500));
    editada.poe(g.linhaDaNatureza(4), 1, reais(-0.01));
    exportaPlanilha(editada, arq);
    EXPECT_EQ(importaPlanilha(copia, arq), 2);
    for (int r = 0; r < g.linhas(); ++r)
        for (int c = 0; c < g.colunas(); ++c) EXPECT_EQ(copia.valor(r, c), editada.valor(r, c));

    // An empty cell refuses the export before the file is touched.
    editada.poe(0, 0, std::nullopt);
    try {
        exportaPlanilha(editada, arq);
        ADD_FAILURE() << "exportou com célula vazia";
    } catch (const data::RegraViolada& e) {
        EXPECT_EQ(e.mensagem(), "A célula D2 (1, Total) está vazia: informe um número.");
    }
    EXPECT_EQ(importaPlanilha(copia, arq), 0);

    // A sheet of another nature list is refused whole.
    executa(fin.att(), "INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, LISTAR) VALUES (8, '1.0', 'NOVA', 'N')");
    GradePlanejamento outra = gradeDoFinanceiro(fin.att(), false);
    // The mismatch throws before any cell is written, so nature 2's OBRA cell stays zero instead
    // of taking 500.
    EXPECT_THROW(importaPlanilha(outra, arq), data::RegraViolada);
    EXPECT_EQ(*outra.valor(outra.linhaDaNatureza(7), 2), Money());
}

}  // namespace
