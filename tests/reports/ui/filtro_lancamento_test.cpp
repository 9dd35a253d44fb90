// The posting listing's filter window: "Todo os Centro de Custos", the double-click that
// inverts the ticks, nothing ticked, and the review page's filter applying to one showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QTimer>

#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "report_engine/text_sink.h"
#include "reports/livro_teste.h"
#include "reports/ui/filtro_lancamento.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "ui/lista_centros_custo.h"
#include "support/scripted_message_service.h"

using testing_support::TempDatabase;

namespace {

class FiltroLancamento : public testing_support::JanelaDeTeste {
protected:
    // One string per report, made of all its pages joined together.
    std::vector<QString> saidas;

    void SetUp() override {
        livro_teste::planoPadrao(contabil.att());
        // Code 10004 has five digits while the others are shown padded to four, as the item texts
        // below show.
        for (int c : {1, 2, 3, 10004}) livro_teste::centro(contabil.att(), c, QStringLiteral("CENTRO %1").arg(c));
        livro_teste::lancamento(contabil.att(), 1, QDate(2024, 2, 5), "Venda", {{5, 'D', 50, 1}, {18, 'C', 50, 1}});
        // Only this entry survives once centre 1 is unticked and 10004 stays ticked, as the second
        // report shows.
        livro_teste::lancamento(contabil.att(), 2, QDate(2024, 2, 6), "Filial", {{5, 'D', 70, 10004}, {18, 'C', 70, 10004}});
        entra(1);
    }
    void prepara(reports::TFiltroLancamento& j) {
        j.dataInicial()->setDate(QDate(2024, 2, 1));
        j.dataFinal()->setDate(QDate(2024, 2, 29));
        j.defineSaida([this](const report_engine::Report& r, bool) {
            QString texto;
            for (const auto& p : report_engine::renderText(r)) texto += p.plainText();
            saidas.push_back(texto);
        });
    }
    ui::ContextoJanela contexto() {
        return JanelaDeTeste::contexto();
    }
};

TEST_F(FiltroLancamento, CentrosTodosInversaoENadaMarcado) {
    reports::TFiltroLancamento j(contexto());
    prepara(j);
    ui::ListaCentrosCusto* lista = j.centrosCusto();
    ASSERT_EQ(lista->count(), 4);
    // The fourth item shows the code unpadded, while centre 2 shows as "0002" in the report
    // heading.
    EXPECT_EQ(lista->item(3)->text(), "10004-CENTRO 10004");
    EXPECT_TRUE(j.todosCentros()->isChecked());
    // While "all centres" is ticked the list is disabled, and the report has no cost-centre
    // heading.
    EXPECT_FALSE(lista->isEnabled());
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(saidas[0].contains("Venda") && saidas[0].contains("Filial"));
    EXPECT_FALSE(saidas[0].contains("Centro de Custo:"));

    j.todosCentros()->setChecked(false);
    EXPECT_TRUE(lista->isEnabled());
    lista->marcaTodos(false);
    lista->marca(1, true);
    lista->marca(3, true);
    // Centres 1 and 3 were ticked, so inverting leaves 2 and 10004.
    j.inverteSelecao();
    EXPECT_EQ(lista->marcados(), (QList<int>{2, 10004}));
    j.tela();
    ASSERT_EQ(saidas.size(), 2u);
    EXPECT_FALSE(saidas[1].contains("Venda"));
    EXPECT_TRUE(saidas[1].contains("Filial"));
    EXPECT_TRUE(saidas[1].contains("0002-CENTRO 2, 10004-CENTRO 10004"));

    // With nothing ticked, tela shows the message and adds no report.
    lista->marcaTodos(false);
    j.tela();
    EXPECT_EQ(saidas.size(), 2u);
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text, costs::CostCentreSelection::nothingSelectedMessage());
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(FiltroLancamento, FiltroDaRevisaoValeSoParaAquelaChamada) {
    reports::TFiltroLancamento j(contexto());
    prepara(j);
    ledger::FiltroLancamentos revisao;
    revisao.de = QDate(2024, 2, 6);
    revisao.ate = QDate(2024, 2, 6);
    revisao.lado = ledger::LadoFiltro::Credito;
    // `exibeComFiltro` only returns once the window is closed, so the checks and the report run
    // from a zero-delay timer inside its event loop, and reject ends it.
    QTimer::singleShot(0, &j, [&] {
        EXPECT_EQ(j.dataInicial()->date(), QDate(2024, 2, 6));
        j.tela();
        j.reject();
    });
    j.exibeComFiltro(revisao);
    ASSERT_EQ(saidas.size(), 1u);
    // The credit-only filter keeps the credited account and drops the debited one.
    EXPECT_TRUE(saidas[0].contains("3.1.1.01.001"));
    EXPECT_FALSE(saidas[0].contains("1.1.1.01.001"));
    // The review page's terms are cleared as soon as that showing ends.
    EXPECT_FALSE(j.filtroDaListagem().has_value());

    // The next showing (from the menu) keeps the dates but not the page's terms.
    j.tela();
    ASSERT_EQ(saidas.size(), 2u);
    EXPECT_TRUE(saidas[1].contains("1.1.1.01.001"));
}

}  // namespace
