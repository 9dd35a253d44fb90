/*
 * Drives the import of a sheet of postings from start to finish. Each test writes rows to a
 * temporary .xlsx or .csv and hands it to importaArquivo with author 7 and, unless told otherwise,
 * a lock date of 31/12/2023. It then reads LANCACONTABIL1 (one row per posting) and LANCACONTABIL2
 * (its debit and credit lines) back from a scratch database. A dated row with a side opens a
 * posting, and undated rows below it add lines to that posting. The import is all or nothing: any
 * refused row leaves both tables empty, and each error comes back with the sheet row it was found
 * on. The last two tests exercise the workbook and text-file readers on their own.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ledger/fixture_lancamentos.h"
#include "imports/importacao_planilha.h"
#include "imports/leitor_xlsx.h"
#include "planilha_de_teste.h"
#include "support/autor_de_teste.h"

using namespace imports;
using namespace planilha_de_teste;
using namespace fixture_lancamentos;
using testing_support::TempDatabase;

namespace {

const QString V;  // an empty cell

// Written out, these are sheet rows 1–7. Row 2 opens "Compra material" with a debit of 150,00 to
// account 13, centre 1, and row 3 adds the credit to account 5 with its sub-history. Row 4 is
// blank. Row 5 opens "Venda" with a lowercase side and a number cell of 200.5, and row 7 credits
// 200,5 to account 23. Debits total 150,00 + 200,50 = 350,50, the same as the credits.
std::vector<Linha> exemplo() {
    return {
        cabecalho(),
        {QString("05/03/2024"), QString("Compra material"), QString("D"), 1.0, QString("150,00"), 13.0, V},
        {V, V, QString("C"), 1.0, QString("150,00"), 5.0, QString("Fornecedor X")},
        {},
        {QDate(2024, 3, 6), QString("Venda"), QString("d"), V, 200.5, 6.0, V},
        {QDate(2024, 3, 7), QString("Linha sem lado"), V, V, 1.0, 6.0, V},  // creates nothing
        {V, V, QString("C"), V, QString("200,5"), 23.0, V},                  // joins "Venda"
    };
}

class ImportacaoPlanilhaTest : public ::testing::Test {
protected:
    // Each test gets its own database, prepared by preparaCadastro before the test body runs.
    void SetUp() override { preparaCadastro(db.att()); }

    // Any extension other than xlsx is written as CSV. The default lock date of 31/12/2023 is why
    // a row dated 31/12/2023 is refused below. The tests that call importaArquivo directly pass
    // std::nullopt instead.
    ResultadoImportacao importa(const std::vector<Linha>& linhas, const QString& ext = "xlsx",
                                std::optional<QDate> trava = QDate(2023, 12, 31)) {
        const QString caminho = dir.filePath("ModeloImport." + ext);
        if (ext == "xlsx") escreveXlsx(caminho, linhas);
        else escreveCsv(caminho, linhas);
        return importaArquivo(db.att(), caminho, testing_support::autorComTodosOsDireitos(7), trava);
    }

    // The table name is pasted into the SQL text, so only literal table names are passed here.
    qint64 quantos(const char* tabela) { return conta(db.att(), QString("SELECT COUNT(*) FROM %1").arg(tabela)); }

    QTemporaryDir dir;
    TempDatabase db{"contabil"};
};

}  // namespace

TEST_F(ImportacaoPlanilhaTest, SheetBecomesPostingsUnderTheirOwnNumbers) {
    // Another station took the next number while the sheet was being prepared.
    testing_support::ddl(db.att(), "SET GENERATOR GEN_LANCACONTABIL1 TO 10");
    const ResultadoImportacao r = importa(exemplo());
    ASSERT_TRUE(r.gravado) << r.mensagem().toStdString();
    // Lines are separated by \r, and the credit label has no space before its amount; both totals
    // are 150,00 + 200,50.
    EXPECT_EQ(r.mensagem(), "Termino da Importação\rDebitos: 350,50\rCreditos:350,50");
    // With the generator set to 10, the two postings receive 11 and 12 in sheet order.
    ASSERT_EQ(r.numeros, (std::vector<int>{11, 12}));
    EXPECT_EQ(valor(db.att(), "SELECT DATA FROM LANCACONTABIL1 WHERE NUMERO = 11").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(valor(db.att(), "SELECT HISTORICO FROM LANCACONTABIL1 WHERE NUMERO = 12").toString(), "Venda");
    // The author number given to autorComTodosOsDireitos is what lands in USER1.
    EXPECT_EQ(conta(db.att(), "SELECT USER1 FROM LANCACONTABIL1 WHERE NUMERO = 12"), 7);
    // Both lines of the first posting carry centre 1, taken from column D of rows 2 and 3.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = 11 AND CCUSTO = 1"), 2);
    // Column G of row 3 becomes that credit line's own HISTORICO.
    EXPECT_EQ(valor(db.att(), "SELECT HISTORICO FROM LANCACONTABIL2 WHERE NUMERO = 11 AND TIPO = 'C'").toString(),
              "Fornecedor X");
    // Venda's rows leave column D empty, so its lines have no centre, and its lowercase "d" still
    // counts as a debit.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = 12 AND CCUSTO IS NULL"), 2);
    EXPECT_EQ(conta(db.att(), "SELECT CODIGOCONTABIL FROM LANCACONTABIL2 WHERE NUMERO = 12 AND TIPO = 'C'"), kDespesa);
    EXPECT_DOUBLE_EQ(valor(db.att(), "SELECT SUM(VALOR) FROM LANCACONTABIL2 WHERE NUMERO = 12 AND TIPO = 'D'").toDouble(),
                     200.5);
    // The dated row with no side adds no third posting.
    EXPECT_EQ(quantos("LANCACONTABIL1"), 2);
}

TEST_F(ImportacaoPlanilhaTest, CsvFormReadsTheSameColumns) {
    const ResultadoImportacao r = importa(exemplo(), "csv");
    ASSERT_TRUE(r.gravado) << r.mensagem().toStdString();
    EXPECT_EQ(r.mensagem(), "Termino da Importação\rDebitos: 350,50\rCreditos:350,50");
    // Two lines for each of the two postings, the same as from the workbook.
    EXPECT_EQ(quantos("LANCACONTABIL2"), 4);
    // Account 5 is used only by row 3, so this finds the line carrying "Fornecedor X".
    EXPECT_EQ(valor(db.att(), "SELECT HISTORICO FROM LANCACONTABIL2 WHERE CODIGOCONTABIL = 5").toString(), "Fornecedor X");
}

TEST_F(ImportacaoPlanilhaTest, BadRowsAreListedAndNothingIsWritten) {
    // exemplo fills sheet rows 1–7, so the rows pushed here are rows 8–13, as the trailing numbers
    // say.
    std::vector<Linha> linhas = exemplo();
    linhas.push_back({V, V, QString("X"), V, QString("10,00"), 5.0, V});                          // 8
    linhas.push_back({V, V, QString("D"), V, QString("abc"), 5.0, V});                            // 9
    // Row 10 names both an unknown centre and an unknown account; both are reported, the account
    // first.
    linhas.push_back({V, V, QString("D"), 42.0, QString("1,00"), 99999.0, V});                    // 10
    // 31/12/2023 equals the lock date and is still refused.
    linhas.push_back({QString("31/12/2023"), QString("Travado"), QString("D"), V, 1.0, 5.0, V});  // 11
    linhas.push_back({QString("32/01/2024"), QString("Sem data"), QString("D"), V, 1.0, 5.0, V}); // 12
    // Account 1 is refused as one that takes no postings, not as an unknown account.
    linhas.push_back({QString("02/01/2024"), QString("Grupo"), QString("C"), V, 1.0, 1.0, V});    // 13
    const ResultadoImportacao r = importa(linhas);
    EXPECT_FALSE(r.gravado);
    std::vector<std::pair<int, std::string>> erros;
    for (const auto& e : r.erros) erros.push_back({e.linha, e.motivo.toStdString()});
    const std::vector<std::pair<int, std::string>> esperados = {
        {8, "Valores possiveis D-Debito ou C-Credito (coluna C: \"X\")"},
        {9, "Valor inválido na coluna E: \"abc\""},
        {10, "Conta Contábil não Cadastrada (conta 99999)"},
        {10, "Centro de Custo não Cadastrado (centro 42)"},
        {11, "Impossível inserir/alterar/excluir lançamento com data inferior a 31/12/2023 - Definido em Cadastro da Empresa"},
        {12, "Data inválida na coluna A: \"32/01/2024\""},
        {13, "Conta Contábil não Permite Lançamento (conta 1)"},
    };
    // The whole list is compared, so this also checks the order of the errors and that rows 2–7
    // raise none.
    EXPECT_EQ(erros, esperados);
    EXPECT_TRUE(r.mensagem().startsWith("Importação recusada: nada foi gravado."));
    // Each error appears in the message after a \r, prefixed with its sheet row.
    EXPECT_TRUE(r.mensagem().contains("\rLinha 9: Valor inválido na coluna E: \"abc\""));
    // The valid postings of rows 2–7 are not written either.
    EXPECT_EQ(quantos("LANCACONTABIL1"), 0);
    EXPECT_EQ(quantos("LANCACONTABIL2"), 0);
}

TEST_F(ImportacaoPlanilhaTest, AmountsAreReadTheBrazilianWayAndWhatCannotBeOneRefusesItsRow) {
    // In a text cell the point separates thousands: "1.500" is one thousand five hundred.
    const ResultadoImportacao lido = importa({cabecalho(),
                                              {QString("05/03/2024"), QString("Milhares"), QString("D"), V,
                                               QString("1.500"), 13.0, V},
                                              {V, V, QString("C"), V, QString("1.499,5"), 5.0, V},
                                              {V, V, QString("C"), V, QString("0,5"), 5.0, V}},
                                             "csv");
    ASSERT_TRUE(lido.gravado) << lido.mensagem().toStdString();
    // "1.500" reads as one thousand five hundred, and the credits 1.499,5 + 0,5 balance it. The
    // totals are printed with a point for thousands.
    EXPECT_EQ(lido.mensagem(), "Termino da Importação\rDebitos: 1.500,00\rCreditos:1.500,00");

    // A fresh database, so the refused imports below start from empty tables; they also pass no
    // lock date.
    TempDatabase limpo("contabil");
    preparaCadastro(limpo.att());
    const QString caminho = dir.filePath("valores.xlsx");
    // A point followed by anything other than three digits, as in "1.5" and "1234.56", is refused
    // as ambiguous. A twenty-digit amount and the number cell 1e300 are refused as too large. Row
    // 6 is a valid credit and raises nothing.
    escreveXlsx(caminho, {cabecalho(),
                          {QString("05/03/2024"), QString("Ruins"), QString("D"), V, QString("1.5"), 13.0, V},  // 2
                          {V, V, QString("D"), V, QString("1234.56"), 13.0, V},                                // 3
                          {V, V, QString("D"), V, QString("99999999999999999999"), 13.0, V},                   // 4
                          {V, V, QString("C"), V, 1e300, 5.0, V},                                              // 5
                          {V, V, QString("C"), V, QString("10,00"), 5.0, V}});
    const ResultadoImportacao ruim = importaArquivo(limpo.att(), caminho, testing_support::autorComTodosOsDireitos(7), std::nullopt);
    EXPECT_FALSE(ruim.gravado);
    std::vector<std::pair<int, std::string>> erros;
    for (const auto& e : ruim.erros) erros.push_back({e.linha, e.motivo.toStdString()});
    const std::string ambiguo = " (o ponto só separa os milhares e a vírgula, os centavos: escreva 1.500,00 para mil e "
                                "quinhentos ou 1,50 para um e meio)";
    const std::string limite = " (o valor passa do limite que o sistema guarda)";
    const std::vector<std::pair<int, std::string>> esperados = {
        {2, "Valor inválido na coluna E: \"1.5\"" + ambiguo},
        {3, "Valor inválido na coluna E: \"1234.56\"" + ambiguo},
        {4, "Valor inválido na coluna E: \"99999999999999999999\"" + limite},  // used to become 0,00
        {5, "Valor inválido na coluna E: \"1e+300\"" + limite},                // likewise, from a number cell
    };
    EXPECT_EQ(erros, esperados);

    // Each amount fits, their sum does not: refused before anything is written.
    const QString enorme = dir.filePath("enorme.csv");
    // In hundredths, 92.233.720.368.547.758,00 is 9.223.372.036.854.775.800, just below the
    // largest signed 64-bit integer, 9.223.372.036.854.775.807, so one debit fits and two do not.
    escreveCsv(enorme, {cabecalho(),
                        {QString("05/03/2024"), QString("Enorme"), QString("D"), V, QString("92.233.720.368.547.758,00"), 13.0, V},
                        {V, V, QString("D"), V, QString("92.233.720.368.547.758,00"), 13.0, V},
                        {V, V, QString("C"), V, QString("1,00"), 5.0, V}});
    const ResultadoImportacao soma = importaArquivo(limpo.att(), enorme, testing_support::autorComTodosOsDireitos(7), std::nullopt);
    EXPECT_FALSE(soma.gravado);
    ASSERT_EQ(soma.erros.size(), 1u);
    // The sum error is reported against row 2, the row that opens the posting holding both debits.
    EXPECT_EQ(soma.erros[0].linha, 2);
    EXPECT_EQ(soma.erros[0].motivo, "A soma dos valores da planilha passa do limite que o sistema guarda");
    EXPECT_EQ(conta(limpo.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
}

TEST_F(ImportacaoPlanilhaTest, LinesBeforeTheFirstDateAreRefused) {
    // Row 2 has no date and no posting is open above it. The well-formed row 3 is not written
    // either, because one refused row stops the whole import.
    const ResultadoImportacao r = importa({cabecalho(), {V, V, QString("D"), V, 1.0, 5.0, V}, exemplo()[1]});
    ASSERT_EQ(r.erros.size(), 1u);
    EXPECT_EQ(r.erros[0].linha, 2);
    EXPECT_EQ(quantos("LANCACONTABIL1"), 0);
}

TEST_F(ImportacaoPlanilhaTest, FiveThousandRowsAllWrittenAndOneBadRowStopsThemAll) {
    std::vector<Linha> linhas = {cabecalho()};
    for (int i = 0; i < 2500; ++i) {
        // Amounts vary with i; for example, i = 150 gives 1 + 53 + 0,50 = 54,50. The day 1 + i %
        // 28 never passes 28, so every date exists in every month.
        const double v = 1 + (i % 97) + 0.01 * (i % 100);
        // Each pair is a dated debit to account 5 and an undated credit to account 6 for the same
        // amount, so every posting balances on its own.
        linhas.push_back({QDate(2024, 1 + i % 12, 1 + i % 28), QString("Lote %1").arg(i), QString("D"), 1.0, v, 5.0, V});
        linhas.push_back({V, V, QString("C"), 3.0, v, 6.0, QString("contrapartida %1").arg(i)});
    }
    ASSERT_EQ(linhas.size(), 5001u);
    const ResultadoImportacao r = importa(linhas);
    ASSERT_TRUE(r.gravado) << r.mensagem().left(300).toStdString();
    EXPECT_EQ(r.lancamentos, 2500);
    EXPECT_EQ(quantos("LANCACONTABIL1"), 2500);
    EXPECT_EQ(quantos("LANCACONTABIL2"), 5000);
    EXPECT_EQ(r.debitos, r.creditos);
    // Counts postings whose debits minus credits are not zero. None may be, so no line joined the
    // wrong posting.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM (SELECT NUMERO FROM LANCACONTABIL2 GROUP BY NUMERO "
                              "HAVING SUM(IIF(TIPO = 'D', VALOR, -VALOR)) <> 0)"),
              0);

    TempDatabase limpo("contabil");
    preparaCadastro(limpo.att());
    // Index 0 is the header, and pair i fills indexes 2i+1 and 2i+2, so index 2500 is the credit
    // of pair 1249 (sheet row 2501); column 5 is its account.
    linhas[2500][5] = 99999.0;  // sheet row 2501
    const QString caminho = dir.filePath("ruim.xlsx");
    escreveXlsx(caminho, linhas);
    const ResultadoImportacao ruim = importaArquivo(limpo.att(), caminho, testing_support::autorComTodosOsDireitos(7), std::nullopt);
    EXPECT_FALSE(ruim.gravado);
    ASSERT_EQ(ruim.erros.size(), 1u);
    EXPECT_EQ(ruim.erros[0].linha, 2501);
    EXPECT_EQ(ruim.erros[0].motivo, "Conta Contábil não Cadastrada (conta 99999)");
    // One unknown account among 5000 lines leaves the fresh database without a single posting.
    EXPECT_EQ(conta(limpo.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
}

TEST(LeitorXlsx, InlineStringsNumbersDatesAndOnlyTheFirstSheet) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("inline.xlsx");
    escreveXlsx(caminho,
                {cabecalho(), {QDate(2024, 2, 29), QString("Histórico com acentuação"), QString("D"), 12.0, 0.1, 5.0, V},
                 {}, {}, {V, V, QString("C")}},
                true, true);
    // Only rows with content come back, each with its sheet row number: 1, 2 and 5.
    const Planilha p = leXlsx(caminho);
    ASSERT_EQ(p.linhas.size(), 3u);
    EXPECT_EQ(p.linhas[0].numero, 1);
    EXPECT_EQ(p.linhas[0].celula(6).texto, "subHistorico");
    const LinhaPlanilha& l = p.linhas[1];
    EXPECT_EQ(l.numero, 2);
    EXPECT_EQ(l.celula(0).tipo, Celula::Tipo::Numero);
    // The date cell comes back as a day count; counting forward from 30/12/1899 gives the date
    // written, 29/02/2024 included.
    EXPECT_EQ(QDate(1899, 12, 30).addDays(static_cast<qint64>(l.celula(0).numero)), QDate(2024, 2, 29));
    EXPECT_EQ(l.celula(1).texto, "Histórico com acentuação");
    EXPECT_DOUBLE_EQ(l.celula(4).numero, 0.1);
    // A column past the row's last cell reads as empty.
    EXPECT_TRUE(l.celula(9).vazia());
    EXPECT_EQ(p.linhas[2].numero, 5);  // empty rows are absent, numbers kept
    EXPECT_EQ(p.linhas[2].celula(2).texto, "C");
    // A missing file is reported as ArquivoInvalido.
    EXPECT_THROW(leXlsx(dir.filePath("nao-existe.xlsx")), ArquivoInvalido);
}

TEST(LeitorPlanilha, TextFilesAndDamagedWorkbooks) {
    QTemporaryDir dir;
    // A text file saved by a Windows spreadsheet: Windows-1252, quoted fields, a field over two lines.
    const QString csv = dir.filePath("planilha.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The quoted second field holds a semicolon, doubled quotes and a CRLF, and its accented
    // letter is the single byte \xf3.
    f.write("data;historico\r\n05/03/2024;\"Hist\xf3rico; \"\"com\"\"\r\nduas linhas\"\r\n;C\r\n");
    f.close();
    const Planilha p = leArquivo(csv);
    ASSERT_EQ(p.linhas.size(), 3u);
    EXPECT_EQ(p.linhas[1].celula(1).texto, "Histórico; \"com\"\nduas linhas");
    EXPECT_EQ(p.linhas[2].numero, 4);  // the line in the file where the row starts
    EXPECT_TRUE(p.linhas[2].celula(0).vazia());

    const QString falsa = dir.filePath("falsa.xlsx");
    QFile::copy(csv, falsa);
    // A text file named .xlsx is refused instead of being read as text.
    EXPECT_THROW(leArquivo(falsa), ArquivoInvalido);
    EXPECT_THROW(leArquivo(dir.filePath("planilha.ods")), ArquivoInvalido);
}
