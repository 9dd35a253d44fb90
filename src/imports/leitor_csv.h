#pragma once

#include <QString>

#include "imports/planilha.h"

namespace imports {

// Reads a ";"-separated text file (the sheet saved as CSV): one row per line, numbered from 1,
// fields optionally in double quotes ("" inside quotes is one quote). UTF-8, or Windows-1252
// when the file is not valid UTF-8. Every field is text.
Planilha leCsv(const QString& caminho);

}  // namespace imports
