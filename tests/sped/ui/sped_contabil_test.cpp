// The ECD window over real embedded databases: the worker builds the file on its own
// attachment, the "Arquivo" tab shows it, and it is saved only when the layout validator
// accepts it or the user, told the errors, says so.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include "data/session/dados.h"
#include "reports/livro_teste.h"
#include "sped/ui/sped_contabil.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"

namespace {

// Fixture over the embedded `contabil` and `fatura` databases given by `JanelaDeTeste`; each test
// gets its own temporary directory for the output file.
class SpedContabil : public testing_support::JanelaDeTeste {
protected:
    // Seeds what the generation reads: the standard chart, one cost centre, and one entry on 5 Jan
    // 2024 that debits 1000 and credits 1000, so it balances.
    void SetUp() override {
        livro_teste::planoPadrao(contabil.att());
        livro_teste::centro(contabil.att(), 1, "CENTRO 1");
        livro_teste::lancamento(contabil.att(), 1, QDate(2024, 1, 5), "Capital", {{5, 'D', 1000, 1}, {13, 'C', 1000, 1}});
        // `UPDATE OR INSERT ... MATCHING (CODIGO)` writes company 1 whether or not the row already
        // exists; the city code is bound from the fixture's `ibge` field.
        testing_support::executa(fatura.att(),
                                 "UPDATE OR INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CNPJ, UF, CIDADEIBGE, CIDADE, NUM_ORD) "
                                 "VALUES (1, 'EMPRESA EXEMPLO', '11222333000181', 'BA', :IBGE, 'SALVADOR', 1) MATCHING (CODIGO)",
                                 {{"IBGE", ibge}});
        // The session switches to company 1 only after its row has been written.
        entra(1);
        dados->MudaEmpresa(1);
        // The director's CPF is stored with dots and a dash; the first test expects the window to
        // show it as bare digits.
        for (const auto& [n, v] : std::vector<std::pair<const char*, const char*>>{
                 {"nomediretor", "FULANO DE TAL"}, {"cpfdiretor", "529.982.247-25"}, {"emaildiretor", "d@exemplo.com"},
                 {"telefonediretor", "7133334444"}, {"nomecontador", "CICLANO"}, {"cpfcontador", "11144477735"},
                 {"crccontador", "BA012345O1"}, {"ufcontador", "BA"}, {"validadeCRCcontador", "31/12/2026"}})
            dados->parametros().adiciona(n, v);
    }
    // Covers all of 2024 and points the output into the temporary directory, so tests can check
    // whether a file was written.
    std::unique_ptr<sped::TSpedContabil> janela() {
        auto j = std::make_unique<sped::TSpedContabil>(contexto());
        j->inicial()->setDate(QDate(2024, 1, 1));
        j->final_()->setDate(QDate(2024, 12, 31));
        j->arquivo()->setText(dir.filePath("ecd.txt"));
        return j;
    }
    // Presses "&Gera Arquivo" and waits for the end of the generation.
    bool gera(sped::TSpedContabil& j) {
        // The spy exists before the click, so a completion signalled while the click is handled is
        // not missed.
        QSignalSpy fim(&j, &sped::TSpedContabil::geracaoConcluida);
        j.findChild<QPushButton*>("GeraArquivo")->click();
        // Generation runs on a worker, so the test waits up to 60 s. If the wait times out the spy
        // is empty and false is returned instead of reading a missing argument.
        EXPECT_TRUE(fim.wait(60000));
        return !fim.isEmpty() && fim.first().first().toBool();
    }
    QString ibge = "2927408";
    QTemporaryDir dir;
};

TEST_F(SpedContabil, GeraMostraEGravaUmArquivoValido) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Sped Contabil - Geração do Arquivo");
    EXPECT_EQ(j->nomeSignatario()->text(), "FULANO DE TAL");
    EXPECT_EQ(j->cpfSignatario()->text(), "52998224725");
    EXPECT_EQ(j->qualificacao()->count(), 16);
    EXPECT_EQ(j->tipo()->currentText().left(1), "G");
    // On failure the messages shown and the validator's error list are printed, to explain why
    // generation stopped.
    EXPECT_TRUE(gera(*j)) << mostradas().join('\n').toStdString() << j->listaErros()->toPlainText().toStdString();
    EXPECT_EQ(ultima(), "Termino da Geração do Sped-Contábil");
    EXPECT_EQ(j->abas()->currentIndex(), 2);
    const int linhas = j->visaoArquivo()->model()->rowCount();
    EXPECT_GT(linhas, 40);
    EXPECT_EQ(j->visaoArquivo()->model()->index(0, 0).data().toString().left(20), "|0000|LECD|01012024|");
    // At the end the progress bar stands at the last of the `kPassosEcd` steps.
    EXPECT_EQ(j->progresso()->value(), sped::kPassosEcd);
    QFile f(dir.filePath("ecd.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each row in the view is one line of the saved file, and each line ends in CR LF, so the two
    // counts match.
    EXPECT_EQ(f.readAll().count("\r\n"), linhas);
}

// A file the validator rejects: the errors are listed and the user decides.
TEST_F(SpedContabil, ArquivoComErrosSoEhGravadoSeOUsuarioQuiser) {
    livro_teste::lancamento(contabil.att(), 2, QDate(2024, 2, 1), "Venda", {{5, 'D', 10, 1}, {18, 'C', 10, 1}});
    // Entry 3 debits 10 but credits only 9, so the validator reports it under I200.
    livro_teste::lancamento(contabil.att(), 3, QDate(2024, 2, 2), "Torta", {{5, 'D', 10, 1}, {18, 'C', 9, 1}});
    auto j = janela();
    // The queued answer declines the "save anyway" question, so nothing is written. The second run
    // answers yes and the file appears.
    mensagens.answers = {false};
    EXPECT_FALSE(gera(*j));
    EXPECT_FALSE(QFile::exists(dir.filePath("ecd.txt")));
    ASSERT_FALSE(mensagens.shown.empty());
    EXPECT_TRUE(mensagens.shown.back().question);
    EXPECT_TRUE(ultima().contains("Gravar o arquivo assim mesmo?"));
    EXPECT_TRUE(j->listaErros()->toPlainText().contains("[I200]: Lançamento 3")) << j->listaErros()->toPlainText().toStdString();
    mensagens.answers = {true};
    EXPECT_TRUE(gera(*j));
    EXPECT_TRUE(QFile::exists(dir.filePath("ecd.txt")));
}

TEST_F(SpedContabil, ParadaSemCodigoIbge) {
    // With the city code cleared, and the company reloaded so the session sees it, generation
    // stops with an error before any file is made.
    testing_support::executa(fatura.att(), "UPDATE EMPRESAS SET CIDADEIBGE = NULL WHERE CODIGO = 1");
    dados->MudaEmpresa(1);
    auto j = janela();
    EXPECT_FALSE(gera(*j));
    EXPECT_EQ(ultima(), "Favor informar o Codigo do IBGE da cidade em Cadastro de empresa");
    EXPECT_EQ(mensagens.shown.back().kind, data::MessageService::Kind::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("ecd.txt")));
}

}  // namespace
