// Internal mail: group sends that count and name their failures, and messages read, marked
// or changed only by their own sender or recipient.
#include <gtest/gtest.h>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "messaging/correio_interno.h"
#include "support/qt_print.h"
#include "support/temp_database.h"

using namespace messaging;
using testing_support::executa;

namespace {

// Each test gets a fresh "fatura" database with department 3. ANA and BRUNO are active, CARLA is
// marked N and DIEGO has a NULL ATIVO. ELIS belongs to department 7.
class CorreioInternoTest : public ::testing::Test {
protected:
    void SetUp() override {
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'CONTABILIDADE')");
        usuario(2, "ANA", 3, "S");
        usuario(4, "BRUNO", 3, "S");
        usuario(6, "CARLA", 3, "N");
        usuario(8, "DIEGO", 3, nullptr);
        usuario(10, "ELIS", 7, "S");
    }
    // A null ativo binds a null QVariant, so ATIVO is stored as NULL rather than as an empty
    // string.
    void usuario(int codigo, const char* nome, int depto, const char* ativo) {
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO, ATIVO) VALUES (:C, :N, :D, :A)",
                {{"C", codigo}, {"N", nome}, {"D", depto}, {"A", ativo ? QVariant(ativo) : QVariant()}});
    }
    // Reads the PARA of every CARTA row in PARA order, so a test can see who received a message
    // without depending on insertion order.
    QStringList destinatarios() {
        fb::Transaction tx(fatura.att());
        fb::Statement st(fatura.att(), tx, "SELECT PARA FROM CARTA ORDER BY PARA");
        auto rs = st.executeQuery();
        QStringList l;
        while (rs.next()) l << rs.text(0);
        return l;
    }
    // Builds a new mail object for the given user, with fixed values for the remaining two fields,
    // on every call.
    CorreioInterno de(int usuario) { return CorreioInterno(fatura.att(), {usuario, "10.0.0.2", "Contabil-1"}); }

    testing_support::TempDatabase fatura{"fatura"};
};

// Returns the message of a RegraViolada thrown by f, or an empty string if f returns normally; any
// other exception propagates.
QString recusa(const std::function<void()>& f) {
    try {
        f();
    } catch (const data::RegraViolada& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace

TEST_F(CorreioInternoTest, GrupoContaEApontaFalhas) {
    // Nobody chosen: the department's active members, the sender left out.
    ResultadoGrupo todos = de(2).enviaParaGrupo(3, {}, "Aviso", "Fechamento sexta");
    // Two messages go out, to BRUNO (4) and DIEGO (8). ANA is the sender, CARLA is inactive and
    // ELIS is in another department, and DIEGO's NULL ATIVO counts as active.
    EXPECT_EQ(todos.enviadas, 2);
    EXPECT_EQ(todos.mensagem(), kMensagensEnviadas);
    EXPECT_EQ(destinatarios(), QStringList({"4", "8"}));
    const auto recebida = de(4).recebidas();
    ASSERT_EQ(recebida.size(), 1u);
    // The body is followed by a line of 80 dashes and the "Mensagens para Grupo" footer.
    EXPECT_EQ(recebida[0].mensagem, "Fechamento sexta\n" + QString(80, '-') + "\nMensagens para Grupo");
    EXPECT_EQ(recebida[0].nomeOutro, "ANA");

    // One chosen user gets it alone; a cancelled or foreign user is named as a failure.
    executa(fatura.att(), "DELETE FROM CARTA");
    // When users are chosen, only those users receive the message.
    EXPECT_EQ(de(2).enviaParaGrupo(3, {8}, "Só Diego", "x").enviadas, 1);
    EXPECT_EQ(destinatarios(), QStringList({"8"}));
    // User 4 is sent the message. User 6 is inactive and user 10 is outside department 3, so each
    // of them is listed by code with the same reason.
    ResultadoGrupo parcial = de(2).enviaParaGrupo(3, {4, 6, 10}, "Aviso", "x");
    EXPECT_EQ(parcial.enviadas, 1);
    EXPECT_EQ(parcial.falhas.size(), 2);
    EXPECT_EQ(parcial.mensagem(), "1 mensagem(ns) enviada(s); não enviadas:\n"
                                  "6 - usuário inativo ou fora do departamento\n"
                                  "10 - usuário inativo ou fora do departamento");
}

TEST_F(CorreioInternoTest, SoRemetenteEDestinatarioLeemEMarcam) {
    // envia returns the index that the read, mark, change and delete calls take.
    const int indice = de(2).envia(4, "Pergunta", "Conferiu o balancete?");
    // User 8 is neither sender nor recipient, so nothing is returned to him.
    EXPECT_FALSE(de(8).le(indice).has_value());
    EXPECT_TRUE(de(2).le(indice).has_value());
    EXPECT_EQ(de(4).le(indice)->mensagem, "Conferiu o balancete?");

    EXPECT_FALSE(de(8).marcaLida(indice));
    EXPECT_FALSE(de(2).marcaLida(indice));  // the sender does not mark the recipient's copy
    // A stranger's change and the recipient's delete both get kMensagemNaoEncontrada.
    EXPECT_EQ(recusa([&] { de(8).altera(indice, "x", "y"); }), kMensagemNaoEncontrada);
    EXPECT_EQ(recusa([&] { de(4).exclui(indice); }), kMensagemNaoEncontrada);
    // While the message is unread the sender may change it, and the change does not mark it as
    // read.
    de(2).altera(indice, "Pergunta", "Conferiu o balancete de maio?");
    EXPECT_FALSE(de(4).le(indice)->lida);

    EXPECT_TRUE(de(4).marcaLida(indice));
    EXPECT_TRUE(de(4).le(indice)->lida);
    // Once the recipient has marked it, the sender can neither change nor delete it.
    EXPECT_EQ(recusa([&] { de(2).altera(indice, "x", "y"); }), kMensagemJaLida);
    EXPECT_EQ(recusa([&] { de(2).exclui(indice); }), kMensagemJaLida);
    // The sender's sent list carries the changed text.
    EXPECT_EQ(de(2).enviadas().at(0).mensagem, "Conferiu o balancete de maio?");
}
