// The finance import window over real embedded databases: the selection lists what the period
// holds, "Importar" writes it and lists what was imported, "Cancelar" in the middle of a run
// leaves nothing written, and a record that cannot be posted is skipped only when the user
// agrees.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "data/session/dados.h"
#include "documents/ui/banco_imagens.h"
#include "imports/ui/importa_notas_financeiro.h"
#include "ledger/fixture_lancamentos.h"
#include "support/janelas/janela_de_teste.h"

using namespace fixture_lancamentos;
using imports::TImportaNotasFinanceiro;
using testing_support::TempDatabase;

namespace {

// Adds a third embedded database, `financeiro`, beside the `contabil` and `fatura` ones from the
// base fixture.
class ImportaNotasFinanceiro : public testing_support::JanelaDeTeste {
protected:
    TempDatabase financeiro{"financeiro"};

    void SetUp() override {
        preparaCadastro(contabil.att());
        // These three CONTABIL parameters go into `fatura` before `parametros().carrega` reads
        // them at the end of `SetUp`.
        executa(fatura.att(), "INSERT INTO EMPRESACONFIG (INDICE, SISTEMA, PARAMETRO, VALOR) VALUES (901, 'CONTABIL', 'jurosrecebidos', '6')");
        executa(fatura.att(), "INSERT INTO EMPRESACONFIG (INDICE, SISTEMA, PARAMETRO, VALOR) VALUES (902, 'CONTABIL', 'jurospagos', '23')");
        executa(fatura.att(), "INSERT INTO EMPRESACONFIG (INDICE, SISTEMA, PARAMETRO, VALOR) VALUES (903, 'CONTABIL', 'descconcedidos', '23')");
        // One bank account (1, "BANCO"), which is the single entry expected later in the account
        // combo.
        executa(financeiro.att(), "INSERT INTO CONTAS (CONTA, A_NOME, CONTAS, DEPTO) VALUES (1, 'BANCO', '11101002', 10)");
        executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (100, 'MATERIAL', '41101001')");
        // Cost 101 maps to account '777'. A test moves movement 2 onto this cost to get "Conta
        // Contábil não Cadastrada - Conta: 777".
        executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (101, 'SEM CONTA', '777')");
        // Three movements numbered 1 to 3, dated 5 Mar 2024 for 10 each, each with one cost line
        // on cost 100, so all fall inside the March window set by `janela()`.
        for (int n = 1; n <= 3; ++n) {
            executa(financeiro.att(), "INSERT INTO MOVIMEN (NUMERO, CONTA, DATA1, HISTORICO, TIPO, VALOR) "
                                      "VALUES (:N, 1, '2024-03-05', 'Tarifa', 'S', 10)", {{"N", n}});
            executa(financeiro.att(), "INSERT INTO MOVCUSTOS (NUMERO, CUSTOS, DEPTO, VALOR) VALUES (:N, 100, 10, 10)",
                    {{"N", n}});
        }
        entra(7);
        dados->parametros().carrega(fatura.att());  // as the main window does at start
    }

    // Every window gets full rights and the period 1 to 31 Mar 2024, which holds all three
    // movements.
    std::unique_ptr<TImportaNotasFinanceiro> janela() {
        auto j = std::make_unique<TImportaNotasFinanceiro>(contexto(data::DireitoAcesso::total(7, "Importar")),
                                                           &financeiro.att());
        j->dataInicial()->setDate(QDate(2024, 3, 1));
        j->dataFinal()->setDate(QDate(2024, 3, 31));
        return j;
    }

    // `postagens` counts headers written to `contabil`; `marcados` counts movements that were
    // given a `LANCACONTABIL` mark, meaning they were imported.
    qint64 postagens() { return conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"); }
    qint64 marcados() { return conta(financeiro.att(), "SELECT COUNT(*) FROM MOVIMEN WHERE LANCACONTABIL IS NOT NULL"); }
};

}  // namespace

TEST_F(ImportaNotasFinanceiro, SelectionListsTheMonthAndImportListsWhatWasImported) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Importar Notas do Financeiro");
    // "Importar" stays disabled until a selection has found rows.
    EXPECT_FALSE(j->botaoImportar()->isEnabled());
    // "BitBtn4" runs the selection; on a failed assertion the last message is printed to show why.
    j->findChild<QPushButton*>("BitBtn4")->click();
    ASSERT_EQ(j->listaSelecao()->rowCount(), 3) << ultima().toStdString();
    EXPECT_EQ(j->listaSelecao()->item(0, 5)->text(), "A importar");
    ASSERT_TRUE(j->botaoImportar()->isEnabled());

