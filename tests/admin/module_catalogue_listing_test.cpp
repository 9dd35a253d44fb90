/*
 * Tests the listing of the module catalogue read from PROGRAMASCONTABIL. Six modules of three
 * kinds are inserted, then the listing is rendered to text pages and checked for one group per
 * kind with each module's menu positions. The same listing is also written to PDF, XLSX and CSV,
 * with the format following the file extension. The PDF and XLSX files are read back through the
 * pdftotext and unzip tools.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "admin/module_catalogue_listing.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/text_sink.h"
#include "support/temp_database.h"

namespace {


// Runs an external tool, waits up to 60 seconds and returns its standard output as UTF-8. If the
// tool cannot start, the text is empty and the checks on it fail.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One catalogue row: name, kind for RELATORIO, and the horizontal, vertical and submenu positions.
struct Module { const char* programa; const char* tipo; int h, v, sub; };

class ModuleCatalogueListing : public ::testing::Test {
protected:
    void SetUp() override {
        fb::Transaction tx(db.att());
        // Names of the two kinds interleave alphabetically: each kind must still be one group.
        const Module modules[] = {
            {"Balancete Mensal", "F", 2, 4, 0},  {"Controle de Acesso", "N", 3, 5, -1},
            {"Centro de Custos", "F", 0, 3, -1}, {"Livro Razão", "F", 2, 2, -1},
            {"Lançamentos", "N", 0, 5, -1},      {"Agenda", "P", 3, 11, -1},
        };
        for (const Module& m : modules)
            fb::Statement(db.att(), tx,
                          "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                          "VALUES (:P, :R, :H, :V, :S)")
                .bind("P", QString::fromUtf8(m.programa))
                .bind("R", QString::fromUtf8(m.tipo))
                .bind("H", m.h)
                .bind("V", m.v)
                .bind("S", m.sub)
                .execute();
        // The inserts are committed so the listing, which receives only the attachment, can see
        // them.
        tx.commit();
        frame.razaoSocial = QStringLiteral("Empresa Modelo Ltda");
        frame.cnpj = QStringLiteral("12.345.678/0001-90");
        frame.corRelatorio = QStringLiteral("16773081");
        frame.corRelatorio1 = QStringLiteral("15790320");
        frame.userName = QStringLiteral("Administrador");
    }

    testing_support::TempDatabase db{QStringLiteral("fatura")};
    report_engine::PageFrameInfo frame;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ModuleCatalogueListing, ListsEachKindAsOneGroupWithItsMenuPositions) {
    auto pages = report_engine::renderText(admin::moduleCatalogueListing(db.att(), frame));
    ASSERT_EQ(pages.size(), 1u);
    QStringList body;
    // The body is the run of lines after the column header starting "Nome da Rotina" and before
    // the footer line starting "Horário:".
    bool inBody = false;
    for (const QString& line : pages[0].lines) {
        if (line.startsWith(u"Nome da Rotina")) { inBody = true; continue; }
        if (line.startsWith(u"Horário:")) break;
        if (inBody) body << line;
    }
    // Groups come out as F, N and P, each headed by a "Tipo do Modulo" line and followed by its
    // modules in name order.
    EXPECT_EQ(body, QStringList({
                        "Tipo do Modulo: | F",
                        "Balancete Mensal | 2 | 4 | 0",
                        "Centro de Custos | 0 | 3 | -1",
                        "Livro Razão | 2 | 2 | -1",
                        "Tipo do Modulo: | N",
                        "Controle de Acesso | 3 | 5 | -1",
                        "Lançamentos | 0 | 5 | -1",
                        "Tipo do Modulo: | P",
                        "Agenda | 3 | 11 | -1",
                    }));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Listagem de Modulos do Sistema")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ListaModulos")));
}

TEST_F(ModuleCatalogueListing, RendersToPdfAndSpreadsheetByExtension) {
    const QString pdf = dir.filePath("modulos.pdf");
    admin::renderModuleCatalogueListing(db.att(), frame, pdf);
    QString text = run("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Listagem de Modulos do Sistema"));
    EXPECT_TRUE(QRegularExpression("Livro Razão\\s+2\\s+2\\s+-1").match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression("Página:\\s*1\\b").match(text).hasMatch());

    const QString xlsx = dir.filePath("modulos.xlsx");
    admin::renderModuleCatalogueListing(db.att(), frame, xlsx);
    QString sheet = run("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
    EXPECT_EQ(sheet.count("<row "), 1 + 1 + 3 + 6);  // title, column header, kinds, modules
    // The 11 in column C is Agenda's vertical position, written as a numeric cell.
    EXPECT_TRUE(sheet.contains(QRegularExpression("<c r=\"C\\d+\" s=\"\\d+\"><v>11</v></c>"))) << sheet.toStdString();

    // The CSV names its columns by the catalogue's fields, the kind on every row.
    const QString csv = dir.filePath("modulos.csv");
    admin::renderModuleCatalogueListing(db.att(), frame, csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Seven lines: the header and six modules, with no group lines because the kind is a column on
    // each row.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 7);
    EXPECT_EQ(linhas[0], "PROGRAMA;RELATORIO;MENUHORIZONTAL;MENUVERTICAL;SUBMENU");
    EXPECT_EQ(linhas[1], "Balancete Mensal;F;2;4;0");
    EXPECT_EQ(linhas[6], "Agenda;P;3;11;-1");
}
