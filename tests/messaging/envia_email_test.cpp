/*
 * Checks that EnviaEmail refuses missing or malformed fields, and that it delivers to a local SMTP
 * server in STARTTLS, implicit-TLS and plain modes. The recorded envelopes and raw messages show
 * what the server received. A ConfiguracaoEmail naming the test CA lets TLS trust that server. The
 * tests also cover header injection through the subject, a refused recipient failing the whole
 * send, an untrusted certificate, a password never sent without TLS, and settings read from the
 * [email] section of an ini file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "messaging/envia_email.h"
#include "data/ini_file.h"
#include "support/local_smtp_server.h"
#include "support/qt_print.h"
#include "support/test_certificates.h"

using namespace data;
using namespace messaging;
using testing_support::LocalSmtpServer;
using testing_support::TestCertificates;

namespace {

// A valid message with two comma-separated recipients and a two-line body; each test changes only
// the field it checks.
Email mensagem(int porta) {
    Email e;
    e.host = "127.0.0.1";
    e.porta = porta;
    e.remetente = "contabil@empresa.test";
    e.destinatarios = "ana@empresa.test, bruno@empresa.test";
    e.assunto = "Balancete de março";
    e.corpo = {"Segue o balancete.", "Atenciosamente"};
    return e;
}

// Fresh test certificates for each test; confiaNaCA trusts their CA and gives a connection time of
// 2000 ms.
class EnviaEmailTls : public ::testing::Test {
protected:
    TestCertificates certs;
    ConfiguracaoEmail confiaNaCA() const { return ConfiguracaoEmail{certs.caFile(), 2000}; }
    void SetUp() override { ASSERT_TRUE(certs.ok()) << certs.error().toStdString(); }
};

}  // namespace

TEST(EnviaEmail, CamposObrigatorios) {
    Email e = mensagem(25);
    // A host made only of spaces counts as missing.
    e.host = "  ";
    EXPECT_EQ(EnviaEmail(e).mensagem, "O host não foi informado");
    e = mensagem(25);
    e.assunto = "";
    EXPECT_EQ(EnviaEmail(e).mensagem, "O assunto da mensagem não foi informado");
    e = mensagem(25);
    // A recipient list of separators and blanks is refused.
    e.destinatarios = " , ";
    EXPECT_FALSE(EnviaEmail(e).ok);
    e = mensagem(25);
    // A host containing path characters is refused.
    e.host = "smtp.empresa.test/../x";
    EXPECT_FALSE(EnviaEmail(e).ok);
}

TEST_F(EnviaEmailTls, AnexoEntregueComStartTlsEAutenticacao) {
    // The server runs STARTTLS and requires login as contabil with password s3cr3t; its second
    // field is the list of recipients it refuses.
    LocalSmtpServer servidor({LocalSmtpServer::Mode::StartTls, {}, "contabil", "s3cr3t"}, &certs);
    ASSERT_TRUE(servidor.started()) << servidor.error().toStdString();

    // The attachment lives in a temporary folder that is removed with the QTemporaryDir at the end
    // of the test.
    QTemporaryDir pasta;
    const QString anexo = pasta.filePath("balancete.csv");
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conta;saldo\n1.1.1;100,00\n");
    f.close();

    Email e = mensagem(servidor.port());
    // "S" turns on login with usuario and senha.
    e.autenticacao = "S";
    e.usuario = "contabil";
    e.senha = "s3cr3t";
    e.anexo = anexo;
    // A line break in the subject must not open a new header.
    e.assunto = "Balancete de março\r\nBcc: intruso@fora.test";
    const ResultadoEmail r = EnviaEmail(e, confiaNaCA());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "Email enviado com sucesso!");

    ASSERT_EQ(servidor.messages().size(), 1);
    const QString env = servidor.envelopes().at(0);
    // The envelope shows TLS in use, the login name and each address, and never the Bcc address
    // smuggled in through the subject.
    EXPECT_TRUE(env.contains("tls=S"));
    EXPECT_TRUE(env.contains("auth=contabil"));
    EXPECT_TRUE(env.contains("to=ana@empresa.test"));
    EXPECT_TRUE(env.contains("to=bruno@empresa.test"));
    EXPECT_FALSE(env.contains("intruso"));
    const QString raw = servidor.messages().at(0);
    // The attachment keeps its file name, and its bytes are sent in base64.
    EXPECT_TRUE(raw.contains("filename=\"balancete.csv\""));
    EXPECT_TRUE(raw.contains(QString::fromLatin1(QByteArray("conta;saldo\n1.1.1;100,00\n").toBase64())));
    // The non-ASCII subject travels as a UTF-8 base64 encoded word.
    EXPECT_TRUE(raw.contains("=?UTF-8?B?"));
    EXPECT_FALSE(raw.contains("\nBcc:"));
}

TEST_F(EnviaEmailTls, TlsImplicito) {
    // Smtps mode speaks TLS from the first byte, matched by tls = "S" in the message.
    LocalSmtpServer servidor({LocalSmtpServer::Mode::Smtps, {}, {}, {}}, &certs);
    ASSERT_TRUE(servidor.started()) << servidor.error().toStdString();
    Email e = mensagem(servidor.port());
    e.tls = "S";
    e.anexo = "/caminho/que/nao/existe.pdf";  // a missing attachment is left out
    const ResultadoEmail r = EnviaEmail(e, confiaNaCA());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(servidor.envelopes().size(), 1);
    EXPECT_TRUE(servidor.envelopes().at(0).contains("tls=S"));
}

TEST_F(EnviaEmailTls, DestinatarioRecusadoEhFalha) {
    // The server refuses bruno, so the send fails with the server's 550 reply and no message is
    // stored, even though ana was a valid recipient.
    LocalSmtpServer servidor({LocalSmtpServer::Mode::StartTls, {"bruno@empresa.test"}, {}, {}}, &certs);
    ASSERT_TRUE(servidor.started()) << servidor.error().toStdString();
    const ResultadoEmail r = EnviaEmail(mensagem(servidor.port()), confiaNaCA());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.mensagem, "Email enviado com sucesso!");
    EXPECT_TRUE(r.mensagem.contains("550")) << r.mensagem.toStdString();
    EXPECT_TRUE(servidor.messages().isEmpty());
}

TEST_F(EnviaEmailTls, CertificadoNaoConfiavelEhRecusado) {
    LocalSmtpServer servidor({LocalSmtpServer::Mode::Smtps, {}, {}, {}}, &certs);
    ASSERT_TRUE(servidor.started()) << servidor.error().toStdString();
    Email e = mensagem(servidor.port());
    e.tls = "S";
    const ResultadoEmail r = EnviaEmail(e, ConfiguracaoEmail{});  // the system's CAs do not know ours
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(servidor.messages().isEmpty());
}

TEST(EnviaEmail, SenhaNuncaVaiSemTls) {
    // A plain server with no certificates.
    LocalSmtpServer servidor({LocalSmtpServer::Mode::Plain, {}, {}, {}});
    ASSERT_TRUE(servidor.started()) << servidor.error().toStdString();
    Email e = mensagem(servidor.port());
    // Without login a server without TLS still delivers...
    ASSERT_TRUE(EnviaEmail(e).ok);
    // ...but a message that logs in refuses to send the password in the clear.
    e.autenticacao = "S";
    e.usuario = "contabil";
    e.senha = "s3cr3t";
    // The send with login fails, and the server still holds only the message from the first send.
    EXPECT_FALSE(EnviaEmail(e).ok);
    EXPECT_EQ(servidor.messages().size(), 1);
}

TEST(EnviaEmail, ConfiguracaoVemDoConfigIni) {
    // cacert is read into arquivoCA, and the connection time stays at 2000 ms when the file does
    // not set it.
    const auto c = ConfiguracaoEmail::deConfig(data::IniFile::fromBytes("[email]\ncacert=/etc/contabil/ca.pem\n"));
    EXPECT_EQ(c.arquivoCA, "/etc/contabil/ca.pem");
    EXPECT_EQ(c.tempoConexaoMs, 2000);
}
