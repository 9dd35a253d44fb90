/*
 * Drives the year-end closing commands of contabil-cli end to end in a temporary home. A fresh
 * book from "init" first refuses to close, because the closing account is missing. Test helpers
 * then write a chart, centres and two 2023 postings straight into the book's database, and the CLI
 * calculates, closes, reopens and recalculates. Each command sees what the previous ones left in
 * the same database, so the steps depend on that order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "reports/livro_teste.h"

namespace {

// The closing through contabil-cli on a book made by "init": first without the closing account
// (a fresh installation), then with the example year.
TEST(FechamentoCli, CalculaFechaEReabre) {
    QTemporaryDir home;
    // Every call shares the temporary home and the same administrator password, so all commands
    // work on one book.
    auto cli = [&](const QStringList& args) { return rodaCli(args, home.path(), "adm"); };
    ASSERT_EQ(cli({"init"}).codigo, 0);
    const QStringList fechar2023 = {"fechamento", "fechar", "--de", "01/01/2023", "--ate", "31/12/2023"};

    SaidaCli s = cli(fechar2023);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err.toStdString(), "Impossivel Encerrar Exercicio!\nConta 51101001 não encontrada\nPara encerrar o exercicio, favor "
                     "criar esta\nconta com a descrição: APURAÇÃO DO RESULTADO DO EXERCICIO\n");

    {
        fb::ConnectionParams p;
        p.location = home.path() + "/dados/contabil/contabil.fdb";
        p.name = "Contabil";
        // The attachment lives only inside this block, so it is closed before the next CLI run
        // opens the same embedded file.
        auto att = fb::Attachment::open(p);
        livro_teste::planoPadrao(*att);
        // The name starting with "=" tests the CSV writer's escaping: the expected line below
        // shows it prefixed with an apostrophe and quoted, with the inner quotes doubled.
        livro_teste::conta(*att, 29, QStringLiteral("31101002"), QStringLiteral("=HYPERLINK(\"x\")"));
        for (int c : {1, 2, 999}) livro_teste::centro(*att, c, QStringLiteral("CENTRO %1").arg(c));
        livro_teste::lancamento(*att, 1, QDate(2023, 3, 10), "Receita", {{5, 'D', 1000, 1}, {18, 'C', 1000, 1}});
        livro_teste::lancamento(*att, 2, QDate(2023, 8, 20), "Despesa", {{23, 'D', 400.5, 2}, {5, 'C', 400.5, 2}});
    }

    const QString csv = home.filePath("fechamento.csv");
    s = cli({"fechamento", "calcular", "--de", "01/01/2023", "--ate", "31/12/2023", "--saida", csv});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The 400,50 debit comes from the expense posting and the 1.000,00 credit from the revenue
    // posting, so the balance is 1.000,00 − 400,50 = 599,50.
    EXPECT_EQ(s.out.toStdString(), "Debito: 400,50\nCredito: 1.000,00\nSaldo: 599,50\n");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas[0], "CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;SALDO;SALDO_DC");
    EXPECT_TRUE(linhas.contains("18;31101001;CONTA 31101001;0,00;;0,00;1000,00;1000,00;C"));
    EXPECT_TRUE(linhas.contains("14;3;CONTA 3;0,00;;0,00;1000,00;1000,00;C"));
    EXPECT_TRUE(linhas.contains("29;31101002;\"'=HYPERLINK(\"\"x\"\")\";0,00;;0,00;0,00;0,00;"));

    s = cli(fechar2023);
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.toStdString(), "Fechamento Executado com Sucesso\nLançamentos gravados: 2\n");
    s = cli(fechar2023);
    // A second closing of the same period writes no postings, so running it again does not
    // duplicate the closing entries.
    EXPECT_EQ(s.out.toStdString(), "Fechamento Executado com Sucesso\nLançamentos gravados: 0\n");

    // Years that are not four plain digits are refused, and the book is left unchanged.
    for (const char* ruim : {"23", "2023;1", "abcd"}) {
        s = cli({"fechamento", "abrir", "--ano", ruim});
        EXPECT_EQ(s.codigo, 1) << ruim;
        EXPECT_TRUE(s.err.contains("Ano inválido")) << s.err.toStdString();
    }
    s = cli({"fechamento", "abrir", "--ano", "2023"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.toStdString(), "Abertura do fechamento executado com sucesso\nLançamentos de fechamento removidos: 2\n");
    s = cli({"fechamento", "calcular", "--de", "01/01/2023", "--ate", "31/12/2023", "--centros", "1"});
    // After reopening, only centre 1 is selected. Posting 1, on centre 1, keeps its 1.000,00
    // credit. Posting 2, on centre 2, drops out, so the debit is zero.
    EXPECT_EQ(s.out.toStdString(), "Debito: 0,00\nCredito: 1.000,00\nSaldo: 1.000,00\n");
}

}  // namespace
