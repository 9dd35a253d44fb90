/*
 * Builds the system's page frame bands from a PageFrameInfo and installs them on a ReportLayout:
 * applyPageFrame picks either the full company page header or the shorter title band, moves the
 * caller's child bands under it, replaces the page footer and gives the column header the report
 * colour. Every position is in millimetres from the band's top-left corner, and widths follow the
 * page's content width. Colours come from the stored text through colourFromStored, and an
 * unreadable value yields an invalid QColor, which PainterSink leaves unfilled.
 */
#include "report_engine/page_frame.h"

#include <QImage>

#include "report_engine/print_context.h"
#include "report_engine/report_colour.h"

namespace report_engine {

QColor reportColour(const PageFrameInfo& info) { return colourFromStored(info.corRelatorio); }
QColor stripeColour(const PageFrameInfo& info) { return colourFromStored(info.corRelatorio1); }

namespace {

Element small(const QRectF& rect, const QString& text) { return Element::label(rect, text).size(8); }

// Lays the full header out in a 31 mm band: when the logo bytes decode, a 30×22 mm picture sits at
// the left and every company line starts at x = 33, otherwise at 0. Labels take 17 mm and their
// values the rest of the line, the title spans the whole width at 23.5 mm, and a 0.3 mm rule at
// 30.3 closes the band.
Band companyHeader(const ReportLayout& layout, const PageFrameInfo& info) {
    const double width = layout.page.contentWidth();
    Band header(BandKind::PageHeader, 31, QStringLiteral("Cabecalho"));
    // QImage::fromData gives a null image for empty or undecodable bytes, which drops the picture
    // and keeps the text at the left edge.
    QImage logo = QImage::fromData(info.logo);
    double x = 0;
    if (!logo.isNull()) {
        header.add(Element::picture(QRectF(0, 0, 30, 22), logo).named(QStringLiteral("LOGO")));
        x = 33;
    }
    // Width left for the company lines; with a logo on a 190 mm content width, rest is 157 and the
    // address value gets 157 − 17 = 140 mm.
    const double rest = width - x;
    header.add(Element::label(QRectF(x, 0, rest, 6), info.razaoSocial)
                   .size(12).bold().italic().named(QStringLiteral("RAZAOSOCIAL")));
    header.add(small(QRectF(x, 6.5, 17, 4), QStringLiteral("Endereço:")));
    header.add(small(QRectF(x + 17, 6.5, rest - 17, 4), info.endereco).named(QStringLiteral("ENDERECO")));
    header.add(small(QRectF(x, 10.5, 17, 4), QStringLiteral("Cidade..:")));
    header.add(small(QRectF(x + 17, 10.5, rest - 17, 4), info.cidade).named(QStringLiteral("CIDADE")));
    header.add(small(QRectF(x, 14.5, 17, 4), QStringLiteral("CNPJ:")));
    header.add(small(QRectF(x + 17, 14.5, 45, 4), info.cnpj).named(QStringLiteral("CNPJ")));
    // The phone label starts 65 mm from x, 3 mm after the 45 mm CNPJ value that runs from x + 17
    // to x + 62.
    header.add(small(QRectF(x + 65, 14.5, 16, 4), QStringLiteral("Telefone:")));
    header.add(small(QRectF(x + 81, 14.5, rest - 81, 4), info.telefone).named(QStringLiteral("TELEFONE")));
    header.add(small(QRectF(x, 18.5, 17, 4), QStringLiteral("E-mail..:")));
    header.add(small(QRectF(x + 17, 18.5, rest - 17, 4), info.email).named(QStringLiteral("EMAIL")));
    header.add(Element::label(QRectF(0, 23.5, width, 6), layout.title)
                   .size(12).bold().centre().named(QStringLiteral("TITULO")));
    header.add(Element::hline(0, 30.3, width, 0.3));
    return header;
}

// The simple style's 18 mm title band has no logo, address, city, phone or e-mail, only the
// company name, CNPJ and the title.
Band simpleTitle(const ReportLayout& layout, const PageFrameInfo& info) {
    const double width = layout.page.contentWidth();
    Band title(BandKind::Title, 18, QStringLiteral("Titulo"));
    title.add(Element::label(QRectF(0, 0, width, 6), info.razaoSocial)
                  .size(12).bold().italic().named(QStringLiteral("RAZAOSOCIAL")));
    title.add(small(QRectF(0, 6.5, 12, 4), QStringLiteral("CNPJ:")));
    title.add(small(QRectF(12, 6.5, 60, 4), info.cnpj).named(QStringLiteral("CNPJ")));
    title.add(Element::label(QRectF(0, 11, width, 6), layout.title).size(12).bold().centre().named(QStringLiteral("TITULO")));
    return title;
}

// Two rows of 7-point text in a 10 mm band under a rule: time, date, user and page number at 1 mm,
// then maker label, web address and layout name at 5.5 mm. Time and date are computed when each
// band prints, from PrintContext::printedAt, not when the layout is built.
Band footer(const ReportLayout& layout, const PageFrameInfo& info, const QColor& colour) {
    const double width = layout.page.contentWidth();
    Band band(BandKind::PageFooter, 10, QStringLiteral("Rodape"));
    band.background = colour;
    band.add(Element::hline(0, 0, width, 0.3));
    band.add(Element::computed(QRectF(0, 1, 28, 4), [](const PrintContext& c) {
                 return QVariant(c.printedAt().time().toString(QStringLiteral("hh:mm:ss")));
             }).prefixed(QStringLiteral("Horário: ")).size(7).named(QStringLiteral("HORARIO")));
    band.add(Element::computed(QRectF(30, 1, 30, 4), [](const PrintContext& c) {
                 return QVariant(c.printedAt().date().toString(QStringLiteral("dd/MM/yyyy")));
             }).prefixed(QStringLiteral("Data: ")).size(7).named(QStringLiteral("DATA")));
    // The user name runs from 62 mm to 40 mm before the right edge, where the page label begins at
    // width − 38.
    band.add(small(QRectF(62, 1, width - 62 - 40, 4), info.userName).size(7).named(QStringLiteral("USUARIO")));
    band.add(small(QRectF(width - 38, 1, 14, 4), QStringLiteral("Página:")).size(7).right());
    // Left-aligned so the number sits right after the right-aligned "Página:" label, which ends at
    // width − 24; it carries the band colour as its own background too.
    Element page = Element::pageNumber(QRectF(width - 23, 1, 23, 4)).size(7).bold();
    page.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    page.background = colour;
    band.add(page);
    band.add(small(QRectF(0, 5.5, 28, 4), kMakerLabel).size(7).bold().named(QStringLiteral("FABRICANTE")));
    band.add(small(QRectF(30, 5.5, 80, 4), info.webAddress).size(7).named(QStringLiteral("SITE")));
    band.add(small(QRectF(width - 60, 5.5, 60, 4), layout.name).size(7).right().named(QStringLiteral("RELATORIO")));
    return band;
}

}  // namespace

// The two header styles exclude each other: the simple one resets pageHeader, while the full one
// leaves titleBand as the layout had it. Children are moved out of headerChildren. The column
// header is coloured only if the layout already has one, hence the rule to call this after adding
// it.
void applyPageFrame(ReportLayout& layout, const PageFrameInfo& info, std::vector<Band> headerChildren) {
    const QColor colour = reportColour(info);
    if (info.cabecalhoSimples) {
        layout.pageHeader.reset();
        layout.titleBand = simpleTitle(layout, info);
        for (Band& child : headerChildren) layout.titleBand->addChild(std::move(child));
    } else {
        layout.pageHeader = companyHeader(layout, info);
        for (Band& child : headerChildren) layout.pageHeader->addChild(std::move(child));
    }
    layout.pageFooter = footer(layout, info, colour);
    if (layout.columnHeader) layout.columnHeader->background = colour;
}

}  // namespace report_engine
