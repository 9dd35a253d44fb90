// The SQL Builder over real embedded databases: the library's rights in the window, a run
// with parameters into the paged result grid, the print and the chart; the parameter window
// and the parameter browser.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QApplication>

#include "report_engine/text_sink.h"
#include "sqlreports/relatorio_sql.h"
#include "sqlreports/ui/busca_configuracao.h"
#include "sqlreports/ui/filtro_dinamico.h"
#include "sqlreports/ui/form_sql.h"
#include "sqlreports/ui/grafico_widget.h"
#include "sqlreports/ui/modelo_resultado.h"
#include "support/janelas/busca_de_teste.h"
#include "support/janelas/janela_de_teste.h"
#include "ui/consulta/janela_consulta.h"
#include "ui/grade_dados.h"
#include "ui/modelo_dados.h"

using namespace sqlreports;
using testing_support::executa;

namespace {

// Like the library test's helper, but the fourth flag sets the print right.
data::DireitoAcesso direitos(const char* incluir, const char* alterar, const char* excluir, const char* imprimir) {
    return {1, 7, "RELATÓRIO DINÂMICO", incluir, alterar, excluir, imprimir, {}};
}

class JanelaFormSql : public testing_support::JanelaDeTeste {
protected:
    // Creates VENDAS in `contabil` with six monthly sales from January to June. The report "Vendas
    // do semestre" is stored in `fatura`, filtered by `:data1`, with line numbers, and the result
    // grid must show its saved field titles.
    void SetUp() override {
        testing_support::ddl(contabil.att(), "CREATE TABLE VENDAS (MES VARCHAR(10), DATA DATE, CLIENTE VARCHAR(20), "
                                             "VALOR NUMERIC(12,2), CUSTO NUMERIC(12,2))");
        struct V { const char* mes; const char* data; const char* cliente; double valor, custo; };
        const V vendas[] = {{"Jan", "2024-01-10", "Ana", 1200, 800},  {"Fev", "2024-02-10", "Ana", 1500, 900},
                            {"Mar", "2024-03-10", "Bia", 900, 700},   {"Abr", "2024-04-10", "Bia", 1800, 1000},
                            {"Mai", "2024-05-10", "Caio", 2100, 1300}, {"Jun", "2024-06-10", "Caio", 1700, 1200}};
        for (const V& v : vendas)
            executa(contabil.att(), "INSERT INTO VENDAS VALUES (:M, :D, :C, :V, :K)",
                    {{"M", v.mes}, {"D", QDate::fromString(v.data, Qt::ISODate)}, {"C", v.cliente}, {"V", v.valor}, {"K", v.custo}});
        BibliotecaRelatorios admin(fatura.att(), 1, {});
        RelatorioSql r;
        r.relatorio = "Vendas do semestre";
        r.script = "SELECT MES, VALOR, CUSTO FROM VENDAS WHERE DATA >= :data1 ORDER BY DATA";
        r.ordem = "1";
        r.zebra = "1";
        indice = admin.grava(r);
        // Every field after the first is totalled. The chart type differs by field: VALOR gets 2
        // and CUSTO 1, which the chart test shows as bars and a line.
        auto campo = [&](int ordem, const char* nome, const char* titulo, int tamanho, const char* alin, const char* mascara,
                         int grafico) {
            CampoRelatorio c;
            c.indice = indice;
            c.ordem = ordem;
            c.campo = nome;
            c.titulo = titulo;
            c.tamanho = tamanho;
            c.alinhamento = alin;
            c.mascara = mascara;
            c.totaliza = ordem > 1 ? "S" : "N";
            c.grafico = grafico;
            admin.gravaCampo(c);
        };
        campo(1, "MES", "Mês", 6, "E", "", 0);
        campo(2, "VALOR", "Vendas", 12, "D", "MOEDA", 2);
        campo(3, "CUSTO", "Custo", 12, "D", "MOEDA", 1);
        entra(7);
    }

    std::unique_ptr<TFormSQL> janela(const data::DireitoAcesso& d) {
        auto j = std::make_unique<TFormSQL>(contexto(d), contabil.att());
        // Stands in for the parameter window: it records the names passed in, returns `nullopt` as
        // a closed window when `responde` is false, and otherwise gives DATA1 = 1 Feb 2024 and one
        // summary line.
        j->definePerguntaParametros([this](const QString&, const QStringList& usados) -> std::optional<TFormSQL::Escolha> {
            usadosVistos = usados;
            if (!responde) return std::nullopt;
            return TFormSQL::Escolha{{{"DATA1", QDate(2024, 2, 1)}}, {"Data: 01/02/2024"}};
        });
        return j;
    }

