// "Planejamento de Custos por Departamento" over real embedded databases: the grids laid out
// like the sheet, "Calcular", a typed value that survives until "Gerar Orçamento", and the
// exchange with a sheet.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "budget/ui/cad_depto_custo.h"
#include "budget/ui/lanc_orcamento.h"
#include "budget/ui/pagina_orcamento_anual.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/dados.h"
#include "support/janelas/janela_de_teste.h"

using budget::TCad_DeptoCusto;
using testing_support::executa;

namespace {

class CadDeptoCusto : public testing_support::JanelaDeTeste {
protected:
    testing_support::TempDatabase financeiro{"financeiro"};

    void SetUp() override {
        const char* naturezas[] = {"1", "1.1", "1.1.1", "1.1.1.01"};
        for (int i = 0; i < 4; ++i)
            executa(financeiro.att(), QStringLiteral("INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, TIPOCUSTO, LISTAR) "
                                                     "VALUES (%1, '%2', 'NAT %2', 'D', 'N')")
                                          .arg(i + 1)
                                          .arg(QLatin1String(naturezas[i])));
        executa(financeiro.att(), "INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (1, 'ADM')");
        executa(financeiro.att(), "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (1, 'S', '2024-03-05')");
        executa(financeiro.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, DEPTO, VALOR) VALUES (1, 1, 4, 1, 100)");
        entra(1);
    }
    // Counts ORCAMENTO rows holding exactly this amount, or returns -1 when the query gives no
    // value.
    int orcamentos(double valor) {
        return testing_support::primeiroValor(financeiro.att(), "SELECT COUNT(*) FROM ORCAMENTO WHERE ORCAMENTO = :V",
                                              {{"V", valor}})
            .value_or(-1)
            .toInt();
    }
};

}  // namespace

// Rows 0 and 1 hold the column letters and titles, and rows 2 to 5 the natures. Column 1 is the
// code, 4 is Total and 5 is ADM.
TEST_F(CadDeptoCusto, CalcularEditarEGerar) {
    TCad_DeptoCusto j(contexto(), &financeiro.att());
    QTableWidget* g = j.gradeUtilizado();
    ASSERT_EQ(g->rowCount(), 6);
    ASSERT_EQ(g->columnCount(), 6);
    EXPECT_EQ(g->item(0, 1)->text(), "A");
    EXPECT_EQ(g->item(1, 4)->text(), "Total");
    EXPECT_EQ(g->item(1, 5)->text(), "ADM");
    EXPECT_EQ(g->item(5, 1)->text(), "1.1.1.01");
    EXPECT_EQ(g->item(5, 5)->text(), "0.00");
    // camposGrade lists one field per grid column, and column 1 maps to CUSTOS.CONTAS.
    EXPECT_EQ(g->property("camposGrade").toStringList().value(1), "CUSTOS.CONTAS");  // for the field information

    // Year 2024 with month index 2 covers the March exit, which then shows as -100.00 on 1.1.1.01.
    j.anoHistorico()->setCurrentText("2024");
    j.mesHistorico()->setCurrentIndex(2);
    j.calcular();
    EXPECT_EQ(g->item(5, 5)->text(), "-100.00");
    EXPECT_EQ(g->item(2, 4)->text(), "-100.00");  // "1" sums its subtree

    // A typed value is kept (nothing rebuilds the grid behind the user's back) and stored.
    g->item(3, 5)->setText("250,50");
    // The grid is offset two rows and four columns from the model: grid (3, 5) is model row 1
    // (1.1), column 1 (ADM). The comma decimal is read as 250.5.
    EXPECT_EQ(*j.utilizado().valor(1, 1), money::Money::fromDouble(250.5));
    g->item(4, 5)->setText("abc");
    EXPECT_EQ(ultima(), "Valor inválido: abc");
    // The rejected text is replaced by the cell's previous value.
    EXPECT_EQ(g->item(4, 5)->text(), "-100.00");
    j.anoGerar()->setCurrentText(QString::number(QDate::currentDate().year() + 1));
    j.mesGerar()->setCurrentIndex(0);
    j.gerarOrcamento();
    EXPECT_EQ(ultima(), "Geração de Orçamento Concluido com Exito");
    EXPECT_EQ(orcamentos(250.5), 1);
    EXPECT_EQ(orcamentos(-100), 3);

    // "Orçado" reads the stored budget back, rolled up by levels: 1.1.1 takes its child (-200),
    // 1.1 its own 250,50 and 1.1.1 (50,50).
    j.paginas()->setCurrentIndex(1);
    // Selects the year and month index just generated, so the Orçado page reads those rows.
    j.anoHistorico()->setCurrentText(QString::number(QDate::currentDate().year() + 1));
    j.mesHistorico()->setCurrentIndex(0);
    j.calcular();
    EXPECT_EQ(j.gradeOrcado()->item(4, 5)->text(), "-200.00");
    EXPECT_EQ(j.gradeOrcado()->item(3, 5)->text(), "50.50");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CadDeptoCusto, ExportarEImportar) {
    TCad_DeptoCusto j(contexto(), &financeiro.att());
    QTemporaryDir dir;
    const QString arq = dir.filePath("Orcamento.xlsx");
    // The file chooser is replaced by a lambda that returns the same path for saving and opening.
    j.defineEscolhaDeArquivo([&](bool) { return arq; });
    j.gradeUtilizado()->item(5, 5)->setText("42");
    j.exportar();
    EXPECT_EQ(ultima(), "Processo concluido com sucesso!");
    // Overwriting with 0 before importing shows that the 42 really comes back from the file,
    // formatted with two decimals.
    j.gradeUtilizado()->item(5, 5)->setText("0");
    j.importar();
    EXPECT_EQ(ultima(), "Importação concluida com sucesso!");
    EXPECT_EQ(j.gradeUtilizado()->item(5, 5)->text(), "42.00");

    // An empty cell stops the export with its name.
    j.gradeUtilizado()->item(2, 4)->setText("");
    j.exportar();
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_EQ(erros.last(), "A célula D2 (1, Total) está vazia: informe um número.");
}

