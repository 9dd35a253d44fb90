// The personal-data window: a group message that names the member it could not reach, the
// password changed only with the old one, and the session user's own rows only.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "admin/ui/mudar_dados.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/altera_senha.h"
#include "login/senha_hash.h"
#include "support/janelas/janela_de_teste.h"

using admin::TMudarDados;
using testing_support::executa;

namespace {

// Seeds department 3 with users 2, 4 and 6, all with the password "antiga123" and active, then
// enters as user 2, so the window acts for user 2.
class MudarDadosJanela : public testing_support::JanelaDeTeste {
protected:
    void SetUp() override {
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'CONTABILIDADE')");
        for (auto [c, n] : {std::pair{2, "ANA"}, std::pair{4, "BRUNO"}, std::pair{6, "CARLA"}})
            executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO, ATIVO, SENHA_HASH) VALUES (:C, :N, 3, 'S', :H)",
                    {{"C", c}, {"N", n}, {"H", login::hashSenha("antiga123")}});
        entra(2);
    }
    // Runs the query in its own transaction and joins the first column of every row with commas;
    // "4" therefore means exactly one row whose value is 4.
    QString valor(const QString& sql) {
        fb::Transaction tx(fatura.att());
        fb::Statement st(fatura.att(), tx, sql);
        auto rs = st.executeQuery();
        QStringList l;
        while (rs.next()) l << rs.text(0);
        return l.join(',');
    }
};

}  // namespace

TEST_F(MudarDadosJanela, GrupoApontaQuemNaoRecebeu) {
    TMudarDados janela(contexto(), "10.0.0.2", "Contabil-1");
    // Choosing department 3 lists its three members; every one except the session user 2 is
    // selected, which leaves 4 and 6.
    janela.departamento()->setCurrentIndex(janela.departamento()->findData(3));
    ASSERT_EQ(janela.membros()->count(), 3);
    for (int i = 0; i < janela.membros()->count(); ++i)
        if (janela.membros()->item(i)->data(Qt::UserRole).toInt() != 2) janela.membros()->item(i)->setSelected(true);
    // User 6 turns inactive after being selected but before sending, so the send must check each
    // member again: only 4 gets the message, and the text names 6 with its reason.
    executa(fatura.att(), "UPDATE USUARIOS SET ATIVO = 'N' WHERE CODIGO = 6");
    janela.assuntoGrupo()->setText("Fechamento");
    janela.textoGrupo()->setPlainText("Sexta-feira");
    const auto r = janela.enviaParaGrupo();
    EXPECT_EQ(r.enviadas, 1);
    EXPECT_EQ(ultima(), "1 mensagem(ns) enviada(s); não enviadas:\n6 - usuário inativo ou fora do departamento");
    // CARTA holds a single row, addressed to user 4.
    EXPECT_EQ(valor("SELECT PARA FROM CARTA"), "4");
}

TEST_F(MudarDadosJanela, SenhaSoComASenhaAntigaEMensagemLidaNaoMuda) {
    TMudarDados janela(contexto(), "10.0.0.2", "Contabil-1");
    // A wrong old password makes confirmaDados refuse and show kSenhaAntigaNaoConfere.
    janela.senhaAntiga()->setText("errada");
    janela.senhaNova()->setText("nova4567");
    janela.senhaConfirma()->setText("nova4567");
    EXPECT_FALSE(janela.confirmaDados());
    EXPECT_EQ(ultima(), login::kSenhaAntigaNaoConfere);
    janela.senhaAntiga()->setText("antiga123");
    janela.paginaInicial()->setText("https://intranet.local");
    // With the right old password the data is saved: user 2's hash now matches the new password,
    // user 4 keeps the old one, and the home page lands in HTML.
    EXPECT_TRUE(janela.confirmaDados());
    EXPECT_TRUE(login::confereSenha(valor("SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = 2"), "nova4567"));
    EXPECT_TRUE(login::confereSenha(valor("SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = 4"), "antiga123"));
    EXPECT_EQ(valor("SELECT HTML FROM USUARIOS WHERE CODIGO = 2"), "https://intranet.local");

    // Sends one message to user 4 so that the sent grid has a row to edit and delete.
    janela.para()->setCurrentIndex(janela.para()->findData(4));
    janela.assunto()->setText("Oi");
    janela.mensagem()->setPlainText("Primeira");
    ASSERT_TRUE(janela.gravaEEnvia());
    ASSERT_EQ(janela.enviadas()->rowCount(), 1);
    // The message is marked read in the database and the window reloads, so both editing and
    // deleting must stop with kMensagemJaLida.
    executa(fatura.att(), "UPDATE CARTA SET LIDA = 'S'");
    janela.recarrega();
    janela.enviadas()->setCurrentCell(0, 0);
    janela.editaMensagem();
    EXPECT_EQ(ultima(), messaging::kMensagemJaLida);
    // The confirmation is answered yes, so only the read check can stop the deletion; the text
    // still being "Primeira" shows it did.
    mensagens.answers = {true};
    janela.excluiMensagem();
    EXPECT_EQ(ultima(), messaging::kMensagemJaLida);
    EXPECT_EQ(valor("SELECT MENSAGEM FROM CARTA"), "Primeira");
}
