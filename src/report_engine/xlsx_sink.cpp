/*
 * Writes report bands into a single xlsx worksheet through libxlsxwriter as ReportRunner hands
 * them over. The constructor opens the workbook in constant-memory mode, in which rows must be
 * written in increasing order. It derives a column grid from the left edges of the textual
 * elements, sizes the columns, and writes a title row when needed. placeBand drops page frames and
 * repeated bands and turns each band line into one row. columnOf places each element in a column,
 * cellFor turns it into a typed Cell, and writeRow writes the row using formats cached by
 * formatFor. row_ only moves forward. endReport closes the workbook, and the destructor closes it
 * only if endReport never ran.
 */
#include "report_engine/xlsx_sink.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <xlsxwriter.h>

#include "data/money/money.h"
#include "report_engine/band_lines.h"
#include "report_engine/report_error.h"
#include "report_engine/report_runner.h"
#include "report_engine/value_format.h"

namespace report_engine {

namespace {

const char* const kMoneyFormat = "#,##0.00";
// Three sections apply to positive, negative and zero values. The negative section has no minus
// sign, so Excel shows the absolute value: 50 displays as "50.00D", -50 as "50.00C" and 0 as
// "0.00".
const char* const kMoneyDCFormat = "#,##0.00\"D\";#,##0.00\"C\";#,##0.00";
const char* const kDateFormat = "dd/mm/yyyy";
const char* const kDateTimeFormat = "dd/mm/yyyy hh:mm:ss";
const char* const kIntegerFormat = "0";

bool isPageFrame(const PlacedBand& band) {
    auto frame = [](BandKind k) { return k == BandKind::PageHeader || k == BandKind::PageFooter; };
    // A child band counts as a page frame when its parent is a page header or footer.
    return frame(band.kind) || (band.kind == BandKind::Child && frame(band.parentKind));
}

bool isColumnHeader(const PlacedBand& band) {
    return band.kind == BandKind::ColumnHeader
        || (band.kind == BandKind::Child && band.parentKind == BandKind::ColumnHeader);
}

void collectLefts(const Band& band, std::vector<double>& lefts) {
    for (const Element& e : band.elements)
        if (isTextual(e)) lefts.push_back(e.rect.left());
    for (const Band& child : band.children) collectLefts(child, lefts);
}

}  // namespace

XlsxSink::XlsxSink(const Report& report, const QString& path) : path_(path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    workbook_ = workbook_new_opt(path.toUtf8().constData(), &options);
    // workbook_new_opt returns NULL when the file cannot be created, and that failure becomes a
    // cannotWrite error.
    if (!workbook_) throw cannotWrite(path);
    sheet_ = workbook_add_worksheet(workbook_, "Relatorio");
    deriveColumns(report);
    for (std::size_t c = 0; c < columnStarts_.size(); ++c) {
        // A column reaches to the next column's start, and the last one reaches to the page
        // content width. The millimetre span is divided by 1.9 with a floor of 6: starts at 0 and
        // 38 give the first column a width of 20.
        double end = c + 1 < columnStarts_.size() ? columnStarts_[c + 1] : report.layout.page.contentWidth();
        worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::max(6.0, (end - columnStarts_[c]) / 1.9), nullptr);
    }
    // The layout title gets its own bold row at column 0 only when no title band would already
    // print it.
    if (!report.layout.titleBand && !report.layout.title.isEmpty()) {
        Cell title{report.layout.title, QString(), true, false};
        writeRow({{0, title}});
        ++row_;
    }
}

XlsxSink::~XlsxSink() {
    // This path runs when endReport was never reached, for example when the run threw. The close
    // result is discarded here.
    if (!closed_ && workbook_) workbook_close(workbook_);
}

// Columns start where the detail and column-header elements start (within 1 mm).
void XlsxSink::deriveColumns(const Report& report) {
    std::vector<double> lefts;
    collectLefts(report.layout.detail, lefts);
    if (report.layout.columnHeader) collectLefts(*report.layout.columnHeader, lefts);
    // Sorting first lets each left edge be compared with the last kept start. An edge opens a new
    // column only when it lies more than 1.0 beyond that start: 10.0, 10.8, 11.5 and 40 give the
    // starts 10.0, 11.5 and 40.
    std::sort(lefts.begin(), lefts.end());
    for (double left : lefts)
        if (columnStarts_.empty() || left - columnStarts_.back() > 1.0) columnStarts_.push_back(left);
    // With no textual elements there is still one column at 0, so columnOf always has a start to
    // return.
    if (columnStarts_.empty()) columnStarts_.push_back(0);
}

int XlsxSink::columnOf(double leftMm) const {
    // upper_bound on left+1.0 selects the last start at or below left+1, so an edge up to 1 mm
    // short of a start still lands in that column. With starts {10, 40}, a left of 39.5 gives
    // column 1. Anything left of the first start goes to column 0.
    auto it = std::upper_bound(columnStarts_.begin(), columnStarts_.end(), leftMm + 1.0);
    return it == columnStarts_.begin() ? 0 : static_cast<int>(it - columnStarts_.begin()) - 1;
}