TEST_F(CadDeptoCusto, LancamentoDoOrcamento) {
    // Entry window for year 2026 that starts with no rows.
    budget::TLancOrcamento j(contexto(), financeiro.att(), 2026, {1, {}, {}});
    EXPECT_EQ(j.windowTitle(), "Lançamento do Orçamento");
    EXPECT_EQ(j.quantidade(), 0);
    // Starts a new row for nature 4 with the year already filled in.
    j.incluiNatureza(4);
    EXPECT_EQ(j.campo("ANO")->text(), "2026");
    // Thousands dot and decimal comma: stored as 1234.5 and shown again as typed.
    j.campo("ORCAMENTO")->setText("1.234,50");
    j.gravar();
    ASSERT_EQ(j.quantidade(), 1);
    EXPECT_EQ(j.grade()->item(0, 3)->text(), "4");
    EXPECT_EQ(j.grade()->item(0, 4)->text(), "1.234,50");
    EXPECT_EQ(orcamentos(1234.5), 1);

    j.incluir();
    j.campo("CUSTOS")->setText("99");
    // An unknown nature is refused, and the window stays in inclusion mode so the key can be
    // corrected.
    j.gravar();
    EXPECT_EQ(erros.value(erros.size() - 1), "Natureza de Operação não Cadastrada");
    EXPECT_EQ(j.estado(), ui::EstadoRegistro::Incluindo);
}

TEST_F(CadDeptoCusto, TheProfileOfTheSettingShowsTheAnnualPage) {
    // With PerfilEmpresa and PerfilOrcamentoAnual both set to 'X7', the window opens on the annual
    // page with the planning tab hidden.
    executa(fatura.att(), "INSERT INTO EMPRESACONFIG (INDICE, SISTEMA, PARAMETRO, VALOR) VALUES (901, 'CONTABIL', 'PerfilEmpresa', 'X7')");
    executa(fatura.att(), "INSERT INTO EMPRESACONFIG (INDICE, SISTEMA, PARAMETRO, VALOR) VALUES (902, 'CONTABIL', 'PerfilOrcamentoAnual', 'X7')");
    // Settings are reloaded after each change, and a new window is built to see them.
    dados->parametros().carrega(fatura.att());
    // A single current-year budget of 500 on nature 4 becomes the page's only row.
    executa(financeiro.att(), "INSERT INTO ORCAMENTO (INDICE, CUSTOS, ANO, ORCAMENTO) VALUES (1, 4, :A, 500)",
            {{"A", QDate::currentDate().year()}});
    TCad_DeptoCusto j(contexto(), &financeiro.att());
    ASSERT_TRUE(j.paginaOrcamento());
    EXPECT_EQ(j.paginas()->currentWidget(), j.paginaOrcamento());
    EXPECT_FALSE(j.paginas()->isTabVisible(0));
    QTableWidget* g = j.paginaOrcamento()->grade();
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 0)->text(), "1.1.1.01");
    EXPECT_EQ(g->item(0, 3)->text(), "500,00");
    EXPECT_EQ(j.paginaOrcamento()->total("TotalSaldo")->toolTip(), "Orçamento - Empenhado - à Pagar - Executado = Saldo");

    // Without the setting the planning shows, as before.
    executa(fatura.att(), "UPDATE EMPRESACONFIG SET VALOR = 'Y' WHERE PARAMETRO = 'PerfilOrcamentoAnual'");
    dados->parametros().carrega(fatura.att());
    TCad_DeptoCusto outra(contexto(), &financeiro.att());
    EXPECT_FALSE(outra.paginaOrcamento());
}

// Saves a picture of the annual page for the documentation when SCREENSHOT_DIR is set.
TEST_F(CadDeptoCusto, ScreenshotOrcamentoAnual) {
    const QString pasta = qEnvironmentVariable("SCREENSHOT_DIR");
    if (pasta.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    executa(fatura.att(), "INSERT INTO EMPRESACONFIG (INDICE, SISTEMA, PARAMETRO, VALOR) VALUES (901, 'CONTABIL', 'PerfilEmpresa', 'X7')");
    executa(fatura.att(), "INSERT INTO EMPRESACONFIG (INDICE, SISTEMA, PARAMETRO, VALOR) VALUES (902, 'CONTABIL', 'PerfilOrcamentoAnual', 'X7')");
    dados->parametros().carrega(fatura.att());
    // Four current-year rows, one per nature, from 1000 to 4000.
    for (int i = 1; i <= 4; ++i)
        executa(financeiro.att(), "INSERT INTO ORCAMENTO (INDICE, CUSTOS, ANO, ORCAMENTO) VALUES (:I, :I, :A, :V)",
                {{"I", i}, {"A", QDate::currentDate().year()}, {"V", 1000.0 * i}});
    TCad_DeptoCusto j(contexto(), &financeiro.att());
    // Opens the transfer panel so the panel and its list appear in the picture.
    j.paginaOrcamento()->botaoTransferencia()->click();  // with the transfer panel and its list
    j.resize(1280, 640);
    j.show();
    // Creates the folder before saving.
    QDir().mkpath(pasta);
    EXPECT_TRUE(j.grab().save(pasta + "/orcamento_anual.png"));
}
