/*
 * Works out the two export folders, one for postings and one for the chart, from the working and
 * program folders. The user's saved settings then replace either folder, and a setting that is
 * blank after trimming keeps the default.
 */
#include "exports/pastas_exportacao.h"

#include <QDir>

#include "data/ini_file.h"
#include "data/session/parametros.h"

namespace exports {

// Example: a working folder of C:/Sis/dados gives the postings folder C:/Sis/CONTABIL once
// cleanPath folds the "..".
PastasExportacao pastasPadrao(const QString& pastaDeTrabalho, const QString& pastaDoPrograma) {
    // At the root there is no parent: the root itself.
    return {QDir::cleanPath(QDir(pastaDeTrabalho).absolutePath() + QStringLiteral("/../CONTABIL")),
            QDir::cleanPath(pastaDoPrograma)};
}

PastasExportacao pastasExportacao(fb::Attachment& fatura, int usuario, const data::IniFile& userIni,
                                  const QString& pastaDeTrabalho, const QString& pastaDoPrograma) {
    PastasExportacao p = pastasPadrao(pastaDeTrabalho, pastaDoPrograma);
    const QString lanc =
        data::LerConfigUsuario(fatura, usuario, userIni, kChavePastaLancamentos, kSecaoExportacao).trimmed();
    const QString plano = data::LerConfigUsuario(fatura, usuario, userIni, kChavePastaPlano, kSecaoExportacao).trimmed();
    // A setting typed with backslashes is kept with forward slashes.
    if (!lanc.isEmpty()) p.lancamentos = QDir::fromNativeSeparators(lanc);
    if (!plano.isEmpty()) p.plano = QDir::fromNativeSeparators(plano);
    return p;
}

}  // namespace exports
