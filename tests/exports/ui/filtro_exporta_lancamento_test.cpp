// The export window over a real embedded database: the file lands in the export folder
// (created when missing) and is named in the message; a failed write says why instead.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "exports/exportacao_fixture.h"
#include "exports/ui/filtro_exporta_lancamento.h"
#include "support/janelas/janela_de_teste.h"

namespace {

class FiltroExportaLancamento : public testing_support::JanelaDeTeste {
protected:
    // The fixture's book is written into the accounting database before user 7 enters.
    void SetUp() override {
        exportacao_fixture::prepara(contabil.att());
        entra(7);
    }
    // Period fixed to March 2024, the fixture's busy month.
    std::unique_ptr<exports::TFiltroExportaLancamento> janela() {
        auto j = std::make_unique<exports::TFiltroExportaLancamento>(contexto());
        j->inicial()->setDate(QDate(2024, 3, 1));
        j->final_()->setDate(QDate(2024, 3, 31));
        return j;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(FiltroExportaLancamento, WritesTheChosenLayoutIntoTheFolderItCreates) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Filtro de Lançamentos"));
    EXPECT_TRUE(j->pasta().endsWith("/CONTABIL")) << j->pasta().toStdString();
    // The transfer option is enabled only while the TOTVS layout is chosen.
    EXPECT_FALSE(j->transferencia()->isEnabled());
    j->totvs()->setChecked(true);
    EXPECT_TRUE(j->transferencia()->isEnabled());
    j->transferencia()->setChecked(true);
    // Neither folder level exists yet, so the click must create both.
    j->definePasta(dir.filePath("nova/CONTABIL"));
    j->findChild<QPushButton*>("GerarArquivo")->click();

    const QString arquivo = dir.filePath("nova/CONTABIL/LANCAMENTOS-01-03-2024-31-03-2024.TXT");
    EXPECT_EQ(exportacao_fixture::conteudo(arquivo),
              exportacao_fixture::linhas({"M;100;Lote de Importa\xE7\xE3o;06/03/2024;;;;;;;;;;;",
                                          "*P;17;1.1.1.01.001;3.1.1.01.001;;10,00;1;Venda;1;;;06/03/2024;;;"}));
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].kind, data::MessageService::Kind::Information);
    // The message separates its text from the full file path with a carriage return.
    EXPECT_EQ(mensagens.shown[0].text, QString::fromUtf8("ATENÇÃO! O arquivo foi gravado em\r") + arquivo);
    EXPECT_EQ(j->progresso()->value(), j->progresso()->maximum());
}

TEST_F(FiltroExportaLancamento, AFailedWriteShowsTheReasonAndNoSuccess) {
    QFile bloqueio(dir.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    auto j = janela();
    j->definePasta(dir.filePath("bloqueio/CONTABIL"));
    // `gerarArquivo` gives no value on failure, and the only message shown is the error.
    EXPECT_FALSE(j->gerarArquivo().has_value());
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].kind, data::MessageService::Kind::Error);
    EXPECT_TRUE(mensagens.shown[0].text.startsWith(QString::fromUtf8("Não foi possível criar a pasta")));

    // The chart goes the same way: a message naming the file, or the reason.
    mensagens.shown.clear();
    // `exportarPlanoDeContas` writes PLANO.TXT into the given folder and returns a value on
    // success; the blocked path gives none and an error message.
    ASSERT_TRUE(exports::exportarPlanoDeContas(contexto(), dir.path()).has_value());
    EXPECT_EQ(ultima(), QString::fromUtf8("ATENÇÃO! O arquivo foi gravado em\r") + dir.filePath("PLANO.TXT"));
    EXPECT_FALSE(exports::exportarPlanoDeContas(contexto(), dir.filePath("bloqueio")).has_value());
    EXPECT_EQ(mensagens.shown.back().kind, data::MessageService::Kind::Error);
}
