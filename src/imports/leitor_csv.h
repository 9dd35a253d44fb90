#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "imports/planilha.h"

// The one reader of ";"-separated text files for every import (postings, chart, cost centres),
// so that a file reads the same whichever import takes it:
// - UTF-8 (a leading byte-order mark dropped), or Windows-1252 when the bytes are not valid
//   UTF-8 (what a spreadsheet saves as "CSV" on Windows);
// - one row per line, numbered by the line of the file where it starts (counting from 1);
// - a field may be enclosed in double quotes (a doubled quote inside stands for one) and then
//   holds ";" and line breaks; a quote in the middle of a field is an ordinary character;
// - a quote opened and never closed refuses the file (it would swallow every line after it).
namespace imports {

// The text of a file's bytes, decoded as above.
QString textoDoArquivo(const QByteArray& bytes);

// Every field is a text cell (blank fields are empty cells). ArquivoInvalido when the file
// cannot be read or a quote is left open.
Planilha leCsv(const QString& caminho);
Planilha leCsvDeTexto(const QString& texto);

// A file whose first non-blank row names the columns (the register imports).
struct LinhaCsv {
    int numero = 0;  // line of the file
    QStringList campos;
};

class TabelaCsv {
public:
    // Reads the file; throws RegraViolada when it cannot be read or has no header.
    static TabelaCsv leArquivo(const QString& caminho);
    static TabelaCsv deTexto(const QString& texto);

    const QStringList& cabecalho() const { return cabecalho_; }  // upper case, trimmed
    const std::vector<LinhaCsv>& linhas() const { return linhas_; }

    // Position of a column, or nullopt.
    std::optional<int> coluna(const QString& nome) const;
    // Throws RegraViolada naming the first of `obrigatorias` missing from the header, and
    // the first header column not in `conhecidas`.
    void exigeColunas(const QStringList& obrigatorias, const QStringList& conhecidas) const;
    // The trimmed field of `nome` in `linha` ("" when the column is absent or the row short).
    QString campo(const LinhaCsv& linha, const QString& nome) const;

private:
    static TabelaCsv daPlanilha(const Planilha& planilha);

    QStringList cabecalho_;
    std::vector<LinhaCsv> linhas_;
};

// Field conversions of an import: an empty text gives an invalid date / nullopt; anything
// else that is not a date dd/mm/aaaa or an integer throws RegraViolada naming the column.
QDate dataDoCampo(const QString& texto, const QString& coluna);
std::optional<int> inteiroDoCampo(const QString& texto, const QString& coluna);

// "Linha N: " + the message, its line breaks turned into " - " so that it reads as one line.
QString mensagemDaLinha(int linha, const QString& mensagem);

}  // namespace imports
