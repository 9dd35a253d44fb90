/*
 * Tests CSV export of a report. exportReport opens the data through openSource, runs the detail
 * band's beforePrint on each record and writes the rows that stay shown, with ';' between cells,
 * dd/MM/yyyy dates and decimal commas. The columns come from layout.csvColumns when it is set,
 * otherwise from the detail band's fields, and a MoneyDC field adds a _DC column for its letter. A
 * text that a spreadsheet would take as a formula gets a leading apostrophe. A cell holding ';',
 * quotes or a carriage return is quoted, with inner quotes doubled.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/money/money.h"
#include "report_engine/csv_sink.h"
#include "report_engine/list_sources.h"
#include "report_engine/report_error.h"
#include "report_engine/report_export.h"

using namespace report_engine;

// A layout without its own CSV columns gets the detail band's fields; an amount printed with
// its D/C letter gets a column for the letter; cells with ';' or quotes are quoted.
TEST(SaidaCsv, ColunasDoDetalheQuandoOLayoutNaoAsDa) {
    Report r;
    r.layout.title = "Teste";
    r.layout.detail.add(Element::fieldOf(QRectF(0, 0, 30, 4), "NOME", ValueFormat::Text));
    r.layout.detail.add(Element::fieldOf(QRectF(40, 0, 20, 4), "DATA", ValueFormat::Date));
    r.layout.detail.add(Element::fieldOf(QRectF(70, 0, 20, 4), "VALOR", ValueFormat::Money));
    r.layout.detail.add(Element::fieldOf(QRectF(100, 0, 20, 4), "SALDO", ValueFormat::MoneyDC));
    // Hiding a row in beforePrint drops it from the CSV too, so the "oculta" record does not
    // appear in the output.
    r.layout.detail.beforePrint = [](BandPrint& p) {
        if (p.value("NOME").toString() == "oculta") p.hide();
    };
    // The summary band and the summary record pushed at the end give no CSV line; only detail
    // records are written.
    r.layout.summary = Band(BandKind::Summary, 5);
    auto linhas = std::make_shared<std::vector<Record>>();
    auto linha = [&](const QString& nome, qint64 valor, qint64 saldo) {
        Record x(RecordKind::Detail);
        x.set("NOME", nome).set("DATA", QDate(2024, 2, 29)).set("VALOR", money::Money::fromCents(valor));
        x.set("SALDO", money::Money::fromCents(saldo));
        linhas->push_back(x);
    };
    // 123456789 cents print as 1234567,89, with no thousands separator. -5000 on the MoneyDC
    // column prints as 50,00 with C in SALDO_DC, and a zero amount leaves the letter empty.
    linha("Água; luz \"e\" gás", 123456789, -5000);
    linha("oculta", 1, 1);
    linha("Zero", 0, 0);
    linhas->push_back(Record(RecordKind::Summary));
    std::shared_ptr<const std::vector<Record>> lista = linhas;
    r.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };

    QTemporaryDir dir;
    exportReport(r, dir.filePath("t.csv"));
    QFile f(dir.filePath("t.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "NOME;DATA;VALOR;SALDO;SALDO_DC\n"
              "\"Água; luz \"\"e\"\" gás\";29/02/2024;1234567,89;50,00;C\n"
              "Zero;29/02/2024;0,00;0,00;\n");

    // When the target directory does not exist, the export throws ReportError instead of quietly
    // writing nothing.
    EXPECT_THROW(exportReport(r, dir.filePath("nao/existe/t.csv")), ReportError);
}

// A text that a spreadsheet would run as a formula is written with a leading apostrophe; the
// amounts and numbers the program writes, negative ones included, are written as they are.
TEST(SaidaCsv, TextosQueSeriamFormulasGanhamApostrofoENumerosNao) {
    Report r;
    r.layout.title = "Teste";
    // When csvColumns is set it replaces the detail band's fields, so OUTRO is exported even
    // though no band element prints it.
    r.layout.csvColumns = {{"HISTORICO", "HISTORICO", CsvColumn::Kind::Text, {}},
                           {"VALOR", "VALOR", CsvColumn::Kind::Money, {}},
                           {"OUTRO", "OUTRO", CsvColumn::Kind::Text, {}}};
    r.layout.detail.add(Element::fieldOf(QRectF(0, 0, 30, 4), "HISTORICO", ValueFormat::Text));
    auto linhas = std::make_shared<std::vector<Record>>();
    // Each case pairs a formula-like HISTORICO with an OUTRO value of a different type, to show
    // which cells get the apostrophe.
    const struct {
        QString historico;
        QVariant outro;
    } casos[] = {
        {"=HYPERLINK(\"http://x\";\"clique\")", QVariant::fromValue(money::Money::fromCents(-123456))},
        {"+55 11 5555-0000", QVariant(-42)},
        {"-2+3", QVariant(-1.5)},
        {"@SOMA(A1:A9)", QVariant(QString("-texto"))},
        {"\tcom tab", QVariant(QDate(2024, 2, 29))},
        {"\rcom retorno", QVariant()},
        {"Pagamento - fornecedor = 3", QVariant(QString("normal"))},
    };
    for (const auto& c : casos) {
        Record x(RecordKind::Detail);
        x.set("HISTORICO", c.historico).set("VALOR", money::Money::fromCents(-123456)).set("OUTRO", c.outro);
        linhas->push_back(x);
    }
    std::shared_ptr<const std::vector<Record>> lista = linhas;
    r.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };

    QTemporaryDir dir;
    exportReport(r, dir.filePath("t.csv"));
    QFile f(dir.filePath("t.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Texts starting with =, +, -, @, a tab or a carriage return get the apostrophe, and so does
    // the string "-texto". Money, int, double and date values are written as they are, and a null
    // variant gives an empty cell. The texts holding quotes or \r are also wrapped in quotes.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "HISTORICO;VALOR;OUTRO\n"
              "\"'=HYPERLINK(\"\"http://x\"\";\"\"clique\"\")\";-1234,56;-1234,56\n"
              "'+55 11 5555-0000;-1234,56;-42\n"
              "'-2+3;-1234,56;-1,50\n"
              "'@SOMA(A1:A9);-1234,56;'-texto\n"
              "'\tcom tab;-1234,56;29/02/2024\n"
              "\"'\rcom retorno\";-1234,56;\n"
              "Pagamento - fornecedor = 3;-1234,56;normal\n");
    // csvText applies the same apostrophe rule on its own and leaves an empty string empty.
    EXPECT_EQ(csvText("=1+1"), "'=1+1");
    EXPECT_EQ(csvText(""), "");
}
