// contabil-cli's exports and clean-up of inconsistent postings, through the real program.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "exports/exportacao_fixture.h"
#include "login/senha_hash.h"

namespace {

TEST(ContabilCliExportar, ExportaLancamentosEPlanoELimpaInconsistentes) {
    QTemporaryDir home;
    ASSERT_EQ(rodaCli({"init"}, home.path(), "adm").codigo, 0);
    {
        auto att = abreBancoCli(home.path(), "contabil");
        exportacao_fixture::prepara(*att);
        // Posting 40 has a header but no items. It is the one inconsistent posting that is listed
        // and deleted below.
        testing_support::executa(*att, "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) "
                                       "VALUES (40, '2024-03-20', 'VAZIO', 1, CURRENT_TIMESTAMP)");
    }
    // The test never creates the saida/ folder, yet the export must succeed.
    const QString padrao = home.filePath("saida/LANCAMENTOS.TXT");
    SaidaCli r = rodaCli({"exportar", "lancamentos", "--de", "01/03/2024", "--ate", "31/03/2024", "--layout", "padrao",
                          "--saida", padrao},
                         home.path(), "adm");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // The program reports the number of lines written on standard output.
    EXPECT_TRUE(r.out.contains("Linhas: 9")) << r.out.toStdString();
    // The padrao layout writes quoted, comma-separated fields with a dot decimal separator and
    // CRLF line endings.
    EXPECT_TRUE(exportacao_fixture::conteudo(padrao).startsWith(
        "\"1\",\"15\",\"05/03/24\",\"23\",\"0\",\"1234.50\",\"0\",\"Pagamento fornecedor\"\r\n"));

    const QString totvs = home.filePath("LANCAMENTOS-01-03-2024-31-03-2024.TXT");
    r = rodaCli({"exportar", "lancamentos", "--de", "01/03/2024", "--ate", "31/03/2024", "--layout", "totvs",
                 "--transferencia", "--saida", totvs},
                home.path(), "adm");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // The totvs layout with `--transferencia` writes an M lot line and then *P item lines, using
    // semicolons and a comma decimal separator. The expected header text is given as
    // single-byte-encoded bytes, not UTF-8.
    EXPECT_EQ(exportacao_fixture::conteudo(totvs),
              exportacao_fixture::linhas({"M;100;Lote de Importa\xE7\xE3o;06/03/2024;;;;;;;;;;;",
                                          "*P;17;1.1.1.01.001;3.1.1.01.001;;10,00;1;Venda;1;;;06/03/2024;;;"}));

    const QString plano = home.filePath("PLANO.TXT");
    r = rodaCli({"exportar", "plano", "--saida", plano}, home.path(), "adm");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // The chart-of-accounts export starts with account 1, a synthetic ("T") account.
    EXPECT_TRUE(exportacao_fixture::conteudo(plano).startsWith("\"1\",\"T\",\"1\",\"CONTA 1\"\r\n"));

    r = rodaCli({"exportar", "lancamentos", "--de", "01/03/2024", "--ate", "31/03/2024", "--layout", "csv", "--saida",
                 padrao},
                home.path(), "adm");
    // Any layout other than padrao or totvs ends with code 1 and the exact message.
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, "contabil-cli: Informe --layout padrao ou --layout totvs.\n");

    const QStringList periodo{"--de", "01/03/2024", "--ate", "31/03/2024"};
    r = rodaCli(QStringList{"inconsistentes", "listar"} + periodo, home.path(), "adm");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // Only posting 40 is listed, and its account, type and value fields are empty.
    EXPECT_EQ(r.out, "NUMERO;DATA;CODIGOCONTABIL;CONTAS;NOME;HISTORICO;TIPO;VALOR;LOTE;IMPORTADO\n"
                     "40;20/03/2024;;;;VAZIO;;;;\n");

    // Deleting needs the delete right of the menu item's module.
    {
        // The block releases fatura before the CLI runs.
        auto fatura = abreBancoCli(home.path(), "fatura");
        testing_support::executa(*fatura,
                                 "INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA_HASH, ATIVO, EXPIRA, HORAINICIO, HORAFIM) "
                                 "VALUES (7, 'CONTADORA', :V, 'S', '2100-01-01', '1899-12-30 00:00:00', "
                                 "'1899-12-30 23:59:59')",
                                 {{"V", login::hashSenha("c7")}});
        // Operator 7 has every right set to 'N' on the clean-up item.
        testing_support::executa(*fatura, QString::fromUtf8(
                                              "INSERT INTO ACESSOSCONTABIL (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, OPERADOR, "
                                              "PROGRAMA, CACHES) VALUES ('N', 'N', 'N', 'N', 7, "
                                              "'Corrigir Lançamentos Inconsistêntes', 'N')"));
    }
    // Listing succeeds even with every right set to 'N'; only `corrigir` checks the delete right.
    r = rodaCli(QStringList{"--usuario", "7", "inconsistentes", "listar"} + periodo, home.path(), "c7");
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    r = rodaCli(QStringList{"--usuario", "7", "inconsistentes", "corrigir"} + periodo, home.path(), "c7");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para excluir em \"Corrigir Lançamentos "
                                       "Inconsistêntes\".\n"));

    // The administrator deletes the one inconsistent posting.
    r = rodaCli(QStringList{"inconsistentes", "corrigir"} + periodo, home.path(), "adm");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8("Lançamentos inconsistentes excluídos: 1.\n"));
    r = rodaCli(QStringList{"inconsistentes", "listar"} + periodo, home.path(), "adm");
    // After deletion only the header line remains.
    EXPECT_EQ(r.out.count('\n'), 1);
}

}  // namespace
