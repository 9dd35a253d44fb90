/*
 * Drives the engine through renderText, which lays a report out into pages of positioned text
 * items and joined lines. It checks pagination rules on SampleReport ledgers and on small
 * hand-built reports. The tests cover: row completeness and page numbering; group totals; repeated
 * group headers; footer clearance; beforePrint hooks that hide, resize or break bands; forced page
 * breaks; empty data; the simple header; orientation; wrapped text; and multi-column pages.
 * GroupingSource and startPageFromField are also tested directly. columnReport builds a report
 * from plain Detail records with no grouping.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>

#include "report_engine/grouping_source.h"
#include "report_engine/list_sources.h"
#include "report_engine/text_sink.h"
#include "sample_report.h"

using namespace report_engine;

namespace {

// An empty fixture that only groups these tests under one name.
class Pagination : public ::testing::Test {
protected:
};

// Counts how often each distinct item text that starts with prefix appears across all pages. The
// map size is the number of distinct rows, and each value must be 1 for a row printed once.
std::map<QString, int> countItems(const std::vector<PageText>& pages, const QString& prefix) {
    std::map<QString, int> counts;
    for (const PageText& page : pages)
        for (const auto& item : page.items)
            if (item.text.startsWith(prefix)) ++counts[item.text];
    return counts;
}

}  // namespace

TEST_F(Pagination, EveryRowPrintsOnceAcrossPagesNumberedFromTheStartPage) {
    SampleReport sample;
    sample.accounts = 4;
    sample.linesPerAccount = 70;
    auto pages = renderText(sample.build());
    // Four accounts of 70 lines need more than five pages, so numbering is checked well past the
    // first break.
    ASSERT_GT(pages.size(), 5u);

    auto counts = countItems(pages, QStringLiteral("Historico A"));
    // 4 × 70 = 280 distinct history texts. Each one is unique because history() encodes both the
    // account and the line.
    EXPECT_EQ(counts.size(), 280u);
    for (const auto& [text, n] : counts) EXPECT_EQ(n, 1) << text.toStdString();

    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageText& page = pages[i];
        // Each page's number starts at the sample's start page of 42 and rises by one. This must
        // hold both in PageText::number and in the printed text.
        EXPECT_EQ(page.number, 42 + static_cast<int>(i));
        EXPECT_TRUE(page.contains(QString::number(42 + i))) << i;
        for (const char* text : {"Empresa Modelo Ltda", "Endereço:", "Cidade..:", "CNPJ:", "Telefone:", "E-mail..:",
                                 "Livro Razão", "Horário: 14:30:05", "Data: 13/12/2026", "Orvex", "Maria Operadora",
                                 "Página:", "ListaRazao", "Data Inicial: 01/01/2024", "Número"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << "page " << i << ": " << text;
    }
}

TEST_F(Pagination, GroupAndReportTotalsComeFromTheStream) {
    SampleReport sample;
    auto pages = renderText(sample.build());
    QStringList footers;
    QString summary;
    for (const PageText& page : pages)
        for (const QString& line : page.lines) {
            // A line joins its band's texts with " | ", so a footer reads label, debit and credit
            // in that order.
            if (line.startsWith(u"Total da Conta")) footers << line;
            if (line.startsWith(u"Total Geral")) summary = line;
        }
    // There is one footer per account, in stream order, so footers[a - 1] belongs to account a.
    ASSERT_EQ(footers.size(), sample.accounts);
    money::Money debit, credit;
    for (int a = 1; a <= sample.accounts; ++a) {
        EXPECT_EQ(footers[a - 1], QStringLiteral("Total da Conta | %1 | %2")
                                      .arg(sample.accountDebit(a).format(), sample.accountCredit(a).format()));
        debit += sample.accountDebit(a);
        credit += sample.accountCredit(a);
    }
    // The grand total must equal the sum of all account totals, which shows that the summary
    // receives values accumulated over every detail row.
    EXPECT_EQ(summary, QStringLiteral("Total Geral | %1 | %2").arg(debit.format(), credit.format()));
}

TEST_F(Pagination, RenderingTwiceGivesTheSamePagesAndTotals) {
    Report r = SampleReport().build();
    auto first = renderText(r);
    auto second = renderText(r);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].lines, second[i].lines);
}

TEST_F(Pagination, OpenGroupHeaderRepeatsUnderTheColumnHeaderOfEachPage) {
    SampleReport sample;
    sample.accounts = 2;
    // Ninety lines per account make each account span pages, so the repeated header is checked in
    // the middle of a group.
    sample.linesPerAccount = 90;
    auto pages = renderText(sample.build());
    ASSERT_GE(pages.size(), 4u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The first body line under the column header names the account being printed.
        const QStringList& lines = pages[i].lines;
        qsizetype columns = -1;
        // Finds the column header line by its first label. columns stays -1 if no such line is
        // found.
        for (qsizetype n = 0; n < lines.size() && columns < 0; ++n)
            if (lines[n].startsWith(u"Número")) columns = n;
        ASSERT_GE(columns, 0) << "page " << i;
        // lines.value returns an empty string past the end, so a page that ends at the column
        // header fails the check instead of crashing.
        EXPECT_TRUE(lines.value(columns + 1).startsWith(u"Conta: ")) << "page " << i;
    }
    int headers = 0;
    for (const PageText& page : pages)
        for (const auto& item : page.items) headers += item.text.startsWith(u"Conta: 1.1.1.01.002") ? 1 : 0;
    // Account 2's header must appear on at least two pages: where the group starts and where it
    // continues.
    EXPECT_GE(headers, 2);
}

TEST_F(Pagination, BodyNeverRunsIntoTheFooter) {
    SampleReport sample;
    sample.linesPerAccount = 120;
    for (const PageText& page : renderText(sample.build())) {
        // footerTop starts very high, so a page without footer items cannot fail on it. Every item
        // that is not in the page footer counts as body.
        double footerTop = 1e9, bodyBottom = 0;
        for (const auto& item : page.items) {
            if (item.kind == BandKind::PageFooter) footerTop = std::min(footerTop, item.rect.top());
            else bodyBottom = std::max(bodyBottom, item.rect.bottom());
        }
        // The 0.01 tolerance absorbs floating-point rounding when the body ends exactly where the
        // footer begins.
        EXPECT_LE(bodyBottom, footerTop + 0.01);
        // The footer must start within the 297 mm A4 height less a 10 mm bottom margin.
        EXPECT_LE(footerTop, 297 - 10);
    }
}

TEST_F(Pagination, HooksHideAndResizeBands) {
    SampleReport sample;
    sample.accounts = 2;
    sample.linesPerAccount = 6;
    Report r = sample.build();
    // Hide the credit lines, and the whole group footer of the second account.
    r.layout.detail.beforePrint = [](BandPrint& print) {
        // Even lines carry no debit, so this hook hides every even line. It also replaces the
        // sample's hook that blanks zero amounts.
        if (print.value("DEBITO").value<money::Money>().isZero()) print.hide();
    };
    r.layout.groups[0].footer->beforePrint = [](BandPrint& print) {
        // accountCode(2) ends in 002, so only the second account's footer is hidden.
        if (print.value("CONTAS").toString().endsWith(u"002")) print.hide();
    };
    auto pages = renderText(r);
    auto counts = countItems(pages, QStringLiteral("Historico A"));
    // Two accounts of 6 lines have 3 odd lines each, which gives 6 visible rows.
    EXPECT_EQ(counts.size(), 6u);  // odd lines only
    EXPECT_EQ(counts.count(SampleReport::history(1, 2)), 0u);
    int footers = 0;
    for (const QString& line : pages[0].lines) footers += line.startsWith(u"Total da Conta") ? 1 : 0;
    // Both accounts fit on the first page, and only account 1's footer remains.
    EXPECT_EQ(footers, 1);

    // Hidden bands leave no gap: the detail lines follow one another.
    std::vector<double> tops;
    for (const auto& item : pages[0].items)
        if (item.text.startsWith(u"Historico A001")) tops.push_back(item.rect.top());
    ASSERT_EQ(tops.size(), 3u);
    // Consecutive visible lines are exactly one detail height (4.5) apart, so the hidden bands
    // take up no space.
    EXPECT_NEAR(tops[1] - tops[0], 4.5, 0.01);

    // A band resized to zero prints nothing but its children still print.
    r.layout.detail.beforePrint = [](BandPrint& print) { print.height = 0; };
    Band child(BandKind::Child, 4, QStringLiteral("Filho"));
    child.add(Element::fieldOf(QRectF(0, 0, 60, 4), "NUMERO").prefixed(QStringLiteral("Filho ")));
    r.layout.detail.addChild(child);
    pages = renderText(r);
    EXPECT_EQ(countItems(pages, QStringLiteral("Historico A")).size(), 0u);
    // The child band prints once per detail record: 2 accounts × 6 lines = 12 distinct Filho
    // texts.
    EXPECT_EQ(countItems(pages, QStringLiteral("Filho ")).size(), 12u);
}

TEST_F(Pagination, PageBreaksBeforeEachGroupAndAfterAForcedBand) {
    SampleReport sample;
    sample.accounts = 3;
    sample.linesPerAccount = 5;
    Report r = sample.build();
    // With a break before each group, three small accounts land one per page, and the summary
    // follows the last account on page three.
    r.layout.groups[0].newPageBefore = true;
    auto pages = renderText(r);
    ASSERT_EQ(pages.size(), 3u);
    for (int a = 1; a <= 3; ++a) EXPECT_TRUE(pages[a - 1].contains(SampleReport::history(a, 1)));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Total Geral")));

    r.layout.groups[0].newPageBefore = false;
    r.layout.detail.beforePrint = [](BandPrint& print) {
        print.newPageAfter = print.value("HISTORICO").toString() == SampleReport::history(1, 2);
    };
    pages = renderText(r);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(pages[0].contains(SampleReport::history(1, 2)));
    EXPECT_FALSE(pages[0].contains(SampleReport::history(1, 3)));
    EXPECT_TRUE(pages[1].contains(SampleReport::history(1, 3)));
}

TEST_F(Pagination, EmptyStreamPrintsTheFrameAndZeroTotals) {
    SampleReport sample;
    // With no accounts, GroupingSource gets no rows. A single page still prints, with the frame
    // and zero totals.
    sample.accounts = 0;
    auto pages = renderText(sample.build());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Empresa Modelo Ltda")));
    EXPECT_TRUE(pages[0].lines.contains(QStringLiteral("Total Geral | 0,00 | 0,00")));
}

TEST_F(Pagination, SimpleHeaderPrintsATitleBandOnTheFirstPageInsteadOfTheCompanyHeader) {
    SampleReport sample;
    // simpleHeader sets cabecalhoSimples in the frame info, which swaps the company header for a
    // title band on the first page only.
    sample.simpleHeader = true;
    sample.linesPerAccount = 80;
    auto pages = renderText(sample.build());
    ASSERT_GE(pages.size(), 2u);
    // The title band's first line is the company name, and the address is left out. Later pages
    // omit the company name but keep the page number.
    EXPECT_EQ(pages[0].lines.value(0), QStringLiteral("Empresa Modelo Ltda"));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("CNPJ:")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Data Inicial: 01/01/2024")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Endereço:")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Empresa Modelo Ltda")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Página:")));
}

TEST_F(Pagination, LandscapePagesHoldFewerLines) {
    SampleReport portrait;
    portrait.linesPerAccount = 150;
    SampleReport landscape = portrait;
    landscape.orientation = QPageLayout::Landscape;
    auto p = renderText(portrait.build());
    auto l = renderText(landscape.build());
    EXPECT_GT(l.size(), p.size());
    // 210 mm is the short side of A4, which becomes the page height in landscape.
    for (const auto& item : l[0].items) EXPECT_LE(item.rect.bottom(), 210.0);
}

TEST(GroupingSource, EmitsHeadersDetailsFootersAndSummaryInOrder) {
    auto rows = std::make_shared<std::vector<QVariantList>>(std::vector<QVariantList>{
        {"A", "x", QVariant::fromValue(money::Money::fromCents(100))},
        {"A", "y", QVariant::fromValue(money::Money::fromCents(250))},
        {"B", "y", QVariant::fromValue(money::Money::fromCents(5))},
    });
    // Level 0 groups on G1 and level 1 on G2, and V is summed.
    GroupingSpec spec{{{"G1"}, {"G2"}}, {"V"}};
    GroupingSource source(std::make_unique<RowListSource>(QStringList{"G1", "G2", "V"}, rows), spec);
    QStringList trace;
    while (source.next()) {
        const Record& r = source.current();
        // Maps RecordKind to a letter by its numeric value. The array order must therefore follow
        // the enum: Detail, GroupHeader, GroupFooter, Summary.
        static const char* kinds[] = {"D", "H", "F", "S"};
        QString entry = QString::fromLatin1(kinds[static_cast<int>(r.kind())]);
        if (r.kind() == RecordKind::GroupHeader || r.kind() == RecordKind::GroupFooter) entry += QString::number(r.level());
        if (r.kind() != RecordKind::GroupHeader) entry += u':' + r.value("V").value<money::Money>().format();
        if (r.kind() == RecordKind::GroupFooter || r.kind() == RecordKind::Summary)
            entry += u'/' + QString::number(r.value("COUNT").toLongLong());
        trace << entry;
    }
    // Rows A/x and A/y share G1 but differ in G2, so only level 1 closes and reopens between them,
    // while the change to B closes both levels. Footers carry the sum of V and the COUNT of their
    // details. For example, F0 for A is 1,00 + 2,50 over 2 rows, and the summary covers all three
    // rows.
    EXPECT_EQ(trace.join(u' '), QStringLiteral("H0 H1 D:1,00 F1:1,00/1 H1 D:2,50 F1:2,50/1 F0:3,50/2 "
                                               "H0 H1 D:0,05 F1:0,05/1 F0:0,05/1 S:3,55/3"));
}

TEST_F(Pagination, WrappedTextStretchesItsBand) {
    SampleReport sample;
    sample.accounts = 1;
    sample.linesPerAccount = 3;
    Report r = sample.build();
    r.layout.detail.autoStretch = true;
    for (Element& e : r.layout.detail.elements)
        if (e.field == u"HISTORICO") {
            e.wordWrap = true;
            // A 25 mm field is too narrow for the history text on one line. Word wrap plus
            // autoStretch must therefore grow the band beyond its usual 4.5 step.
            e.rect.setWidth(25);
        }
    auto pages = renderText(r);
    std::vector<double> tops;
    for (const auto& item : pages[0].items)
        if (item.text.startsWith(u"Historico A001")) tops.push_back(item.rect.top());
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_GT(tops[1] - tops[0], 6.0);  // two lines of text instead of one
}

TEST(StartPage, FiveDigitFieldGivesTheFirstPageNumber) {
    struct Case { const char* field; int page; } cases[] = {
        {"00042", 42}, {"00001", 1}, {"12345", 12345}, {"", 1}, {"00000", 1}, {"  7", 7}, {"abc", 1},
    };
    // Empty, all-zero and non-numeric fields fall back to page 1. Leading spaces are ignored, as
    // in "  7".
    for (const auto& c : cases) EXPECT_EQ(startPageFromField(QString::fromLatin1(c.field)), c.page) << c.field;
}

namespace {

// `rows` detail lines "Linha 1", "Linha 2"… under a column header, in `columns` page columns.
Report columnReport(int rows, int columns) {
    // Builds the detail records directly, without GroupingSource, so the report has no groups,
    // footers or summary.
    Report r;
    r.layout.columns = columns;
    Band header(BandKind::ColumnHeader, 5, QStringLiteral("Cabecalho"));
    header.add(Element::label(QRectF(0, 0, 60, 5), QStringLiteral("Coluna")));
    r.layout.columnHeader = header;
    r.layout.detail.height = 5;
    r.layout.detail.add(Element::fieldOf(QRectF(2, 0, 40, 5), "N").prefixed(QStringLiteral("Linha ")));
    auto records = std::make_shared<std::vector<Record>>();
    for (int i = 1; i <= rows; ++i) {
        Record rec(RecordKind::Detail);
        rec.set("N", i);
        records->push_back(rec);
    }
    // The factory captures the shared records, so each render gets a new source over the same
    // data.
    r.openSource = [records] { return std::make_unique<RecordListSource>(records); };
    return r;
}

}  // namespace

TEST_F(Pagination, PageColumnsFlowDownTheFirstColumnThenTheNextUnderOneHeaderPerPage) {
    const int rows = 250;
    auto pages = renderText(columnReport(rows, 2));
    ASSERT_GE(pages.size(), 2u);
    // Two page columns must need fewer pages than one column for the same 250 rows.
    EXPECT_LT(pages.size(), renderText(columnReport(rows, 1)).size());

    struct Place { std::size_t page; QRectF rect; };
    std::map<int, Place> placed;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        int headers = 0;
        for (const auto& item : pages[p].items) {
            if (item.kind == BandKind::ColumnHeader) ++headers;
            if (item.kind == BandKind::Detail) {
                // mid(6) strips the six-character prefix "Linha " to recover the row number.
                const int n = item.text.mid(6).toInt();
                EXPECT_EQ(placed.count(n), 0u) << n;
                placed[n] = {p, item.rect};
            }
        }
        // The column header prints once per page, not once per page column.
        EXPECT_EQ(headers, 1) << "page " << p;
    }
    ASSERT_EQ(placed.size(), std::size_t(rows));

    // A4 portrait, 10 mm margins: two columns of 95 mm; the element sits 2 mm into its column.
    int perColumn = 0;
    // Counts the rows that fill the first column of page one. These rows are on page 0 and start
    // left of 50 mm, which is inside the first 95 mm column.
    while (placed.count(perColumn + 1) && placed[perColumn + 1].page == 0 && placed[perColumn + 1].rect.left() < 50)
        ++perColumn;
    ASSERT_GT(perColumn, 10);
    for (int k : {1, 2, perColumn}) {
        const Place& first = placed[k];
        const Place& second = placed[k + perColumn];
        // Row k + perColumn must sit beside row k at the same height, one 95 mm column to the
        // right. This is checked for the first, second and last rows of a column.
        EXPECT_EQ(second.page, first.page) << k;
        EXPECT_NEAR(first.rect.left(), 12, 0.01) << k;
        EXPECT_NEAR(second.rect.left(), 10 + 95 + 2, 0.01) << k;
        EXPECT_NEAR(second.rect.top(), first.rect.top(), 0.01) << k;
    }
    // The second page starts again at the first column.
    EXPECT_EQ(placed[2 * perColumn + 1].page, 1u);
    // Row 2 × perColumn + 1 fits in neither column of page one, so it opens page two, back at 12
    // mm.
    EXPECT_NEAR(placed[2 * perColumn + 1].rect.left(), 12, 0.01);
}
