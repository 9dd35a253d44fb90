#pragma once

#include <QString>

#include "data/mascara_contabil.h"

namespace reports {

// The default edit mask of the structured account code (parameter mascaracontabil).
inline const QString kMascaraPadrao = data::MascaraContabil::kPadrao;

// Shows a digits-only CONTAS through the chart's edit mask ("11101001" → "1.1.1.01.001",
// "11101" → "1.1.1.01"), by the one account-code module.
inline QString mascaraConta(const QString& contas, const QString& mascara = kMascaraPadrao) {
    return data::MascaraContabil::deTexto(mascara).formata(contas);
}

}  // namespace reports
