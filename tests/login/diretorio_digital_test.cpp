/*
 * Runs the login service against two sources other than the stored password: a directory server
 * and a fingerprint reader. The directory suite starts one local LDAP server with generated
 * certificates for the whole suite. Each of its tests builds a session whose ini points at that
 * server, plus a user 7 linked to a directory account. The fingerprint suite stores templates in
 * USUARIOS_DIGITAL and hands the service a scripted reader whose index is a plain map. Tests check
 * the outcome, the logged user and the messages the fixture's message service recorded.
 */
#include <map>

#include "base_login.h"
#include "data/session/leitor_digital.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/local_ldap_server.h"
#include "support/test_certificates.h"

using login::Caminho;
using login::Desfecho;
using testing_support::LocalLdapServer;
using testing_support::TestCertificates;

namespace {

// Directory logins against a local OpenLDAP server over TLS.
class LoginDiretorio : public BaseLogin {
protected:
    // Shared by every test in the suite; created in SetUpTestSuite and freed in TearDownTestSuite.
    static inline TestCertificates* certs = nullptr;
    static inline LocalLdapServer* servidor = nullptr;
    static void SetUpTestSuite() {
        certs = new TestCertificates;
        // The server is only built when the certificates were generated, so servidor stays null on
        // that failure and SetUp reports it instead of dereferencing it.
        if (certs->ok()) servidor = new LocalLdapServer(*certs, "ana.souza", "S3nh@ do diretorio");
    }
    static void TearDownTestSuite() {
        // The server is deleted before the certificates it was constructed from.
        delete servidor;
        delete certs;
        // Resetting to null keeps a later suite run from seeing freed pointers.
        servidor = nullptr;
        certs = nullptr;
    }
    void SetUp() override {
        // A failed ASSERT in SetUp stops the test before its body, so a suite-level setup failure
        // shows up once per test with the recorded error.
        ASSERT_TRUE(certs->ok()) << certs->error().toStdString();
        ASSERT_TRUE(servidor && servidor->started()) << (servidor ? servidor->error().toStdString() : "");
        // The session reads the directory settings from this ini: the ldaps URI, the DN pattern
        // the server was built with, and the CA file used to verify its TLS certificate.
        const QString config = QStringLiteral("[ldap]\nuri=%1\ndn=%2\ncacert=%3\n")
                                   .arg(servidor->ldapsUri(), LocalLdapServer::dnPattern(), certs->caFile());
        criaSessao(data::IniFile::fromBytes(config.toUtf8()));
        // The stored local password differs from the directory one, so a success can only come
        // from the directory check.
        criaUsuario({.codigo = 7, .senha = "guardada", .usuarioAD = "EMPRESA\\ana.souza"});
    }
};

TEST_F(LoginDiretorio, SenhaDoDiretorioEmTodosOsCaminhos) {
    // A fresh service per path, so a login on one path cannot carry state into the next.
    for (Caminho c : {Caminho::E, Caminho::P, Caminho::C}) {
        auto s = servico();
        EXPECT_EQ(s->tentaLogin(c, "7", "S3nh@ do diretorio"), Desfecho::Sucesso);
        ASSERT_TRUE(s->usuarioLogado());
        EXPECT_EQ(s->usuarioLogado()->codigo, 7);
    }
    EXPECT_TRUE(mensagens.shown.empty());
}

TEST_F(LoginDiretorio, SenhaGuardadaNaoValeParaUsuarioDoDiretorio) {
    auto s = servico();
    // Once the user has a directory account, the stored local password is refused and counted as a
    // miss.
    EXPECT_EQ(s->tentaLogin(Caminho::P, "7", "guardada"), Desfecho::LimpaSenha);
    // Differs from the directory password only in the case of its first letter; it is still
    // refused, and this second miss leaves 8.
    EXPECT_EQ(s->tentaLogin(Caminho::C, "7", "s3nh@ do diretorio"), Desfecho::LimpaSenha);
    EXPECT_EQ(textos(), (QStringList{"Senha Invalida. restam 9 vezes", "Senha Invalida. restam 8 vezes"}));
    EXPECT_FALSE(s->usuarioLogado());
}

// The reader stands in for the device: it keeps the index it is given and "captures" the
// finger the test puts on it.
class LeitorDeTeste : public data::LeitorDigital {
public:
    // What abreDispositivo reports, so a test can fail the device open.
    bool abre = true;
    // nullopt makes captura fail, as a capture error would.
    std::optional<QByteArray> dedo;
    // Starts empty, so identifica can only match after the service has loaded the stored templates
    // through adicionaAoIndice.
    std::map<QByteArray, int> indice;
    // Counts fechaDispositivo calls; a successful login is expected to close the device exactly
    // once.
    int fechamentos = 0;
    bool abreDispositivo() override { return abre; }
    void fechaDispositivo() override { ++fechamentos; }
    std::optional<QByteArray> captura() override { return dedo; }
    std::optional<int> identifica(const QByteArray& modelo) override {
        auto it = indice.find(modelo);
        // An unknown template yields nullopt.
        return it == indice.end() ? std::nullopt : std::optional<int>(it->second);
    }
    bool adicionaAoIndice(const QByteArray& modelo, int usuario) override {
        // A template added twice keeps the last user given.
        indice[modelo] = usuario;
        return true;
    }
};

class LoginDigital : public BaseLogin {
protected:
    // Users 7 (active) and 8 (ATIVO 'B') get templates, plus one template for user code 99, which
    // has no USUARIOS row.
    void SetUp() override {
        criaUsuario({.codigo = 7, .nome = "Maria", .senha = "ninguem-sabe"});
        criaUsuario({.codigo = 8, .senha = "s", .ativo = "B"});
        cadastraDigital("7", "FIR-DA-MARIA");
        cadastraDigital("8", "FIR-BLOQUEADO");
        cadastraDigital("99", "FIR-SEM-USUARIO");
    }
    void cadastraDigital(const QString& usuario, const QByteArray& modelo) {
        // Committed in its own transaction, so the service's later reads see the row.
        fb::Transaction tx(db.att());
        fb::Statement st(db.att(), tx, "INSERT INTO USUARIOS_DIGITAL (USERID, TEXTENCODEFIR) VALUES (:U, :M)");
        // The template bytes go into a text column as Latin-1.
        st.bind("U", usuario).bind("M", QString::fromLatin1(modelo));
        st.execute();
        tx.commit();
    }
    LeitorDeTeste leitor;
};

TEST_F(LoginDigital, DedoCadastradoEntraSemSenha) {
    leitor.dedo = "FIR-DA-MARIA";
    auto s = servico();
    const login::ResultadoDigital r = s->tentaLoginPorDigital(leitor);
    EXPECT_EQ(r.desfecho, Desfecho::Sucesso);
    EXPECT_EQ(r.codigo, 7);
    EXPECT_EQ(dados->usuarioEmUso(), 7);
    // The reader must be closed once after the match, not left open.
    EXPECT_EQ(leitor.fechamentos, 1);
    EXPECT_TRUE(mensagens.shown.empty());
}

TEST_F(LoginDigital, FalhasDoLeitorEDedoDesconhecido) {
    struct Caso {
        bool abre;
        std::optional<QByteArray> dedo;
        data::MessageService::Kind tipo;
        QString texto;
    };
    // The cases in order: the device does not open, the capture fails, the template is in no
    // stored row, and the template belongs to a code with no user; only the last is a warning.
    const std::vector<Caso> casos = {
        {false, QByteArray("FIR-DA-MARIA"), data::MessageService::Kind::Error, "Erro ao abrir dispositivo biométrico"},
        {true, std::nullopt, data::MessageService::Kind::Error, "Erro de execução"},
        {true, QByteArray("FIR-ESTRANHO"), data::MessageService::Kind::Error, "Erro ao identificar usuário"},
        {true, QByteArray("FIR-SEM-USUARIO"), data::MessageService::Kind::Warning, "Digital de Usuário não identificada!"},
    };
    for (const auto& caso : casos) {
        // The fixture keeps messages across iterations, so each case starts from an empty list to
        // count exactly one.
        mensagens.shown.clear();
        leitor.abre = caso.abre;
        leitor.dedo = caso.dedo;
        auto s = servico();
        EXPECT_EQ(s->tentaLoginPorDigital(leitor).desfecho, Desfecho::Permanece);
        ASSERT_EQ(mensagens.shown.size(), 1u);
        EXPECT_EQ(mensagens.shown[0].text, caso.texto);
        EXPECT_EQ(mensagens.shown[0].kind, caso.tipo);
        EXPECT_FALSE(s->usuarioLogado());
    }
}

TEST_F(LoginDigital, UsuarioBloqueadoRecusadoMesmoComODedo) {
    leitor.dedo = "FIR-BLOQUEADO";
    // A fingerprint match does not bypass the blocked status.
    EXPECT_EQ(servico()->tentaLoginPorDigital(leitor).desfecho, Desfecho::Permanece);
    EXPECT_EQ(ultimoTexto(), "Usuário Bloqueado. Você não tem mais acesso ao sistema#");
}

}  // namespace
