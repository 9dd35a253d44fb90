// The shared filter lists: each "from" list starts on its first row and each "to" list on its
// last; the finance departments come from the finance database when it keeps them.
#include <gtest/gtest.h>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/tab_filtro_contabil.h"
#include "ledger/fixture_lancamentos.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

TEST(TabFiltroContabil, ListasComecamNaFaixaInteira) {
    TempDatabase contabil("contabil");
    TempDatabase financeiro("financeiro");
    fixture_lancamentos::preparaCadastro(contabil.att());
    TTabFiltroContabil tab;

    tab.AbreTabelaContas(contabil.att());
    ASSERT_EQ(tab.Contas1.rowCount(), 6);
    EXPECT_EQ(tab.Contas1.itemAtual()->contas, "1");
    EXPECT_EQ(tab.Contas2.itemAtual()->contas, "41101001");
    EXPECT_EQ(tab.Contas2.itemAtual()->codigo, 23);
    EXPECT_EQ(tab.Contas1.data(tab.Contas1.index(1, ListaFiltro::Nome)).toString(), "CAIXA");

    // Without DEPARTAMENTO on the finance side (an installation whose finance database does not
    // keep it) its lists are empty, not an error.
    testing_support::ddl(financeiro.att(), "DROP TABLE DEPARTAMENTO");
    tab.AbreTabelaCustos(contabil.att(), &financeiro.att());
    EXPECT_EQ(tab.Custos1.itemAtual()->codigo, 1);
    EXPECT_EQ(tab.Custos2.itemAtual()->codigo, 3);
    EXPECT_EQ(tab.CustosFin1.rowCount(), 0);
    EXPECT_EQ(tab.CustosFin2.atual(), -1);

    testing_support::ddl(financeiro.att(), "CREATE TABLE DEPARTAMENTO (DEPTO INTEGER NOT NULL, A_NOME VARCHAR(40))");
    fixture_lancamentos::executa(financeiro.att(), "INSERT INTO DEPARTAMENTO VALUES (20, 'COMPRAS')");
    fixture_lancamentos::executa(financeiro.att(), "INSERT INTO DEPARTAMENTO VALUES (10, 'VENDAS')");
    fixture_lancamentos::executa(financeiro.att(), "INSERT INTO DEPARTAMENTO VALUES (30, 'ALMOXARIFADO')");
    tab.AbreTabelaCustos(contabil.att(), &financeiro.att());
    ASSERT_EQ(tab.CustosFin1.rowCount(), 3);
    EXPECT_EQ(tab.CustosFin1.itemAtual()->nome, "ALMOXARIFADO");  // by name
    EXPECT_EQ(tab.CustosFin2.itemAtual()->codigo, 10);
    EXPECT_EQ(tab.CustosFin1.linhaDe(20), 1);
}
