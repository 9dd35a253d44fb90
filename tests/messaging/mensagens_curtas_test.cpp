// SMS and WhatsApp gateways: the checks before sending, every value form-encoded, and real
// HTTPS requests to a local server (success, refusal, timeout).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QUrlQuery>

#include "messaging/mensagens_curtas.h"
#include "support/local_http_server.h"
#include "support/qt_print.h"
#include "support/test_certificates.h"

using namespace messaging;

// Each case pairs a request and the SMS right with the expected refusal, and an empty message
// means the request passes. The right is checked first, so even a valid request is refused without
// it. Then come the sender, the phone, the text (a blank counts as missing), the digit count
// ("7199999123" has 10 digits) and the mobile check, where a number starting 3 is refused and 8 or
// 9 is accepted.
TEST(MensagensCurtas, ConferenciasNaOrdemDaJanela) {
    struct Caso { PedidoSms pedido; bool pode; QString mensagem; };
    const PedidoSms ok{"Ana", "(71) 99999-1234", "Oi"};
    for (const Caso& c : {Caso{ok, false, kSmsNaoPermitido}, Caso{{"", ok.telefone, "Oi"}, true, kSmsSemEmitente},
                          Caso{{"Ana", "", "Oi"}, true, kSmsSemTelefone}, Caso{{"Ana", ok.telefone, " "}, true, kSmsSemMensagem},
                          Caso{{"Ana", "7199999123", "Oi"}, true, kSmsDigitos},
                          Caso{{"Ana", "(71) 39999-1234", "Oi"}, true, kSmsNaoCelular},
                          Caso{{"Ana", "(71) 89999-1234", "Oi"}, true, QString()}, Caso{ok, true, QString()}})
        EXPECT_EQ(confereSms(c.pedido, c.pode), c.mensagem) << c.pedido.telefone.toStdString();
    // A bare 10-digit number is formatted as (71) 3333-4444, and an already formatted number is
    // kept as given.
    EXPECT_EQ(linhaRespostaSms("71988887777", "7133334444"), "Telefone Resposta-(71) 3333-4444");
    EXPECT_EQ(linhaRespostaSms("71988887777", "(71) 99999-4444"), "Telefone Resposta-(71) 99999-4444");
    // With an empty first number the second is ignored and the fixed "do not reply" line is used.
    EXPECT_EQ(linhaRespostaSms("", "71 3333-4444"), "Favor nao retornar mensagem. Telefone da Central");
}

TEST(MensagensCurtas, ValoresCodificadosComoFormulario) {
    // textoSms joins company, name, message and closing text with spaces and leaves special
    // characters alone; encoding happens only in the URL.
    const QString texto = textoSms("EMPRESA", {"Ana", "71999991234", "A&B #1 50% ação + x"}, "fim");
    EXPECT_EQ(texto, QString::fromUtf8("EMPRESA Ana A&B #1 50% ação + x fim"));
    // urlSms appends send.html and keeps only the phone's digits. It form-encodes the text: a
    // space becomes +, &, #, % and + become %26, %23, %25 and %2B, and UTF-8 bytes are
    // percent-encoded.
    const QUrl url = urlSms("https://gw.example/", "(71) 99999-1234", texto);
    EXPECT_EQ(url.toEncoded(), "https://gw.example/send.html?smsto=71999991234&smsbody=EMPRESA+Ana+A%26B+%231+50%25+"
                               "a%C3%A7%C3%A3o+%2B+x+fim&smstype=sms");

    // Every WhatsApp parameter is form-encoded, the token and custom id included. message_to_group
    // is 0, and each ¿ in the body becomes a backslash-n (%5Cn).
    const QUrl zap = urlWhatsapp("https://zap.example/api/send", "tok&en", "5571", "5571999991234", "id#1", "text",
                                 QString::fromUtf8("linha1¿linha2 & mais"));
    EXPECT_EQ(zap.toEncoded(), "https://zap.example/api/send?apikey=tok%26en&phone_number=5571&contact_phone_number=5571999991234"
                               "&message_custom_id=id%231&message_type=text&message_to_group=0"
                               "&message_body=linha1%5Cnlinha2+%26+mais");
}

TEST(MensagensCurtas, EnviaPorHttpsAoServidorLocal) {
    testing_support::TestCertificates certs;
    ASSERT_TRUE(certs.ok()) << certs.error().toStdString();
    // Each route maps a request prefix to a status and a body; the third route is the one used to
    // check the time limit.
    testing_support::LocalHttpServer servidor({{"/send.html?smsto=71999991234", {200, "OK"}},
                                               {"/send.html?smsto=71988880000", {500, "erro"}},
                                               {"/send.html?smsto=71977770000", {200, "tarde", 3}},
                                               {"/zap?", {200, "{\"status\":\"ok\"}"}}},
                                              &certs);
    ASSERT_TRUE(servidor.started()) << servidor.error().toStdString();
    ConfiguracaoHttp http;
    http.arquivoCA = certs.caFile();
    // An 800 ms limit keeps the slow-route check short.
    http.tempoLimiteMs = 800;

    ResultadoMensagem r = enviaSms(servidor.base(), "71999991234", QString::fromUtf8("50% & #ação"), http);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, kSmsEnviado);
    ASSERT_EQ(servidor.requests().size(), 1);
    // The server records the path and query exactly as sent, so the encoding of the text can be
    // compared byte for byte.
    EXPECT_EQ(servidor.requests()[0], "/send.html?smsto=71999991234&smsbody=50%25+%26+%23a%C3%A7%C3%A3o&smstype=sms");

    r = enviaSms(servidor.base(), "71988880000", "x", http);
    EXPECT_FALSE(r.ok);
    // A 500 answer fails with kSmsNaoEnviado, a newline and then the detail.
    EXPECT_TRUE(r.mensagem.startsWith(kSmsNaoEnviado + "\n")) << r.mensagem.toStdString();

    QElapsedTimer relogio;
    relogio.start();
    r = enviaSms(servidor.base(), "71977770000", "x", http);
    EXPECT_FALSE(r.ok);
    // The slow answer fails, and the call returns well under 2.5 s.
    EXPECT_LT(relogio.elapsed(), 2500);

    QString http_ = servidor.base();
    http_.replace("https://", "http://");
    // A plain http address to the same server fails.
    r = enviaSms(http_, "71999991234", "x", http);
    EXPECT_FALSE(r.ok);

    // Without the test authority the server's certificate is refused.
    r = enviaSms(servidor.base(), "71999991234", "x", ConfiguracaoHttp{certs.path("nenhum.pem"), 800});
    EXPECT_FALSE(r.ok);

    r = enviaWhatsapp(servidor.base() + "/zap", "segredo-123", "557133334444", "5571999991234", "id", "Olá¿mundo", http);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    // On success the message ends with the contact number.
    EXPECT_EQ(r.mensagem, kWhatsappEnviado + "5571999991234");
    EXPECT_EQ(enviaWhatsapp(servidor.base() + "/zap", " ", "5571", "5571", "id", "x", http).mensagem, kWhatsappSemToken);
    r = enviaWhatsapp(servidor.base() + "/nada", "segredo-123", "5571", "5571", "id", "x", http);
    EXPECT_FALSE(r.ok);
    // The failure text for an unknown path does not repeat the token.
    EXPECT_FALSE(r.mensagem.contains("segredo")) << r.mensagem.toStdString();
}
