#pragma once

#include <QString>

namespace principal {

// The account mask used when the company has not set `mascaracontabil`.
inline const QString kMascaraContabilPadrao = QStringLiteral("0\\.9\\.9\\.99\\.999;0;_");

// The number of digit places of a full account code for an edit mask: the count of "0" and
// "9" characters in the whole text minus one (the "0" of the ";0;" suffix). 8 for the usual
// mask "0\.9\.9\.99\.999;0;_".
int tamanhomascara(const QString& mascara);

}  // namespace principal
