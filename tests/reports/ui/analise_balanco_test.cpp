// The ratio table: each write lands on the accounting database at once, a bad value is refused
// with nothing written, and the grid's actions follow the rights of the menu item.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "reports/analise_balanco.h"
#include "reports/ui/analise_balanco.h"
#include "support/janelas/janela_de_teste.h"

namespace {

namespace ab = reports::analise_balanco;

class AnaliseBalancoJanela : public testing_support::JanelaDeTeste {
protected:
    void SetUp() override { entra(5); }
};

TEST_F(AnaliseBalancoJanela, GravaAlteraEExcluiNoBancoContabil) {
    reports::TAnaliseBalanco j(contexto(data::DireitoAcesso::total(5, "Analise de Balanço")));
    EXPECT_EQ(j.windowTitle(), "Analise de Balanço");
    EXPECT_FALSE(j.findChild<QPushButton*>("Calculo")->isEnabled());

    j.incluir();
    j.descricao()->setText("Liquidez Corrente");
    j.formula()->setText("AC / PC");
    j.valor()->setText("1.234,5");
    j.gravar();
    j.incluir();
    j.descricao()->setText("Endividamento");
    j.valor()->setText("abc");
    j.gravar();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros.back(), ab::kValorInvalido);
    j.cancelar();

    // Read back through its own connection: the insert was committed.
    std::vector<ab::Indice> r = ab::lista(contabil.att());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_GT(r[0].indice, 0);
    EXPECT_EQ(r[0].descricao, "Liquidez Corrente");
    EXPECT_EQ(r[0].formula, "AC / PC");
    EXPECT_DOUBLE_EQ(r[0].valor.value_or(0), 1234.5);
    EXPECT_EQ(j.grade()->item(0, 3)->text(), "1.234,50");

    j.alterar();
    j.valor()->clear();
    j.gravar();
    r = ab::lista(contabil.att());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].valor.has_value());

    mensagens.answers = {true};
    j.excluir();
    EXPECT_TRUE(ab::lista(contabil.att()).empty());
}

TEST_F(AnaliseBalancoJanela, DireitosDoItemDeMenu) {
    data::DireitoAcesso soAlterar;
    soAlterar.operador = 5;
    soAlterar.alterar = "S";
    reports::TAnaliseBalanco j(contexto(soAlterar));
    EXPECT_FALSE(j.acao("Incluir")->isEnabled());
    EXPECT_FALSE(j.acao("Excluir")->isEnabled());
}

}  // namespace
