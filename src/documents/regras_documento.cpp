/*
 * Rules applied before a name or a file becomes a document. Names may not hold path or dot
 * characters. CODIGO and EXTENSAO come from the file name. The content kind is read from the
 * leading bytes, and the size limit comes from config.ini. recusaArquivo combines limit,
 * emptiness, program detection and the extension-to-content table into one refusal message,
 * checked in that order.
 */
#include "documents/regras_documento.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "data/ini_file.h"

namespace documents {

std::optional<QString> validaNomeDocumento(const QString& nome) {
    // The first rule that fails decides the message: "a.b/c" gets the dot message, not the slash
    // one.
    if (nome.contains(u'.')) return kNomeComPonto;
    if (nome.contains(u'/')) return kNomeComBarra;
    if (nome.contains(u'\\')) return kNomeComBarraInvertida;
    if (nome.contains(QStringLiteral("  "))) return kNomeComEspacoDuplo;
    return std::nullopt;
}

QString codigoDoArquivo(const QString& nomeArquivo) {
    // The pattern is built once and allows one to four digits. "0012.pdf" gives "0012", while
    // "12.tar.pdf" has the base "12.tar" and gives none.
    static const QRegularExpression numero(QStringLiteral("^\\d{1,4}$"));
    const QString base = QFileInfo(nomeArquivo).completeBaseName();
    return numero.match(base).hasMatch() ? base : QString();
}

QString extensaoDoArquivo(const QString& nomeArquivo) {
    // suffix() is the text after the last dot: "nota.tar.gz" gives "GZ", and a name with no dot
    // gives "".
    return QFileInfo(nomeArquivo).suffix().toUpper().left(10);
}

namespace regras_documento_detalhe {

// "MZ" followed, where its header says, by the "PE" signature: a Windows program (a text that
// merely starts with "MZ" is not one).
bool ehProgramaWindows(const QByteArray& b) {
    // 0x40 bytes are required so the 4-byte header offset stored at 0x3C can be read.
    if (b.size() < 0x40 || !b.startsWith("MZ")) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + 0x3C;
    // The offset is assembled little-endian into a 64-bit value, so a high top byte cannot
    // overflow an int shift.
    const qint64 pe = p[0] | (p[1] << 8) | (p[2] << 16) | (qint64(p[3]) << 24);
    // The signature must lie inside the bytes given. An offset that points past the sample yields
    // false.
    return pe + 4 <= b.size() && b.mid(pe, 4) == QByteArray("PE\0\0", 4);
}

}  // namespace regras_documento_detalhe

TipoConteudo detectaTipo(const QByteArray& b) {
    using regras_documento_detalhe::ehProgramaWindows;
    // The length is checked before memcmp, so a short sample never reads past its end.
    auto comeca = [&b](const char* s, int n) { return b.size() >= n && memcmp(b.constData(), s, n) == 0; };
    // Checks run in order and the first match wins. A file that starts like a JPEG is Jpeg even if
    // later bytes look like something else.
    if (comeca("\xFF\xD8\xFF", 3)) return TipoConteudo::Jpeg;
    if (comeca("\x89PNG\r\n\x1A\n", 8)) return TipoConteudo::Png;
    // "BM" alone is not enough: at least 14 bytes are needed before the sample counts as a bitmap.
    if (comeca("BM", 2) && b.size() >= 14) return TipoConteudo::Bmp;
    if (comeca("GIF87a", 6) || comeca("GIF89a", 6)) return TipoConteudo::Gif;
    if (comeca("II*\0", 4) || comeca("MM\0*", 4)) return TipoConteudo::Tiff;
    // The PDF marker may appear anywhere in the first 1024 bytes, not only at offset 0.
    if (b.left(1024).contains("%PDF-")) return TipoConteudo::Pdf;
    if (comeca("PK\x03\x04", 4) || comeca("PK\x05\x06", 4)) return TipoConteudo::Zip;
    if (comeca("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return TipoConteudo::OfficeAntigo;
    // Program signatures are tested after every document format, so a ZIP or PDF is never classed
    // as a program here.
    if (comeca("\x7F" "ELF", 4) || ehProgramaWindows(b) || comeca("#!", 2) || comeca("\xCA\xFE\xBA\xBE", 4) ||
        comeca("\xCF\xFA\xED\xFE", 4))
        return TipoConteudo::Executavel;
    const QByteArray amostra = b.left(4096);
    // A non-empty sample whose first 4096 bytes hold no NUL counts as text. An empty sample falls
    // through to Desconhecido.
    if (!amostra.isEmpty() && !amostra.contains('\0')) return TipoConteudo::Texto;
    return TipoConteudo::Desconhecido;
}

qint64 limiteDeTamanho(const data::IniFile& config) {
    bool ok = false;
    // Example: "5" gives 5 × 1024 × 1024 = 5242880 bytes. "0", "-3", "abc" or an absent value give
    // the default of 20 MB, 20971520 bytes.
    const qint64 mb = config.value(QStringLiteral("documentos"), QStringLiteral("tamanhomaximo")).trimmed().toLongLong(&ok);
    return (ok && mb > 0 ? mb : kLimitePadraoMb) * 1024 * 1024;
}

namespace regras_documento_detalhe {

// Megabytes with one decimal and a comma as the separator: 1572864 bytes gives "1,5".
QString emMb(qint64 bytes) { return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1).replace(u'.', u','); }

// What each extension must hold; an extension not listed takes any content but a program.
std::optional<QSet<TipoConteudo>> conteudosDaExtensao(const QString& ext) {
    using T = TipoConteudo;
    // Picture extensions accept the other common picture contents too; for example ".jpg" takes
    // JPEG, BMP or PNG bytes. DOC and XLS also accept plain text.
    static const QHash<QString, QSet<T>> tabela = {
        {"JPG", {T::Jpeg, T::Bmp, T::Png}}, {"JPEG", {T::Jpeg, T::Bmp, T::Png}}, {"JFIF", {T::Jpeg}},
        {"BMP", {T::Bmp, T::Jpeg}},          {"PNG", {T::Png}},                    {"GIF", {T::Gif}},
        {"TIF", {T::Tiff}},                  {"TIFF", {T::Tiff}},                  {"PDF", {T::Pdf}},
        {"DOCX", {T::Zip}},                  {"XLSX", {T::Zip}},                   {"PPTX", {T::Zip}},
        {"ODT", {T::Zip}},                   {"ODS", {T::Zip}},                    {"ZIP", {T::Zip}},
        {"DOC", {T::OfficeAntigo, T::Texto}}, {"XLS", {T::OfficeAntigo, T::Texto}},
        {"TXT", {T::Texto}},                 {"XML", {T::Texto}},                  {"CSV", {T::Texto}},
        {"EML", {T::Texto}},
    };
    auto it = tabela.find(ext);
    // An extension outside the table has no content rule; only the program checks below apply to
    // it.
    if (it == tabela.end()) return std::nullopt;
    return *it;
}

}  // namespace regras_documento_detalhe

std::optional<QString> recusaArquivo(const QString& nomeArquivo, qint64 tamanho, const QByteArray& inicio, qint64 limite) {
    using namespace regras_documento_detalhe;
    const QString nome = QFileInfo(nomeArquivo).fileName();
    // The size is compared first and strictly: a file of exactly the limit passes.
    if (tamanho > limite)
        return QStringLiteral("O arquivo %1 tem %2 MB e o limite para documentos é de %3 MB "
                              "(config.ini, seção [documentos], tamanhomaximo).\rNada foi gravado.")
            .arg(nome, emMb(tamanho), emMb(limite));
    if (tamanho <= 0) return QStringLiteral("O arquivo %1 está vazio.\rNada foi gravado.").arg(nome);
    static const QSet<QString> programas = {"EXE", "COM", "BAT", "CMD", "MSI", "SCR", "PIF", "VBS", "JS", "JAR",
                                            "PS1", "SH", "DESKTOP", "APPIMAGE", "RUN", "BIN", "ELF", "SO", "DLL"};
    const QString ext = extensaoDoArquivo(nomeArquivo);
    const TipoConteudo tipo = detectaTipo(inicio);
    // A program is refused by either its extension or its content. A ".pdf" whose bytes are a
    // Windows program gets this message, not the mismatch one.
    if (programas.contains(ext) || tipo == TipoConteudo::Executavel)
        return QStringLiteral("O arquivo %1 é um programa ou script e não pode ser guardado como documento.\r"
                              "Nada foi gravado.").arg(nome);
    // Only listed extensions are compared: a ".jpg" whose bytes start with "%PDF-" is refused
    // here.
    if (const auto aceitos = conteudosDaExtensao(ext); aceitos && !aceitos->contains(tipo))
        return QStringLiteral("O conteúdo do arquivo %1 não corresponde à extensão %2.\rNada foi gravado.").arg(nome, ext);
    return std::nullopt;
}

bool ehImagem(const QString& extensao) {
    // The value is trimmed and upper-cased before lookup, and the empty extension counts as a
    // picture.
    static const QSet<QString> imagens = {"", "JPG", "JPEG", "BMP", "PNG", "GIF", "IMAGE/JPEG", "JFIF"};
    return imagens.contains(extensao.trimmed().toUpper());
}

}  // namespace documents
