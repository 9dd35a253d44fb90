/*
 * Writes RTF while ReportRunner feeds it pages. The constructor opens the file and writes the
 * header: a font table and the page geometry in twips. beginPage adds a page break between pages,
 * placeBand writes one paragraph per line that bandLines groups, and endReport closes the document
 * group and the file. Every write throws cannotWrite on a short write, so failures reach the
 * caller as ReportError.
 */
#include "report_engine/rtf_sink.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "report_engine/band_lines.h"
#include "report_engine/report_error.h"
#include "report_engine/report_runner.h"

namespace report_engine {

namespace {

// 1440 twips per inch over 25.4 mm per inch. Example: twips(10) = lround(566.9) = 567.
constexpr double kTwipsPerMm = 1440.0 / 25.4;

int twips(double mm) { return static_cast<int>(std::lround(mm * kTwipsPerMm)); }

}  // namespace

QString RtfSink::escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QStringLiteral("\\line ");
        } else if (c == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
        }
    }
    return out;
}

RtfSink::RtfSink(const Report& report, const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw cannotWrite(path);
    const PageSetup& page = report.layout.page;
    // Tab stops in placeBand are measured from this left margin.
    contentLeft_ = page.margins.left();
    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss %1;}}\n")
                       .arg(escape(report.layout.fontFamily));
    // PageSetup already swaps width and height for landscape. Example for portrait A4:
    // \paperw11906\paperh16838.
    head += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\n")
                .arg(twips(page.size().width()))
                .arg(twips(page.size().height()))
                .arg(twips(page.margins.left()))
                .arg(twips(page.margins.right()))
                .arg(twips(page.margins.top()))
                .arg(twips(page.margins.bottom()))
                .arg(page.orientation == QPageLayout::Landscape ? QStringLiteral("\\landscape") : QString());
    write(head.toLatin1());
}

void RtfSink::write(const QByteArray& bytes) {
    if (file_.write(bytes) != bytes.size()) throw cannotWrite(file_.fileName());
}

void RtfSink::beginPage(int pageIndex, int) {
    // pageIndex counts from 0, so a break comes before every page but the first.
    if (pageIndex > 0) write("\\page\n");
}

void RtfSink::placeBand(const PlacedBand& band) {
    for (const auto& line : bandLines(band)) {
        QString tabs;
        QString body;
        double points = 0;
        for (std::size_t n = 0; n < line.size(); ++n) {
            const Element& e = band.elements[line[n]];
            // The paragraph takes the largest point size on the line.
            points = std::max(points, e.font.pointSize);
            // Subtracting columnOffset cancels the column placement, so the same element in every
            // page column lands on the same tab stop, measured from the content edge.
            double left = band.rect.left() - band.columnOffset + e.rect.left() - contentLeft_;
            // A left-aligned first element within 1 mm of the content edge starts the paragraph
            // with no tab.
            bool first = n == 0 && left < 1.0 && (e.alignment & Qt::AlignLeft);
            if (!first) {
                // A right-aligned element gets a right tab at its right edge. Example: left 150 mm
                // and width 40 mm give \tqr\tx10772.
                if (e.alignment & Qt::AlignRight)
                    tabs += QStringLiteral("\\tqr\\tx%1").arg(twips(left + e.rect.width()));
                else if (e.alignment & Qt::AlignHCenter)
                    tabs += QStringLiteral("\\tqc\\tx%1").arg(twips(left + e.rect.width() / 2));
                else
                    tabs += QStringLiteral("\\tx%1").arg(twips(left));
                body += QStringLiteral("\\tab ");
            }
            QString text = escape(band.texts[line[n]]);
            if (e.font.bold) text = QStringLiteral("{\\b ") + text + u'}';
            if (e.font.italic) text = QStringLiteral("{\\i ") + text + u'}';
            body += text;
        }
        // \pard\plain resets formatting for each paragraph. \fs counts half-points, so 9 pt gives
        // \fs18.
        QString paragraph = QStringLiteral("\\pard\\plain\\f0\\fs%1%2 %3\\par\n")
                                .arg(static_cast<int>(std::lround(points * 2)))
                                .arg(tabs, body);
        write(paragraph.toLatin1());
    }
}

void RtfSink::endReport() {
    // Closes the group opened by {\rtf1 in the constructor. Close errors are checked because
    // buffered data is flushed during close.
    write("}\n");
    file_.close();
    if (file_.error() != QFileDevice::NoError) throw cannotWrite(file_.fileName());
}

void exportRtf(const Report& report, const QString& path) {
    // The sink is built first, so a file that cannot be opened throws before any record is read.
    RtfSink sink(report, path);
    ReportRunner(report, sink).run();
}

}  // namespace report_engine
