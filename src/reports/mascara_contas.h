#pragma once

#include <QString>

namespace livros {

// The default edit mask of the structured account code (parameter mascaracontabil).
inline const QString kMascaraPadrao = QStringLiteral("0\\.9\\.9\\.99\\.999;0;_");

// Shows a digits-only CONTAS through the chart's edit mask: "11101001" with the default
// mask reads "1.1.1.01.001", "11101" reads "1.1.1.01". Mask characters '0' and '9' take a
// digit, "\x" is the literal x; separators after the last digit are left out. Digits beyond
// the mask are appended as they are.
QString mascaraConta(const QString& contas, const QString& mascara = kMascaraPadrao);

}  // namespace livros
