/*
 * Writes report rows to a semicolon-separated UTF-8 file. The constructor fixes the columns, opens
 * and truncates the file, and writes the header row. placeBand turns each qualifying band's record
 * into one row, converting each value according to its column's kind. writeRow buffers the output
 * and writes it out past 64 KiB, and endReport writes the rest and closes the file. exportCsv
 * drives the sink with a ReportRunner.
 */
#include "report_engine/csv_sink.h"

#include <QDate>
#include <algorithm>
#include <QFileInfo>

#include "data/money/money.h"
#include "report_engine/report_error.h"
#include "report_engine/report_runner.h"
#include "report_engine/value_format.h"

namespace report_engine {

namespace {

QString cellText(const CsvColumn& column, const QVariant& value) {
    // Invalid or null values give an empty cell, whatever the column kind.
    if (!value.isValid() || value.isNull()) return QString();
    using Kind = CsvColumn::Kind;
    switch (column.kind) {
    case Kind::Text:
        // In a Text column, Money gives its plain form and strings or bytes are neutralised. Other
        // types are formatted as Auto without neutralising.
        if (value.metaType() == QMetaType::fromType<money::Money>()) return value.value<money::Money>().plain();
        if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
            return csvText(value.toString());
        return formatValue(value, ValueFormat::Auto);
    case Kind::Integer:
        return QString::number(value.toLongLong());
    case Kind::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Kind::Money:
        if (auto m = moneyOf(value)) return m->plain();
        return QString();
    case Kind::MoneyAbs:
        if (auto m = moneyOf(value)) return m->abs().plain();
        return QString();
    case Kind::Side:
        // A zero amount takes the column's zeroSide; otherwise the amount gives its own side
        // letter. A value that is not money gives an empty cell.
        if (auto m = moneyOf(value)) return m->isZero() ? column.zeroSide : m->side();
        return QString();
    }
    return QString();
}

}  // namespace

QString csvCell(const QString& text) {
    // Text is returned unchanged unless it holds ';', '"' or a line break. For example, a"b;c
    // becomes "a""b;c".
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvText(const QString& text) {
    if (text.isEmpty()) return text;
    // front() is reached only for non-empty text. For example, "-5" becomes "'-5".
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return u'\'' + text;
    default:
        return text;
    }
}

QString csvTextCell(const QString& text) { return csvCell(csvText(text)); }

std::vector<CsvColumn> CsvSink::columnsFromDetail(const ReportLayout& layout) {
    std::vector<const Element*> fields;
    for (const Element& e : layout.detail.elements)
        if (e.kind == Element::Kind::Field && !e.field.isEmpty()) fields.push_back(&e);
    // Sorting by left edge makes the columns follow the printed order; the stable sort keeps
    // layout order when left edges tie.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Element* a, const Element* b) { return a->rect.left() < b->rect.left(); });
    std::vector<CsvColumn> columns;
    for (const Element* e : fields) {
        const QString name = e->field.toUpper();
        // A MoneyDC field gives two columns: the unsigned amount under NAME and the D/C letter
        // under NAME_DC.
        if (e->format == ValueFormat::MoneyDC) {
            columns.push_back({name, e->field, CsvColumn::Kind::MoneyAbs, {}});
            columns.push_back({name + QStringLiteral("_DC"), e->field, CsvColumn::Kind::Side, {}});
        } else if (e->format == ValueFormat::Money) {
            columns.push_back({name, e->field, CsvColumn::Kind::Money, {}});
        } else if (e->format == ValueFormat::Date) {
            columns.push_back({name, e->field, CsvColumn::Kind::Date, {}});
        } else {
            columns.push_back({name, e->field, CsvColumn::Kind::Text, {}});
        }
    }
    return columns;
}

CsvSink::CsvSink(const Report& report, const QString& path) : file_(path) {
    columns_ = report.layout.csvColumns.empty() ? columnsFromDetail(report.layout) : report.layout.csvColumns;
    // If the file cannot be opened, the constructor throws before any header is written.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw cannotWrite(path);
    QStringList header;
    for (const CsvColumn& c : columns_) header << csvCell(c.header);
    writeRow(header);
}

void CsvSink::placeBand(const PlacedBand& band) {
    // Only bands flagged csvRow, not marked repeated and carrying a record give a row.
    if (!band.csvRow || band.repeated || !band.record) return;
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(columns_.size()));
    for (const CsvColumn& c : columns_) cells << csvCell(cellText(c, band.record->value(c.field)));
    writeRow(cells);
}

void CsvSink::writeRow(const QStringList& cells) {
    buffer_ += cells.join(u';').toUtf8();
    buffer_ += "\n";
    // The buffer is written once it passes 65536 bytes; a short write throws with the file's name.
    if (buffer_.size() > (1 << 16)) {
        if (file_.write(buffer_) != buffer_.size()) throw cannotWrite(file_.fileName());
        buffer_.clear();
    }
}

void CsvSink::endReport() {
    // Any remaining bytes are written and flushed; a short write or a failed flush throws.
    if (file_.write(buffer_) != buffer_.size() || !file_.flush()) throw cannotWrite(file_.fileName());
    buffer_.clear();
    file_.close();
}

void exportCsv(const Report& report, const QString& path) {
    CsvSink sink(report, path);
    ReportRunner(report, sink).run();
}

}  // namespace report_engine
