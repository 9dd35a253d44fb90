#pragma once

#include <QString>

#include "imports/planilha.h"

namespace imports {

// Reads the first sheet of an .xlsx workbook (in workbook order): shared strings, inline
// strings, formula results, numbers and booleans; dates arrive as day serials. Every row
// that has a cell is read, whatever its number.
Planilha leXlsx(const QString& caminho);

}  // namespace imports
