/*
 * Lists the postings of a period through "lancamentos listar" in the formats it offers. With
 * --saida the output is a PDF, checked by its text through pdftotext; without --saida it is CSV on
 * standard output. Three postings are written straight into the book: two in March, on centres 1
 * and 12345, and one in April with no centre. This gives both the period filter and the centre
 * filter something to exclude.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "reports/livro_teste.h"

namespace {

// Extracts the PDF's text with pdftotext -layout and waits at most 30 seconds for it.
QString textoDoPdf(const QString& pdf) {
    QProcess t;
    t.start("pdftotext", {"-layout", pdf, "-"});
    t.waitForFinished(30000);
    return QString::fromUtf8(t.readAllStandardOutput());
}

TEST(ContabilCliLancamentos, ListaOPeriodoEmPdfCsvOuNaSaidaPadrao) {
    QTemporaryDir home;
    ASSERT_EQ(rodaCli({"init"}, home.path(), "adm").codigo, 0);
    {
        fb::ConnectionParams p;
        p.location = home.path() + "/dados/contabil/contabil.fdb";
        p.name = "Contabil";
        auto att = fb::Attachment::open(p);
        livro_teste::planoPadrao(*att);
        livro_teste::centro(*att, 1, "ADM");
        livro_teste::centro(*att, 12345, "FILIAL");
        livro_teste::lancamento(*att, 1, QDate(2024, 3, 5), "Venda a vista", {{5, 'D', 1234.5, 1}, {18, 'C', 1234.5, 1}});
        // The credit line carries its own history, which the listing shows in place of the
        // posting's history.
        livro_teste::lancamento(*att, 2, QDate(2024, 3, 6), "Tarifa", {{23, 'D', 10, 12345}, {6, 'C', 10, 12345, "Banco X"}});
        livro_teste::lancamento(*att, 3, QDate(2024, 4, 1), "Abril", {{23, 'D', 99}, {6, 'C', 99}});
    }

    const QString pdf = home.filePath("lista.pdf");
    const SaidaCli r = rodaCli({"lancamentos", "listar", "--de", "01/03/2024", "--ate", "31/03/2024", "--saida", pdf},
                               home.path(), "adm");
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QString texto = textoDoPdf(pdf);
    for (const char* t : {"Listagem de Lançamentos", "Acumulado", "05/03/2024", "06/03/2024", "Venda a vista", "1.234,50",
                          "Banco X", "1.1.1.01.001"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // The April posting falls outside the period and must not appear.
    EXPECT_FALSE(texto.contains("Abril"));

    // CSV on the standard output, only the chosen five-digit centre (and lines without one).
    const SaidaCli csv = rodaCli({"lancamentos", "listar", "--de", "01/03/2024", "--ate", "31/03/2024", "--centros", "12345",
                                  "--sem-agrupar"},
                                 home.path(), "adm");
    ASSERT_EQ(csv.codigo, 0) << csv.err.toStdString();
    const QStringList linhas = csv.out.split('\n', Qt::SkipEmptyParts);
    // The header plus the two lines of posting 2, the only March posting on centre 12345.
    ASSERT_EQ(linhas.size(), 3) << csv.out.toStdString();
    EXPECT_EQ(linhas[0], "DATA;NUMERO;CCUSTO;CODIGOCONTABIL;CONTAS;NOME;TIPO;VALOR;ACUMULADO;HISTORICO");
    // ACUMULADO runs over the listed lines: the 10,00 debit brings it to 10,00, and the 10,00
    // credit on the next line brings it back to 0,00.
    EXPECT_EQ(linhas[1], "06/03/2024;2;12345;23;41101001;CONTA 41101001;D;10,00;10,00;Tarifa");
    EXPECT_EQ(linhas[2], "06/03/2024;2;12345;6;11101002;CONTA 11101002;C;10,00;0,00;Banco X");

    const SaidaCli invertido =
        rodaCli({"lancamentos", "listar", "--de", "31/03/2024", "--ate", "01/03/2024"}, home.path(), "adm");
    EXPECT_EQ(invertido.codigo, 1);
    EXPECT_EQ(invertido.err, "contabil-cli: A data inicial é posterior à data final.\n");
    // Without --de the command fails with exit code 1.
    const SaidaCli semData = rodaCli({"lancamentos", "listar", "--ate", "01/03/2024"}, home.path(), "adm");
    EXPECT_EQ(semData.codigo, 1);
}

}  // namespace
