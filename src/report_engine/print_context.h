#pragma once

#include <QDateTime>
#include <QVariantHash>
#include <vector>

#include "report_engine/band.h"
#include "report_engine/record.h"

namespace report_engine {

// What an expression or a before-print hook may read: the record being printed, the
// report's parameters, the page and the moment of printing.
class PrintContext {
public:
    PrintContext(const Record& record, const QVariantHash& parameters, int pageNumber, const QDateTime& printedAt,
                 bool repeated = false)
        : record_(record), parameters_(parameters), pageNumber_(pageNumber), printedAt_(printedAt),
          repeated_(repeated) {}

    const Record& record() const { return record_; }
    // The record's field, else the report parameter of that name.
    QVariant value(const QString& name) const {
        QVariant v = record_.value(name);
        return v.isValid() ? v : parameters_.value(name);
    }
    QVariant parameter(const QString& name) const { return parameters_.value(name); }
    int pageNumber() const { return pageNumber_; }
    const QDateTime& printedAt() const { return printedAt_; }
    // True when a group header prints again at the top of a new page.
    bool repeated() const { return repeated_; }

private:
    const Record& record_;
    const QVariantHash& parameters_;
    int pageNumber_;
    QDateTime printedAt_;
    bool repeated_;
};

// One print of a band, handed to its before-print hook: a copy the hook may change freely.
class BandPrint {
public:
    BandPrint(const Band& band, const PrintContext& context)
        : band_(band), context_(context), height(band.height), background(band.background),
          visible(band.visible), newPageBefore(band.newPageBefore), newPageAfter(band.newPageAfter),
          elements(band.elements) {}

    const Band& band() const { return band_; }
    const PrintContext& context() const { return context_; }
    const Record& record() const { return context_.record(); }
    QVariant value(const QString& name) const { return context_.value(name); }

    Element* element(const QString& name);
    void hide() { visible = false; }
    void setText(const QString& elementName, const QString& text);  // prints the text as is

private:
    const Band& band_;
    const PrintContext& context_;

public:
    double height;
    QColor background;
    bool visible;
    bool newPageBefore;
    bool newPageAfter;
    std::vector<Element> elements;
};

}  // namespace report_engine
