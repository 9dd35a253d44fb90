/*
 * Moves document bytes between the store and the file system. leArquivoDocumento reads a file for
 * storing once recusaArquivo has passed it. nomeDeArquivo builds file names, and gravaArquivo
 * writes through QSaveFile. exportaTodos uses both to fill a chosen folder, and copiaDeTrabalho
 * uses both to write one copy under pastaDeTrabalho. The low-level helpers return their failures
 * as messages, while the two that write documents throw RegraDocumento.
 */
#include "documents/arquivos_documento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include "documents/regras_documento.h"

namespace documents {

ArquivoLido leArquivoDocumento(const QString& caminho, qint64 limite) {
    ArquivoLido out;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        out.erro = QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString());
        return out;
    }
    const qint64 tamanho = f.size();
    // peek leaves the read position at the start, so readAll below still returns the whole file;
    // recusaArquivo sees only the first 64 KiB.
    const QByteArray inicio = f.peek(64 * 1024);
    if (auto recusa = recusaArquivo(caminho, tamanho, inicio, limite)) {
        out.erro = *recusa;
        return out;
    }
    out.conteudo = f.readAll();
    // A short read is refused rather than stored truncated, and conteudo is cleared so no partial
    // bytes reach the caller.
    if (out.conteudo.size() != tamanho) {
        out.erro = QStringLiteral("Não foi possível ler o arquivo %1 por inteiro.").arg(caminho);
        out.conteudo.clear();
        return out;
    }
    out.extensao = extensaoDoArquivo(caminho);
    out.codigo = codigoDoArquivo(caminho);
    return out;
}

QString pastaDeTrabalho(const QString& subpasta) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty()) base = QDir::temp().filePath(QStringLiteral("contabil-") + qEnvironmentVariable("USER"));
    QDir dir(base);
    const QString relativo = subpasta.isEmpty() ? QStringLiteral("documentos") : QStringLiteral("documentos/") + subpasta;
    dir.mkpath(relativo);
    const auto soDoUsuario = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(dir.filePath(QStringLiteral("documentos")), soDoUsuario);
    const QString caminho = dir.filePath(relativo);
    QFile::setPermissions(caminho, soDoUsuario);
    return caminho;
}

QString nomeDeArquivo(const QString& nome, const QString& extensao) {
    // Example: "  ..Nota: 5/2024. " becomes "Nota_ 5_2024": ':' and '/' turn into '_', outer
    // blanks are trimmed, then the leading dots and the trailing dot are dropped before the cut to
    // 80 characters.
    auto limpa = [](QString s, int maximo) {
        for (QChar& c : s)
            if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'_';
        s = s.trimmed();
        while (s.startsWith(u'.') || s.startsWith(u' ')) s.remove(0, 1);
        while (s.endsWith(u'.') || s.endsWith(u' ')) s.chop(1);
        return s.left(maximo);
    };
    QString base = limpa(nome, 80);
    if (base.isEmpty()) base = QStringLiteral("documento");
    QString ext;
    // Only ASCII letters and digits survive, with their case kept, so ".p d/f" gives "pdf".
    for (QChar c : extensao.trimmed())
        if (c.isLetterOrNumber() && c.unicode() < 128) ext += c;
    ext = ext.left(10);
    if (ext.isEmpty()) ext = QStringLiteral("Jpg");
    return base + u'.' + ext;
}

QString gravaArquivo(const QString& caminho, const QByteArray& conteudo) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString());
    return {};
}

QStringList exportaTodos(const BancoDocumentos& banco, const std::vector<Documento>& docs, const QString& pasta) {
    QDir dir(pasta);
    QStringList escritos;
    QSet<QString> usados;
    for (const Documento& d : docs) {
        QString nome = nomeDeArquivo(d.nome, d.extensao);
        if (usados.contains(nome.toLower()) || dir.exists(nome)) {
            const QFileInfo i(nome);
            // Example: two documents named NOTA with kind PDF, numbers 7 and 9, are written as
            // NOTA.PDF and "NOTA (9).PDF".
            nome = i.completeBaseName() + QStringLiteral(" (%1).").arg(d.numero) + i.suffix();
        }
        usados.insert(nome.toLower());
        const QString caminho = dir.filePath(nome);
        const QString erro = gravaArquivo(caminho, banco.conteudo(d.numero));
        if (!erro.isEmpty()) throw RegraDocumento(erro);
        escritos << caminho;
    }
    return escritos;
}

QString copiaDeTrabalho(const Documento& d, const QByteArray& conteudo, const QString& subpasta) {
    const QString caminho =
        QDir(pastaDeTrabalho(subpasta)).filePath(QString::number(d.numero) + u'-' + nomeDeArquivo(d.nome, d.extensao));
    QFile existente(caminho);
    // An identical existing copy is returned without rewriting; any difference in size or bytes
    // rewrites it.
    if (existente.open(QIODevice::ReadOnly) && existente.size() == conteudo.size() && existente.readAll() == conteudo)
        return caminho;
    existente.close();
    const QString erro = gravaArquivo(caminho, conteudo);
    if (!erro.isEmpty()) throw RegraDocumento(erro);
    return caminho;
}

bool tipoExecutavel(const QString& extensao) {
    static const QSet<QString> tipos = {"EXE", "COM", "BAT", "CMD", "MSI", "SCR", "PIF", "VBS", "JS", "JAR", "PS1",
                                        "SH", "DESKTOP", "APPIMAGE", "RUN", "BIN", "PY", "PL", "HTA", "LNK"};
    // The kind is trimmed and upper-cased first, so " sh " counts as executable.
    return tipos.contains(extensao.trimmed().toUpper());
}

}  // namespace documents
