/*
 * Converts text to Windows-1252 bytes and writes it through a QSaveFile, so the target file
 * changes only on a successful commit. escreveLinha converts each line, appends CRLF and buffers
 * it in pendente_, and esvazia flushes the buffer whenever it reaches kBloco bytes. conclui
 * flushes the rest and commits. Any write failure goes through falha, which discards the scratch
 * file and then throws FalhaExportacao. aberto_ keeps descarta and the destructor from acting
 * twice.
 */
#include "exports/arquivo_texto.h"

#include <QDir>
#include <QFileInfo>

namespace exports {

namespace {

// The characters Windows-1252 puts at 0x80..0x9F (0 where the code page has none).
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteDe(char16_t c) {
    // Below 0x80, and from 0xA0 to 0xFF, the code unit is the byte itself. Only the 0x80..0x9F
    // range needs the table lookup, and anything else, including a surrogate, becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

constexpr qsizetype kBloco = 1 << 16;

}  // namespace

QByteArray paraWindows1252(const QString& texto) {
    QByteArray saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // The high half is then passed to byteDe, which finds no match and returns '?'. An
        // unpaired surrogate also gives '?'.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ++i;  // one "?" per character
        saida.append(byteDe(c.unicode()));
    }
    return saida;
}

ArquivoTexto::ArquivoTexto(const QString& caminho) : arquivo_(caminho) {
    const QFileInfo info(caminho);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath()))
        throw FalhaExportacao(QStringLiteral("Não foi possível criar a pasta %1.")
                                  .arg(QDir::toNativeSeparators(info.absolutePath())));
    if (!arquivo_.open(QIODevice::WriteOnly))
        throw FalhaExportacao(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                  .arg(QDir::toNativeSeparators(info.absoluteFilePath()), arquivo_.errorString()));
    aberto_ = true;
}

ArquivoTexto::~ArquivoTexto() { descarta(); }

void ArquivoTexto::descarta() {
    if (!aberto_) return;
    aberto_ = false;
    arquivo_.cancelWriting();
    arquivo_.commit();  // after cancelWriting this only removes the scratch file
}

void ArquivoTexto::falha(const QString& motivo) {
    // The name is taken before descarta so that the message can still cite the target path.
    const QString nome = QDir::toNativeSeparators(QFileInfo(arquivo_.fileName()).absoluteFilePath());
    descarta();
    throw FalhaExportacao(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, motivo));
}

void ArquivoTexto::esvazia() {
    if (pendente_.isEmpty()) return;
    // A short write counts as a failure too.
    if (arquivo_.write(pendente_) != pendente_.size()) falha(arquivo_.errorString());
    pendente_.clear();
}

void ArquivoTexto::escreveLinha(const QString& linha) {
    pendente_ += paraWindows1252(linha);
    pendente_ += "\r\n";
    ++linhas_;
    // With kBloco at 65536, lines collect in memory until at least that many bytes are pending,
    // then go out in one write.
    if (pendente_.size() >= kBloco) esvazia();
}

void ArquivoTexto::conclui() {
    esvazia();
    if (!arquivo_.commit()) {
        const QString motivo = arquivo_.errorString();
        // aberto_ is cleared before throwing so the destructor does not cancel a file that has
        // already been through commit.
        aberto_ = false;
        const QString nome = QDir::toNativeSeparators(QFileInfo(arquivo_.fileName()).absoluteFilePath());
        throw FalhaExportacao(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, motivo));
    }
    aberto_ = false;
}

}  // namespace exports