    int indice = 0;
    bool responde = true;
    QStringList usadosVistos;
};

}  // namespace

TEST_F(JanelaFormSql, AUserWithoutTheRightsCanOnlyReadAndRun) {
    // With no rights every writing button and the print button are off, and the statement is
    // read-only.
    auto j = janela(direitos("N", "N", "N", "N"));
    EXPECT_EQ(j->windowTitle(), "SQL Builder");
    ASSERT_TRUE(j->atual().has_value());
    EXPECT_FALSE(j->botao("Incluir")->isEnabled());
    EXPECT_FALSE(j->botao("Alterar")->isEnabled());
    EXPECT_FALSE(j->botao("Excluir")->isEnabled());
    EXPECT_FALSE(j->botao("Imprimir")->isEnabled());
    EXPECT_TRUE(j->instrucao()->isReadOnly());
    // Alterar without the right leaves the window navigating, and Imprimir only shows the refusal.
    j->alterar();
    EXPECT_EQ(j->estado(), ui::EstadoRegistro::Navegando);
    j->imprimir();
    EXPECT_EQ(ultima(), "Usuário sem permissão para imprimir relatórios.");
    EXPECT_EQ(j->rotuloEstado()->text(), "Navegando...");

    auto comDireito = janela(direitos("S", "S", "N", "S"));
    EXPECT_TRUE(comDireito->botao("Alterar")->isEnabled());
    comDireito->alterar();
    EXPECT_EQ(comDireito->rotuloEstado()->text(), "Editando...");
    EXPECT_FALSE(comDireito->instrucao()->isReadOnly());
    comDireito->instrucao()->setPlainText("SELECT MES FROM VENDAS");
    // Column 4 of the field grid is the alignment. The "X" makes the save fail, and the window
    // stays in editing until a valid value is saved.
    comDireito->gradeCampos()->item(0, 4)->setText("X");
    comDireito->gravar();
    EXPECT_EQ(ultima(), "Campo Alinhamento permite somente valores = \"C\", \"D\" ou \"E\"");
    EXPECT_EQ(comDireito->estado(), ui::EstadoRegistro::Editando);
    comDireito->gradeCampos()->item(0, 4)->setText("C");
    comDireito->gravar();
    EXPECT_EQ(comDireito->estado(), ui::EstadoRegistro::Navegando);
    // The change is read back through a separate library object to show it reached the database.
    EXPECT_EQ(BibliotecaRelatorios(fatura.att(), 1, {}).carrega(indice)->script, "SELECT MES FROM VENDAS");
}

