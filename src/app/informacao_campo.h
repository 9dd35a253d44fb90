#pragma once

#include <QString>

namespace app {

// What the data-bound input under focus says about its field (Ctrl+Alt+I). Data-bound widgets
// carry these as dynamic properties: "campo", "tabela", "obrigatorio", and for a lookup list
// "campoChave" and "tabelaLista".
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
