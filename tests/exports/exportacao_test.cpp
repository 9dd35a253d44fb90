// The text exports of postings and of the chart, byte for byte, on a real embedded database.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "exportacao_fixture.h"
#include "exports/arquivo_texto.h"
#include "exports/exportacao_lancamentos.h"
#include "exports/exportacao_plano.h"
#include "exports/pastas_exportacao.h"

using namespace exports;
using exportacao_fixture::conteudo;
using exportacao_fixture::linhas;

namespace {

// Each test starts on a fresh embedded database filled with the fixture's book.
class ExportacaoTest : public ::testing::Test {
protected:
    void SetUp() override { exportacao_fixture::prepara(banco.att()); }

    // Defaults to March 2024. The `saida` folder does not exist beforehand, so every call also
    // checks that the export creates it; a missing file reads back as "<ausente>".
    QByteArray exporta(Layout layout, bool transferencia = false, QDate de = QDate(2024, 3, 1),
                       QDate ate = QDate(2024, 3, 31)) {
        const QString arquivo = dir.filePath("saida/LANCAMENTOS.TXT");
        const ResultadoExportacao r = exportaLancamentos(banco.att(), {de, ate, layout, transferencia},
                                                         data::MascaraContabil(), arquivo);
        // No progress callback is passed, so the export must never report itself stopped.
        EXPECT_FALSE(r.interrompida);
        return conteudo(arquivo);
    }

    testing_support::TempDatabase banco{"contabil"};
    QTemporaryDir dir;
};

}  // namespace

// One record per posting line: debit account in the fourth field or credit account in the fifth,
// amounts with a dot and two decimals, two-digit years. Quotes are doubled and a CRLF becomes one
// space. Posting 15's credit line uses its own history instead of the posting's, and April's
// posting 19 falls outside the period.
TEST_F(ExportacaoTest, PadraoWritesEveryLineInOrderWithItsHistoryKeptOnOneRecord) {
    EXPECT_EQ(exporta(Layout::Padrao),
              linhas({R"("1","15","05/03/24","23","0","1234.50","0","Pagamento fornecedor")",
                      R"("1","15","05/03/24","0","6","1234.50","0","Banco ""X"" ag. 1")",
                      R"("1","16","05/03/24","5","0","100.00","0","Linha1 Linha2; fim")",
                      R"("1","16","05/03/24","0","18","60.00","0","Linha1 Linha2; fim")",
                      R"("1","16","05/03/24","0","6","40.00","0","Linha1 Linha2; fim")",
                      R"("1","17","06/03/24","5","0","10.00","0","Venda")",
                      R"("1","17","06/03/24","0","18","10.00","0","Venda")",
                      "\"1\",\"18\",\"06/03/24\",\"23\",\"0\",\"5.00\",\"0\",\"Folha de mar\xE7o\"",
                      "\"1\",\"18\",\"06/03/24\",\"0\",\"6\",\"5.00\",\"0\",\"Folha de mar\xE7o\""}));
    // A period without postings gives an empty file.
    EXPECT_EQ(exporta(Layout::Padrao, false, QDate(2024, 2, 1), QDate(2024, 2, 29)), QByteArray());
}

// Account codes are shown with dots and amounts with a comma. Posting 16 (100 debit against
// credits of 60 and 40) gives two pairs, and the payroll posting 18 is absent. The history loses
// its line break with no space and its semicolon becomes a comma, and the posting history is used,
// not the line's own.
TEST_F(ExportacaoTest, TotvsPairsTheLinesUnderOneBatchLinePerDayAndLeavesPayrollOut) {
    EXPECT_EQ(exporta(Layout::Totvs),
              linhas({"M;100;Lote de Importa\xE7\xE3o;05/03/2024;;;;;;;;;;;",
                      "*P;15;4.1.1.01.001;1.1.1.01.002;;1234,50;1;Pagamento fornecedor;1;999;;05/03/2024;;;",
                      "*P;16;1.1.1.01.001;3.1.1.01.001;;60,00;1;Linha1Linha2, fim;1;;;05/03/2024;;;",
                      "*P;16;1.1.1.01.001;1.1.1.01.002;;40,00;1;Linha1Linha2, fim;1;999;;05/03/2024;;;",
                      "M;100;Lote de Importa\xE7\xE3o;06/03/2024;;;;;;;;;;;",
                      "*P;17;1.1.1.01.001;3.1.1.01.001;;10,00;1;Venda;1;;;06/03/2024;;;"}));
    // Asking for transfers keeps only posting 17, the one marked as a transfer.
    EXPECT_EQ(exporta(Layout::Totvs, true),
              linhas({"M;100;Lote de Importa\xE7\xE3o;06/03/2024;;;;;;;;;;;",
                      "*P;17;1.1.1.01.001;3.1.1.01.001;;10,00;1;Venda;1;;;06/03/2024;;;"}));
    // Only this layout puts the period, day-month-year, in the file name.
    EXPECT_EQ(nomeDoArquivo({QDate(2024, 3, 1), QDate(2024, 3, 31), Layout::Totvs, false}),
              "LANCAMENTOS-01-03-2024-31-03-2024.TXT");
    EXPECT_EQ(nomeDoArquivo({QDate(2024, 3, 1), QDate(2024, 3, 31), Layout::Padrao, false}), "LANCAMENTOS.TXT");
}

