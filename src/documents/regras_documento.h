#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace data { class IniFile; }

namespace documents {

inline const QString kDescrevaPrimeiro = QStringLiteral("Descreva Primeiro o documento");
inline const QString kNomeComPonto = QStringLiteral("Não é Permitida a utilização de ponto");
inline const QString kNomeComBarra = QStringLiteral("Não é Permitida a utilização da barra");
inline const QString kNomeComBarraInvertida = QStringLiteral("Não é Permitida a utilização da barra invertida");
inline const QString kNomeComEspacoDuplo = QStringLiteral("Não é Permitida a utilização de Espaço Duplo");
inline const QString kExcluirRegistro = QStringLiteral("Excluir Registro?");

// The message that refuses a document name, or none. A name may not hold ".", "/", "\" or two
// blanks in a row (it becomes a file name when the document is exported).
std::optional<QString> validaNomeDocumento(const QString& nome);

// CODIGO taken from a file name: its base name when that is all digits and fits the column
// (at most 4 digits); else none ("12345.pdf" and "nota.pdf" give none).
QString codigoDoArquivo(const QString& nomeArquivo);
// EXTENSAO of a file: its extension in upper case, without the dot, at most 10 characters.
QString extensaoDoArquivo(const QString& nomeArquivo);

// What the content of a document is, read from its first bytes.
enum class TipoConteudo { Desconhecido, Jpeg, Png, Bmp, Gif, Tiff, Pdf, Zip, OfficeAntigo, Texto, Executavel };
TipoConteudo detectaTipo(const QByteArray& inicio);

// The largest document the bank takes, in bytes: config.ini [documentos] tamanhomaximo, in
// megabytes (20 when absent or not a positive number).
qint64 limiteDeTamanho(const data::IniFile& config);
inline constexpr qint64 kLimitePadraoMb = 20;

// Why a file may not become a document, or none: larger than the limit, an empty file,
// a program or script (by content or by extension), or a content that contradicts its
// extension (a ".pdf" that is not a PDF, a ".jpg" that is not a picture...).
std::optional<QString> recusaArquivo(const QString& nomeArquivo, qint64 tamanho, const QByteArray& inicio, qint64 limite);

// The kinds the viewer shows as a picture (EXTENSAO; empty is a JPEG picture).
bool ehImagem(const QString& extensao);

}  // namespace documents
