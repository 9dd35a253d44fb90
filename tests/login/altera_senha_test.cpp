/*
 * Tests login::alteraSenha, which returns the validation message on failure or an empty string on
 * success. On success it stores the new password as a hash, clears the plain legacy SENHA and sets
 * SOLICITASENHA to 'N', all in one transaction. If any write fails, neither the hash nor the
 * cleared request is kept.
 */
#include "login/altera_senha.h"
#include "base_login.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

using login::Caminho;
using login::Desfecho;

namespace {

class AlteraSenha : public BaseLogin {};

TEST_F(AlteraSenha, TextosEGravacao) {
    // This user has only a plain legacy password and no hash.
    criaUsuario({.codigo = 7, .senhaLegada = "velha"});
    {
        auto& att = db.att();
        fb::Transaction tx(att);
        fb::Statement st(att, tx, "UPDATE USUARIOS SET SOLICITASENHA = 'S' WHERE CODIGO = 7");
        st.execute();
        tx.commit();
    }
    // The checks run in this order: wrong old password, then mismatched confirmation, then empty
    // new password.
    EXPECT_EQ(login::alteraSenha(db.att(), 7, "errada", "nova1", "nova1"), "Senha antiga não confere.");
    EXPECT_EQ(login::alteraSenha(db.att(), 7, "velha", "nova1", "nova2"), "Senhas não coincidem.");
    EXPECT_EQ(login::alteraSenha(db.att(), 7, "velha", "", ""), "A senha não pode ser vazia.");
    EXPECT_EQ(login::alteraSenha(db.att(), 7, "velha", "Nova1", "Nova1"), "");
    EXPECT_EQ(valor("SELECT SOLICITASENHA FROM USUARIOS WHERE CODIGO = :C", 7).toString(), "N");
    EXPECT_TRUE(valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = :C", 7).isNull());
    // The legacy column is now NULL, so the old password no longer gives Sucesso.
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "velha"), Desfecho::LimpaSenha);
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "Nova1"), Desfecho::Sucesso);
}

// The new hash and the cleared request go together: when the second write fails, the old
// password still logs in and the window still asks for a new one.
TEST_F(AlteraSenha, TudoOuNada) {
    criaUsuario({.codigo = 7, .senha = "velha"});
    testing_support::executa(db.att(), "UPDATE USUARIOS SET SOLICITASENHA = 'S' WHERE CODIGO = 7");
    // This trigger makes the update that sets SOLICITASENHA to 'N' fail, and the FbError
    // propagates out of alteraSenha.
    testing_support::ddl(db.att(), "CREATE EXCEPTION PEDIDO_PRESO 'pedido de senha preso'");
    testing_support::ddl(db.att(),
                         "CREATE TRIGGER PEDIDO_PRESO_BU FOR USUARIOS BEFORE UPDATE AS BEGIN "
                         "IF (NEW.SOLICITASENHA = 'N') THEN EXCEPTION PEDIDO_PRESO; END");
    EXPECT_THROW(login::alteraSenha(db.att(), 7, "velha", "Nova1", "Nova1"), fb::FbError);
    EXPECT_EQ(valor("SELECT SOLICITASENHA FROM USUARIOS WHERE CODIGO = :C", 7).toString(), "S");
    // The new hash was rolled back with the failed write, so only the old password works.
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "Nova1"), Desfecho::LimpaSenha);
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "velha"), Desfecho::Sucesso);
}

}  // namespace
