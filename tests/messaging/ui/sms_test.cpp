// The short-message window: its refusals before any request (the user's SMS right, which also
// covers WhatsApp, and the mobile-number checks) and a send to the configured gateway.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "data/ini_file.h"
#include "data/messages/message_service.h"
#include "messaging/ui/sms.h"
#include "support/janelas/janela_de_teste.h"
#include "support/local_http_server.h"
#include "support/test_certificates.h"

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

// A send through the window to the gateway of the configuration ([sms] endereco, over HTTPS):
// the request carries the number and the text, the success and a gateway failure are shown.
TEST_F(SmsJanela, EnviaPeloGatewayDaConfiguracao) {
    testing_support::TestCertificates certs;
    ASSERT_TRUE(certs.ok()) << certs.error().toStdString();
    testing_support::LocalHttpServer gateway({{"/send.html", {200, "OK"}}}, &certs);
    ASSERT_TRUE(gateway.started()) << gateway.error().toStdString();
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (5, 'MARIA')");
    auto configura = [&](const QString& endereco) {
        const QByteArray ini = "[sms]\nendereco=" + endereco.toUtf8() + "\n[http]\ncacert=" + certs.caFile().toUtf8() +
                               "\ntimeout=5000\n";
        dados = std::make_unique<data::Dados>(fatura.att(), contabil.att(), data::IniFile::fromBytes(ini));
        dados->defineUsuario(5);
    };
    configura(gateway.base());
    messaging::TSMS janela(contexto());
    janela.telefone()->setText("71999991234");
    janela.mensagem()->setPlainText("Favor entrar em contato");
    const messaging::ResultadoMensagem ok = janela.envia();
    EXPECT_TRUE(ok.ok) << ok.mensagem.toStdString();
    EXPECT_EQ(ultima(), messaging::kSmsEnviado);
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_TRUE(gateway.requests()[0].startsWith("/send.html?smsto=71999991234&smsbody=")) << gateway.requests()[0].toStdString();
    EXPECT_TRUE(gateway.requests()[0].contains("Favor+entrar+em+contato")) << gateway.requests()[0].toStdString();

    // The gateway refuses (no page at that address): the user is told it was not sent.
    configura(gateway.base() + "/fora");
    messaging::TSMS falha(contexto());
    falha.telefone()->setText("71999991234");
    falha.mensagem()->setPlainText("Oi");
    EXPECT_FALSE(falha.envia().ok);
    EXPECT_TRUE(ultima().startsWith(messaging::kSmsNaoEnviado)) << ultima().toStdString();
    EXPECT_EQ(mensagens.shown.back().kind, data::MessageService::Kind::Error);
}
