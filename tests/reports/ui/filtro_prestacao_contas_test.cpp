// The filters of the budget-accountability statements and of the budget proposal: the inputs
// each member shows, the year captions from the dates asked, and the year checked before any
// query.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "report_engine/text_sink.h"
#include "reports/livro_teste.h"
#include "reports/ui/filtro_prestacao_contas.h"
#include "support/janelas/janela_de_teste.h"

using reports::DemonstrativoOrcamento;

namespace {

class FiltroPrestacaoContas : public testing_support::JanelaDeTeste {
protected:
    std::vector<std::vector<report_engine::PageText>> saidas;

    void SetUp() override {
        livro_teste::planoPadrao(contabil.att());
        // The posting in 2026 is compared with budgets for 2026 (350) and 2027 (500) on account
        // 18.
        livro_teste::lancamento(contabil.att(), 1, QDate(2026, 3, 5), "Venda", {{5, 'D', 400}, {18, 'C', 400}});
        testing_support::executa(contabil.att(), "INSERT INTO ORCAMENTO (CODIGO, ANO, VALOR) VALUES (18, 2026, 350)");
        testing_support::executa(contabil.att(), "INSERT INTO ORCAMENTO (CODIGO, ANO, VALOR) VALUES (18, 2027, 500)");
        entra(1);
    }
    template <typename J> void guarda(J& j) {
        j.defineSaida([this](const report_engine::Report& r, bool) { saidas.push_back(report_engine::renderText(r)); });
    }
    QString texto(std::size_t i) const {
        QString t;
        // Pages are joined with a newline so a search cannot match across a page break.
        for (const auto& p : saidas.at(i)) t += p.plainText() + '\n';
        return t;
    }
};

TEST_F(FiltroPrestacaoContas, CadaMembroComSeusCamposEAnos) {
    // Each member sets its own caption, object name and grade input. The synthetic revenue member
    // opens at "Grau 4".
    reports::TFiltroDemonstrativoOrcamento sintetico(contexto(), DemonstrativoOrcamento::ReceitaSintetico);
    EXPECT_EQ(sintetico.windowTitle(), "Demonstrativo Sintetico da Receita");
    EXPECT_EQ(sintetico.objectName(), "TFiltroDSR");
    ASSERT_TRUE(sintetico.grau());
    EXPECT_EQ(sintetico.grau()->currentText(), "Grau 4");
    guarda(sintetico);
    sintetico.dataInicial()->setDate(QDate(2026, 1, 1));
    sintetico.dataFinal()->setDate(QDate(2026, 12, 31));
    sintetico.tela();
    ASSERT_EQ(saidas.size(), 1u) << (mensagens.shown.empty() ? "" : mensagens.shown[0].text.toStdString());
    EXPECT_TRUE(texto(0).contains("Exercicio 2026")) << texto(0).toStdString();
    EXPECT_TRUE(texto(0).contains("Exercicio 2027"));
    // The 2026 budget, the 400 credit posted in 2026 and the 2027 budget of 500 all appear on one
    // row.
    EXPECT_TRUE(texto(0).contains("350,00 | 400,00C | 500,00 | 0,00")) << texto(0).toStdString();

    reports::TFiltroDemonstrativoOrcamento analitico(contexto(), DemonstrativoOrcamento::DespesaAnalitico);
    // The analytic expense member has no grade input, and the comparative one opens at "Grau 5".
    EXPECT_FALSE(analitico.grau());
    EXPECT_EQ(analitico.windowTitle(), "Demostrativo Analitico da Despesas");
    reports::TFiltroDemonstrativoOrcamento comparativo(contexto(), DemonstrativoOrcamento::ComparativoDespesa);
    EXPECT_EQ(comparativo.grau()->currentText(), "Grau 5");
    EXPECT_EQ(comparativo.windowTitle(), "Comparativo de Despesa Autoriazada com Arrecada");
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(FiltroPrestacaoContas, PropostaComAnoConferido) {
    reports::TFiltroPropostaOrc j(contexto());
    guarda(j);
    // The year is checked before any query runs, so "20x7" produces only the message and no
    // report.
    j.ano()->setText("20x7");
    j.tela();
    EXPECT_TRUE(saidas.empty());
    EXPECT_EQ(ultima(), "Informe o ano com quatro dígitos.");
    j.ano()->setText("2027");
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(texto(0).contains("Proposta Orçamentária"));
    // The 2027 proposal picks up the 500 budgeted on account 18.
    EXPECT_TRUE(texto(0).contains("CONTA 31101001 | 500,00")) << texto(0).toStdString();
    EXPECT_FALSE(texto(0).contains("CONTA 3 |"));  // no proposal of its own
}

}  // namespace
