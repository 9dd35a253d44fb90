/*
 * Turns the user's rights rows and the module catalogue into the set of enabled menu positions,
 * with a warning for each right whose position the menu lacks.
 */
#include "app/configura_perfil.h"

#include <QHash>

namespace app {

QString avisoAcessoComProblema(const QString& programa) {
    return QStringLiteral("O acesso a: '") + programa + QStringLiteral("' está com problema.") + u'\r' +
           QStringLiteral(" Entre em contato com o administrador do sistema");
}

bool PerfilMenu::habilitado(const ItemMenu& item) const {
    // Passes items no right controls and everything for the administrator; others need their exact
    // position in habilitadas.
    if (!item.controladoPorDireito() || administrador) return true;
    return habilitadas.contains(item.posicao);
}

PerfilMenu configuraperfil(int usuario, const QStringList& programasDoUsuario,
                           const std::vector<LinhaCatalogo>& catalogo, const std::vector<ItemMenu>& menu) {
    PerfilMenu perfil;
    if (usuario == 1) {
        perfil.administrador = true;
        for (const ItemMenu& i : menu) perfil.habilitadas.insert(i.posicao);
        return perfil;
    }
    QSet<PosicaoMenu> existentes;
    for (const ItemMenu& i : menu) existentes.insert(i.posicao);
    QHash<QString, const LinhaCatalogo*> porNome;
    // Names are trimmed on both sides to match; a repeated catalogue name keeps its last row.
    for (const LinhaCatalogo& l : catalogo) porNome.insert(l.programa.trimmed(), &l);

    for (const QString& programa : programasDoUsuario) {
        const LinhaCatalogo* linha = porNome.value(programa.trimmed(), nullptr);
        // Unknown names and kind P rows are skipped without any warning.
        if (!linha || linha->relatorio.trimmed() == QStringLiteral("P")) continue;
        // Any negative subMenu becomes -1 so it matches a direct item's position.
        const PosicaoMenu pos{linha->menuHorizontal, linha->menuVertical, linha->subMenu >= 0 ? linha->subMenu : -1};
        if (existentes.contains(pos)) {
            perfil.habilitadas.insert(pos);
        } else {
            perfil.programasComProblema << programa;
            perfil.avisos << avisoAcessoComProblema(programa);
        }
    }
    return perfil;
}

}  // namespace app
