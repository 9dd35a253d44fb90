/*
 * Builds the ledger report that the engine tests use, driven by the struct's settings. The report
 * has a column header, one account group with a header and a totals footer, a detail band, a
 * summary and a period child band, all wrapped by applyPageFrame. Row data are generated from
 * account and line numbers. accountDebit and accountCredit recompute the expected totals from the
 * same formulas, so tests can compare printed totals against values computed apart from the
 * engine. build calls rows() once, and the openSource factory wraps those shared rows in a new
 * RowListSource and GroupingSource on every run.
 */
#include "sample_report.h"

#include <QDate>

#include "report_engine/grouping_source.h"
#include "report_engine/list_sources.h"

using namespace report_engine;

// Zero-pads both numbers to three digits, so history(1, 2) is "Historico A001 L002". Every text is
// unique while account and line stay below 1000.
QString SampleReport::history(int account, int line) {
    return QStringLiteral("Historico A%1 L%2").arg(account, 3, 10, QChar(u'0')).arg(line, 3, 10, QChar(u'0'));
}

money::Money SampleReport::debit(int account, int line) {
    return line % 2 ? money::Money::fromCents(account * 100000 + line * 1001) : money::Money();
}

// Even lines carry a credit of account × 700,00 plus line × 3,33, so no line has both a debit and
// a credit.
money::Money SampleReport::credit(int account, int line) {
    return line % 2 ? money::Money() : money::Money::fromCents(account * 70000 + line * 333);
}

// accountCode(2) is "1.1.1.01.002", and the tests match on its suffix.
QString SampleReport::accountCode(int account) { return QStringLiteral("1.1.1.01.%1").arg(account, 3, 10, QChar(u'0')); }

money::Money SampleReport::accountDebit(int account) const {
    money::Money total;
    for (int l = 1; l <= linesPerAccount; ++l) total += debit(account, l);
    return total;
}

money::Money SampleReport::accountCredit(int account) const {
    money::Money total;
    for (int l = 1; l <= linesPerAccount; ++l) total += credit(account, l);
    return total;
}

// The column names, in the order rows() fills each QVariantList. The bands and the GroupingSpec
// look values up by these names.
QStringList SampleReport::fields() {
    return {"CONTAS", "NOME", "NUMERO", "DATA", "HISTORICO", "DEBITO", "CREDITO", "SALDO"};
}

std::shared_ptr<std::vector<QVariantList>> SampleReport::rows() const {
    auto rows = std::make_shared<std::vector<QVariantList>>();
    // Numbers are pre-incremented, so the first row is 1001 and numbering continues across
    // accounts.
    int numero = 1000;
    for (int a = 1; a <= accounts; ++a) {
        money::Money balance;  // running balance, debit positive: the builder's job, not the drawing's
        for (int l = 1; l <= linesPerAccount; ++l) {
            balance += debit(a, l) - credit(a, l);
            rows->push_back({accountCode(a), QStringLiteral("Conta de teste %1").arg(a), ++numero,
                             QDate(2024, 1, 1).addDays(l), history(a, l), QVariant::fromValue(debit(a, l)),
                             QVariant::fromValue(credit(a, l)), QVariant::fromValue(balance)});
        }
    }
    return rows;
}

// corRelatorio becomes the company colour and corRelatorio1 the stripe colour, which
// frame_and_values_test checks. cabecalhoSimples follows simpleHeader.
PageFrameInfo SampleReport::frame() const {
    PageFrameInfo info;
    info.razaoSocial = QStringLiteral("Empresa Modelo Ltda");
    info.endereco = QStringLiteral("Rua das Flores, 100");
    info.cidade = QStringLiteral("Salvador");
    info.cnpj = QStringLiteral("12.345.678/0001-90");
    info.telefone = QStringLiteral("(71) 3333-4444");
    info.email = QStringLiteral("contato@modelo.com.br");
    info.corRelatorio = QStringLiteral("16773081");
    info.corRelatorio1 = QStringLiteral("15790320");
    info.userName = QStringLiteral("Maria Operadora");
    info.cabecalhoSimples = simpleHeader;
    return info;
}

