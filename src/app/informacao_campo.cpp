/*
 * Builds the field information box text from an InformacaoCampo: the field name, its table and
 * whether it is required, plus the lookup source lines when campoChave is set. Lines are joined by
 * carriage returns, and the whole text is upper-cased.
 */
#include "app/informacao_campo.h"

namespace app {

QString textoInformacaoCampo(const InformacaoCampo& info) {
    QString t = QStringLiteral("INFORMAÇÕES SOBRE O CAMPO\r\r") + QStringLiteral("Nome do Campo:") + info.campo + u'\r' +
                QStringLiteral("Tabela:") + info.tabela + u'\r' +
                (info.obrigatorio ? QStringLiteral("Campo Obrigatório") : QStringLiteral("Campo não Obrigatório"));
    if (!info.campoChave.isEmpty())
        t += u'\r' + QStringLiteral("O valor do campo acima vem do campo ") + info.campoChave + u'\r' +
             QStringLiteral("que esta na Tabela ") + info.tabelaLista;
    return t.toUpper();
}

}  // namespace app
