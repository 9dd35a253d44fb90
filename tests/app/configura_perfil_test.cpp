#include <gtest/gtest.h>

#include "app/catalogo_menu.h"
#include "app/configura_perfil.h"

using namespace app;

namespace {

const std::vector<LinhaCatalogo> kCatalogo = {
    {"Lançamentos", "F", 0, 5, -1},
    {"Listagem de Lançamentos", "P", 2, 0, -1},
    {"Fantasma", "F", 0, 42, -1},
    {"Balancete Mensal", "", 2, 4, 0},
    {"Plano de Contas", "F", 0, 0, -1},
};

QSet<PosicaoMenu> habilitados(const PerfilMenu& p) {
    QSet<PosicaoMenu> s;
    for (const ItemMenu& i : catalogoMenu())
        if (i.controladoPorDireito() && p.habilitado(i)) s.insert(i.posicao);
    return s;
}

}  // namespace

TEST(ConfiguraPerfil, AdministratorReachesEveryItem) {
    const PerfilMenu p = configuraperfil(1, {}, {}, catalogoMenu());
    EXPECT_TRUE(p.administrador);
    for (const ItemMenu& i : catalogoMenu()) EXPECT_TRUE(p.habilitado(i)) << i.posicao.texto().toStdString();
    EXPECT_TRUE(p.avisos.isEmpty());
}

TEST(ConfiguraPerfil, UserWithoutRightsGetsOnlyTheItemsNoRightControls) {
    const PerfilMenu p = configuraperfil(7, {}, kCatalogo, catalogoMenu());
    EXPECT_TRUE(habilitados(p).isEmpty());
    EXPECT_TRUE(p.habilitado(*itemEm({3, 11, -1})));  // "Chamada Técnica", always
    EXPECT_TRUE(p.habilitado(*itemEm({4, 1, -1})));   // "&Sobre...", always
    EXPECT_TRUE(p.habilitado(*itemEm({2, 4, -1})));   // a submenu holder
}

// A right enables its item; a kind "P" entry never does; a right whose position the menu does
// not have gives the warning and is kept (reported, not deleted); a right the catalogue does
// not know is ignored; a third-level position enables the sub-item.
TEST(ConfiguraPerfil, RightsEnableTheirPositionsAndReportMissingOnes) {
    const PerfilMenu p = configuraperfil(
        5, {"Lançamentos", "Listagem de Lançamentos", "Fantasma", "Balancete Mensal", "Desconhecido"}, kCatalogo,
        catalogoMenu());
    EXPECT_FALSE(p.administrador);
    EXPECT_EQ(habilitados(p), (QSet<PosicaoMenu>{{0, 5, -1}, {2, 4, 0}}));
    EXPECT_FALSE(p.habilitado(*itemEm({2, 0, -1})));
    EXPECT_FALSE(p.habilitado(*itemEm({0, 0, -1})));
    ASSERT_EQ(p.avisos.size(), 1);
    EXPECT_EQ(p.avisos[0],
              QString::fromUtf8("O acesso a: 'Fantasma' está com problema.\r Entre em contato com o administrador do sistema"));
    EXPECT_EQ(p.programasComProblema, QStringList{"Fantasma"});
}
