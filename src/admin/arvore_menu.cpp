/*
 * Builds the access-control tree of options from the main menu and turns a chosen node into the
 * module names it grants. arvoreDeOpcoes keeps each untagged top-level item as a root, filters its
 * second and third levels through entra and copies them with limpo. modulosDoNo then flattens one
 * node of that tree.
 */
#include "admin/arvore_menu.h"

#include "data/common/texto.h"

namespace admin {

namespace arvore_menu_aux {

// A node enters when it is untagged and its trimmed caption, with the accelerator removed, is not
// empty, "-" or "Relatório Dinâmico".
bool entra(const NoMenu& no) {
    const QString legenda = data::TiraAtalho(no.legenda).trimmed();
    return no.tag == 0 && !legenda.isEmpty() && legenda != u"-" && legenda != u"Relatório Dinâmico";
}

// The copy has no children, and callers add the filtered ones, so anything below the third level
// is dropped.
NoMenu limpo(const NoMenu& no) { return NoMenu{data::TiraAtalho(no.legenda).trimmed(), no.tag, {}}; }

}  // namespace arvore_menu_aux

std::vector<NoMenu> arvoreDeOpcoes(const std::vector<NoMenu>& menu) {
    using namespace arvore_menu_aux;
    std::vector<NoMenu> r;
    for (const NoMenu& topo : menu) {
        // Roots skip entra, so an untagged top-level item with an empty caption still becomes a
        // root.
        if (topo.tag != 0) continue;
        NoMenu raiz = limpo(topo);
        for (const NoMenu& segundo : topo.filhos) {
            if (!entra(segundo)) continue;
            NoMenu n = limpo(segundo);
            for (const NoMenu& terceiro : segundo.filhos)
                if (entra(terceiro)) n.filhos.push_back(limpo(terceiro));
            raiz.filhos.push_back(n);
        }
        r.push_back(raiz);
    }
    return r;
}

QStringList modulosDoNo(const NoMenu& no) {
    QStringList r;
    // A node with zero or one child grants itself, by its own caption.
    if (no.filhos.size() < 2) {
        r << no.legenda.left(46);
        return r;
    }
    for (const NoMenu& f : no.filhos) {
        if (f.filhos.empty()) r << f.legenda.left(46);
        else
            for (const NoMenu& neto : f.filhos) r << neto.legenda.left(46);
    }
    return r;
}

}  // namespace admin
