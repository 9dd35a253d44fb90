#pragma once

#include <QString>

#include "app/posicao_menu.h"

namespace app {

// What choosing an item does.
enum class Abertura {
    Grupo,                // a top-level menu or a submenu holding other items
    Separador,            // a line
    JanelaFilha,          // a data window shown inside the main window, one instance per class
    JanelaModal,          // a filter or dialog window, created once and shown modally
    Acao,                 // handled by the main window itself (`janela` names the action)
    Nada,                 // present in the menu but opens nothing
    RelatoriosDinamicos,  // the submenu filled with the saved SQL reports at login
};

// Actions the main window carries out itself.
inline const QString kAcaoBarraAtalho = QStringLiteral("BarraAtalho");
inline const QString kAcaoMapearMenu = QStringLiteral("MapearMenu");
inline const QString kAcaoAjuda = QStringLiteral("Ajuda");
inline const QString kAcaoSobre = QStringLiteral("Sobre");
inline const QString kAcaoExportarPlano = QStringLiteral("ExportarPlano");

// One item of the main menu.
struct ItemMenu {
    PosicaoMenu posicao;
    QString legenda;       // exactly as shown, "&" accelerator included ("-" for a separator)
    Abertura abertura = Abertura::Grupo;
    QString janela;        // window class it opens (or the action's name)
    QString atalho;        // key sequence in portable text ("Ctrl+L"), empty when none
    bool sempre = false;   // enabled for everyone, never gated by rights
    bool oculto = false;   // exists (its position counts) but is not shown
    int tag = 0;           // items with a tag are not modules: the catalogue rebuild skips them
    QString nomeAcesso;    // module name for the rights check when it is not the caption

    bool separador() const { return abertura == Abertura::Separador; }
    // Module items start disabled and are enabled by the user's rights.
    bool controladoPorDireito() const;
    // The name the rights check registers and matches: the caption without its accelerator.
    QString nomeModulo() const;
    QString nomeObjeto() const;  // "Opcao05", "Opcao240"
};


}  // namespace app
