// The search windows as the user meets them: typing searches the list, Enter searches at
// once, Up/Down walk the list and copy the name, the group filters at once, "&Ok" hands back
// the chosen key and Esc nothing; the phrase list leaves the phrase on the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "support/janelas/busca_de_teste.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "ui/consulta/consultas.h"
#include "ui/consulta/janela_consulta.h"
#include "ui/contexto_janela.h"
#include "ui/grade_dados.h"
#include "ui/modelo_dados.h"
#include "support/scripted_message_service.h"

using ui::consulta::JanelaConsulta;
using testing_support::TempDatabase;

namespace {

using testing_support::executa;

class JanelaConsultaTeste : public testing_support::JanelaDeTeste {
protected:
    std::unique_ptr<ui::ContextoJanela> contexto;

    void SetUp() override {
        executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, FUNCAO) VALUES "
                                "(1, '11101001', 'Caixa Geral', 'S', '01', 'Dinheiro em especie')");
        executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES "
                                "(2, '11102001', 'Banco do Brasil', 'S', '01')");
        executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES "
                                "(3, '11102002', 'Bancos Conta Movimento', 'S', '01')");
        executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES "
                                "(4, '41101001', 'Despesas Bancarias', 'S', '04')");
        executa(contabil.att(), "INSERT INTO FRASESCONTABIL (CODIGO, FRASE) VALUES ('A1', 'Pagamento de')");
        executa(contabil.att(), "INSERT INTO FRASESCONTABIL (CODIGO, FRASE) VALUES ('B1', 'Recebimento de')");
        dados = std::make_unique<data::Dados>(fatura.att(), contabil.att());
        contexto = std::make_unique<ui::ContextoJanela>(JanelaDeTeste::contexto(data::DireitoAcesso::total(1, "Consulta")));
    }

    // Runs `acao` on the search window once it is showing modally.
    static void naJanela(std::function<void(JanelaConsulta&)> acao) {
        QTimer::singleShot(0, [acao] {
            JanelaConsulta* j = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<JanelaConsulta*>(w); c && c->isVisible()) j = c;
            ASSERT_NE(j, nullptr);
            acao(*j);
            if (j->isVisible()) {  // a failed expectation must not leave the test waiting
                ADD_FAILURE() << "the search window is still open";
                j->reject();
            }
        });
    }
    static QString linhaAtual(JanelaConsulta& j, const QString& campo) { return j.valorAtual(campo).toString(); }
    static void digitaEConfirma(JanelaConsulta& j, const QString& texto) {
        testing_support::digitaEBusca(j, texto);
    }
};

}  // namespace

TEST_F(JanelaConsultaTeste, DigitarEnterSetasEOkDevolvemOCodigoResumido) {
    naJanela([](JanelaConsulta& j) {
        EXPECT_EQ(j.windowTitle(), "Selecione um Conta Contábil");
        EXPECT_EQ(linhaAtual(j, "NOME"), "Banco do Brasil");  // the first name from "A"
        digitaEConfirma(j, "caix");
        EXPECT_EQ(linhaAtual(j, "NOME"), "Caixa Geral");
        EXPECT_EQ(j.modelo()->rowCount(), 2);  // Caixa Geral, Despesas Bancarias

        j.procura()->clear();
        j.buscaParcial()->setChecked(true);
        digitaEConfirma(j, "BANC");
        EXPECT_EQ(j.modelo()->rowCount(), 3);
        QTest::keyClick(j.procura(), Qt::Key_Down);  // the next row, its name copied
        EXPECT_EQ(j.procura()->text(), "Bancos Conta Movimento");
        EXPECT_EQ(linhaAtual(j, "CODIGOCONTABIL"), "3");
        for (auto* b : j.findChildren<QPushButton*>())
            if (b->text() == "&Ok") b->click();
    });
    EXPECT_EQ(ui::consulta::consultaResumido(*contexto, nullptr), std::optional<int>(3));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(JanelaConsultaTeste, GrupoFiltraNaHoraFuncaoAparecePosicaoInicialEEscNaoEscolhe) {
    naJanela([](JanelaConsulta& j) {
        EXPECT_EQ(linhaAtual(j, "CODIGOCONTABIL"), "1");  // opened standing on the account asked for
        EXPECT_EQ(j.funcao(), nullptr);                   // the function memo is the "Contas" mode's
        for (auto* r : j.findChildren<QRadioButton*>())
            if (r->text() == "Despesas") r->click();
        EXPECT_EQ(j.modelo()->rowCount(), 1);  // at once, with nothing typed
        QTest::keyClick(j.procura(), Qt::Key_Escape);
    });
    EXPECT_EQ(ui::consulta::consultaResumido(*contexto, nullptr, 1), std::nullopt);

    naJanela([](JanelaConsulta& j) {
        digitaEConfirma(j, "caixa");
        ASSERT_NE(j.funcao(), nullptr);
        EXPECT_EQ(j.funcao()->toPlainText(), "Dinheiro em especie");
        emit j.grade()->doubleClicked(j.grade()->currentIndex());
    });
    EXPECT_EQ(ui::consulta::consultaConta(*contexto, nullptr), std::optional<QString>("11101001"));
}

// In the phrase list a search makes "&Ok" the default button, so Enter chooses the phrase
// found; typing again makes it an ordinary button, and Enter searches first.
TEST_F(JanelaConsultaTeste, FraseOkViraBotaoPadraoDepoisDaBusca) {
    naJanela([](JanelaConsulta& j) {
        QPushButton* ok = nullptr;
        for (auto* b : j.findChildren<QPushButton*>())
            if (b->text() == "&Ok") ok = b;
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isDefault());  // the list as it opens is no search
        QTest::keyClicks(j.procura(), "a");
        QTest::keyClick(j.procura(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([ok] { return ok->isDefault(); }, 5000));
        QTest::keyClick(j.procura(), Qt::Key_Backspace);
        QTest::keyClicks(j.procura(), "b");
        EXPECT_FALSE(ok->isDefault());
        QTest::keyClick(j.procura(), Qt::Key_Return);  // searches, chooses nothing yet
        EXPECT_TRUE(j.isVisible());
        EXPECT_TRUE(QTest::qWaitFor([ok] { return ok->isDefault(); }, 5000));
        EXPECT_EQ(linhaAtual(j, "CODIGO"), "B1");
        QTest::keyClick(j.procura(), Qt::Key_Return);  // chooses
    });
    EXPECT_EQ(ui::consulta::consultaFrase(*contexto, nullptr), std::optional<QString>("Recebimento de"));
}

TEST_F(JanelaConsultaTeste, FrasePassaPelaAreaDeTransferenciaMesmoAoCancelar) {
    QApplication::clipboard()->clear();
    naJanela([](JanelaConsulta& j) {
        EXPECT_EQ(j.windowTitle(), "Listagem de Frases");
        digitaEConfirma(j, "b");
        for (auto* b : j.findChildren<QPushButton*>())
            if (b->text() == "&Cancela") b->click();
    });
    EXPECT_EQ(ui::consulta::consultaFrase(*contexto, nullptr), std::nullopt);
    EXPECT_EQ(QApplication::clipboard()->text(), "Recebimento de");

    naJanela([](JanelaConsulta& j) {
        j.grade()->setCurrentIndex(j.modelo()->index(0, 0));
        for (auto* b : j.findChildren<QPushButton*>())
            if (b->text() == "&Ok") b->click();
    });
    EXPECT_EQ(ui::consulta::consultaFrase(*contexto, nullptr), std::optional<QString>("Pagamento de"));
}