TEST_F(JanelaFormSql, AtualizarAsksOnlyForTheUsedParametersAndPagesTheResult) {
    auto j = janela(direitos("N", "N", "N", "S"));
    responde = false;
    EXPECT_FALSE(j->atualizar());  // the parameter window closed: nothing runs, nothing is said
    EXPECT_EQ(j->resultado()->rowCount(), 0);
    EXPECT_TRUE(mensagens.shown.empty());
    responde = true;
    ASSERT_TRUE(j->atualizar());
    // Only `data1` appears in the statement, so only it is asked for.
    EXPECT_EQ(usadosVistos, QStringList{"data1"});
    EXPECT_EQ(j->abas()->currentWidget(), j->gradeResultado());
    // DATA >= 1 Feb leaves out January: five rows, the first of them February's 1500 formatted as
    // MOEDA.
    ASSERT_EQ(j->resultado()->rowCount(), 5);
    EXPECT_EQ(j->resultado()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Vendas");
    EXPECT_EQ(j->resultado()->data(j->resultado()->index(0, 1), Qt::DisplayRole).toString(), "R$ 1.500,00");
    EXPECT_EQ(j->ultimaInstrucao()->toPlainText(), "SELECT MES, VALOR, CUSTO FROM VENDAS WHERE DATA >= :data1 ORDER BY DATA");

    std::optional<report_engine::Report> impresso;
    j->defineMostraImpressao([&](const report_engine::Report& r) { impresso = r; });
    j->imprimir();
    ASSERT_TRUE(impresso.has_value());
    const QString texto = report_engine::renderText(*impresso).front().plainText();
    EXPECT_TRUE(texto.contains("Vendas do semestre"));
    EXPECT_TRUE(texto.contains("Data: 01/02/2024"));
    EXPECT_TRUE(texto.contains("  Ord  Mês"));
    EXPECT_TRUE(texto.contains("    1  Fev     R$ 1.500,00    R$ 900,00"));
    // February to June: 1500 + 900 + 1800 + 2100 + 1700 = 8000.
    EXPECT_TRUE(texto.contains("R$ 8.000,00"));  // the summary of VALOR
}

TEST_F(JanelaFormSql, AResultLargerThanAPageIsFetchedAsTheGridAsks) {
    testing_support::ddl(contabil.att(), "CREATE TABLE MUITAS (N INTEGER)");
    testing_support::ddl(contabil.att(),
                         "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1000) DO BEGIN "
                         "INSERT INTO MUITAS VALUES (:I); I = I + 1; END END");
    BibliotecaRelatorios admin(fatura.att(), 1, {});
    RelatorioSql r;
    r.relatorio = "Muitas";
    r.script = "SELECT N FROM MUITAS ORDER BY N";
    admin.grava(r);
    auto j = janela(direitos("N", "N", "N", "S"));
    ASSERT_TRUE(j->localiza("Muitas"));
    ASSERT_TRUE(j->atualizar());
    // A run loads only the first page of rows; each `fetchMore` adds one page more.
    EXPECT_EQ(j->resultado()->rowCount(), ModeloResultado::kPagina);
    EXPECT_TRUE(j->resultado()->canFetchMore({}));
    j->resultado()->fetchMore({});
    EXPECT_EQ(j->resultado()->rowCount(), 2 * ModeloResultado::kPagina);
}

TEST_F(JanelaFormSql, TheChartTabDrawsOneSeriesPerFieldAfterTheFirst) {
    auto j = janela(direitos("N", "N", "N", "S"));
    // Atualizar is not called: switching to the chart tab by itself fills the chart from the
    // February-onward rows.
    j->abas()->setCurrentWidget(j->grafico());
    const ModeloGrafico& m = j->grafico()->modelo();
    ASSERT_EQ(m.series.size(), 2u);
    EXPECT_EQ(m.series[0].titulo, "Vendas");
    EXPECT_EQ(m.series[0].tipo, SerieGrafico::Tipo::Barras);
    EXPECT_EQ(m.series[1].tipo, SerieGrafico::Tipo::Linha);
    // The labels come from the first field, MES, and one series comes from each later field,
    // titled by that field's title.
    EXPECT_EQ(m.rotulos, (QStringList{"Fev", "Mar", "Abr", "Mai", "Jun"}));
    EXPECT_EQ(j->abas()->currentWidget(), j->grafico());
}

// Saves pictures of the builder for the documentation when SCREENSHOT_DIR is set.
TEST_F(JanelaFormSql, Screenshot) {
    const QString pasta = qEnvironmentVariable("SCREENSHOT_DIR");
    // Without the variable the test is skipped, not failed.
    if (pasta.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    auto j = janela(direitos("S", "S", "S", "S"));
    j->resize(1000, 650);
    j->show();
    QDir().mkpath(pasta);
    EXPECT_TRUE(j->grab().save(pasta + "/sql_builder_relatorios.png"));
    ASSERT_TRUE(j->atualizar());
    EXPECT_TRUE(j->grab().save(pasta + "/sql_builder_resultado.png"));
    j->abas()->setCurrentWidget(j->grafico());
    EXPECT_TRUE(j->grab().save(pasta + "/sql_builder_grafico.png"));
}

TEST_F(JanelaFormSql, TheParameterWindowShowsOnlyTheFirstDateForData1Alone) {
    const ui::ContextoJanela ctx = contexto();
    // Parameter window with a 30-day limit.
    TFiltroDinamico f(ctx, 30);
    // With `data1` alone only the date box and the first date are shown; the other filter boxes
    // stay hidden.
    f.prepara("Vendas", {"data1"});
    EXPECT_EQ(f.windowTitle(), "Vendas");
    EXPECT_FALSE(f.caixaDatas()->isHidden());
    EXPECT_FALSE(f.data1()->isHidden());
    EXPECT_TRUE(f.data2()->isHidden());
    EXPECT_TRUE(f.caixaConvenio()->isHidden());
    EXPECT_TRUE(f.caixaProcedimento()->isHidden());
    EXPECT_TRUE(f.caixaGrupo()->isHidden());
    // The clinical lookups have no tables here: they offer nothing, without an error.
    EXPECT_EQ(f.convenio1()->count(), 0);
    EXPECT_EQ(f.atendimentos()->count(), 0);
    // The clinical lookup lists load empty here and log no error.
    EXPECT_TRUE(erros.isEmpty());
    f.data1()->setText("01/03/2024");
    EXPECT_EQ(f.resumo(), QStringList{"Data: 01/03/2024"});

    f.prepara("Vendas", {"data1", "data2"});
    EXPECT_FALSE(f.data2()->isHidden());
    f.data2()->setText("30/06/2024");
    // Finishing the first date checks the range: 1 Mar to 30 Jun exceeds 30 days and shows the
    // limit warning.
    emit f.data1()->editingFinished();
    EXPECT_EQ(ultima(), "Limite de Retirada do Relatório é maior que o limite imposto pelo CPD!\rLimite é de 30 dias");
}

TEST_F(JanelaFormSql, TheParameterBrowserSearchesSortsAndKeepsTheUsersValue) {
    BibliotecaRelatorios(fatura.att(), 1, {});  // nothing: only the browser below
    TBuscaConfiguracao b(contexto(direitos("S", "S", "S", "S")), {7, "10.0.0.2", "Contabil-1"});
    b.LoadParametro("ContabilRH");
    b.IncParametro("Conta de salários", "ContaSalario", "RH", "100");
    b.IncParametro("Conta de férias", "ContaFerias", "RH", "200");
    b.IncParametro("Pasta do arquivo", "PastaFolha", "Arquivos", "");
    EXPECT_EQ(b.grade()->rowCount(), 3);
    b.LoadParametro("contabilrh");
    EXPECT_EQ(b.arvore()->topLevelItemCount(), 3);  // "Todos", "Arquivos", "RH"
    b.escolheTipo(2);
    EXPECT_EQ(b.painel()->title(), "Parametros ( RH)");
    EXPECT_EQ(b.grade()->rowCount(), 2);
    // With one type chosen the grid shows only its rows and hides column 3.
    EXPECT_TRUE(b.grade()->isColumnHidden(3));
    b.escolheTipo(0);

    b.ordenaPor(0);
    EXPECT_EQ(b.grade()->item(0, 0)->text(), "PastaFolha");  // second click on "Parametro": descending
    b.grade()->item(1, 2)->setText("555");  // "ContaSalario", stored at once
    // Including the key again updates its description but keeps the value 555 that was typed into
    // the grid.
    b.IncParametro("Conta dos salários", "ContaSalario", "RH", "100");
    b.busca()->setFocus();
    QTest::keyClicks(b.busca(), "salario");
    // `QTRY_COMPARE` polls, since the grid may apply the typed search after the keystrokes.
    QTRY_COMPARE(b.grade()->rowCount(), 1);
    EXPECT_EQ(b.grade()->item(0, 2)->text(), "555");
    EXPECT_EQ(b.grade()->item(0, 1)->text(), "Conta dos salários");
    b.busca()->clear();
    // The search box is cleared and a Backspace is pressed in it; after that every parameter is
    // listed again.
    QTest::keyClick(b.busca(), Qt::Key_Backspace);
    QTRY_COMPARE(b.grade()->rowCount(), 3);
}

// F1 in an agreement input opens the agreements' search; the one chosen there is taken.
TEST_F(JanelaFormSql, F1InAnAgreementInputTakesTheAgreementChosenInItsSearch) {
    // The agreement table exists only for this test, in `fatura`, with three agreements.
    testing_support::ddl(fatura.att(), "CREATE TABLE CONVENIO (CONVENIO VARCHAR(10), A_NOME VARCHAR(60))");
    executa(fatura.att(), "INSERT INTO CONVENIO VALUES ('01', 'PLANO ALFA')");
    executa(fatura.att(), "INSERT INTO CONVENIO VALUES ('02', 'PLANO BETA')");
    executa(fatura.att(), "INSERT INTO CONVENIO VALUES ('03', 'SAUDE GAMA')");
    const ui::ContextoJanela ctx = contexto();
    TFiltroDinamico f(ctx, 0);
    f.prepara("Atendimentos", {"convenio1", "convenio2"});
    f.show();
    ASSERT_EQ(f.convenio2()->count(), 3);

    QString titulo;
    QStringList listados;
    // The zero-delay timer is queued before F1 and runs on a later pass of the event loop, after
    // the search window is visible. It searches "beta", records what is listed, selects the first
    // row and accepts.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<ui::consulta::JanelaConsulta*>(w); c && c->isVisible()) {
                titulo = c->windowTitle();
                testing_support::digitaEBusca(*c, "beta");
                for (int i = 0; i < c->modelo()->rowCount(); ++i) listados << c->modelo()->linha(i).texto("A_NOME");
                c->grade()->setCurrentIndex(c->modelo()->index(0, 0));
                c->accept();
            }
    });
    f.convenio2()->setFocus();
    QTest::keyClick(f.convenio2()->lineEdit(), Qt::Key_F1);
    EXPECT_EQ(titulo, QString::fromUtf8("Convênio"));
    EXPECT_EQ(listados, QStringList{"PLANO BETA"});
    // The second input takes code 02, the code of the agreement chosen in the search.
    EXPECT_EQ(f.valores().convenio2, "02");
    EXPECT_EQ(f.valores().convenio1, "01");  // the first input untouched: its first item
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}
