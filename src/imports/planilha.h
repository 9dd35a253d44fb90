#pragma once

#include <QString>
#include <map>
#include <stdexcept>
#include <vector>

namespace imports {

// One cell as the file holds it: text, a number (dates in a workbook are numbers: day serials)
// or nothing.
struct Celula {
    enum class Tipo { Vazia, Texto, Numero };
    Tipo tipo = Tipo::Vazia;
    QString texto;
    double numero = 0;

    bool vazia() const { return tipo == Tipo::Vazia || (tipo == Tipo::Texto && texto.trimmed().isEmpty()); }
};

// The largest sheet a workbook can hold: columns A..XFD, rows 1..1,048,576.
constexpr int kColunasDaPlanilha = 16384;
constexpr int kLinhasDaPlanilha = 1048576;

// One row of the sheet: its number in the sheet (or its line in a text file, counting from 1)
// and the cells that hold something, by column. Only filled cells are kept, so a row with one
// cell far to the right costs one cell.
struct LinhaPlanilha {
    int numero = 0;

    const Celula& celula(int coluna) const;  // 0 = A; an empty cell where nothing was put
    void poe(int coluna, Celula celula);     // an empty cell is not kept
    // One past the rightmost filled column (0 for a row with nothing).
    int largura() const { return celulas_.empty() ? 0 : celulas_.rbegin()->first + 1; }

private:
    std::map<int, Celula> celulas_;
};

struct Planilha {
    std::vector<LinhaPlanilha> linhas;
    // Workbooks saved with the 1904 date system count day serials from 1904-01-01.
    bool datas1904 = false;
};

// A file that cannot be read as a sheet; the text says why, in Portuguese.
class ArquivoInvalido : public std::runtime_error {
public:
    explicit ArquivoInvalido(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

}  // namespace imports
