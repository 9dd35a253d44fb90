#pragma once

#include <QString>

namespace data {

// Where the program looks for its files: beside the executable first, then in the user's
// configuration folder. Returns the path of the first that exists, or "" when none does.
QString localizaArquivoConfig(const QString& nome);

// The user's configuration folder (where a new user.ini is written).
QString pastaConfigUsuario();

// Where the embedded databases live when there is no config.ini.
QString pastaDadosPadrao();

}  // namespace data
