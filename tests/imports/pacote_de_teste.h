/*
 * Builds zip packages and minimal one-sheet .xlsx workbooks in memory for the reader tests. zip
 * writes each Membro as a local header followed by its bytes and collects a matching
 * central-directory entry. It then appends the directory and an end record that points at it. xlsx
 * fills in the members a workbook needs and calls zip. The local headers always carry the real
 * sizes, while the directory carries whatever a Membro declares, so a test can make the two
 * disagree.
 */
#pragma once

// Zip packages and .xlsx workbooks built byte by byte, so that a test can hand the readers
// exactly the damage it is about (sizes, offsets, references) in a file of a few hundred bytes.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <vector>
#include <zlib.h>

namespace pacote_de_teste {

// One member of a package; its declared sizes go only into the central directory.
struct Membro {
    QString nome;
    QByteArray dados;
    bool comprimido = false;  // deflated, or stored as is
    // What the central directory declares, when the test lies about it. A value that does not
    // fit 32 bits is written as 0xFFFFFFFF plus a zip64 extra field, as zip64 packages do.
    std::optional<quint64> tamanhoDeclarado = std::nullopt;
    std::optional<quint64> comprimidoDeclarado = std::nullopt;
};

// Little-endian, low byte first: le16(b, 0x1234) appends 0x34 then 0x12. le32 and le64 split their
// value into halves the same way, low half first.
inline void le16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
inline void le32(QByteArray& b, quint32 v) {
    le16(b, quint16(v & 0xFFFF));
    le16(b, quint16(v >> 16));
}
inline void le64(QByteArray& b, quint64 v) {
    le32(b, quint32(v & 0xFFFFFFFFu));
    le32(b, quint32(v >> 32));
}

// Produces raw deflate with no zlib header or trailer, chosen by the negative window bits. The
// buffer is sized by deflateBound, so one deflate call with Z_FINISH can produce the whole stream,
// which is then cut to total_out.
inline QByteArray comprime(const QByteArray& dados) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray saida(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dados.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return saida;
}

inline QByteArray zip(const std::vector<Membro>& membros) {
    QByteArray arquivo, diretorio;
    for (const Membro& m : membros) {
        const QByteArray nome = m.nome.toUtf8();
        const QByteArray corpo = m.comprimido ? comprime(m.dados) : m.dados;
        // The CRC is taken over the uncompressed bytes for both stored and deflated members.
        const quint32 crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(m.dados.constData()), static_cast<uInt>(m.dados.size())));
        // Offset of this local header, which its directory entry records.
        const auto posicao = static_cast<quint32>(arquivo.size());
        le32(arquivo, 0x04034b50);
        le16(arquivo, 20);
        le16(arquivo, 0);
        le16(arquivo, m.comprimido ? 8 : 0);
        le32(arquivo, 0);
        le32(arquivo, crc);
        // The local header always gets the real compressed and original sizes; only the directory
        // entry below can lie.
        le32(arquivo, static_cast<quint32>(corpo.size()));
        le32(arquivo, static_cast<quint32>(m.dados.size()));
        le16(arquivo, static_cast<quint16>(nome.size()));
        le16(arquivo, 0);
        arquivo += nome;
        arquivo += corpo;

        const quint64 tamanho = m.tamanhoDeclarado.value_or(static_cast<quint64>(m.dados.size()));
        const quint64 comprimido = m.comprimidoDeclarado.value_or(static_cast<quint64>(corpo.size()));
        QByteArray extra;
        // 0xFFFFFFFF in a 32-bit field marks a size kept in the zip64 extra, so any value from
        // 0xFFFFFFFF up moves there. For example, a declared 0x100000000 writes 0xFFFFFFFF plus an
        // extra with one 8-byte field.
        const bool tamanho64 = tamanho > 0xFFFFFFFEu, comprimido64 = comprimido > 0xFFFFFFFEu;
        if (tamanho64 || comprimido64) {
            le16(extra, 0x0001);
            // The extra's data length is 8 bytes per moved size, original size first, then
            // compressed.
            le16(extra, static_cast<quint16>(8 * (int(tamanho64) + int(comprimido64))));
            if (tamanho64) le64(extra, tamanho);
            if (comprimido64) le64(extra, comprimido);
        }
        le32(diretorio, 0x02014b50);
        le16(diretorio, 45);
        le16(diretorio, 45);
        le16(diretorio, 0);
        le16(diretorio, m.comprimido ? 8 : 0);
        le32(diretorio, 0);
        le32(diretorio, crc);
        le32(diretorio, comprimido64 ? 0xFFFFFFFFu : static_cast<quint32>(comprimido));
        le32(diretorio, tamanho64 ? 0xFFFFFFFFu : static_cast<quint32>(tamanho));
        le16(diretorio, static_cast<quint16>(nome.size()));
        le16(diretorio, static_cast<quint16>(extra.size()));
        le16(diretorio, 0);
        le16(diretorio, 0);
        le16(diretorio, 0);
        le32(diretorio, 0);
        le32(diretorio, posicao);
        diretorio += nome;
        diretorio += extra;
    }
    // The directory starts right after the last member's data; the end record gives its size and
    // this offset.
    const auto inicioDoDiretorio = static_cast<quint32>(arquivo.size());
    arquivo += diretorio;
    le32(arquivo, 0x06054b50);
    le16(arquivo, 0);
    le16(arquivo, 0);
    le16(arquivo, static_cast<quint16>(membros.size()));
    le16(arquivo, static_cast<quint16>(membros.size()));
    le32(arquivo, static_cast<quint32>(diretorio.size()));
    le32(arquivo, inicioDoDiretorio);
    le16(arquivo, 0);
    return arquivo;
}

// Returns the path so the call can sit inside a reader call; the file is closed when f goes out of
// scope.
inline QString grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
}

// A workbook of one sheet: `linhas` is the inside of <sheetData>; `textos` (when given) the
// whole sharedStrings.xml.
inline QByteArray xlsx(const QByteArray& linhas, const std::optional<QByteArray>& textos = std::nullopt) {
    // The workbook names one sheet with relationship rId1, and the rels member maps rId1 to
    // worksheets/sheet1.xml. Only the sheet and the shared strings are deflated.
    std::vector<Membro> m = {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Plan1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + linhas + "</sheetData></worksheet>", true},
    };
    // sharedStrings.xml is present only when textos is given.
    if (textos) m.push_back({"xl/sharedStrings.xml", *textos, true});
    return zip(m);
}

}  // namespace pacote_de_teste