Report SampleReport::build() const {
    Report r;
    ReportLayout& layout = r.layout;
    layout.title = QStringLiteral("Livro Razão");
    layout.name = QStringLiteral("ListaRazao");
    layout.page.orientation = orientation;
    layout.startPage = startPage;

    // All bands share these x positions, so labels, fields and totals line up under their columns.
    Band columns(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    columns.add(Element::label(QRectF(0, 1, 16, 4), QStringLiteral("Número")).bold());
    columns.add(Element::label(QRectF(18, 1, 20, 4), QStringLiteral("Data")).bold());
    columns.add(Element::label(QRectF(40, 1, 60, 4), QStringLiteral("Historico")).bold());
    columns.add(Element::label(QRectF(102, 1, 28, 4), QStringLiteral("Debito")).bold().right());
    columns.add(Element::label(QRectF(132, 1, 28, 4), QStringLiteral("Credito")).bold().right());
    columns.add(Element::label(QRectF(162, 1, 28, 4), QStringLiteral("Saldo")).bold().right());
    layout.columnHeader = columns;

    GroupLevel account;
    Band header(BandKind::GroupHeader, 6, QStringLiteral("Conta"));
    header.add(Element::fieldOf(QRectF(0, 1, 60, 4), "CONTAS").prefixed(QStringLiteral("Conta: ")).bold());
    header.add(Element::fieldOf(QRectF(62, 1, 120, 4), "NOME").bold());
    account.header = header;
    // Repeats the account header under the column header when a group continues on a new page.
    account.repeatHeaderOnNewPage = true;
    Band footer(BandKind::GroupFooter, 6, QStringLiteral("TotalConta"));
    footer.add(Element::label(QRectF(40, 1, 60, 4), QStringLiteral("Total da Conta")).bold());
    footer.add(Element::fieldOf(QRectF(102, 1, 28, 4), "DEBITO", ValueFormat::Money).bold().right());
    footer.add(Element::fieldOf(QRectF(132, 1, 28, 4), "CREDITO", ValueFormat::Money).bold().right());
    account.footer = footer;
    layout.groups.push_back(account);

    Band& detail = layout.detail;
    // Fields sit 0.25 down in a band of 4.5. The hooks test relies on 4.5 as the gap between
    // lines.
    detail.height = 4.5;
    detail.add(Element::fieldOf(QRectF(0, 0.25, 16, 4), "NUMERO"));
    detail.add(Element::fieldOf(QRectF(18, 0.25, 20, 4), "DATA"));
    detail.add(Element::fieldOf(QRectF(40, 0.25, 60, 4), "HISTORICO"));
    detail.add(Element::fieldOf(QRectF(102, 0.25, 28, 4), "DEBITO", ValueFormat::Money).right());
    detail.add(Element::fieldOf(QRectF(132, 0.25, 28, 4), "CREDITO", ValueFormat::Money).right());
    detail.add(Element::fieldOf(QRectF(162, 0.25, 28, 4), "SALDO", ValueFormat::MoneyDC).right());
    // An empty amount column stays blank instead of printing 0,00.
    detail.beforePrint = [](BandPrint& print) {
        for (const char* side : {"DEBITO", "CREDITO"})
            if (print.value(side).value<money::Money>().isZero()) print.setText(side, QString());
    };

    // The summary shows DEBITO and CREDITO from the Summary record, which GroupingSource fills
    // with sums over all rows.
    Band summary(BandKind::Summary, 7, QStringLiteral("TotalGeral"));
    summary.add(Element::label(QRectF(40, 1, 60, 5), QStringLiteral("Total Geral")).bold());
    summary.add(Element::fieldOf(QRectF(102, 1, 28, 5), "DEBITO", ValueFormat::Money).bold().right());
    summary.add(Element::fieldOf(QRectF(132, 1, 28, 5), "CREDITO", ValueFormat::Money).bold().right());
    layout.summary = summary;

    // A child band handed to applyPageFrame. The tests find its Data Inicial text on every page,
    // and on page one when the simple header is used.
    Band dates(BandKind::Child, 5, QStringLiteral("Periodo"));
    dates.add(Element::parameter(QRectF(0, 0.5, 60, 4), "DATAINICIAL").prefixed(QStringLiteral("Data Inicial: ")));
    dates.add(Element::parameter(QRectF(62, 0.5, 60, 4), "DATAFINAL").prefixed(QStringLiteral("Data Final: ")));
    applyPageFrame(layout, frame(), {dates});

    r.parameters.insert("DATAINICIAL", QDate(2024, 1, 1));
    r.parameters.insert("DATAFINAL", QDate(2024, 12, 31));
    // A fixed printing time keeps the frame's date and time texts the same on every run.
    r.printedAt = QDateTime(QDate(2026, 12, 13), QTime(14, 30, 5));
    // The rows are built once here and shared, so each run of openSource reads the same data.
    auto data = rows();
    r.openSource = [data] {
        // Groups by CONTAS and sums DEBITO and CREDITO into the group footers and the summary.
        GroupingSpec spec{{{QStringLiteral("CONTAS")}}, {QStringLiteral("DEBITO"), QStringLiteral("CREDITO")}};
        return std::make_unique<GroupingSource>(std::make_unique<RowListSource>(fields(), data), spec);
    };
    return r;
}
