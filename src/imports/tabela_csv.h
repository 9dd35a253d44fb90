#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A ";"-separated UTF-8 text file with a header row naming the columns. Fields may be
// enclosed in double quotes (a doubled quote inside stands for one); blank lines are
// skipped. Line numbers count the header as line 1.
namespace imports {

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
