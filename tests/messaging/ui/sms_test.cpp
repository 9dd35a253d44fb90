// The short-message window's refusals before any request: the user's SMS right (which also
// covers WhatsApp) and the mobile-number checks.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "messaging/ui/sms.h"
#include "support/janelas/janela_de_teste.h"

using testing_support::executa;

class SmsJanela : public testing_support::JanelaDeTeste {};

TEST_F(SmsJanela, RecusasAntesDeEnviar) {
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (5, 'MARIA DOS SANTOS')");
    entra(5);
    messaging::TSMS janela(contexto());
    EXPECT_EQ(janela.remetente()->text(), "MARIA DOS ");
    janela.mensagensPadrao()->itemDoubleClicked(janela.mensagensPadrao()->item(2));
    EXPECT_EQ(janela.mensagem()->toPlainText(), "Por favor me ligue");

    janela.telefone()->setText("7139999-1234");
    EXPECT_EQ(janela.envia().mensagem, messaging::kSmsNaoCelular);
    janela.telefone()->setText("7199999123");
    EXPECT_EQ(janela.envia().mensagem, messaging::kSmsDigitos);

    executa(fatura.att(), "INSERT INTO USUARIOCONFIG (PARAMETRO, GRUPO, SISTEMA, VALOR, USUARIO) "
                          "VALUES ('SMS', 'SMS', 'CONTABIL', 'N', 5)");
    entra(5);
    messaging::TSMS semDireito(contexto());
    semDireito.telefone()->setText("71999991234");
    semDireito.mensagem()->setPlainText("Oi");
    EXPECT_EQ(semDireito.envia().mensagem, messaging::kSmsNaoPermitido);
    EXPECT_EQ(ultima(), messaging::kSmsNaoPermitido);
}
