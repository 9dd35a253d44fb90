#pragma once

#include <QString>
#include <QStringList>

#include "documents/banco_documentos.h"

namespace data { class IniFile; }

namespace documents {

inline const QString kImagensImportadas = QStringLiteral("Imagens Importadas com Sucesso");
inline const QString kSemCaminhoDeImagens = QStringLiteral(
    "Não foi encontrado no arquivo user.ini, chave [main], parametro path\rcomo o caminho para busca das imagens: "
    "Exemplo path=f:\\\\imagens");

// The folder of "Importar Imagens": user.ini [main] path ("" when not set: the user picks one).
QString pastaDeImportacao(const data::IniFile& userIni);

struct ResultadoImportacaoPasta {
    int importados = 0;
    QStringList apagados;   // files removed from the folder, each after its row was committed
    QString erro;           // not empty: the run stopped here (what was imported stays)
    bool vazia = false;     // the folder held no file to import
    // The message to show: the folder is empty, the run stopped (with how many went in), or done.
    QString mensagem(const QString& pasta) const;
};

// Every "*.tif" file of `pasta` and then every "*.jpg" (in name order, extension in any case)
// becomes a new document of `chave` named "PAGINA NÚMERO " + running number (the documents
// already listed + 1, + 2...), EXTENSAO "TIF" for the TIF files. Each file passes the size and
// kind checks, is stored and committed, and only then deleted from the folder; a failure stops
// the run there, leaving that file and the rest in the folder.
ResultadoImportacaoPasta importaPasta(BancoDocumentos& banco, const QString& pasta, const QString& chave,
                                      int documentosExistentes, qint64 limite);

}  // namespace documents
