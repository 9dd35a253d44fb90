// The filters of the trial-balance variants and what the book filters share: the typed years
// reach the report, "Todo os Centro de Custos" with its double-click inversion, the account
// range kept in step, the annual text export, and the variations window that only answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "report_engine/text_sink.h"
#include "reports/livro_teste.h"
#include "reports/ui/filtro_balancete.h"
#include "reports/ui/filtro_balancete_anual.h"
#include "reports/ui/filtro_balancete_dois_periodos.h"
#include "reports/ui/filtro_diario.h"
#include "support/janelas/janela_de_teste.h"
#include "ui/edit_mascarado.h"
#include "reports/ui/faixa_contas.h"
#include "ui/lista_centros_custo.h"

namespace {

// Each test gets a fresh ledger with the default chart, cost centres 1 and 7, and two postings a
// year apart. Reports the windows emit are not shown; they are rendered to text and kept in
// saidas.
class FiltrosVariantes : public testing_support::JanelaDeTeste {
protected:
    // One entry per report emitted, in emission order, each holding that report's pages as text.
    // The tests count entries to tell whether tela produced a report or stopped at a message.
    std::vector<std::vector<report_engine::PageText>> saidas;

    void SetUp() override {
        livro_teste::planoPadrao(contabil.att());
        livro_teste::centro(contabil.att(), 1, "ADM");
        livro_teste::centro(contabil.att(), 7, "OBRA");
        livro_teste::lancamento(contabil.att(), 1, QDate(2023, 1, 5), "Abertura", {{5, 'D', 100}, {13, 'C', 100}});
        // This 2024 posting is the only movement of 2024, which is what the first test's two-year
        // and centre checks rely on.
        livro_teste::lancamento(contabil.att(), 2, QDate(2024, 2, 5), "Venda", {{8, 'D', 50, 1}, {18, 'C', 50, 1}});
        entra(1);
    }
    // Must run before tela, or the report goes to the window's usual output and saidas stays
    // empty. The bool the output callback receives is ignored.
    template <typename J> void prepara(J& j) {
        j.defineSaida([this](const report_engine::Report& r, bool) { saidas.push_back(report_engine::renderText(r)); });
    }
    // Every page of the i-th report.
    QString texto(std::size_t i) const {
        QString t;
        // Pages are joined with a newline, so one contains() search covers the whole report. at()
        // throws if the i-th report was never emitted.
        for (const report_engine::PageText& p : saidas.at(i)) t += p.plainText() + u'\n';
        return t;
    }
};

TEST_F(FiltrosVariantes, DoisPeriodosComOsAnosDigitadosECentros) {
    reports::TFiltroBalancete2 j(contexto());
    prepara(j);
    // Compared against the current year so the test stays valid as years pass. The lists run from
    // 2005 up to next year.
    EXPECT_EQ(j.ano1()->itemText(j.ano1()->count() - 1).toInt(), QDate::currentDate().year() + 1);
    EXPECT_EQ(j.ano1()->itemText(0), "2005");
    j.ano1()->setCurrentText("2023");
    j.ano2()->setCurrentText("2024");
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    // front() is the first page, whose header must name both years typed into the two combos.
    EXPECT_TRUE(saidas[0].front().contains("Ano 2023") && saidas[0].front().contains("Ano 2024"));
    EXPECT_TRUE(texto(0).contains("CONTA 11102001")) << texto(0).toStdString();  // moves only in 2024

    // Unticking "Todo os Centro de Custos" takes the ticked centres only.
    QCheckBox* todos = j.todosCentros();
    ASSERT_TRUE(todos);
    // While the box is ticked the centre list is disabled, and unticking enables it.
    EXPECT_FALSE(j.centrosCusto()->isEnabled());
    todos->setChecked(false);
    EXPECT_TRUE(j.centrosCusto()->isEnabled());
    j.centrosCusto()->marca(1, false);  // centre 7 alone
    j.tela();
    ASSERT_EQ(saidas.size(), 2u);
    // The second report drops the account moved only by the 2024 posting.
    EXPECT_FALSE(texto(1).contains("CONTA 11102001"));
    EXPECT_TRUE(texto(1).contains("0007-OBRA"));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(FiltrosVariantes, ComparadoListaSoOsGruposUmEDois) {
    reports::TFiltroBalancete3 j(contexto());
    prepara(j);
    EXPECT_EQ(j.windowTitle(), "Balanço Patrimonial em 2 Periodos");
    EXPECT_EQ(j.findChild<reports::FaixaContas*>(), nullptr);  // no account range
    j.ano1()->setCurrentText("2023");
    j.ano2()->setCurrentText("2024");
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(saidas[0].front().contains("Balanço Patrimonial Comparado"));
    // Only groups 1 and 2 are listed: the group 3 account is absent and the group 2 account is
    // present.
    EXPECT_FALSE(texto(0).contains("CONTA 31101001"));
    EXPECT_TRUE(texto(0).contains("CONTA 21101001"));
}

TEST_F(FiltrosVariantes, ListaDeCentrosInverteComDuploCliqueEAvisa) {
    reports::TFiltroDiario j(contexto());
    ui::ListaCentrosCusto* lista = j.centrosCusto();
    EXPECT_EQ(lista->toolTip(), "Duplo click para inversão de seleção");
    j.todosCentros()->setChecked(false);
    lista->marca(1, false);
    // The test emits the signal directly to run the inversion handler, as a real double-click
    // would. With only centre 7 ticked beforehand, inversion leaves only centre 1 ticked.
    emit lista->itemDoubleClicked(lista->item(0));
    EXPECT_EQ(lista->marcados(), (QList<int>{1}));
    lista->marcaTodos(false);
    prepara(j);
    j.tela();
    // With no centre ticked, tela emits nothing and shows the shared nothing-selected message
    // instead.
    EXPECT_TRUE(saidas.empty());
    EXPECT_EQ(ultima(), costs::CostCentreSelection::nothingSelectedMessage());
    // Ticking the box again ticks every centre and takes every line.
    j.todosCentros()->setChecked(true);
    EXPECT_EQ(lista->marcados(), (QList<int>{1, 7}));
}

TEST_F(FiltrosVariantes, FaixaDeContasMantemCodigoListaEResumidoJuntos) {
    reports::TFiltroBalancete j(contexto());
    auto* faixa = j.findChild<reports::FaixaContas*>();
    ASSERT_TRUE(faixa);
    EXPECT_EQ(faixa->codigoDe()->valor(), "1");  // first and last account of the chart
    EXPECT_EQ(faixa->codigoAte()->valor(), "51101001");
    // While "all accounts" is ticked, the bounds show the chart's ends and the code fields are
    // disabled.
    EXPECT_EQ(faixa->resumidoAte()->text(), "28");
    EXPECT_FALSE(faixa->codigoDe()->isEnabled());
    // Unticking the box enables the code, short-code and list fields of both bounds.
    faixa->todos()->setChecked(false);

    faixa->resumidoDe()->setText("14");  // short code → code and list
    emit faixa->resumidoDe()->editingFinished();
    EXPECT_EQ(faixa->codigoDe()->valor(), "3");
    EXPECT_TRUE(faixa->listaDe()->currentText().contains("CONTA 3"));

    faixa->codigoAte()->setValor("31101001");  // code → short code and list
    emit faixa->codigoAte()->editingFinished();
    // In this chart, short code 18 sits at list index 17.
    EXPECT_EQ(faixa->resumidoAte()->text(), "18");
    EXPECT_EQ(faixa->listaAte()->currentIndex(), 17);

    faixa->codigoAte()->setValor("999");  // unknown: back to the account the bound held
    emit faixa->codigoAte()->editingFinished();
    EXPECT_EQ(faixa->codigoAte()->valor(), "31101001");

    // The lambda stands in for the lookup dialog, so pressing F1 fills the field with a fixed code
    // and no dialog opens.
    faixa->defineConsulta([] { return std::optional<QString>("11101"); });  // F1
    QTest::keyClick(faixa->codigoDe(), Qt::Key_F1);
    EXPECT_EQ(faixa->codigoDe()->valor(), "11101");
    EXPECT_EQ(faixa->resumidoDe()->text(), "4");
    // de() and ate() hold values only while the "all accounts" box is unticked.
    EXPECT_EQ(faixa->de(), QString("11101"));
    EXPECT_EQ(faixa->ate(), QString("31101001"));

    faixa->todos()->setChecked(true);
    // Ticking the box again clears the lower bound and restores the chart's first code.
    EXPECT_FALSE(faixa->de().has_value());
    EXPECT_EQ(faixa->codigoDe()->valor(), "1");
}

TEST_F(FiltrosVariantes, AnualComAnoExportacaoEmTextoEFaixaDeCentros) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("balancete.txt");
    data::IniFile ini;
    ini.setValue("main", "exportatxt", "1");
    ini.setValue("main", "balancete", arquivo);
    // The fixture's dados is replaced before the window is built, so the window reads the export
    // settings from this ini.
    dados = std::make_unique<data::Dados>(fatura.att(), contabil.att(), data::IniFile{}, ini);
    dados->defineUsuario(1);

    reports::TFiltroBalanceteAnual j(contexto());
    prepara(j);
    EXPECT_EQ(j.ano()->itemText(j.ano()->count() - 1).toInt(), QDate::currentDate().year() + 1);
    j.ano()->setCurrentText("2024");
    j.tela();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(saidas[0].front().contains("01/01/2024") && saidas[0].front().contains("31/12/2024"));
    EXPECT_EQ(ultima(), "O relatório Balancete foi exportado para o .txt");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exported file begins with its column header.
    EXPECT_TRUE(f.readLine().startsWith("N.O.\xAC" "Cod.Cont."));

    j.todosCentros()->setChecked(false);
    j.centroDe()->setText("9");
    emit j.centroDe()->editingFinished();  // unknown centre: back to the one the list holds
    // Centre 9 does not exist, so the field reverts to 1, the centre the list holds.
    EXPECT_EQ(j.centroDe()->text(), "1");
    j.centroDe()->setText("7");
    emit j.centroDe()->editingFinished();
    j.centroAte()->setText("1");
    emit j.centroAte()->editingFinished();
    j.tela();
    // With a start centre of 7 above an end centre of 1, tela refuses. No second report is added
    // and the message is shown.
    EXPECT_EQ(saidas.size(), 1u);
    EXPECT_EQ(ultima(), "O centro de custo inicial é maior que o final.");
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(FiltrosVariantes, VariacoesPatrimoniaisSoTemEntradas) {
    reports::TFiltroBalanceteVar j(contexto());
    prepara(j);
    j.tela();
    // This window never builds a report; tela only shows the message.
    EXPECT_TRUE(saidas.empty());
    EXPECT_EQ(ultima(), "Este relatório ainda não está disponível.");
}

}  // namespace
