/*
 * Checks the static menu catalogue: each item's position, caption, opening kind and window class;
 * the numbering of positions; which items are always enabled or tagged; the shortcut-bar buttons;
 * and the tree that arvoreMenu builds. A PosicaoMenu is three indices (horizontal, vertical, sub),
 * with -1 for a level that is not used. For example, {2, -1, -1} is a top-level column, {2, 4, -1}
 * an item in it and {2, 4, 2} a sub-item of that item. itemEm looks up an item by its position and
 * filhosDe lists the children of a position. Captions are compared exactly, with their spelling
 * and accelerator ampersands as they stand, because stored rows find their items by caption and
 * position.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "app/barra_atalho.h"
#include "app/catalogo_menu.h"

using namespace app;

namespace {

// One expected catalogue entry; the caption is a UTF-16 literal so accented characters compare
// exactly, and the window name is empty when the item opens no window.
struct Esperado {
    PosicaoMenu posicao;
    const char16_t* legenda;
    Abertura abertura;
    const char* janela;
};

}  // namespace

// Stored rights and catalogue rows find their item by caption and position: a sample of every
// kind of item, hidden ones and separators included, at its exact place.
TEST(CatalogoMenu, ItemsSitAtTheirPositionsWithTheirExactCaptions) {
    const Esperado casos[] = {
        {{0, -1, -1}, u"Cadastro", Abertura::Grupo, ""},
        {{0, 0, -1}, u"&Plano de Contas", Abertura::JanelaFilha, "TPlanodeContas"},
        {{0, 4, -1}, u"Planejamento Orçamentário", Abertura::JanelaFilha, "TCad_DeptoCusto"},
        {{0, 5, -1}, u"Lançamentos", Abertura::JanelaFilha, "TLancamentos"},
        {{0, 8, 0}, u"Responsável pelo Cadastro", Abertura::JanelaFilha, "TCad_IRACE"},
        {{0, 9, -1}, u"Classificação de Contas", Abertura::JanelaFilha, "TCad_Rateio"},
        {{0, 10, -1}, u"Empenho", Abertura::Nada, ""},
        {{1, 2, -1}, u"Importação Sistema &Patrimônial", Abertura::Nada, ""},
        {{1, 3, -1}, u"Importação de Sistema de Fa&turamento", Abertura::JanelaFilha, "TPreFatura"},
        {{2, 3, -1}, u"-", Abertura::Separador, ""},
        {{2, 4, 2}, u"Demostrativo de Resultado", Abertura::JanelaModal, "TFiltroBalancete"},
        {{2, 4, 7}, u"Demonistrativos das Variações Patrimoniais", Abertura::JanelaModal, "TFiltroBalanceteVar"},
        {{2, 4, 8}, u"Balanço Patrimonial Comparado", Abertura::JanelaModal, "TFiltroBalancete3"},
        {{2, 7, -1}, u"&Listagens Diversas", Abertura::Grupo, ""},
        {{2, 7, 4}, u"Relatório de Controle de &Acesso", Abertura::JanelaModal, "ListagemAcessos"},
        {{2, 8, -1}, u"&Relatório Dinâmico", Abertura::RelatoriosDinamicos, "TFormSQL"},
        {{2, 9, 1}, u"EFD-PIS/COFINS", Abertura::JanelaFilha, "TSpeedPisCofins"},
        {{2, 10, -1}, u"Analise de Balanço", Abertura::JanelaFilha, "TAnaliseBalanco"},
        {{2, 11, 7}, u"Comparativo de Despesa Autoriazada com Realizada", Abertura::JanelaModal, "TFiltroDSD3"},
        {{2, 11, 12}, u"Proposta Orçamentária", Abertura::JanelaModal, "TFiltroPropostaOrc"},
        {{3, 0, -1}, u"&Exibir/Esconder Barra de Atalho", Abertura::Acao, "BarraAtalho"},
        {{3, 1, -1}, u"-", Abertura::Separador, ""},
        {{3, 4, -1}, u"-", Abertura::Separador, ""},
        {{3, 5, -1}, u"Controle de Acesso", Abertura::JanelaFilha, "TControleAcesso"},
        {{3, 7, -1}, u"Mapear Menu", Abertura::Acao, "MapearMenu"},
        {{3, 10, -1}, u"Corrigir Lançamentos Inconsistêntes", Abertura::JanelaFilha, "TCad_Inconsistentes"},
        {{3, 12, -1}, u"Correio Eletrônico Interno/Troca de Senha", Abertura::JanelaModal, "TMudarDados"},
        {{4, 1, -1}, u"&Sobre...", Abertura::Acao, "Sobre"},
    };
    // Each lookup is asserted non-null before it is dereferenced; the streamed position text names
    // the failing case.
    for (const Esperado& e : casos) {
        const ItemMenu* item = itemEm(e.posicao);
        ASSERT_NE(item, nullptr) << e.posicao.texto().toStdString();
        EXPECT_EQ(item->legenda, QString::fromUtf16(e.legenda)) << e.posicao.texto().toStdString();
        EXPECT_EQ(item->abertura, e.abertura) << e.posicao.texto().toStdString();
        EXPECT_EQ(item->janela, QString::fromLatin1(e.janela)) << e.posicao.texto().toStdString();
    }
    // Hidden items keep their place in the catalogue and are only flagged oculto.
    EXPECT_TRUE(itemEm({0, 4, -1})->oculto);
    EXPECT_TRUE(itemEm({0, 10, -1})->oculto);
    EXPECT_FALSE(itemEm({0, 5, -1})->oculto);
    EXPECT_EQ(itemEm({0, 5, -1})->atalho, "Ctrl+L");
    EXPECT_EQ(itemEm({0, 7, -1})->atalho, "Ctrl+U");
    // The module name is not always the caption: "Responsável pelo Cadastro" gives "IRACE", while
    // "&Plano de Contas" gives its caption without the ampersand.
    EXPECT_EQ(itemEm({0, 8, 0})->nomeModulo(), "IRACE");
    EXPECT_EQ(itemEm({0, 0, -1})->nomeModulo(), "Plano de Contas");
    EXPECT_EQ(itemEm({0, 0, -1})->nomeObjeto(), "Opcao00");
}

// Every level is numbered 0..n-1 without gaps and every item's parent exists, so the
// positions of the menu built from the table are the table's positions.
TEST(CatalogoMenu, PositionsAreUniqueContiguousAndNested) {
    // vistas grows in catalogue order, so the parent checks below also require each parent to be
    // listed before its children.
    QSet<PosicaoMenu> vistas;
    QMap<QString, int> contagem;
    for (const ItemMenu& i : catalogoMenu()) {
        EXPECT_FALSE(vistas.contains(i.posicao)) << i.posicao.texto().toStdString();
        vistas.insert(i.posicao);
        // Level 3 is a sub-item, whose holder {h, v, -1} must already have been seen; level 2 is
        // an item, whose column {h, -1, -1} must have been seen.
        if (i.posicao.nivel() == 3) {
            EXPECT_TRUE(vistas.contains({i.posicao.horizontal, i.posicao.vertical, -1}));
        }
        if (i.posicao.nivel() == 2) {
            EXPECT_TRUE(vistas.contains({i.posicao.horizontal, -1, -1}));
        }
    }
    auto indices = [](const std::vector<const ItemMenu*>& itens, bool sub) {
        std::vector<int> v;
        for (auto* i : itens) v.push_back(sub ? i->posicao.sub : i->posicao.vertical);
        return v;
    };
    auto seq = [](int n) {
        std::vector<int> v(n);
        for (int k = 0; k < n; ++k) v[k] = k;
        return v;
    };
    // There are five columns, and porColuna gives each column's item count. filhosDe must return
    // the indices 0..n-1 in order; for example, column 4 must give {0, 1}.
    ASSERT_EQ(itensDeTopo().size(), 5u);
    const int porColuna[] = {11, 7, 12, 15, 2};
    for (int h = 0; h < 5; ++h) EXPECT_EQ(indices(filhosDe({h, -1, -1}), false), seq(porColuna[h])) << h;
    // The five submenu holders, whose sub-items are also numbered from 0 with no gaps.
    EXPECT_EQ(indices(filhosDe({0, 8, -1}), true), seq(1));
    EXPECT_EQ(indices(filhosDe({2, 4, -1}), true), seq(9));
    EXPECT_EQ(indices(filhosDe({2, 7, -1}), true), seq(5));
    EXPECT_EQ(indices(filhosDe({2, 9, -1}), true), seq(5));
    EXPECT_EQ(indices(filhosDe({2, 11, -1}), true), seq(13));
}

// Only the utilities and help items are always enabled; the items with a tag (not modules for
// the catalogue rebuild) are the separators, "&Listagens Diversas" and the always-enabled utilities.
TEST(CatalogoMenu, AlwaysEnabledItemsAndTaggedItems) {
    // sempre collects the always-enabled items and marcados collects the items with a nonzero tag.
    QSet<PosicaoMenu> sempre, marcados;
    for (const ItemMenu& i : catalogoMenu()) {
        if (i.sempre) sempre.insert(i.posicao);
        if (i.tag != 0) marcados.insert(i.posicao);
    }
    EXPECT_EQ(sempre, (QSet<PosicaoMenu>{{3, 0, -1}, {3, 11, -1}, {3, 12, -1}, {3, 13, -1}, {3, 14, -1}, {4, 0, -1}, {4, 1, -1}}));
    EXPECT_EQ(marcados, (QSet<PosicaoMenu>{{2, 3, -1}, {2, 7, -1}, {3, 0, -1}, {3, 1, -1}, {3, 2, -1}, {3, 3, -1}, {3, 4, -1},
                                           {3, 11, -1}, {3, 12, -1}, {3, 13, -1}, {3, 14, -1}}));
    // "&Relatório Dinâmico" is governed by a right and is not always enabled, while the submenu
    // holder {2, 4, -1} is not governed by a right at all.
    EXPECT_FALSE(itemEm({2, 8, -1})->sempre);
    EXPECT_TRUE(itemEm({2, 8, -1})->controladoPorDireito());
    EXPECT_FALSE(itemEm({2, 4, -1})->controladoPorDireito());
}

TEST(CatalogoMenu, ShortcutBarButtonsActAsExistingModuleItems) {
    int comItem = 0;
    // Buttons without an item are skipped; 10 of the 12 buttons point at an item, and each such
    // item must be one that a right controls.
    for (const BotaoBarra& b : botoesBarraAtalho()) {
        if (!b.item) continue;
        ++comItem;
        const ItemMenu* item = itemEm(*b.item);
        ASSERT_NE(item, nullptr) << b.dica.toStdString();
        EXPECT_TRUE(item->controladoPorDireito()) << b.dica.toStdString();
    }
    EXPECT_EQ(comItem, 10);
    EXPECT_EQ(botoesBarraAtalho().size(), 12u);
}

namespace {
// A minimal node for the arvoreMenu template, holding only the caption, the tag and the children
// it fills in.
struct No {
    QString legenda;
    int tag = 0;
    std::vector<No> filhos;
};
}  // namespace

// The tree handed to the catalogue rebuild mirrors the live menu, saved reports included.
TEST(CatalogoMenu, TreeForTheCatalogueRebuild) {
    // The argument holds the saved report names; the empty name adds no entry, so item 8 of column
    // 2 ends up with the single child "Vendas".
    const std::vector<No> arvore = arvoreMenu<No>({"Vendas", ""});
    ASSERT_EQ(arvore.size(), 5u);
    EXPECT_EQ(arvore[2].legenda, QString::fromUtf8("&Relatórios"));
    ASSERT_EQ(arvore[2].filhos.size(), 12u);
    EXPECT_EQ(arvore[2].filhos[3].legenda, "-");
    // Separators reach the tree with tag 1.
    EXPECT_EQ(arvore[2].filhos[3].tag, 1);
    EXPECT_EQ(arvore[2].filhos[4].filhos.size(), 9u);
    EXPECT_EQ(arvore[2].filhos[4].filhos[8].legenda, QString::fromUtf8("Balanço Patrimonial Comparado"));
    ASSERT_EQ(arvore[2].filhos[8].filhos.size(), 1u);
    EXPECT_EQ(arvore[2].filhos[8].filhos[0].legenda, "Vendas");
    // The hidden "Empenho" item still appears in the tree at its position.
    EXPECT_EQ(arvore[0].filhos[10].legenda, "Empenho");
    EXPECT_EQ(arvore[3].filhos.size(), 15u);
}
