// The history listing and its filter window: alphabetical and numerical order over a real database.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/filtro_historico.h"
#include "report_engine/text_sink.h"
#include "support/temp_database.h"
#include "support/scripted_message_service.h"

using testing_support::TempDatabase;

namespace {

// The histories in the order the listing printed them.
QStringList ordemImpressa(const report_engine::Report& r, const QStringList& textos) {
    // Collects the rendered items whose text is one of `textos`, keyed by page number times 1000
    // plus the item's top, then sorts them. For example, page 1 at top 120 gives 1120 and page 2
    // at top 40 gives 2040, so the order is by page first, then down the page.
    std::vector<std::pair<double, QString>> achados;
    for (const auto& pagina : report_engine::renderText(r))
        for (const auto& item : pagina.items)
            if (textos.contains(item.text)) achados.push_back({pagina.number * 1000.0 + item.rect.top(), item.text});
    std::sort(achados.begin(), achados.end());
    QStringList ordem;
    for (const auto& a : achados) ordem << a.second;
    return ordem;
}

}  // namespace

TEST(ListagemHistoricos, OrdemAlfabeticaENumerica) {
    TempDatabase fatura{"fatura"};
    TempDatabase contabil{"contabil"};
    const QStringList textos{"Pagamento de salários", "Aluguel", "Bancos"};
    // Each history is inserted and committed on its own, with codes 1, 2 and 3 in list order.
    for (int i = 0; i < textos.size(); ++i) {
        fb::Transaction tx(contabil.att());
        fb::Statement st(contabil.att(), tx,
                         "INSERT INTO HISTORICO (HISTORICO, NOME, USER1, DATA1) VALUES (:N, :T, 1, CURRENT_TIMESTAMP)");
        st.bind("N", i + 1);
        st.bind("T", textos[i]);
        st.execute();
        tx.commit();
    }
    data::Dados dados(fatura.att(), contabil.att());
    dados.defineUsuario(1);
    testing_support::ScriptedMessageService mensagens;
    QStringList erros;
    // Errors thrown inside the window are collected as text instead of being shown.
    ledger::TFiltroHistorico filtro({dados, mensagens, {}, [&](const std::exception& e) { erros << e.what(); }});
    EXPECT_EQ(filtro.windowTitle(), "Listagem de Historicos");
    EXPECT_TRUE(filtro.alfabetica()->isChecked());
    std::vector<report_engine::Report> saidas;
    // Reports are captured here instead of being displayed.
    filtro.defineSaida([&](const report_engine::Report& r, bool) { saidas.push_back(r); });

    // The first run uses the default alphabetical order; the second uses numerical order.
    filtro.tela();
    filtro.numerica()->setChecked(true);
    filtro.tela();
    ASSERT_EQ(saidas.size(), 2u) << erros.join('|').toStdString();
    EXPECT_EQ(ordemImpressa(saidas[0], textos), QStringList({"Aluguel", "Bancos", "Pagamento de salários"}));
    // Numerical order gives back the insertion order, since the codes were assigned in list order.
    EXPECT_EQ(ordemImpressa(saidas[1], textos), textos);
    EXPECT_EQ(saidas[0].layout.title, "Listagem de Historicos");
    EXPECT_TRUE(erros.isEmpty());
}
