#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace admin {

// A node of the main menu as the access control's "Árvore" tab sees it: the caption, the tag
// (items with a tag other than 0 are not modules) and the items inside.
struct NoMenu {
    QString legenda;
    int tag = 0;
    std::vector<NoMenu> filhos;
};

// "Menu de Opções do Sistema": one root per top-level item that is a module group, captioned
// without its accelerator; under it the second-level items that are not separators, not empty,
// not "Relatório Dinâmico" and not tagged; under those their third-level items likewise.
std::vector<NoMenu> arvoreDeOpcoes(const std::vector<NoMenu>& menu);

// The modules that granting a node gives: the node itself when it has fewer than two items
// under it; otherwise each item, where an item with items of its own gives those instead.
// Names are cut to the 46 characters of PROGRAMA.
QStringList modulosDoNo(const NoMenu& no);

}  // namespace admin
