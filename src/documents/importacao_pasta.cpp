/*
 * Turns the image files of one folder into documents. pastaDeImportacao reads the folder from the
 * user's ini file. importaPasta reads each file through leArquivoDocumento, stores it with
 * BancoDocumentos::inclui, and deletes it from the folder only after that call returns.
 * ResultadoImportacaoPasta keeps the count, the deleted paths and the first error, and mensagem
 * turns them into the text the caller shows.
 */
#include "documents/importacao_pasta.h"

#include <QDir>
#include <QFile>

#include "data/ini_file.h"
#include "documents/arquivos_documento.h"

namespace documents {

QString pastaDeImportacao(const data::IniFile& userIni) {
    return userIni.value(QStringLiteral("main"), QStringLiteral("path")).trimmed();
}

QString ResultadoImportacaoPasta::mensagem(const QString& pasta) const {
    // The empty-folder case is tested first, so a folder with no matching file never reaches the
    // error or success texts.
    if (vazia) return QStringLiteral("Unidade ") + pasta + QStringLiteral(" esta Vazio");
    if (!erro.isEmpty())
        return erro + QStringLiteral("\rA importação parou: %1 imagem(ns) importada(s) antes do erro.").arg(importados);
    return kImagensImportadas;
}

ResultadoImportacaoPasta importaPasta(BancoDocumentos& banco, const QString& pasta, const QString& chave,
                                      int documentosExistentes, qint64 limite) {
    ResultadoImportacaoPasta r;
    const QDir dir(pasta);
    const auto filtro = QDir::Files | QDir::Readable;
    QStringList arquivos;
    // Three spellings of the extension are listed. Where the file system ignores case, one file
    // can match several of them, so a name already collected is skipped.
    for (const QString& f : dir.entryList({QStringLiteral("*.tif"), QStringLiteral("*.TIF"), QStringLiteral("*.Tif")}, filtro, QDir::Name))
        if (!arquivos.contains(f)) arquivos << f;
    // Everything before this index came from the TIF patterns. The loop below uses the boundary to
    // give those files EXTENSAO "TIF" and the JPG files an empty one.
    const int tifs = arquivos.size();
    for (const QString& f : dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG"), QStringLiteral("*.Jpg")}, filtro, QDir::Name))
        if (!arquivos.contains(f)) arquivos << f;
    if (arquivos.isEmpty()) {
        r.vazia = true;
        return r;
    }
    for (int i = 0; i < arquivos.size(); ++i) {
        const QString caminho = dir.filePath(arquivos[i]);
        const ArquivoLido lido = leArquivoDocumento(caminho, limite);
        if (!lido.ok()) {
            r.erro = lido.erro;
            return r;
        }
        Documento d;
        d.tipo = chave;
        // Numbering continues from the rows already listed. With 3 documents shown, the first file
        // becomes "PAGINA NÚMERO 4" and the second "PAGINA NÚMERO 5".
        d.nome = QStringLiteral("PAGINA NÚMERO ") + QString::number(documentosExistentes + r.importados + 1);
        d.extensao = i < tifs ? QStringLiteral("TIF") : QString();
        try {
            // If the insert throws, the run stops before the delete, so this file and the later
            // ones stay in the folder.
            banco.inclui(d, lido.conteudo);
        } catch (const std::exception& e) {
            r.erro = QString::fromUtf8(e.what());
            return r;
        }
        ++r.importados;
        // The delete comes only after the row is stored. If it fails, the document stays in the
        // bank, the file stays in the folder, and the run stops with the count already raised.
        if (!QFile::remove(caminho)) {
            r.erro = QStringLiteral("A imagem %1 foi importada, mas não foi possível apagá-la da pasta.").arg(caminho);
            return r;
        }
        r.apagados << caminho;
    }
    return r;
}

}  // namespace documents
