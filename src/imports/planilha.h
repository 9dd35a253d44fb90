#pragma once

#include <QString>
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

// One row of the sheet: its number in the sheet (or its line in a text file, counting from 1)
// and its cells from column A on.
struct LinhaPlanilha {
    int numero = 0;
    std::vector<Celula> celulas;

    const Celula& celula(int coluna) const;  // 0 = A; an empty cell past the end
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
