#pragma once

#include <QStringList>
#include <vector>

#include "app/item_menu.h"
#include "app/relatorios_dinamicos.h"

namespace app {

// The main menu as data, every item in menu order (a group before its items): the single
// source for building the menu bar, for gating it by rights and for rebuilding the module
// catalogue.
const std::vector<ItemMenu>& catalogoMenu();

// The item at a position, or null.
const ItemMenu* itemEm(const PosicaoMenu& posicao);
// The items directly inside `pai` (a top-level item or a submenu), in menu order.
std::vector<const ItemMenu*> filhosDe(const PosicaoMenu& pai);
std::vector<const ItemMenu*> itensDeTopo();

// The menu as a tree of nodes with `legenda`, `tag` and `filhos` (the catalogue rebuild's
// input): every item in menu order, hidden items and separators included, with the saved
// reports under "&Relatório Dinâmico" as they are in the live menu.
template <typename No>
std::vector<No> arvoreMenu(const QStringList& relatoriosDinamicos = {}) {
    auto ramo = [&](auto&& self, const ItemMenu& item) -> No {
        No no;
        no.legenda = item.legenda;
        no.tag = item.tag;
        if (item.abertura == Abertura::RelatoriosDinamicos) {
            for (const RelatorioDinamico& r : itensRelatoriosDinamicos(relatoriosDinamicos)) {
                No folha;
                folha.legenda = r.legenda;
                no.filhos.push_back(folha);
            }
        }
        if (item.posicao.nivel() < 3)
            for (const ItemMenu* filho : filhosDe(item.posicao)) no.filhos.push_back(self(self, *filho));
        return no;
    };
    std::vector<No> arvore;
    for (const ItemMenu* topo : itensDeTopo()) arvore.push_back(ramo(ramo, *topo));
    return arvore;
}

}  // namespace app
