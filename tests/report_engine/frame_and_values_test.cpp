/*
 * Checks the helpers behind the page frame: conversion of stored colour numbers, the Brazilian
 * text forms of values, where the company colour is applied and where a logo is placed. The
 * colours and the frame come from SampleReport. One test renders a page to pixels to confirm that
 * the colour reaches the output.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDate>

#include "data/money/money.h"
#include "report_engine/page_frame.h"
#include "report_engine/page_rendering.h"
#include "report_engine/report_colour.h"
#include "report_engine/text_sink.h"
#include "report_engine/value_format.h"
#include "sample_report.h"

using namespace report_engine;

// 255 gives red and 65280 (255 × 256) gives green, so the lowest byte of the stored number is red.
// Surrounding spaces are ignored. Empty, negative and non-numeric text all give an invalid colour.
TEST(ReportColour, StoredWindowsNumbersBecomeRedGreenBlue) {
    EXPECT_EQ(colourFromStored("16773081"), QColor(217, 239, 255));
    EXPECT_EQ(colourFromStored("255"), QColor(255, 0, 0));
    EXPECT_EQ(colourFromStored(" 65280 "), QColor(0, 255, 0));
    EXPECT_FALSE(colourFromStored("").isValid());
    EXPECT_FALSE(colourFromStored("-16777201").isValid());  // a system colour, not a colour value
    EXPECT_FALSE(colourFromStored("azul").isValid());
}

// MoneyDC drops the sign and appends D for a positive amount or C for a negative one, and zero
// gets no letter. A null QVariant prints as an empty string.
TEST(ValueFormat, PrintsTheBrazilianForms) {
    struct Case { QVariant value; ValueFormat format; const char* text; } cases[] = {
        {QVariant::fromValue(money::Money::fromCents(123456789)), ValueFormat::Auto, "1.234.567,89"},
        {QVariant::fromValue(money::Money::fromCents(-150)), ValueFormat::Money, "-1,50"},
        {QVariant::fromValue(money::Money::fromCents(-20000)), ValueFormat::MoneyDC, "200,00C"},
        {QVariant::fromValue(money::Money::fromCents(5)), ValueFormat::MoneyDC, "0,05D"},
        {QVariant::fromValue(money::Money()), ValueFormat::MoneyDC, "0,00"},
        {QDate(2024, 2, 29), ValueFormat::Auto, "29/02/2024"},
        {42, ValueFormat::Auto, "42"},
        {QVariant(), ValueFormat::Money, ""},
    };
    // Each failure message names its expected text, so a broken case can be identified within the
    // table.
    for (const auto& c : cases) EXPECT_EQ(formatValue(c.value, c.format), QString::fromUtf8(c.text)) << c.text;
}

TEST(PageFrame, CompanyColourGoesOnColumnHeaderFooterAndPageNumber) {
    SampleReport sample;
    Report r = sample.build();
    const QColor colour(217, 239, 255);
    EXPECT_EQ(r.layout.columnHeader->background, colour);
    EXPECT_EQ(r.layout.pageFooter->background, colour);
    bool pageNumberColoured = false;
    for (const Element& e : r.layout.pageFooter->elements)
        if (e.kind == Element::Kind::PageNumber) pageNumberColoured = e.background == colour;
    EXPECT_TRUE(pageNumberColoured);
    EXPECT_EQ(stripeColour(sample.frame()), QColor(0xF0, 0xF0, 0xF0));

    // And it reaches the paper: the column header band is painted in it.
    QImage page = renderPageImage(r, 0, 50);
    double headerY = 0;
    auto pages = renderText(r);
    for (const auto& item : pages[0].items)
        if (item.text == QStringLiteral("Número")) headerY = item.rect.center().y();
    ASSERT_GT(headerY, 0);
    // Item rectangles are in millimetres. Dividing by 25.4 and multiplying by 50 converts them to
    // pixels at the 50 passed to renderPageImage. The probe therefore sits 150 mm across, at the
    // vertical centre of the column header text.
    QPoint probe(qRound(150 / 25.4 * 50), qRound(headerY / 25.4 * 50));
    EXPECT_EQ(page.pixelColor(probe), colour);
}

TEST(PageFrame, LogoBytesPrintAsAnImageBesideTheCompanyName) {
    SampleReport sample;
    PageFrameInfo info = sample.frame();
    // A solid red 40 by 30 image is encoded as BMP bytes, which is the form info.logo carries.
    // applyPageFrame must decode it into exactly one image element.
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    info.logo = bytes;
    ReportLayout layout;
    layout.title = QStringLiteral("Teste");
    applyPageFrame(layout, info);
    int images = 0;
    double nameLeft = 0;
    for (const Element& e : layout.pageHeader->elements) {
        if (e.kind == Element::Kind::Image && !e.image.isNull()) ++images;
        if (e.name == QStringLiteral("RAZAOSOCIAL")) nameLeft = e.rect.left();
    }
    EXPECT_EQ(images, 1);
    // The company name element must start to the right of 30, beside the logo rather than on top
    // of it.
    EXPECT_GT(nameLeft, 30);
}
