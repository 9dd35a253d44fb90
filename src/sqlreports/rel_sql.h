#pragma once

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"
#include "sqlreports/relatorio_sql.h"

namespace sqlreports {

// The rows of one run of a report's statement, fetched one at a time.
class FonteLinhas {
public:
    virtual ~FonteLinhas() = default;
    virtual std::optional<QVariantList> proxima() = 0;
};
// Opens a fresh run of the statement (each preview pass and each output runs it again).
using AbreFonte = std::function<std::unique_ptr<FonteLinhas>()>;

// TRelSQL: a saved report printed as text lines on the system's page frame. Title band with
// the report's name and, right-aligned, the filter's summary lines; the column header; the
// group headers of levels 1 to 4; the lines (zebra, line numbers, horizontal line as the
// report asks); the level-1 footer "Total" when a column has TOTALGRUPO "S"; the summary of
// the TOTALIZA columns. Totals are counted in the record stream, never while drawing.
// The CSV output has one column per result field, named by it.
report_engine::Report relatorioImpresso(const RelatorioSql& relatorio, const QStringList& camposResultado,
                                        AbreFonte abreFonte, const report_engine::PageFrameInfo& quadro,
                                        const QStringList& resumoParametros = {});

// The font family the report prints its lines with, for a FONTEDETALHE value.
QString familiaDaFonte(const QString& fonteDetalhe);

}  // namespace sqlreports
