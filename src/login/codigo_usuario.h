#pragma once

#include <QString>

namespace data { class IniFile; }

namespace login {

// The code as typed in "Codigo", made ready for the lookup: a text of exactly six characters
// keeps its first five (the sixth is a check digit) without their leading zeros; then one
// leading "0" is dropped.
QString normalizaCodigo(const QString& digitado);

// The name of the person logged on to this workstation; the fixed notice text when the
// system does not tell it (that text is then looked up and finds nothing).
QString nomeLoginEstacao();

// The user code offered in "Codigo": user.ini [usuario] under the workstation login name,
// else [main] usuario. The remembered password of user.ini is never read.
QString codigoLembrado(const data::IniFile& userIni, const QString& nomeLogin);

}  // namespace login
