#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace admin {

// "Listagem de Modulos do Sistema": the module catalogue PROGRAMASCONTABIL, one group per
// module kind (RELATORIO), each module with its menu position.
//
// The rows are read ordered by kind and then by name, so that each kind forms one group.
inline const QString kModuleCatalogueSql = QStringLiteral(
    "SELECT PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU FROM PROGRAMASCONTABIL "
    "ORDER BY RELATORIO, PROGRAMA");

// The listing over any source of rows with the columns of kModuleCatalogueSql, already in
// that order. Each run of the report opens a fresh source.
report_engine::Report moduleCatalogueListing(std::function<std::unique_ptr<report_engine::RowSource>()> openRows,
                                      const report_engine::PageFrameInfo& frame);

// The listing read from the Fatura database.
report_engine::Report moduleCatalogueListing(fb::Attachment& fatura, const report_engine::PageFrameInfo& frame);

// Writes the listing to `path`; the extension chooses PDF, XLSX, RTF or CSV (the columns
// PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) (.txt: page text).
// Throws report_engine::ReportError when the file cannot be written, fb::FbError on database errors.
void renderModuleCatalogueListing(fb::Attachment& fatura, const report_engine::PageFrameInfo& frame, const QString& path);

}  // namespace admin