// Trace: debit 1000 against credits 600 and 400 gives pairs of 600 and 400, taken in order.
TEST(Pareamento, SplitsAmountsInOrderAndKeepsWhatHasNoPartner) {
    auto m = [](qint64 c) { return money::Money::fromCents(c); };
    // One debit against two credits; the centre of the credit when the debit has none.
    auto p = pareia({{"1", u'D', m(1000), std::nullopt}, {"2", u'C', m(600), 7}, {"3", u'C', m(400), std::nullopt}});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].contaDebito, "1");
    EXPECT_EQ(p[0].contaCredito, "2");
    EXPECT_EQ(p[0].valor, m(600));
    EXPECT_EQ(p[0].centro, 7);
    EXPECT_EQ(p[1].contaCredito, "3");
    EXPECT_EQ(p[1].valor, m(400));
    EXPECT_EQ(p[1].centro, std::nullopt);
    // Unbalanced: the rest of the debit has an empty partner; zero lines make no pair.
    p = pareia({{"1", u'D', m(500), 1}, {"2", u'C', m(300), 2}, {"4", u'D', m(0), 3}});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].contaDebito, "1");
    EXPECT_EQ(p[1].contaCredito, "");
    EXPECT_EQ(p[1].valor, m(200));
    EXPECT_EQ(p[1].centro, 1);
}

TEST_F(ExportacaoTest, ChartLinesTakeTheirKindAndDotsFromTheCodeLength) {
    livro_teste::conta(banco.att(), 57, "3110", "Receita \"X\"");
    const QString arquivo = dir.filePath("PLANO.TXT");
    const ResultadoExportacao r = exportaPlano(banco.att(), arquivo);
    EXPECT_EQ(r.linhas, 29);
    // Splitting on '\n' leaves the '\r' of each CRLF at the end of every line.
    const QList<QByteArray> l = conteudo(arquivo).split('\n');
    ASSERT_GE(l.size(), 20);
    EXPECT_EQ(l[0], "\"1\",\"T\",\"1\",\"CONTA 1\"\r");
    EXPECT_EQ(l[1], "\"2\",\"T\",\"1.1\",\"CONTA 11\"\r");
    EXPECT_EQ(l[3], "\"4\",\"T\",\"1.1.1.01\",\"CONTA 11101\"\r");
    EXPECT_EQ(l[4], "\"5\",\"A\",\"1.1.1.01.001\",\"CONTA 11101001\"\r");
    EXPECT_EQ(l[16], "\"57\",\"A\",\"3.1.1.0\",\"Receita \"\"X\"\"\"\r");  // after 311, before 31101
    // Digits past the last group all stay in that group: "0011".
    EXPECT_EQ(codigoComPontos("311010011"), "3.1.1.01.0011");
}

TEST_F(ExportacaoTest, AFailedOrStoppedWriteReportsItAndLeavesThePreviousFile) {
    // The folder cannot be created: a file stands where it should be.
    QFile bloqueio(dir.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    try {
        exportaLancamentos(banco.att(), {QDate(2024, 3, 1), QDate(2024, 3, 31), Layout::Padrao, false},
                           data::MascaraContabil(), dir.filePath("bloqueio/CONTABIL/LANCAMENTOS.TXT"));
        // Reached only if no exception was thrown.
        ADD_FAILURE() << "a gravação deveria falhar";
    } catch (const FalhaExportacao& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8("Não foi possível criar a pasta"))) << e.mensagem().toStdString();
    }
    EXPECT_THROW(exportaPlano(banco.att(), dir.filePath("bloqueio/PLANO.TXT")), FalhaExportacao);

    // Stopped half-way: the earlier file stays as it was, with no scratch file beside it.
    const QString arquivo = dir.filePath("LANCAMENTOS.TXT");
    {
        // The scope closes the file before the export runs.
        QFile antigo(arquivo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo\r\n");
    }
    const ResultadoExportacao r =
        exportaLancamentos(banco.att(), {QDate(2024, 3, 1), QDate(2024, 3, 31), Layout::Padrao, false},
                           data::MascaraContabil(), arquivo, [](qint64, qint64) { return false; });
    EXPECT_TRUE(r.interrompida);
    EXPECT_EQ(conteudo(arquivo), "antigo\r\n");
    QStringList arquivos = QDir(dir.path()).entryList(QDir::Files);
    arquivos.sort();
    // Only the two files made by the test are there: no scratch file stayed behind.
    EXPECT_EQ(arquivos, (QStringList{"LANCAMENTOS.TXT", "bloqueio"}));
}