    j->botaoImportar()->click();
    EXPECT_EQ(ultima(), "Importação concluida com sucesso!");
    ASSERT_EQ(j->listaImportados()->rowCount(), 3);
    EXPECT_TRUE(j->listaImportados()->item(0, 5)->text().startsWith("Lançamento "));
    EXPECT_EQ(postagens(), 3);
    EXPECT_EQ(marcados(), 3);
    // The selection that follows finds nothing left.
    EXPECT_EQ(j->listaSelecao()->rowCount(), 0);
    EXPECT_FALSE(j->botaoImportar()->isEnabled());
}

// Cancelling after two records have been written must still leave nothing, so the whole run is
// rolled back.
TEST_F(ImportaNotasFinanceiro, CancelInTheMiddleRollsTheRunBack) {
    auto j = janela();
    j->findChild<QPushButton*>("BitBtn4")->click();
    // `defineAoGravar` is called as records are written; at the second one it clicks "Cancelar"
    // mid-run.
    j->defineAoGravar([&](int feitos, int) {
        if (feitos == 2) j->botaoCancelar()->click();
    });
    j->botaoImportar()->click();
    EXPECT_EQ(ultima(), "Importação cancelada: nada foi gravado.");
    EXPECT_EQ(postagens(), 0);
    EXPECT_EQ(marcados(), 0);
    EXPECT_EQ(j->listaImportados()->rowCount(), 0);
    // After a cancelled run the button is enabled again, so the same selection can be imported
    // anew.
    EXPECT_TRUE(j->botaoImportar()->isEnabled());
}

TEST_F(ImportaNotasFinanceiro, UnpostableRecordsAreSkippedOnlyWhenTheUserAgrees) {
    // Movement 2 now points to cost 101, whose account '777' is not in the chart, so it cannot be
    // posted.
    executa(financeiro.att(), "UPDATE MOVCUSTOS SET CUSTOS = 101 WHERE NUMERO = 2");
    auto j = janela();
    j->findChild<QPushButton*>("BitBtn4")->click();
    ASSERT_EQ(j->listaSelecao()->rowCount(), 3);
    EXPECT_EQ(j->listaSelecao()->item(1, 5)->text(), "Conta Contábil não Cadastrada - Conta: 777");

    // Answering no to the question refuses the skip, and then none of the three records is posted.
    mensagens.answers = {false};
    j->botaoImportar()->click();
    EXPECT_EQ(postagens(), 0);

    // Answering yes posts the other two; the summary tells that some were left pending.
    mensagens.answers = {true};
    j->botaoImportar()->click();
    EXPECT_TRUE(ultima().startsWith("Importação concluida com sucesso!\rFicaram pendentes")) << ultima().toStdString();
    EXPECT_EQ(postagens(), 2);
    EXPECT_EQ(j->listaSelecao()->rowCount(), 1);  // movement 2 stays pending
}

TEST_F(ImportaNotasFinanceiro, AnInvalidFilterIsRefusedBeforeAnythingIsRead) {
    auto j = janela();
    // An end date before the start is refused with the same text `validaFiltroFinanceiro` gives,
    // and the list stays empty.
    j->dataFinal()->setDate(QDate(2024, 2, 1));
    j->findChild<QPushButton*>("BitBtn4")->click();
    EXPECT_EQ(ultima(), "A data final é anterior à inicial.");
    EXPECT_EQ(j->listaSelecao()->rowCount(), 0);
    EXPECT_FALSE(j->botaoImportar()->isEnabled());
}

// The page "Documentos" shows the image bank of the movement chosen in the selection list.
TEST_F(ImportaNotasFinanceiro, PaginaDocumentosMostraOsDoMovimentoEscolhido) {
    // Two image rows of different `TIPO`; only the 'EXTRATO' one is expected on the page for
    // movement 2.
    TempDatabase imagens{"imagens"};
    executa(imagens.att(), "INSERT INTO IMAGENS (TIPO, NOME) VALUES ('CC2', 'EXTRATO')");
    executa(imagens.att(), "INSERT INTO IMAGENS (TIPO, NOME) VALUES ('CC3', 'OUTRO')");
    auto j = janela();
    // The window gets the image database through a function, called when the page needs it.
    j->adicionaDocumentos([&imagens] { return &imagens.att(); });
    j->efetuarSelecao();
    QTableWidget* lista = j->listaSelecao();
    // The row is found by the movement number in column 1, since the test does not rely on row
    // order.
    int linha = -1;
    for (int r = 0; r < lista->rowCount(); ++r)
        if (lista->item(r, 1) && lista->item(r, 1)->text() == "2") linha = r;
    ASSERT_GE(linha, 0);
    lista->setCurrentCell(linha, 0);
    auto* paginas = j->findChild<QTabWidget*>("paginasImportacao");
    ASSERT_NE(paginas, nullptr);
    // Showing the "Documentos" page is what fills it with the current movement's images.
    paginas->setCurrentWidget(j->documentos());
    ASSERT_EQ(j->documentos()->documentos().size(), 1u);
    EXPECT_EQ(j->documentos()->documentos()[0].nome, "EXTRATO");
}

