#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace fb { class Attachment; }

namespace app {

// One item of the main menu as the catalogue rebuild reads it: its caption (with its "&" accelerator), its Tag (items
// with a Tag other than 0 are not modules) and its sub-items.
struct ItemMapeado {
    QString legenda;
    int tag = 0;
    std::vector<ItemMapeado> filhos;
};

struct ResultadoMapa {
    QString mensagem;   // kMenuGerado
    QStringList avisos; // "Erro ao Criar acesso:" + caption, one per item that could not be added
};

inline const QString kMenuGerado = QStringLiteral("Menu Gerado com Sucesso!");
inline const QString kErroCriarAcesso = QStringLiteral("Erro ao Criar acesso:");

// Rebuilds the module catalogue (PROGRAMASCONTABIL) from the main menu: every row but the
// permanent ones (kind "P") is deleted, then each second-level item becomes a row of kind "F"
// (SUBMENU -1) and each third-level item a row without kind. Separators ("-") and items with
// a Tag are skipped. The rebuild lands whole, in one transaction.
ResultadoMapa MapearMenu(fb::Attachment& fatura, const std::vector<ItemMapeado>& menu);

}  // namespace app
