#pragma once

#include <QString>

namespace app {

// What the data-bound input under focus says about its field (Ctrl+Alt+I), as the windows
// mark their inputs (ui/marca_campos.h).
struct InformacaoCampo {
    QString campo;
    QString tabela;
    bool obrigatorio = false;
    QString campoChave;   // lookup lists only
    QString tabelaLista;  // lookup lists only
};

// The field information box text, in upper case.
QString textoInformacaoCampo(const InformacaoCampo& info);

}  // namespace app
