// Revenue and expense accounts copied to the finance module's natures: the columns of a new
// nature, accounts already there left alone, a nature key taken by another account skipped.
#include <gtest/gtest.h>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/exportacao_financeiro.h"
#include "data/session/gravacao.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

namespace {

using testing_support::executa;

}  // namespace

// Runs the export twice on the same pair of databases: the first run is checked for what it adds,
// skips and refuses, and the second for adding nothing new.
TEST(ExportacaoFinanceiro, CopiaReceitasEDespesasNovasUmaVez) {
    TempDatabase contabil{"contabil"};
    TempDatabase financeiro{"financeiro"};
    const QString nome50 = QString(50, u'R');
    executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES "
                            "(1, '11101001', 'Caixa', 'S', '01')");
    // A grouping account ('N') of type '04', expected to become nature 30 with LISTAR 'S', while
    // analytic accounts get 'N'.
    executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES "
                            "(30, '3', 'RECEITAS', 'N', '04')");
    executa(contabil.att(), QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES "
                                           "(31, '31101001', '%1', 'S', '04')").arg(nome50));
    executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES "
                            "(40, '41101001', 'Energia', 'S', '04')");
    executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES "
                            "(41, '41101002', 'Agua', 'S', '04')");
    // Energia is already a nature; nature 41 belongs to something else.
    executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME) VALUES (900, '41101001', 'Energia')");
    executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME) VALUES (41, '999', 'Outra')");

    const auto r = ledger::exportaReceitasEDespesas(contabil.att(), financeiro.att());
    // Incluídas are 30 and 31. Energia counts as existing because a CUSTOS row under key 900
    // already holds its CONTAS 41101001, even though its own code is 40.
    EXPECT_EQ(r.incluidas, 2);
    EXPECT_EQ(r.existentes, 1);
    EXPECT_EQ(r.recusadas, QStringList{"41101002: a natureza 41 já existe com outra conta"});

    const auto grupo = data::LeRegistro(financeiro.att(), "CUSTOS", "CUSTOS", 30);
    EXPECT_EQ(grupo.texto("LISTAR"), "S");
    EXPECT_EQ(grupo.texto("TIPOCONTA"), "Receita");
    const auto analitica = data::LeRegistro(financeiro.att(), "CUSTOS", "CUSTOS", 31);
    EXPECT_EQ(analitica.texto("A_NOME"), nome50.left(40));
    EXPECT_EQ(analitica.texto("LISTAR"), "N");
    EXPECT_EQ(analitica.texto("ANALITICO"), "S");
    EXPECT_EQ(analitica.texto("TIPOCUSTO"), "Import.");
    EXPECT_EQ(analitica.texto("CONTABILX"), "31101001");
    EXPECT_EQ(analitica.texto("OPERACIONAL"), "S");
    EXPECT_EQ(data::LeRegistro(financeiro.att(), "CUSTOS", "CUSTOS", 1).vazio(), true);  // assets stay out

    // Now 30, 31 and Energia are all found, giving 3 existing; Agua's key is still taken, so it is
    // neither included nor counted as existing.
    const auto segunda = ledger::exportaReceitasEDespesas(contabil.att(), financeiro.att());
    EXPECT_EQ(segunda.incluidas, 0);
    EXPECT_EQ(segunda.existentes, 3);
}