XlsxSink::Cell XlsxSink::cellFor(const PlacedBand& band, std::size_t i) const {
    const Element& e = band.elements[i];
    const QVariant& v = band.values[i];
    Cell cell{band.texts[i], QString(), e.font.bold, e.font.italic};
    // Only value elements with no fixed text and a non-null value become typed cells. Every other
    // element keeps its printed text, with its bold and italic settings.
    bool plainValue = e.kind != Element::Kind::Text && e.text.isEmpty() && v.isValid() && !v.isNull();
    if (!plainValue) return cell;
    const bool isMoneyValue = v.metaType() == QMetaType::fromType<money::Money>();
    // Money-formatted or Money-typed values always return from this branch. When moneyOf fails,
    // the cell keeps the printed text.
    if (e.format == ValueFormat::MoneyDC || e.format == ValueFormat::Money || isMoneyValue) {
        if (auto m = moneyOf(v)) {
            cell.value = m->toDouble();
            cell.numberFormat = QLatin1String(e.format == ValueFormat::MoneyDC ? kMoneyDCFormat : kMoneyFormat);
        }
        return cell;
    }
    switch (v.typeId()) {
    case QMetaType::QDate:
        cell.value = v;
        cell.numberFormat = QLatin1String(kDateFormat);
        break;
    case QMetaType::QDateTime:
        cell.value = v;
        cell.numberFormat = QLatin1String(kDateTimeFormat);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // Integers become number cells only under Auto or Integer. Any other format keeps the
        // printed text.
        if (e.format == ValueFormat::Auto || e.format == ValueFormat::Integer) {
            cell.value = v.toLongLong();
            cell.numberFormat = QLatin1String(kIntegerFormat);
        }
        break;
    case QMetaType::Double:
        // Under Auto, a double gets the money number format, matching autoFormat, which prints
        // doubles as amounts.
        if (e.format == ValueFormat::Auto) {
            cell.value = v.toDouble();
            cell.numberFormat = QLatin1String(kMoneyFormat);
        }
        break;
    default:
        break;
    }
    return cell;
}

void XlsxSink::placeBand(const PlacedBand& band) {
    // Dropping page frames and repeated bands keeps per-page repetition out of the sheet.
    if (isPageFrame(band) || band.repeated) return;
    if (isColumnHeader(band)) {
        if (columnHeaderWritten_) return;
        // The column header reaches the sheet once; later column-header bands are skipped.
        if (band.kind == BandKind::ColumnHeader) columnHeaderWritten_ = true;
    }
    // Each line of the band becomes one sheet row, and row_ advances once per line.
    for (const auto& line : bandLines(band)) {
        std::map<int, Cell> cells;
        for (std::size_t i : line) {
            int column = columnOf(band.elements[i].rect.left());
            Cell cell = cellFor(band, i);
            auto [it, inserted] = cells.emplace(column, cell);
            // When two elements share a column, the earlier value is rendered with Auto formatting
            // and this element's printed text is appended after a space, for example "Saldo:" and
            // "10,00" become "Saldo: 10,00". The earlier cell's bold and italic are kept.
            if (!inserted) {  // two texts fell in one column: keep both as text
                it->second.value = band.texts[i].isEmpty() ? it->second.value
                                                          : QVariant(formatValue(it->second.value, ValueFormat::Auto)
                                                                     + u' ' + band.texts[i]);
                it->second.numberFormat.clear();
            }
        }
        writeRow(cells);
        ++row_;
    }
}

lxw_format* XlsxSink::formatFor(const Cell& cell) {
    // A cell with no number format and no styling uses the default format, which is a null
    // pointer.
    if (cell.numberFormat.isEmpty() && !cell.bold && !cell.italic) return nullptr;
    // The key joins the number format with the style flags, so each combination creates one
    // format: bold money gives "#,##0.00|b" and plain italic gives "|i".
    QString key = cell.numberFormat + (cell.bold ? "|b" : "|") + (cell.italic ? "i" : "");
    auto it = formats_.find(key);
    if (it != formats_.end()) return it->second;
    lxw_format* format = workbook_add_format(workbook_);
    if (!cell.numberFormat.isEmpty()) format_set_num_format(format, cell.numberFormat.toUtf8().constData());
    if (cell.bold) format_set_bold(format);
    if (cell.italic) format_set_italic(format);
    formats_.emplace(key, format);
    return format;
}

void XlsxSink::check(int error) {
    // This libxlsxwriter error is reported as the report running past the worksheet's row limit.
    // Any other error becomes cannotWrite.
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        throw ReportError(QStringLiteral("O relatório excede o número de linhas de uma planilha."));
    if (error != LXW_NO_ERROR) throw cannotWrite(path_);
}

void XlsxSink::writeRow(const std::map<int, Cell>& cells) {
    const auto row = static_cast<lxw_row_t>(row_);
    for (const auto& [column, cell] : cells) {
        const auto col = static_cast<lxw_col_t>(column);
        lxw_format* format = formatFor(cell);
        // cellFor stores integers as qlonglong, so Double and LongLong cover every numeric cell.
        // Texts and any other type are written as strings.
        switch (cell.value.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
            check(worksheet_write_number(sheet_, row, col, cell.value.toDouble(), format));
            break;
        case QMetaType::QDate: {
            QDate d = cell.value.toDate();
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            check(worksheet_write_datetime(sheet_, row, col, &dt, format));
            break;
        }
        case QMetaType::QDateTime: {
            QDateTime t = cell.value.toDateTime();
            lxw_datetime dt{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                            static_cast<double>(t.time().second())};
            check(worksheet_write_datetime(sheet_, row, col, &dt, format));
            break;
        }
        default:
            check(worksheet_write_string(sheet_, row, col, cell.value.toString().toUtf8().constData(), format));
            break;
        }
    }
}

void XlsxSink::endReport() {
    // The flag is set before closing, so the destructor never closes a second time, even when this
    // close fails and throws.
    closed_ = true;
    lxw_error error = workbook_close(workbook_);
    workbook_ = nullptr;
    if (error != LXW_NO_ERROR) throw cannotWrite(path_);
}

// If run throws, the sink's destructor still closes the workbook.
void exportXlsx(const Report& report, const QString& path) {
    XlsxSink sink(report, path);
    ReportRunner(report, sink).run();
}

}  // namespace report_engine
