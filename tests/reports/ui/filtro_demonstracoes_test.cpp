// The statements from the trial-balance filter and the vertical analysis window: the caption
// shows "Emissão antes do encerramento" for the income statement only, the check boxes reach the
// report, and the vertical analysis runs from "Ano Inicial" and the cost centres.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

#include "report_engine/text_sink.h"
#include "reports/livro_teste.h"
#include "reports/ui/filtro_analise_vertical.h"
#include "reports/ui/filtro_balancete.h"
#include "support/janelas/janela_de_teste.h"
#include "ui/lista_centros_custo.h"

namespace {

class FiltroDemonstracoes : public testing_support::JanelaDeTeste {
protected:
    // One entry per report produced, each holding the rendered text of its pages.
    std::vector<std::vector<report_engine::PageText>> saidas;

    void SetUp() override {
        livro_teste::planoPadrao(contabil.att());
        livro_teste::centro(contabil.att(), 1, "ADM");
        livro_teste::lancamento(contabil.att(), 1, QDate(2023, 3, 5), "Venda", {{5, 'D', 400, 1}, {18, 'C', 400, 1}});
        // This closing on 2023-12-31 moves the 400 out of account 18. Whether the statement counts
        // it depends on "AntesEncerramento".
        livro_teste::lancamento(contabil.att(), 2, QDate(2023, 12, 31), "Fechamento", {{18, 'D', 400}, {28, 'C', 400}},
                                "FCH31/12/23", {}, true);
        entra(1);
    }
    template <typename J> void guarda(J& j) {
        j.defineSaida([this](const report_engine::Report& r, bool) { saidas.push_back(report_engine::renderText(r)); });
    }
    // Joins the plain text of every page of report i with no separator. `at` throws if report i
    // was never produced.
    QString texto(std::size_t i) const {
        QString t;
        for (const auto& p : saidas.at(i)) t += p.plainText();
        return t;
    }
};

TEST_F(FiltroDemonstracoes, DemonstrativoComESemEncerramentoEColunaResultado) {
    reports::TFiltroBalancete j(contexto());
    guarda(j);
    j.dataInicial()->setDate(QDate(2023, 1, 1));
    j.dataFinal()->setDate(QDate(2023, 12, 31));
    auto* antes = j.findChild<QCheckBox*>("AntesEncerramento");
    auto* resultado = j.findChild<QCheckBox*>("ColunaResultado");
    ASSERT_TRUE(antes && resultado);
    // The caption alone decides whether "AntesEncerramento" is shown: it is hidden for the monthly
    // trial balance and visible for the income statement.
    j.setWindowTitle("Balancete Mensal");
    EXPECT_TRUE(antes->isHidden());
    j.setWindowTitle("Demonstrativo de Resultado");
    EXPECT_FALSE(antes->isHidden());
    EXPECT_TRUE(antes->isChecked());
    EXPECT_FALSE(resultado->isChecked());

    // The first report uses the defaults, with the closing left out. The second ticks the result
    // column and takes the closing into account.
    j.tela();
    resultado->setChecked(true);
    antes->setChecked(false);
    j.tela();
    ASSERT_EQ(saidas.size(), 2u) << (mensagens.shown.empty() ? "" : mensagens.shown[0].text.toStdString());
    EXPECT_TRUE(texto(0).contains("Demonstrativo de Resultado"));
    // Leaving out the closing, the result account shows the 400,00 credit from the sale.
    EXPECT_TRUE(texto(0).contains("CONTA 31101001 | 400,00C")) << texto(0).toStdString();
    // With the closing included, the result account nets to 0,00.
    EXPECT_TRUE(texto(1).contains("CONTA 31101001 | 0,00 |")) << texto(1).toStdString();
    EXPECT_FALSE(texto(1).contains("CONTA 11101001"));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(FiltroDemonstracoes, AnaliseVerticalDoAnoInicial) {
    reports::TFiltroAnaliseVertical j(contexto());
    guarda(j);
    // The last year offered is always the current year plus one, whatever today's date is.
    EXPECT_EQ(j.anoInicial()->itemText(j.anoInicial()->count() - 1), QString::number(QDate::currentDate().year() + 1));
    j.anoInicial()->setCurrentText("2023");
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(texto(0).contains("Analise de Balanço Vertical"));
    // Each year column shows 400,00 as 100%, so the account is its own whole.
    EXPECT_TRUE(texto(0).contains("CONTA 11101001 | 400,00 | 100% | 400,00 | 100% | 400,00 | 100%")) << texto(0).toStdString();

    // With no cost centre ticked, only the nothing-selected message appears and no report is
    // added.
    j.centrosCusto()->marcaTodos(false);
    j.tela();
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text, costs::CostCentreSelection::nothingSelectedMessage());
    EXPECT_EQ(saidas.size(), 1u);
}

}  // namespace
