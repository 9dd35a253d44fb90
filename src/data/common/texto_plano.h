#pragma once

#include <QString>

namespace data {

// The plain text of rich text (RTF, as the rich-text memos store it). Text that is not RTF
// is taken as plain text. Without `juntar` the lines are separated by carriage returns; with
// it they are joined by single spaces, double quotes are removed and double spaces collapsed.
QString TextoPlano(const QString& textoRico, bool juntar);

// The lines of the plain text of rich text.
QStringList LinhasRtf(const QString& textoRico);

}  // namespace data
