// The spreadsheet import window over real embedded databases: the chosen file is the one
// read, a good sheet ends with the totals, a bad one writes nothing and lists its rows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "ledger/fixture_lancamentos.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "imports/ui/importa_excel.h"
#include "../planilha_de_teste.h"
#include "support/janelas/janela_de_teste.h"
#include "support/scripted_message_service.h"

using namespace planilha_de_teste;
using namespace fixture_lancamentos;
using imports::TImportaExcel;
using testing_support::TempDatabase;

namespace {

// An empty `QString`: inside a `Linha` it takes the `QString` alternative, not `std::monostate`.
const QString V;

// The `contabil` database and the recorded `mensagens` used below come from `JanelaDeTeste`.
class ImportaExcel : public testing_support::JanelaDeTeste {
protected:
    // A fresh temporary folder per test, removed together with the fixture.
    QTemporaryDir dir;

    void SetUp() override {
        preparaCadastro(contabil.att());
        // Logs in as user 7; the import test later expects `USER1` of the written header to be 7.
        entra(7);
    }

    // Replaces the file dialog with a lambda that records each folder it is asked about and
    // returns `arquivo`. An empty `arquivo` stands for a cancelled dialog. `pastasPedidas` must
    // outlive the window.
    std::unique_ptr<TImportaExcel> janela(QStringList* pastasPedidas, const QString& arquivo) {
        ui::ContextoJanela ctx = contexto(data::DireitoAcesso::total(7, "Importar"));
        auto j = std::make_unique<TImportaExcel>(ctx);
        j->defineEscolhaDeArquivo([pastasPedidas, arquivo](const QString& pasta) {
            *pastasPedidas << pasta;
            return arquivo;
        });
        return j;
    }
};

}  // namespace

TEST_F(ImportaExcel, ChosenFileIsImportedAndTheTotalsShown) {
    // Not the default file name: the file the user chose is the one read.
    const QString arquivo = dir.filePath("marco.xlsx");
    // A header row, then a debit of 150,00 to account 13 and a credit of 150,00 to account 5.
    // Amounts are given as text with a comma, and accounts and cost centre as numbers.
    escreveXlsx(arquivo, {cabecalho(),
                          {QString("05/03/2024"), QString("Compra material"), QString("D"), 1.0, QString("150,00"), 13.0, V},
                          {V, V, QString("C"), 1.0, QString("150,00"), 5.0, QString("Fornecedor X")}});
    QStringList pastas;
    auto j = janela(&pastas, arquivo);
    EXPECT_EQ(j->windowTitle(), "Importar Planilha");
    // The folder typed here is the one the chooser must receive, as checked right after the click.
    j->pasta()->setText(dir.path());
    j->findChild<QPushButton*>("botaoImportar")->click();

    EXPECT_EQ(pastas, QStringList{dir.path()});
    // Two sheet rows give two lines under a single header, whose `USER1` is the logged-in user.
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL2"), 2);
    EXPECT_EQ(conta(contabil.att(), "SELECT USER1 FROM LANCACONTABIL1"), 7);
    ASSERT_EQ(mensagens.shown.size(), 1u);
    // The summary separates its parts with "\r" and prints the debit and credit totals.
    EXPECT_EQ(mensagens.shown[0].text, QString::fromUtf8("Termino da Importação\rDebitos: 150,00\rCreditos:150,00"));
    EXPECT_EQ(j->progresso()->value(), j->progresso()->maximum());
    EXPECT_EQ(j->linhasRecusadas()->count(), 0);
}

TEST_F(ImportaExcel, SheetWithBadRowsWritesNothingAndListsThem) {
    const QString arquivo = dir.filePath("ModeloImport.xlsx");
    // Row 2 has the amount "abc" and row 3 has account 99999. The list numbers sheet rows from 1
    // with the header as row 1, so they show as "Linha 2" and "Linha 3".
    escreveXlsx(arquivo, {cabecalho(),
                          {QString("05/03/2024"), QString("Compra"), QString("D"), V, QString("abc"), 13.0, V},
                          {V, V, QString("C"), V, QString("10,00"), 99999.0, V}});
    QStringList pastas;
    auto j = janela(&pastas, arquivo);
    // `importar()` is called directly, without the button, so the file comes straight from the
    // injected chooser.
    j->importar();

    // One bad row is enough for nothing at all to be written, not even the header.
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
    ASSERT_EQ(j->linhasRecusadas()->count(), 2);
    EXPECT_TRUE(j->linhasRecusadas()->item(0)->text().startsWith("Linha 2: "));
    EXPECT_TRUE(j->linhasRecusadas()->item(1)->text().startsWith("Linha 3: "));
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].kind, data::MessageService::Kind::Error);
    EXPECT_TRUE(mensagens.shown[0].text.startsWith(QString::fromUtf8("Importação recusada")));
}

TEST_F(ImportaExcel, CancelledDialogImportsNothingAndAnUnreadableFileIsSaid) {
    QStringList pastas;
    // An empty path from the chooser is a cancelled dialog, and it raises no message at all.
    janela(&pastas, QString())->importar();
    EXPECT_TRUE(mensagens.shown.empty());

    const QString lixo = dir.filePath("ModeloImport.xlsx");
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file has the expected name but is not a workbook; the failure gives one error message
    // and one line in the refused list.
    f.write("not a workbook");
    f.close();
    auto j = janela(&pastas, lixo);
    j->importar();
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].kind, data::MessageService::Kind::Error);
    EXPECT_EQ(j->linhasRecusadas()->count(), 1);
}
