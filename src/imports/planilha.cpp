#include "imports/planilha.h"

namespace imports {

const Celula& LinhaPlanilha::celula(int coluna) const {
    static const Celula vazia;
    return coluna >= 0 && coluna < static_cast<int>(celulas.size()) ? celulas[static_cast<size_t>(coluna)] : vazia;
}

}  // namespace imports
