/*
 * Rebuilds the module catalogue table from the menu tree in one transaction: it deletes first,
 * then inserts one row per module found at the second and third levels. registra turns a failed
 * insert into a warning in the result instead of stopping the walk.
 */
#include "app/mapear_menu.h"

#include "data/common/texto.h"
#include "data/session/verifica_acesso.h"
#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace app {

namespace {

bool ehModulo(const ItemMapeado& item) { return item.legenda != QStringLiteral("-") && item.tag == 0; }

void registra(fb::Attachment& fatura, fb::Transaction& tx, const ItemMapeado& item, int i, int j, int k,
              const QVariant& tipo, ResultadoMapa& r) {
    try {
        fb::Statement ins(fatura, tx,
                          "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, MENUHORIZONTAL, MENUVERTICAL, SUBMENU, RELATORIO) "
                          "VALUES (:PROGRAMA, :H, :V, :S, :R)");
        // The caption passes through TiraEComercial and is cut to kTamanhoNomePrograma characters
        // before it is stored.
        ins.bind("PROGRAMA", data::TiraEComercial(item.legenda).left(data::kTamanhoNomePrograma));
        ins.bind("H", i).bind("V", j).bind("S", k).bind("R", tipo);
        ins.execute();
    } catch (const fb::FbError&) {
        // A failed statement is undone alone; the rest of the rebuild goes on.
        r.avisos << kErroCriarAcesso + item.legenda;
    }
}

}  // namespace

ResultadoMapa MapearMenu(fb::Attachment& fatura, const std::vector<ItemMapeado>& menu) {
    ResultadoMapa r;
    fb::Transaction tx(fatura);
    // IS DISTINCT FROM also removes rows whose RELATORIO is null, so only rows marked 'P' survive.
    fb::Statement apaga(fatura, tx, "DELETE FROM PROGRAMASCONTABIL WHERE RELATORIO IS DISTINCT FROM 'P'");
    apaga.execute();
    for (size_t i = 0; i < menu.size(); ++i) {
        const auto& itens = menu[i].filhos;
        for (size_t j = 0; j < itens.size(); ++j) {
            // Positions are raw vector indices, so skipped items still use up a slot. With
            // children [module, "-", module], the two rows get MENUVERTICAL 0 and 2.
            if (!ehModulo(itens[j])) continue;
            registra(fatura, tx, itens[j], int(i), int(j), -1, QStringLiteral("F"), r);
            const auto& sub = itens[j].filhos;
            for (size_t k = 0; k < sub.size(); ++k)
                if (ehModulo(sub[k])) registra(fatura, tx, sub[k], int(i), int(j), int(k), QVariant(), r);
        }
    }
    tx.commit();
    r.mensagem = kMenuGerado;
    return r;
}

}  // namespace app
