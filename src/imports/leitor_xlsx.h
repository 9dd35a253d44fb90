#pragma once

#include <QString>

#include "imports/planilha.h"

namespace imports {

// Reads the first sheet of an .xlsx workbook (in workbook order): shared strings, inline
// strings, formula results, numbers and booleans; dates arrive as day serials. Every row
// that has a cell is read, whatever its number. ArquivoInvalido for a file that is not a
// workbook, a reference outside A1..XFD1048576, or a damaged or missing shared text (a cell
// read as empty in its place could change what is imported).
Planilha leXlsx(const QString& caminho);

}  // namespace imports
