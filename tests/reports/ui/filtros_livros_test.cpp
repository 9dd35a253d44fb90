// The books' filter windows: the caption chooses the trial-balance mode, nothing ticked is a
// message, the report is built from the window's inputs, and the ledger's spreadsheet goes
// where the user chose (a failure reaches the error handler).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "report_engine/text_sink.h"
#include "reports/livro_teste.h"
#include "reports/ui/filtro_balancete.h"
#include "reports/ui/filtro_diario.h"
#include "reports/ui/filtro_razao.h"
#include "reports/ui/filtro_termo.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "ui/lista_centros_custo.h"
#include "support/scripted_message_service.h"

using testing_support::TempDatabase;

namespace {

class FiltrosLivros : public testing_support::JanelaDeTeste {
protected:
    std::vector<std::vector<report_engine::PageText>> saidas;

    // The January opening becomes the previous balance of the February range set in `prepara`, and
    // the February sale posts to cost centre 1.
    void SetUp() override {
        livro_teste::planoPadrao(contabil.att());
        livro_teste::centro(contabil.att(), 1, "ADM");
        livro_teste::lancamento(contabil.att(), 1, QDate(2024, 1, 5), "Abertura", {{5, 'D', 100}, {13, 'C', 100}});
        livro_teste::lancamento(contabil.att(), 2, QDate(2024, 2, 5), "Venda", {{5, 'D', 50, 1}, {18, 'C', 50, 1}});
        entra(1);
    }
    ui::ContextoJanela contexto() {
        return JanelaDeTeste::contexto();
    }
    template <typename J> void prepara(J& j) {
        j.dataInicial()->setDate(QDate(2024, 2, 1));
        // 2024 is a leap year, so the 29th is the last day of February.
        j.dataFinal()->setDate(QDate(2024, 2, 29));
        j.defineSaida([this](const report_engine::Report& r, bool) { saidas.push_back(report_engine::renderText(r)); });
    }
};

TEST_F(FiltrosLivros, BalanceteDaLegendaENadaMarcado) {
    reports::TFiltroBalancete j(contexto());
    prepara(j);
    j.tela();  // the initial caption produces nothing
    EXPECT_TRUE(saidas.empty());
    EXPECT_TRUE(mensagens.shown.empty());

    j.setWindowTitle("Balancete Mensal");
    j.findChild<QCheckBox*>("SimularFechamento")->setChecked(true);
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(saidas[0].front().contains("Balancete de Verificação"));
    // The row reads: previous balance 100,00D, February debit 50,00 and credit 0,00, the period's
    // 50,00D, and a final 150,00D.
    EXPECT_TRUE(saidas[0].front().plainText().contains("CONTA 11101001 | 100,00D | 50,00 | 0,00 | 50,00D | 150,00D"))
        << saidas[0].front().plainText().toStdString();

    // Unticking "all centres" and then every centre turns tela into the nothing-selected message.
    j.todosCentros()->setChecked(false);
    j.centrosCusto()->marcaTodos(false);
    j.tela();
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text, costs::CostCentreSelection::nothingSelectedMessage());

    j.centrosCusto()->marcaTodos(true);
    // The same window gives the balance sheet once its caption changes.
    j.setWindowTitle("Balanço Patrimonial");
    j.tela();
    ASSERT_EQ(saidas.size(), 2u);
    EXPECT_TRUE(saidas[1].front().contains("Balanço Patrimonial"));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(FiltrosLivros, RazaoComPlanilhaOndeOUsuarioEscolheu) {
    QTemporaryDir dir;
    reports::TFiltroRazao j(contexto());
    prepara(j);
    // Ticking CheckBox3 makes tela ask for a spreadsheet path through the callback, which reads
    // `caminho` by reference, so later changes to it apply to the next call.
    j.findChild<QCheckBox*>("CheckBox3")->setChecked(true);
    QString caminho = dir.filePath("razao.xlsx");
    j.definePerguntaPlanilha([&caminho] { return caminho; });
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_TRUE(saidas[0].front().contains("Saldo Anterior"));

    // The folder does not exist, so the save fails: the error reaches the handler and no report is
    // added.
    caminho = dir.filePath("nao/existe/razao.xlsx");
    j.tela();
    EXPECT_EQ(saidas.size(), 1u);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith("Não foi possível gravar a planilha")) << erros[0].toStdString();

    // An empty path reads as a cancelled dialog, and tela asks for a location instead.
    caminho.clear();  // the save dialog cancelled
    j.tela();
    EXPECT_EQ(mensagens.shown.back().text, "Informe onde gravar a planilha.");
}

TEST_F(FiltrosLivros, DiarioComNumeroDoLivroEPaginaInicial) {
    reports::TFiltroDiario j(contexto());
    prepara(j);
    // Leading zeros are dropped from the start page, which becomes 7, while the book number keeps
    // "004" exactly as typed.
    j.paginaInicial()->setText("00007");
    j.findChild<QLineEdit*>("NumeroDiario")->setText("004");
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(saidas[0].front().number, 7);
    EXPECT_TRUE(saidas[0].front().contains("Livro Diário n° 004"));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(FiltrosLivros, TermoDaLegendaComOContadorDosParametros) {
    {
        fb::Transaction tx(fatura.att());
        fb::Statement st(fatura.att(), tx,
                         "INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES (:I, :P, 'CONTABIL', :V)");
        const std::pair<const char*, const char*> parametros[] = {
            {"nomecontador", "MARIA CONTADORA"}, {"crccontador", "BA-012345/O-6"}, {"cpfcontador", "123.456.789-09"}};
        // Each `++i` runs before the bind, so the parameter rows get INDICE 9001 to 9003.
        int i = 9000;
        for (const auto& [p, v] : parametros) st.bind("I", ++i).bind("P", QString(p)).bind("V", QString(v)).execute();
        tx.commit();
    }
    reports::TFiltroTermo j(contexto());
    j.defineSaida([this](const report_engine::Report& r, bool) { saidas.push_back(report_engine::renderText(r)); });
    j.setWindowTitle("Termo de Encerramento");
    j.show();  // the accountant comes from the parameters when the window shows
    EXPECT_EQ(j.findChild<QLineEdit*>("Contabilista")->text(), "MARIA CONTADORA");
    EXPECT_EQ(j.findChild<QLineEdit*>("CPF")->text(), "123.456.789-09");
    j.findChild<QLineEdit*>("PaginaInicial")->setText("00002");
    j.findChild<QLineEdit*>("PaginaFinal")->setText("00081");
    j.findChild<QLineEdit*>("Data")->setText("31 de dezembro de 2024");
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    const report_engine::PageText& pagina = saidas[0].front();
    EXPECT_EQ(pagina.number, 81);  // the closing term carries the book's last page
    EXPECT_TRUE(pagina.contains("Termo de Encerramento"));
    // Pages 2 through 81 inclusive are 80 pages, and the term must show that figure.
    EXPECT_TRUE(pagina.plainText().contains("(80)")) << pagina.plainText().toStdString();
    EXPECT_TRUE(pagina.plainText().contains("MARIA CONTADORA"));

    // A final page lower than the start page is refused with a message, and no report is added.
    j.findChild<QLineEdit*>("PaginaFinal")->setText("00001");
    j.tela();
    EXPECT_EQ(mensagens.shown.back().text, "A página final é menor que a página inicial.");
    EXPECT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(erros.isEmpty());
}

}  // namespace
