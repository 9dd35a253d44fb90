#pragma once

#include <vector>

#include "app/menu/item_menu.h"

namespace menu {

// The main menu as data, every item in menu order (a group before its items): the single
// source for building the menu bar, for gating it by rights and for rebuilding the module
// catalogue.
const std::vector<ItemMenu>& catalogoMenu();

// The item at a position, or null.
const ItemMenu* itemEm(const PosicaoMenu& posicao);
// The items directly inside `pai` (a top-level item or a submenu), in menu order.
std::vector<const ItemMenu*> filhosDe(const PosicaoMenu& pai);
std::vector<const ItemMenu*> itensDeTopo();

}  // namespace menu
