#include "app/direitos_da_sessao.h"

#include "app/catalogo_menu.h"
#include "data/session/verifica_acesso.h"
#include "data/session/dados.h"

bool DireitosDaSessao::podeAbrir(const app::ItemMenu& item) {
    // Modules with their own fingerprint step are registered with kind "D" by the catalogue
    // rebuild; from the menu every window is a kind "F" module.
    const auto r = data::VerificaAcesso(dados_, leitor_, item.nomeModulo(), item.posicao.horizontal,
                                         item.posicao.vertical, QStringLiteral("F"), item.posicao.sub);
    return r.permitido;
}

app::PerfilMenu perfilDaSessao(data::Dados& dados, int usuario) {
    dados.recarregaProgramas();
    QStringList programas;
    for (const auto& d : dados.acesso()) programas << d.programa;
    std::vector<app::LinhaCatalogo> catalogo;
    for (const auto& p : dados.programas())
        catalogo.push_back({p.programa, p.relatorio, p.menuHorizontal, p.menuVertical, p.subMenu});
    return app::configuraperfil(usuario, programas, catalogo, app::catalogoMenu());
}