TEST_F(ImportaNotasFinanceiro, FiltersInicioAndTheListOfRecordsNotImported) {
    // Only movement 2 gets a `PORTADOR`, so the filter on it has one match.
    executa(financeiro.att(), "UPDATE MOVIMEN SET PORTADOR = 'MARIA' WHERE NUMERO = 2");
    auto j = janela();
    EXPECT_FALSE(j->emissaoNoHistorico()->isChecked());  // no company variant A
    // The account combo lists the single `CONTAS` row by name.
    ASSERT_EQ(j->contaCorrente()->count(), 1);
    EXPECT_EQ(j->contaCorrente()->itemText(0), "BANCO");

    // Unticking "Portador" clears its text; a list that is not of numbers is refused.
    j->filtroPortador()->setChecked(true);
    j->portador()->setText("xx");
    j->filtroPortador()->setChecked(false);
    EXPECT_TRUE(j->portador()->text().isEmpty());
    // A list of numbers holding SQL text is refused with a message and nothing is selected.
    j->numeros()->setText("1; 2 OR 1=1");
    j->findChild<QPushButton*>("BitBtn4")->click();
    EXPECT_TRUE(ultima().startsWith("Buscar por lançamento")) << ultima().toStdString();

    j->numeros()->setText("1, 2");
    j->filtroPortador()->setChecked(true);
    // Lowercase "mar" still finds 'MARIA', and with numbers "1, 2" only movement 2 passes both
    // filters.
    j->portador()->setText("mar");
    j->findChild<QPushButton*>("BitBtn4")->click();
    ASSERT_EQ(j->listaSelecao()->rowCount(), 1);
    EXPECT_EQ(j->listaSelecao()->item(0, 1)->text(), "2");

    // "Inicio" unticked imports from the current row on.
    j->filtroPortador()->setChecked(false);
    j->numeros()->clear();
    j->findChild<QPushButton*>("BitBtn4")->click();
    ASSERT_EQ(j->listaSelecao()->rowCount(), 3);
    // With "Inicio" unticked and row 1 current, rows 1 and 2 are imported and row 0 is left. The
    // check below shows row 0 is movement 1.
    j->inicio()->setChecked(false);
    j->listaSelecao()->setCurrentCell(1, 0);
    j->botaoImportar()->click();
    EXPECT_EQ(postagens(), 2);
    EXPECT_EQ(conta(financeiro.att(), "SELECT COUNT(*) FROM MOVIMEN WHERE NUMERO = 1 AND LANCACONTABIL IS NULL"), 1);

    // On the second page "Importar" is hidden, and "BitBtn4" fills the list of records instead.
    j->paginas()->setCurrentIndex(1);
    EXPECT_FALSE(j->botaoImportar()->isVisibleTo(j.get()));
    j->findChild<QPushButton*>("BitBtn4")->click();
    ASSERT_EQ(j->listaNaoImportados()->rowCount(), 3);
    QStringList situacoes;
    for (int r = 0; r < 3; ++r)
        situacoes << j->listaNaoImportados()->item(r, 0)->text() + ":" + j->listaNaoImportados()->item(r, 5)->text();
    // Sorting drops any reliance on row order. Column 5 holds N for movement 1, which was left
    // unimported, and S for the two imported.
    situacoes.sort();
    EXPECT_EQ(situacoes, (QStringList{"1:N", "2:S", "3:S"}));
}

// Saves a picture of the window for the documentation when SCREENSHOT_DIR is set.
TEST_F(ImportaNotasFinanceiro, Screenshot) {
    const QString pasta = qEnvironmentVariable("SCREENSHOT_DIR");
    // The test is skipped unless SCREENSHOT_DIR is set, so normal runs save no image.
    if (pasta.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    auto j = janela();
    j->findChild<QPushButton*>("BitBtn4")->click();
    j->resize(1280, 760);
    j->show();
    // `mkpath` creates the folder if needed before the picture is saved.
    QDir().mkpath(pasta);
    EXPECT_TRUE(j->grab().save(pasta + "/importar_notas_do_financeiro.png"));
}
