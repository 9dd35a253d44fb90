// The access-control window: no user chosen at first, grants from the selected catalogue rows,
// and an operator whose own row lacks the right can neither press nor run the commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "admin/arvore_menu.h"
#include "admin/ui/controle_acesso.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/janelas/janela_de_teste.h"

using admin::TControleAcesso;
using testing_support::executa;

namespace {

// Seeds users 1, 5 and 7 and three catalogue programs. Selecting rows 0 and 2 below grants
// Balancete Mensal and Livro Razão, so the catalogue grid lists programs in name order.
class ControleAcessoJanela : public testing_support::JanelaDeTeste {
protected:
    void SetUp() override {
        for (int c : {1, 5, 7}) executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (:C, :N, 'S')",
                                        {{"C", c}, {"N", QStringLiteral("USUARIO %1").arg(c)}});
        for (const char* p : {"Balancete Mensal", "Lançamentos", "Livro Razão"})
            executa(fatura.att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL) VALUES (:P, 'F', 2)",
                    {{"P", p}});
    }
    // Lists the operator's rights as "PROGRAMA,INCLUIR,IMPRIMIR" entries joined by '|', in program
    // order. An operator with no rights gives an empty string.
    QString direitosDe(int usuario) {
        fb::Transaction tx(fatura.att());
        fb::Statement st(fatura.att(), tx, "SELECT PROGRAMA, INCLUIR, IMPRIMIR FROM ACESSOSCONTABIL WHERE OPERADOR = :U ORDER BY PROGRAMA");
        st.bind("U", usuario);
        auto rs = st.executeQuery();
        QStringList l;
        while (rs.next()) l << rs.text(0) + "," + rs.text(1) + "," + rs.text(2);
        return l.join('|');
    }
    // Switches to the catalogue tab and replaces the selection with whole rows, addressed through
    // their column-2 cells.
    void selecionaRotinas(TControleAcesso& j, std::initializer_list<int> linhas) {
        j.abas()->setCurrentWidget(j.rotinas());
        j.rotinas()->clearSelection();
        for (int l : linhas) j.rotinas()->selectionModel()->select(j.rotinas()->model()->index(l, 2),
                                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

}  // namespace

TEST_F(ControleAcessoJanela, ConcedeAPartirDasLinhasSelecionadasSemUsuarioInicial) {
    entra(1);
    TControleAcesso janela(contexto());
    // 0 means no user has been chosen yet.
    EXPECT_EQ(janela.usuarioEscolhido(), 0);
    selecionaRotinas(janela, {0, 2});
    janela.botao("Colocar Acesso")->click();
    // A grant with no chosen user is refused, and user 7 receives nothing.
    EXPECT_EQ(ultima(), admin::kSelecioneUsuarioParaAtribuir);
    EXPECT_EQ(direitosDe(7), "");

    janela.escolheUsuario(7);
    selecionaRotinas(janela, {0, 2});
    janela.colocaAcesso();
    // A grant from the catalogue writes INCLUIR 'N' and IMPRIMIR 'S' for each selected program.
    EXPECT_EQ(direitosDe(7), "Balancete Mensal,N,S|Livro Razão,N,S");
    ASSERT_EQ(janela.direitos()->rowCount(), 2);

    // A tick in the grid writes at once.
    janela.direitos()->item(0, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(direitosDe(7), "Balancete Mensal,S,S|Livro Razão,N,S");

    // The scripted confirmation answers yes, so apagaTodos goes ahead and removes every right of
    // user 7.
    mensagens.answers = {true};
    janela.apagaTodos();
    EXPECT_EQ(direitosDe(7), "");
}

TEST_F(ControleAcessoJanela, OperadorSemDireitoNaoConcede) {
    // Operator 5's own row for this window allows only viewing.
    executa(fatura.att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR) "
                          "VALUES (5, 'Controle de Acesso', 'N', 'N', 'N', 'S')");
    entra(5);
    const data::DireitoAcesso soVe{0, 5, "Controle de Acesso", "N", "N", "N", "S", "N"};
    TControleAcesso janela(contexto(soVe));
    for (const char* b : {"Colocar Acesso", "Copiar os Controles de Acesso para o usuário...", "Retirar Acesso",
                          "Conceder Acesso Total(Incluir/Alterar/Excluir)"})
        EXPECT_FALSE(janela.botao(b)->isEnabled()) << b;

    // Even reached without the button, the grant is refused and nothing is written.
    janela.escolheUsuario(5);
    selecionaRotinas(janela, {1});
    // The grant is refused with the "incluir" form of kSemPermissaoControle.
    janela.colocaAcesso();
    EXPECT_EQ(ultima(), admin::kSemPermissaoControle.arg("incluir"));
    janela.escolheUsuario(7);
    // Copying user 7's rights to user 5 is refused as well. User 5 keeps only its seeded row, and
    // user 7 still has none.
    janela.copiaPara("5");
    EXPECT_EQ(direitosDe(5), "Controle de Acesso,N,S");
    EXPECT_EQ(direitosDe(7), "");
}

// "Árvore", shown first: a node with one item grants itself, a node with more grants its items
// (an item with items of its own grants those), tagged items and separators are left out.
TEST_F(ControleAcessoJanela, ConcedeAPartirDaArvore) {
    using admin::NoMenu;
    // Menu nodes carry a caption, a tag and their items. "-" is a separator, and a tag of 1 marks
    // an item to leave out.
    const std::vector<NoMenu> menu = {
        {"&Relatórios", 0, {{"Tabelas &Speed", 0, {{"Livro Razão", 0, {}}}},
                            {"-", 1, {}},
                            {"Relatórios Sinteticos", 0, {{"Balancete Mensal", 0, {}}, {"Lançamentos", 0, {}}}},
                            {"&Relatório Dinâmico", 0, {{"Meu SQL", 0, {}}}},
                            {"&Listagens Diversas", 1, {}}}},
        {"&Ajuda", 1, {}}};
    const std::vector<NoMenu> arvore = admin::arvoreDeOpcoes(menu);
    ASSERT_EQ(arvore.size(), 1u);
    // The ampersands are removed from the captions, and the tagged "&Ajuda" node is gone.
    EXPECT_EQ(arvore[0].legenda, "Relatórios");
    ASSERT_EQ(arvore[0].filhos.size(), 2u);
    // A node with a single item grants itself, without the ampersand.
    EXPECT_EQ(admin::modulosDoNo(arvore[0].filhos[0]), QStringList({"Tabelas Speed"}));
    // A node with several items grants them in menu order. "Tabelas Speed" contributes its own
    // item, Livro Razão, instead of itself.
    EXPECT_EQ(admin::modulosDoNo(arvore[0]), QStringList({"Livro Razão", "Balancete Mensal", "Lançamentos"}));

    entra(1);
    TControleAcesso janela(contexto());
    janela.defineMenu(menu);
    // After defineMenu the tree tab is the one shown.
    EXPECT_EQ(janela.abas()->currentWidget(), janela.arvore());
    janela.escolheUsuario(7);
    // Child 1 of "Relatórios" is "Relatórios Sinteticos", whose two items are what gets granted.
    janela.arvore()->setCurrentItem(janela.arvore()->topLevelItem(0)->child(1));
    janela.colocaAcesso();
    janela.colocaAcesso();  // again: nothing doubles
    EXPECT_EQ(direitosDe(7), "Balancete Mensal,N,S|Lançamentos,N,S");
}
