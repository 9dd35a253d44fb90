// "Cadastro de Rateio" over real embedded databases: rows stored under the selected account,
// the centre check, the read-only chart and "Excluir" without a question.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "costs/rateio.h"
#include "costs/ui/cad_rateio.h"
#include "support/janelas/janela_de_teste.h"

using costs::TCad_Rateio;
using testing_support::executa;

namespace {

// Fixture that seeds the accounting database with grouping account 56, analytic account 57 with a
// start date, and cost centre 1 named ADM, then enters as user 5 before any window is built.
class CadRateio : public testing_support::JanelaDeTeste {
protected:
    void SetUp() override {
        executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES (56, '4', 'DESPESAS', 'N', '01')");
        executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, DATAINICIAL) "
                                "VALUES (57, '41101001', 'ENERGIA', 'S', '01', '2024-01-01')");
        executa(contabil.att(), "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (1, 'ADM')");
        entra(5);
    }
    // Each call builds a fresh window with full rights for user 5, so what it shows comes from the
    // database and not from an earlier window.
    std::unique_ptr<TCad_Rateio> janela() {
        return std::make_unique<TCad_Rateio>(contexto(data::DireitoAcesso::total(5, "Tabela de Rateio")));
    }
};

}  // namespace

TEST_F(CadRateio, NovaLinhaFicaSobAContaSelecionada) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Cadastro de Rateio");
    ASSERT_EQ(j->gradePlano()->rowCount(), 2);
    // Account 57 sits in row 1 after account 56; its stored digits 41101001 show masked as
    // 4.1.1.01.001, and its start date shows as day/month/year.
    EXPECT_EQ(j->gradePlano()->item(1, 1)->text(), "4.1.1.01.001");
    EXPECT_EQ(j->gradePlano()->item(1, 3)->text(), "01/01/2024");
    EXPECT_EQ(j->gradePlano()->editTriggers(), QAbstractItemView::NoEditTriggers);  // the chart is read only
    j->selecionaConta(1);
    EXPECT_EQ(j->contaSelecionada(), 57);
    EXPECT_EQ(j->quantidade(), 0);

    j->incluir();
    EXPECT_FALSE(j->gradePlano()->isEnabled());  // the account stays put while editing
    j->custos()->setText("9");
    // Centre 9 is not in CENTROCUSTO, so the check fails and reports the message.
    EXPECT_FALSE(j->confereCentro());
    EXPECT_EQ(ultima(), "Centro de Custo não Cadastrado");
    j->depto()->setText("3");
    // Saving repeats the centre check, so even with a department filled in, the record stays in
    // inclusion and the account gets no rows.
    j->gravar();  // refused: still including, nothing stored
    EXPECT_EQ(erros.value(erros.size() - 1), "Centro de Custo não Cadastrado");
    EXPECT_EQ(j->estado(), ui::EstadoRegistro::Incluindo);
    EXPECT_TRUE(costs::rateio::daConta(contabil.att(), 57).empty());

    j->custos()->setText("1");
    EXPECT_TRUE(j->confereCentro());
    EXPECT_EQ(j->nomeCentro()->text(), "ADM");
    j->depto()->setText("3");
    // The rate is typed with a decimal comma, and the grid shows it with two decimals: 12,5 as
    // 12,50.
    j->taxa()->setText("12,5");
    j->tipo()->setCurrentText("M2");
    j->gravar();
    EXPECT_EQ(j->estado(), ui::EstadoRegistro::Navegando);
    ASSERT_EQ(j->quantidade(), 1);
    EXPECT_EQ(j->grade()->item(0, 2)->text(), "ADM");
    EXPECT_EQ(j->grade()->item(0, 3)->text(), "12,50");
    // The stored row carries centre 1 and user 5, the user given to entra, and exists only under
    // account 57.
    const auto linhas = costs::rateio::daConta(contabil.att(), 57);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(*linhas[0].custos, 1);
    EXPECT_EQ(linhas[0].user1, 5);
    EXPECT_TRUE(costs::rateio::daConta(contabil.att(), 56).empty());

    // Another account shows its own (no) rows at once; back again shows the row.
    j->selecionaConta(0);
    EXPECT_EQ(j->quantidade(), 0);
    j->selecionaConta(1);
    EXPECT_EQ(j->quantidade(), 1);

    // "Excluir" deletes without a question.
    const auto perguntas = mensagens.shown.size();
    // Comparing the count of shown messages before and after proves that no confirmation was
    // asked.
    j->excluir();
    EXPECT_EQ(mensagens.shown.size(), perguntas);
    EXPECT_EQ(j->quantidade(), 0);
    EXPECT_TRUE(costs::rateio::daConta(contabil.att(), 57).empty());
}

// Saving checks the department before the rate, and a rate that does not parse is echoed in the
// error; in both cases the record stays in inclusion with nothing stored.
TEST_F(CadRateio, DepartamentoObrigatorioETaxaInvalida) {
    auto j = janela();
    j->selecionaConta(1);
    j->incluir();
    j->custos()->setText("1");
    j->gravar();
    EXPECT_EQ(erros.value(erros.size() - 1), "Campo 'Depto' deve possuir um valor");
    j->depto()->setText("2");
    j->taxa()->setText("abc");
    j->gravar();
    EXPECT_EQ(erros.value(erros.size() - 1), "Taxa inválida: abc");
    EXPECT_EQ(j->estado(), ui::EstadoRegistro::Incluindo);
    EXPECT_EQ(j->quantidade(), 0);
}
