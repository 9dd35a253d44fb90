/*
 * Tests the import of a month of financial movements into the accounting book through
 * contabil-cli. Accounts, cost centres and two outgoing movements are written straight into both
 * databases with isql. One movement maps to a known chart account and the other to a code absent
 * from the chart. The test then walks the commands in a fixed order: the import is refused until
 * the interest parameters exist, then come the pending list and its filters, a dry run, a refused
 * whole import, and an import that skips the refused movement.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cli_runner.h"

namespace {


}  // namespace

TEST(ContabilCliFinanceiro, PendingListSimulationAndImportOfAMonth) {
    QTemporaryDir home;
    ASSERT_EQ(rodaCliAdm({"init"}, home.path()).codigo, 0);
    const QString contabil = home.path() + "/dados/contabil/contabil.fdb";
    const QString financeiro = home.path() + "/dados/contabil/financeiro.fdb";
    // Centre 1 carries CCUSTOFIN 10, the DEPTO that both movements use, which is how the simulated
    // lines below end up on centre 1.
    isqlCli(contabil,
            "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES (6, '11101002', 'BANCO', 'S', '01');\n"
            "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES (23, '41101001', 'MATERIAL', 'S', '01');\n"
            "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME, CCUSTOFIN) VALUES (1, 'ADM', 10);\n"
            "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (999, 'SEM CENTRO');\n"
            "COMMIT;\n");
    // Movement 1 maps through CONTAS and CUSTOS to chart codes present in contabil. Movement 2
    // uses cost 101, whose code 77777777 is not in the chart, so it is the one every later step
    // reports or refuses.
    isqlCli(financeiro,
            "INSERT INTO CONTAS (CONTA, A_NOME, CONTAS, DEPTO) VALUES (1, 'BANCO A', '11101002', 10);\n"
            "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (100, 'MATERIAL', '41101001');\n"
            "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (101, 'SEM CONTA', '77777777');\n"
            "INSERT INTO MOVIMEN (NUMERO, CONTA, DATA1, HISTORICO, TIPO, VALOR) VALUES (1, 1, '2024-03-05', '-Tarifa', 'S', 12.5);\n"
            "INSERT INTO MOVCUSTOS (NUMERO, CUSTOS, DEPTO, VALOR) VALUES (1, 100, 10, 12.5);\n"
            "INSERT INTO MOVIMEN (NUMERO, CONTA, DATA1, HISTORICO, TIPO, VALOR) VALUES (2, 1, '2024-03-06', 'Outra', 'S', 8);\n"
            "INSERT INTO MOVCUSTOS (NUMERO, CUSTOS, DEPTO, VALOR) VALUES (2, 101, 10, 8);\n"
            "COMMIT;\n");
    const QStringList periodo{"--de", "01/03/2024", "--ate", "31/03/2024"};

    const SaidaCli semJuros = rodaCliAdm(QStringList{"financeiro", "importar"} + periodo, home.path());
    // While the interest and discount accounts are unset, the import stops with the configuration
    // message. The parametros command below sets those accounts, and the later imports depend on
    // it.
    EXPECT_EQ(semJuros.codigo, 1);
    EXPECT_TRUE(semJuros.err.contains("Favor Configurar em Cadastro de Empresas->Aba Parametros")) << semJuros.err.toStdString();
    ASSERT_EQ(rodaCliAdm({"parametros", "definir", "jurosrecebidos=6", "jurospagos=23", "descconcedidos=23"}, home.path()).codigo, 0);

    const SaidaCli pendentes = rodaCliAdm(QStringList{"financeiro", "pendentes"} + periodo, home.path());
    ASSERT_EQ(pendentes.codigo, 0) << pendentes.err.toStdString();
    // A history starting with "-" is written with a leading apostrophe, the same escaping the CSV
    // writer applies to a leading "=".
    EXPECT_EQ(pendentes.out, "ORIGEM;NUMERO;DATA;VALOR;HISTORICO;SITUACAO\n"
                             "Movimento;1;05/03/2024;12,50;'-Tarifa;a importar\n"
                             "Movimento;2;06/03/2024;8,00;Outra;Conta Contábil não Cadastrada - Conta: 77777777\n");

    // The window's filters as options: a number list, a bearer, a side.
    const SaidaCli filtrado =
        rodaCliAdm(QStringList{"financeiro", "pendentes"} + periodo + QStringList{"--numeros", "2", "--lado", "saida"},
                   home.path());
    ASSERT_EQ(filtrado.codigo, 0) << filtrado.err.toStdString();
    // The header plus the one remaining row gives exactly two line breaks.
    EXPECT_EQ(filtrado.out.count('\n'), 2) << filtrado.out.toStdString();
    EXPECT_TRUE(filtrado.out.contains("Movimento;2;"));
    const SaidaCli entradas =
        rodaCliAdm(QStringList{"financeiro", "pendentes"} + periodo + QStringList{"--lado", "entrada"}, home.path());
    // Both movements have TIPO 'S' and are listed only with --lado saida, so asking for entradas
    // leaves just the header.
    EXPECT_EQ(entradas.out, "ORIGEM;NUMERO;DATA;VALOR;HISTORICO;SITUACAO\n");
    const SaidaCli listaRuim =
        rodaCliAdm(QStringList{"financeiro", "pendentes"} + periodo + QStringList{"--numeros", "1 OR 1=1"}, home.path());
    // A number list holding anything other than numbers fails with exit code 1.
    EXPECT_EQ(listaRuim.codigo, 1);

    const SaidaCli simulado = rodaCliAdm(QStringList{"financeiro", "importar"} + periodo + QStringList{"--simular"}, home.path());
    ASSERT_EQ(simulado.codigo, 0) << simulado.err.toStdString();
    // The dry run shows movement 1 as a two-line posting: bank code 6 credited and expense code 23
    // debited for 12,50, both on centre 1. The refused movement is reported on standard error
    // instead.
    EXPECT_EQ(simulado.out, "IMPORTADO;DATA;HISTORICO;TIPO;CODIGOCONTABIL;VALOR;CCUSTO;HISTORICO_LINHA\n"
                            "F1;05/03/2024;'-Tarifa;C;6;12,50;1;\n"
                            "F1;05/03/2024;'-Tarifa;D;23;12,50;1;\n");
    EXPECT_TRUE(simulado.err.contains("Movimento 2: Conta Contábil não Cadastrada")) << simulado.err.toStdString();

    // Without --ignorar-recusados, one refused movement blocks the whole import. The zero row
    // count in LANCACONTABIL1 confirms that no partial posting was stored.
    const SaidaCli recusado = rodaCliAdm(QStringList{"financeiro", "importar"} + periodo, home.path());
    EXPECT_EQ(recusado.codigo, 1);
    EXPECT_TRUE(recusado.err.startsWith("Importação recusada: nada foi gravado.")) << recusado.err.toStdString();
    EXPECT_TRUE(isqlCli(contabil, "SELECT 'N=' || COUNT(*) FROM LANCACONTABIL1;\n").contains("N=0"));

    const SaidaCli importado =
        rodaCliAdm(QStringList{"financeiro", "importar"} + periodo + QStringList{"--tipo", "movimentos", "--ignorar-recusados"},
                home.path());
    ASSERT_EQ(importado.codigo, 0) << importado.err.toStdString();
    EXPECT_TRUE(importado.out.contains("Lançamentos gravados: 1;")) << importado.out.toStdString();
    // The imported movement is stamped with the number of the posting made from it, here
    // LANCACONTABIL = 1.
    EXPECT_TRUE(isqlCli(financeiro, "SELECT 'L=' || LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 1;\n").contains("L=1"));

    const SaidaCli tipoRuim = rodaCliAdm(QStringList{"financeiro", "importar"} + periodo + QStringList{"--tipo", "x"}, home.path());
    EXPECT_EQ(tipoRuim.codigo, 1);
    // An unknown --tipo is refused with a message that lists the accepted values.
    EXPECT_EQ(tipoRuim.err, "contabil-cli: Tipo inválido: x (use movimentos, titulos, baixas ou todos)\n");
}
