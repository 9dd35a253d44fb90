/*
 * Imports a CSV sheet of postings with "lancamentos importar". A sheet with any bad row is refused
 * whole, with the row named in the error. A good sheet is written as one posting, with the rows
 * that have an empty date and history continuing the posting started above them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_runner.h"

namespace {

using Resultado = SaidaCli;


// Writes raw bytes. The QFile closes when it leaves scope, before the CLI reads the file.
void escreveArquivo(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(texto);
}

}  // namespace

TEST(ContabilCliLancamentos, ImportsACsvSheetWholeOrRefusesItWithItsBadRows) {
    QTemporaryDir home;
    ASSERT_EQ(rodaCliAdm({"init"}, home.path()).codigo, 0);
    const QString contabil = home.path() + "/dados/contabil/contabil.fdb";
    isqlCli(contabil,
         "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES (5, '11101001', 'CAIXA', 'S', '01');\n"
         "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES (13, '21101001', 'FORN', 'S', '02');\n"
         "COMMIT;\n");

    const QString ruim = home.filePath("ruim.csv");
    escreveArquivo(ruim, "data;historico;tipo;ccusto;valor;conta;subHistorico\r\n"
                  "05/03/2024;Compra;D;;150,00;13;\r\n"
                  ";;C;;150,00;77;Fornecedor\r\n");
    const Resultado recusado = rodaCliAdm({"lancamentos", "importar", ruim}, home.path());
    EXPECT_EQ(recusado.codigo, 1);
    EXPECT_TRUE(recusado.err.contains("Linha 3: Conta Contábil não Cadastrada (conta 77)")) << recusado.err.toStdString();
    EXPECT_TRUE(isqlCli(contabil, "SELECT 'N=' || COUNT(*) FROM LANCACONTABIL1;\n").contains("N=0"));

    const QString bom = home.filePath("bom.csv");
    // The two amounts, "1.150,00" and "1150", read as the same value, so the posting balances. The
    // quoted sub-history keeps its semicolon.
    escreveArquivo(bom, "data;historico;tipo;ccusto;valor;conta;subHistorico\r\n"
                 "05/03/2024;Compra;D;;1.150,00;13;\r\n"
                 ";;C;;1150;5;\"Fornecedor; X\"\r\n");
    const Resultado ok = rodaCliAdm({"lancamentos", "importar", bom}, home.path());
    ASSERT_EQ(ok.codigo, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.startsWith("Termino da Importação\nDebitos: 1.150,00\nCreditos:1.150,00\n")) << ok.out.toStdString();
    // Both rows end up as lines of posting 1, so the continuation row was joined to the first.
    EXPECT_TRUE(isqlCli(contabil, "SELECT 'N=' || COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = 1;\n").contains("N=2"));

    const Resultado semArquivo = rodaCliAdm({"lancamentos", "importar"}, home.path());
    EXPECT_EQ(semArquivo.codigo, 1);
    EXPECT_EQ(semArquivo.err, "contabil-cli: Informe o arquivo: lancamentos importar ARQ.xlsx|ARQ.csv\n");
}
