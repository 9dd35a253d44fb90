#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace imports {

// Reads the members of a zip package (an .xlsx workbook is one) with zlib: stored and
// deflated members, zip64 sizes. A reader of our own rather than a zip library that bundles
// its own copy of minizip: such a copy exports minizip's names and takes them over from the
// spreadsheet writer of the report engine in any program that has both.
class ArquivoZip {
public:
    // The largest part of a workbook taken, uncompressed: some two hundred thousand rows of
    // postings. A larger one is refused before anything is allocated for it.
    static constexpr quint64 kLimiteDeMembro = 64ull * 1024 * 1024;
    // The package itself, read whole into memory.
    static constexpr quint64 kLimiteDoPacote = 256ull * 1024 * 1024;

    // Reads the package's directory; ArquivoInvalido when it is not a zip package.
    explicit ArquivoZip(const QString& caminho);

    // Whether a member of that name exists (names compared without regard to case).
    bool tem(const QString& nome) const { return indice(nome) >= 0; }
    // The member's contents, uncompressed; ArquivoInvalido when absent or damaged.
    QByteArray le(const QString& nome) const;

private:
    struct Membro {
        QString nome;
        quint16 metodo = 0;
        quint64 comprimido = 0;
        quint64 tamanho = 0;
        quint64 posicao = 0;  // of the local header
    };
    int indice(const QString& nome) const;
    void leDiretorio();

    QString caminho_;
    QByteArray dados_;
    std::vector<Membro> membros_;
};

}  // namespace imports