TEST(PastasExportacao, DefaultsBesideTheWorkingFolderAndTheProgram) {
    // The postings folder is a "CONTABIL" folder beside the working folder; the chart goes to the
    // program's folder.
    const PastasExportacao p = pastasPadrao("/srv/contas/trabalho", "/opt/contabil/bin");
    EXPECT_EQ(p.lancamentos, "/srv/contas/CONTABIL");
    EXPECT_EQ(p.plano, "/opt/contabil/bin");
    // A character that Windows-1252 cannot hold, here the check mark, becomes '?'.
    EXPECT_EQ(paraWindows1252(QString::fromUtf8("Ação – €✓")), QByteArray("A\xE7\xE3o \x96 \x80?"));
}

TEST_F(ExportacaoTest, HistoriesPastTheShortReadLimitExportWhole) {
    // 4,000 characters (8,000 bytes) sit at the limit of the short read; the others pass it.
    const QString noLimite(4000, u'ç');
    const QString daLinha = QString::fromUtf8("Ação ").repeated(1000);
    const QString longo = QString::fromUtf8("Início \"a\"\r\n") + QString(4500, u'á') + QStringLiteral(" fim");
    // Posting 20's credit line has its own 5,000-character history, which replaces the posting's.
    livro_teste::lancamento(banco.att(), 20, QDate(2024, 5, 2), noLimite, {{5, 'D', 1}, {18, 'C', 1, std::nullopt, daLinha}});
    livro_teste::lancamento(banco.att(), 21, QDate(2024, 5, 3), longo, {{5, 'D', 2}, {18, 'C', 2}});

    const QByteArray cedilhas(4000, '\xE7');
    const QByteArray acoes = QByteArray("A\xE7\xE3o ").repeated(1000);
    // The CRLF pair turns into one space and the quotes are doubled.
    const QByteArray longoPadrao = "In\xED" "cio \"\"a\"\" " + QByteArray(4500, '\xE1') + " fim";
    EXPECT_EQ(exporta(Layout::Padrao, false, QDate(2024, 5, 1), QDate(2024, 5, 31)),
              linhas({"\"1\",\"20\",\"02/05/24\",\"5\",\"0\",\"1.00\",\"0\",\"" + cedilhas + "\"",
                      "\"1\",\"20\",\"02/05/24\",\"0\",\"18\",\"1.00\",\"0\",\"" + acoes + "\"",
                      "\"1\",\"21\",\"03/05/24\",\"5\",\"0\",\"2.00\",\"0\",\"" + longoPadrao + "\"",
                      "\"1\",\"21\",\"03/05/24\",\"0\",\"18\",\"2.00\",\"0\",\"" + longoPadrao + "\""}));

    // The other layout keeps the first 100 characters, line breaks counted before removal.
    const QByteArray longoTotvs = "In\xED" "cio \"a\"" + QByteArray(88, '\xE1');
    // Trace for posting 21: "Início \"a\"\r\n" is 12 characters, so 88 of the 4,500 á fill the
    // first 100, and dropping the CRLF leaves 98 bytes, with no quote doubling. Posting 20 uses
    // its posting history, not the credit line's.
    EXPECT_EQ(exporta(Layout::Totvs, false, QDate(2024, 5, 1), QDate(2024, 5, 31)),
              linhas({"M;100;Lote de Importa\xE7\xE3o;02/05/2024;;;;;;;;;;;",
                      "*P;20;1.1.1.01.001;3.1.1.01.001;;1,00;1;" + cedilhas.left(100) + ";1;;;02/05/2024;;;",
                      "M;100;Lote de Importa\xE7\xE3o;03/05/2024;;;;;;;;;;;",
                      "*P;21;1.1.1.01.001;3.1.1.01.001;;2,00;1;" + longoTotvs + ";1;;;03/05/2024;;;"}));
}
