/*
 * Keeps a row's cells in a map by column: writing an empty cell erases that column, and reading an
 * absent column returns one shared empty cell.
 */
#include "imports/planilha.h"

namespace imports {

const Celula& LinhaPlanilha::celula(int coluna) const {
    static const Celula vazia;
    const auto i = celulas_.find(coluna);
    return i == celulas_.end() ? vazia : i->second;
}

void LinhaPlanilha::poe(int coluna, Celula celula) {
    if (celula.tipo == Celula::Tipo::Vazia) celulas_.erase(coluna);
    else celulas_[coluna] = std::move(celula);
}

}  // namespace imports
