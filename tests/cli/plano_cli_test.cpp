/*
 * Exercises the contabil-cli "plano" and "centros" import commands end to end. Each test makes a
 * fresh home with "init", writes a CSV file, runs the command, and checks the stored rows through
 * the isql-fb client; the chart listing is checked through pdftotext. planoGerado builds a large
 * chart whose names hold separators and quotes. The first test lists the imported chart back to
 * CSV and imports that file into a second home. The other tests check that a bad row reports its
 * line and leaves the table unchanged, and that cost centres are imported all or nothing.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_runner.h"

namespace {

using Saida = SaidaCli;

// Every run uses the password set by "init".
Saida rodaNoPlano(const QString& home, const QStringList& args) { return rodaCli(args, home, "adm"); }

// Runs the SQL through the isql-fb client as SYSDBA on the accounting database, waiting up to 30
// s; stderr is appended so a database error appears in the failure message.
QString consulta(const QString& home, const QByteArray& sql) {
    QProcess p;
    p.start("isql-fb", {"-q", "-ch", "UTF8", "-user", "SYSDBA", home + "/dados/contabil/contabil.fdb"});
    p.write(sql);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// Writes the text as UTF-8 and returns the path so it can be passed straight to a command.
QString escrevePlano(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(texto.toUtf8());
    return caminho;
}

// A chart of exactly `quantas` accounts: four groups, five accounts per level down to the
// analytic ones (codes of 1, 2, 3, 5 and 8 digits), every grouping account before its children.
QString planoGerado(int quantas) {
    QStringList linhas = {"CONTAS;NOME;TIPO;CODIGOCONTABIL;DATAFINAL"};
    auto adiciona = [&](const QString& contas, const QString& nome, const QString& codigo = {}) {
        // The header counts in linhas, so rows stop being added once there are quantas data rows
        // (2000 rows make size 2001).
        if (linhas.size() > quantas) return;
        // TIPO is S only for 8-digit codes; only group 1 gets CODIGOCONTABIL 5000, and the test
        // expects the blank ones to continue from it up to 6999.
        linhas << contas + ";" + nome + ";" + (contas.size() == 8 ? "S" : "N") + ";" + codigo + ";";
    };
    for (int g = 1; g <= 4; ++g) {
        adiciona(QString::number(g), QString("Grupo %1").arg(g), g == 1 ? "5000" : "");
        for (int a = 1; a <= 5; ++a) {
            const QString n2 = QString("%1%2").arg(g).arg(a);
            adiciona(n2, "Conta " + n2);
            for (int b = 1; b <= 5; ++b) {
                const QString n3 = n2 + QString::number(b);
                adiciona(n3, "Conta " + n3);
                for (int c = 1; c <= 4; ++c) {
                    // The padding gives the path 1, 11, 111, 11101, 11101001 for the first
                    // analytic account.
                    const QString n5 = n3 + QString("%1").arg(c, 2, 10, QChar('0'));
                    adiciona(n5, "Conta " + n5);
                    for (int d = 1; d <= 4; ++d) {
                        const QString n8 = n5 + QString("%1").arg(d, 3, 10, QChar('0'));
                        adiciona(n8, "Analítica; \"" + n8 + "\"");
                    }
                }
            }
        }
    }
    // Names with the separator or quotes travel quoted.
    for (QString& l : linhas)
        if (l.contains("Analítica")) {
            const QStringList p = l.split(";");
            // p: CONTAS, "Analítica", " \"code\"", TIPO, CODIGOCONTABIL, DATAFINAL
            QString nome = p[1] + ";" + p[2];
            nome.replace("\"", "\"\"");
            // The row becomes 11101001;"Analítica; ""11101001""";S;; with the inner quotes doubled
            // and the whole name quoted.
            l = p[0] + ";\"" + nome + "\";" + p[3] + ";" + p[4] + ";" + p[5];
        }
    // Rows end in CRLF.
    return linhas.join("\r\n") + "\r\n";
}

}  // namespace

TEST(ContabilCliPlano, ImportsTwoThousandAccountsOnceAndListsThem) {
    QTemporaryDir home;
    ASSERT_EQ(rodaNoPlano(home.path(), {"init"}).codigo, 0);
    const QString csv = escrevePlano(home.filePath("plano.csv"), planoGerado(2000));

    const Saida primeira = rodaNoPlano(home.path(), {"plano", "importar", csv});
    ASSERT_EQ(primeira.codigo, 0) << primeira.err.toStdString();
    EXPECT_EQ(primeira.out.trimmed(), "2000 contas importadas.");
    QString contagem = consulta(home.path(),
                                "SELECT 'N=' || COUNT(*) || ' MIN=' || MIN(CODIGOCONTABIL) || ' MAX=' || MAX(CODIGOCONTABIL) "
                                "FROM PLANOCONTAS;\n"
                                "SELECT 'CAIXA=' || NOME || '|' || TIPOCONTA || '|' || TIPO || '|' || DATAFINAL FROM PLANOCONTAS "
                                "WHERE CONTAS = '11101001';\n"
                                "SELECT 'GRUPO1=' || CODIGOCONTABIL FROM PLANOCONTAS WHERE CONTAS = '1';\n");
    // Reduced codes 5000 to 6999 are exactly 2000 consecutive numbers.
    EXPECT_TRUE(contagem.contains("N=2000 MIN=5000 MAX=6999")) << contagem.toStdString();
    // The CSV gives no TIPOCONTA column and a blank DATAFINAL, so the expected 01 and 2050-12-31
    // come from the import itself.
    EXPECT_TRUE(contagem.contains("CAIXA=Analítica; \"11101001\"|01|S|2050-12-31")) << contagem.toStdString();
    EXPECT_TRUE(contagem.contains("GRUPO1=5000")) << contagem.toStdString();

    // The same file again: its first row is refused and nothing is written.
    const Saida segunda = rodaNoPlano(home.path(), {"plano", "importar", csv});
    EXPECT_NE(segunda.codigo, 0);
    EXPECT_EQ(segunda.err,
              "contabil-cli: Linha 2: Conta Já Cadastrada - Codigo Resumido: 5000 - Codigo Contábil: 1 - "
              "Descrição da Conta:Grupo 1\n");
    EXPECT_TRUE(consulta(home.path(), "SELECT 'N=' || COUNT(*) FROM PLANOCONTAS;\n").contains("N=2000"));

    const QString pdf = home.filePath("plano.pdf");
    // The range 1 to 1 limits the listing to group 1; only the first page is converted to text.
    const Saida lista = rodaNoPlano(home.path(), {"plano", "listar", "--saida", pdf, "--de", "1", "--ate", "1"});
    ASSERT_EQ(lista.codigo, 0) << lista.err.toStdString();
    QProcess texto;
    texto.start("pdftotext", {"-l", "1", "-layout", pdf, "-"});
    texto.waitForFinished(30000);
    const QString pagina = QString::fromUtf8(texto.readAllStandardOutput());
    for (const char* esperado : {"Listagem de Plano de Contas", "N.O.", "Descrição", "Cod. Contábil", "1.1.1.01.001",
                                 "EMPRESA PRINCIPAL"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pagina.toStdString();
    EXPECT_FALSE(pagina.contains("2.1.1")) << "the range stops at group 1";

    const QString csvSaida = home.filePath("plano-saida.csv");
    // Ordering by reduced code puts group 1 (5000) first.
    ASSERT_EQ(rodaNoPlano(home.path(), {"plano", "listar", "--saida", csvSaida, "--ordem", "resumido"}).codigo, 0);
    QFile f(csvSaida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\n", Qt::SkipEmptyParts);
    // One header line plus 2000 accounts.
    ASSERT_EQ(linhas.size(), 2001);
    // The columns are the table's fields, the code as stored (digits), as in the books' files.
    EXPECT_EQ(linhas.at(0), "CODIGOCONTABIL;CONTAS;NOME;TIPO");
    EXPECT_EQ(linhas.at(1), "5000;1;Grupo 1;N");
    // 11101001 is the fifth row of the chart (1, 11, 111, 11101, 11101001), so it got 5004.
    EXPECT_TRUE(linhas.contains("5004;11101001;\"Analítica; \"\"11101001\"\"\";S")) << linhas.at(10).toStdString();

    // So the listing reads back as a chart: another installation imports the same accounts.
    QTemporaryDir outra;
    // A second home proves the listing's format, including the quoted name, is accepted by the
    // import.
    ASSERT_EQ(rodaNoPlano(outra.path(), {"init"}).codigo, 0);
    const Saida copia = rodaNoPlano(outra.path(), {"plano", "importar", csvSaida});
    ASSERT_EQ(copia.codigo, 0) << copia.err.toStdString();
    EXPECT_EQ(copia.out.trimmed(), "2000 contas importadas.");
    EXPECT_TRUE(consulta(outra.path(), "SELECT 'CAIXA=' || CODIGOCONTABIL || '|' || TIPO FROM PLANOCONTAS "
                                       "WHERE CONTAS = '11101001';\n")
                    .contains("CAIXA=5004|S"));
}

TEST(ContabilCliPlano, ABadRowNamesItsLineAndNothingIsWritten) {
    QTemporaryDir home;
    ASSERT_EQ(rodaNoPlano(home.path(), {"init"}).codigo, 0);
    struct Caso {
        QString arquivo;
        QString erro;
    };
    const Caso casos[] = {
        // First: the reduced codes it names come from a fresh generator.
        {"CONTAS;NOME\n1;Ativo\n\n11101001;Caixa\n11101001;Caixa de novo\n",
         "Linha 5: Conta Já Cadastrada - Codigo Resumido: 2 - Codigo Contábil: 11101001 - Descrição da Conta:Caixa"},
        {"CONTAS;NOME;DATAFINAL\n1;Ativo;\n11;Circulante;\n111;Disponível;31/02/2024\n",
         "Linha 4: data inválida em DATAFINAL: \"31/02/2024\" (use dd/mm/aaaa)."},
        {"CONTAS;NOME\n5;Encerramento\n", "Linha 2: Informe o tipo da conta (01, 02, 03, 04, 05 ou 09)."},
        {"CONTAS;NOME;TIPO\n1;Ativo;X\n", "Linha 2: Permite Lançamentos? deve ser S (Sim) ou N (Não): X"},
        {"CONTAS;NOME;CODIGO\n1;Ativo;9.99\n", "Linha 2: Conta contábil de referencia não cadastrada"},
        {"CONTAS;DESCRICAO\n1;Ativo\n", "Linha 1: falta a coluna obrigatória NOME."},
    };
    for (const Caso& c : casos) {
        const Saida s = rodaNoPlano(home.path(), {"plano", "importar", escrevePlano(home.filePath("ruim.csv"), c.arquivo)});
        EXPECT_NE(s.codigo, 0);
        EXPECT_EQ(s.err, "contabil-cli: " + c.erro + "\n");
        // Even the valid rows that come before a bad one are not kept.
        EXPECT_TRUE(consulta(home.path(), "SELECT 'N=' || COUNT(*) FROM PLANOCONTAS;\n").contains("N=0"));
    }
}

TEST(ContabilCliCentros, ImportsCostCentresAllOrNothing) {
    QTemporaryDir home;
    ASSERT_EQ(rodaNoPlano(home.path(), {"init"}).codigo, 0);
    const QString ok = escrevePlano(home.filePath("cc.csv"),
                               "CENTROCUSTO;NOME;DATAMIN\n10;ADMINISTRAÇÃO;01/02/2024\n;PRODUÇÃO;\n999;APURAÇÃO;\n");
    const Saida s = rodaNoPlano(home.path(), {"centros", "importar", ok});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.trimmed(), "3 centros de custo importados.");
    const QString lidos = consulta(home.path(),
                                   "SELECT 'CC=' || CENTROCUSTO || '|' || NOME || '|' || COALESCE(DATAMIN, '-') "
                                   "FROM CENTROCUSTO ORDER BY CENTROCUSTO;\n");
    EXPECT_TRUE(lidos.contains("CC=10|ADMINISTRAÇÃO|2024-02-01")) << lidos.toStdString();
    EXPECT_TRUE(lidos.contains("CC=11|PRODUÇÃO|-")) << lidos.toStdString();

    const QString dup = escrevePlano(home.filePath("dup.csv"), "CENTROCUSTO;NOME\n20;NOVO\n999;OUTRO\n");
    const Saida recusa = rodaNoPlano(home.path(), {"centros", "importar", dup});
    EXPECT_NE(recusa.codigo, 0);
    EXPECT_EQ(recusa.err, "contabil-cli: Linha 3: Centro de Custo já cadastrado: 999 - APURAÇÃO\n");
    EXPECT_FALSE(consulta(home.path(), "SELECT 'CC=' || CENTROCUSTO FROM CENTROCUSTO WHERE CENTROCUSTO = 20;\n")
                     .contains("CC=20"));
}
