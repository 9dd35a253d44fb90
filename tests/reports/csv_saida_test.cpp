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
    r.layout.detail.beforePrint = [](BandPrint& p) {
        if (p.value("NOME").toString() == "oculta") p.hide();
    };
    r.layout.summary = Band(BandKind::Summary, 5);
    auto linhas = std::make_shared<std::vector<Record>>();
    auto linha = [&](const QString& nome, qint64 valor, qint64 saldo) {
        Record x(RecordKind::Detail);
        x.set("NOME", nome).set("DATA", QDate(2024, 2, 29)).set("VALOR", money::Money::fromCents(valor));
        x.set("SALDO", money::Money::fromCents(saldo));
        linhas->push_back(x);
    };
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

    EXPECT_THROW(exportReport(r, dir.filePath("nao/existe/t.csv")), ReportError);
}
