#pragma once

#include <QString>

namespace fb { class Attachment; }
namespace data { class IniFile; }

namespace exports {

// Where the window writes its files. Each folder is a per-user setting (USUARIOCONFIG of the
// module, else user.ini section [exportacao]): `PastaExportacao` for the postings, by default
// the folder CONTABIL beside the program's working folder (its parent's CONTABIL);
// `PastaPlano` for the chart, by default the program's own folder. A folder that does not
// exist is created when the file is written.
struct PastasExportacao {
    QString lancamentos;
    QString plano;
};

inline const QString kChavePastaLancamentos = QStringLiteral("PastaExportacao");
inline const QString kChavePastaPlano = QStringLiteral("PastaPlano");
inline const QString kSecaoExportacao = QStringLiteral("exportacao");

// The defaults, from the working folder and the program's folder.
PastasExportacao pastasPadrao(const QString& pastaDeTrabalho, const QString& pastaDoPrograma);
// The user's settings over the defaults.
PastasExportacao pastasExportacao(fb::Attachment& fatura, int usuario, const data::IniFile& userIni,
                                  const QString& pastaDeTrabalho, const QString& pastaDoPrograma);

}  // namespace exports
