// The budget statement ("Extrato Orçamento"): movements of a budget item and the balance it had
// before the period.
#include <gtest/gtest.h>

#include "budget/extrato_orcamento.h"
#include "report_engine/text_sink.h"
#include "support/temp_database.h"

using namespace budget;
using money::Money;
using testing_support::executa;

// Only cost item 5 has a budget row, so item 6 and its 50 are left out. Movement 2, a bank
// transfer of 999, is left out too. What remains is the budget of 1000, the 200 outflow (leaving
// 800) and the logged 150 supplement (leaving 950).
TEST(ExtratoOrcamento, AnteriorEMovimentos) {
    testing_support::TempDatabase fin{"financeiro"};
    executa(fin.att(), "INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME) VALUES (5, '1.1.1.01', 'MATERIAL')");
    executa(fin.att(), "INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME) VALUES (6, '1.1.1.02', 'SEM ORCAMENTO')");
    executa(fin.att(), "INSERT INTO ORCAMENTO (INDICE, CUSTOS, ANO, MES, ORCAMENTO) VALUES (1, 5, 2024, 3, 1000)");
    executa(fin.att(), "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (1, 'S', '2024-03-10')");
    executa(fin.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, VALOR) VALUES (1, 1, 5, 200)");
    executa(fin.att(), "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1, TRANSFBANCARIA) VALUES (2, 'S', '2024-03-11', 1)");
    executa(fin.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, VALOR) VALUES (2, 2, 5, 999)");
    executa(fin.att(), "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (3, 'S', '2024-03-12')");
    executa(fin.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, VALOR) VALUES (3, 3, 6, 50)");
    executa(fin.att(), "INSERT INTO ORCAMENTOLOG (ORCAMENTO_ID, VALOR, DATA1, USER1) VALUES (1, 150, '2024-04-02', 1)");

    std::vector<ItemExtrato> e = montaExtratoOrcamento(fin.att(), QDate(2024, 3, 1), QDate(2024, 12, 31));
    ASSERT_EQ(e.size(), 1u);  // only items with a budget
    EXPECT_EQ(e[0].conta, "1.1.1.01");
    // From 1 March the budget row falls inside the period, so nothing is carried in from before
    // it.
    EXPECT_TRUE(e[0].anterior.isZero());
    ASSERT_EQ(e[0].movimentos.size(), 3u);
    EXPECT_EQ(e[0].movimentos[0].tipo, "ORCAMENTO");
    EXPECT_EQ(e[0].movimentos[1].saldo, Money::fromDouble(800));
    EXPECT_EQ(e[0].movimentos[2].tipo, "SUPLEMENTACAO");
    EXPECT_EQ(e[0].movimentos[2].saldo, Money::fromDouble(950));

    // From 5 March the budget row falls before the period. It moves into anterior as 1000, and
    // only the outflow and the supplement remain as movements.
    e = montaExtratoOrcamento(fin.att(), QDate(2024, 3, 5), QDate(2024, 12, 31));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].anterior, Money::fromDouble(1000));  // the balance before the period
    EXPECT_EQ(e[0].movimentos.size(), 2u);

    const auto paginas = report_engine::renderText(relatorioExtratoOrcamento(e, QDate(2024, 3, 5), QDate(2024, 12, 31), {}));
    ASSERT_FALSE(paginas.empty());
    EXPECT_TRUE(paginas[0].contains("Extrato Orçamento"));
    // Amounts are printed in Brazilian format, so 1000 appears as 1.000,00.
    EXPECT_TRUE(paginas[0].contains("1.000,00"));
}
