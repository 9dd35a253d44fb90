#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/item_menu.h"

namespace app {

// A row of the module catalogue (PROGRAMASCONTABIL) as the menu gating needs it.
struct LinhaCatalogo {
    QString programa;
    QString relatorio;  // kind: "F", "D", "P" (permanent, never a menu item), ...
    int menuHorizontal = 0;
    int menuVertical = 0;
    int subMenu = -1;
};

// Which module items of the main menu the user may reach.
struct PerfilMenu {
    bool administrador = false;
    QSet<PosicaoMenu> habilitadas;     // positions enabled by the user's rights
    QStringList programasComProblema;  // rights whose catalogue position is not in the menu
    QStringList avisos;                // one warning per such right, to show in order

    // Whether the item is enabled: items no right controls always are.
    bool habilitado(const ItemMenu& item) const;
};

// The warning for a right whose module points at a position the menu does not have.
QString avisoAcessoComProblema(const QString& programa);

// The menu gating after login. The administrator (user 1) reaches every item. Anyone else:
// each of the user's rights (module names) is looked up in the catalogue; a module of kind
// other than "P" enables the item at its position, and a position missing from the menu gives
// a warning. Such rights are only reported, never deleted: "Mapear Menu" repairs positions.
PerfilMenu configuraperfil(int usuario, const QStringList& programasDoUsuario,
                           const std::vector<LinhaCatalogo>& catalogo,
                           const std::vector<ItemMenu>& menu);

}  // namespace app
