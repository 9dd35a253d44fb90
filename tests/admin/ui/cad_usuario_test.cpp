// The users' registry window: a new user saved only with a good password (stored as its hash
// on the row the insert created), the buttons from the window's rights, and the
// administrator's row closed to everyone else.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>

#include "admin/cadastro_profissional.h"
#include "admin/cartas_usuario.h"
#include "admin/digital_usuario.h"
#include "admin/parametros_usuario.h"
#include "admin/regras_senha.h"
#include "admin/ui/aba_listagem_usuarios.h"
#include "admin/ui/aba_parametros_usuario.h"
#include "admin/ui/cad_usuario.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/senha_hash.h"
#include "support/janelas/janela_de_teste.h"

using admin::TCad_Usuario;
using testing_support::executa;

namespace {

// Seeds users 1 and 5 with the hash of "inicial123", so the highest code is 5 and a new user gets
// 6.
class CadUsuarioJanela : public testing_support::JanelaDeTeste {
protected:
    void SetUp() override {
        for (int c : {1, 5})
            executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, SENHA_HASH) VALUES (:C, :N, 'S', :H)",
                    {{"C", c}, {"N", QStringLiteral("USUARIO %1").arg(c)}, {"H", login::hashSenha("inicial123")}});
    }
    // Returns "<nenhuma>" when the query has no row, so a missing row shows up as text in the
    // assertion.
    QString valor(const QString& sql) {
        const auto v = testing_support::primeiroValor(fatura.att(), sql);
        return v ? v->toString() : QString("<nenhuma>");
    }
};

}  // namespace

TEST_F(CadUsuarioJanela, NovoUsuarioSoComSenhaBoa) {
    entra(1);
    TCad_Usuario janela(contexto());
    // The window opens browsing the first user, code 1.
    EXPECT_EQ(janela.codigoMostrado(), 1);
    EXPECT_EQ(janela.rotuloEstado()->text(), "Navegando...");
    janela.inclui();
    EXPECT_EQ(janela.rotuloEstado()->text(), "Incluindo...");
    janela.campo("A_NOME")->setText("Joana Prado");
    // The password is typed key by key, so the strength label reacts the way it does to real
    // typing.
    QTest::keyClicks(janela.senha(), "abcdefgh");
    EXPECT_EQ(janela.forca()->text(), "Fraca");
    // "abcdefgh" has no digit. The save is refused with kSenhaSemNumero and no row is added, so
    // the count stays at 2.
    EXPECT_FALSE(janela.grava());
    EXPECT_EQ(ultima(), admin::kSenhaSemNumero);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM USUARIOS"), "2");

    janela.senha()->clear();
    QTest::keyClicks(janela.senha(), "Abcdefg1!");
    // Upper and lower case, a digit and a symbol together rate "Ótima".
    EXPECT_EQ(janela.forca()->text(), QString::fromUtf8("Ótima"));
    ASSERT_TRUE(janela.grava());
    const int codigo = janela.codigoMostrado();
    // The new code is 6, one above the highest seeded code, 5.
    EXPECT_EQ(codigo, 6);
    // The name typed in mixed case is stored and shown in upper case.
    EXPECT_EQ(janela.campo("A_NOME")->text(), "JOANA PRADO");
    // After the save the field shows ten asterisks, not the nine typed characters, so its content
    // no longer matches the password.
    EXPECT_EQ(janela.senha()->text(), QString(10, '*'));
    // The row holds a hash that login::confereSenha accepts for the typed password.
    EXPECT_TRUE(login::confereSenha(valor("SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = 6"), "Abcdefg1!"));

    // A change without typing the password keeps it.
    janela.altera();
    janela.campo("CIDADE")->setText("SALVADOR");
    ASSERT_TRUE(janela.grava());
    EXPECT_TRUE(login::confereSenha(valor("SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = 6"), "Abcdefg1!"));
    // The change itself was stored next to the kept password.
    EXPECT_EQ(valor("SELECT CIDADE FROM USUARIOS WHERE CODIGO = 6"), "SALVADOR");
}

TEST_F(CadUsuarioJanela, DireitosDaJanelaEOAdministrador) {
    entra(5);
    // soVe differs from tudo only in its first three flags, and below those turn off Incluir,
    // Alterar and Excluir.
    const data::DireitoAcesso tudo{0, 5, "Usuários", "S", "S", "S", "S", "N"};
    TCad_Usuario janela(contexto(tudo));
    EXPECT_TRUE(janela.botao("Alterar")->isEnabled());
    // Even with every right, showing user 1 turns off Alterar and Excluir.
    janela.mostra(1);
    EXPECT_FALSE(janela.botao("Alterar")->isEnabled());
    EXPECT_FALSE(janela.botao("Excluir")->isEnabled());
    // Calling exclui directly, without the button, is still refused with kExclusaoUsuario1.
    janela.exclui();
    EXPECT_EQ(ultima(), admin::kExclusaoUsuario1);

    const data::DireitoAcesso soVe{0, 5, "Usuários", "N", "N", "N", "S", "N"};
    TCad_Usuario consulta(contexto(soVe));
    for (const char* b : {"Incluir", "Alterar", "Excluir"}) EXPECT_FALSE(consulta.botao(b)->isEnabled()) << b;
    // Without the right, inclui leaves the window in Navegando instead of starting an insert.
    consulta.inclui();
    EXPECT_EQ(consulta.estado(), TCad_Usuario::Estado::Navegando);
    // "Recuperar Parametros" creates rows: refused without the right to include.
    consulta.mostra(5);
    consulta.abas()->setCurrentWidget(consulta.parametros());
    consulta.parametros()->recuperaParametros();
    EXPECT_EQ(ultima(), "Usuário sem permissão para incluir parâmetros de usuários.");
    // The refusal comes before any USUARIOCONFIG row is created for user 5.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM USUARIOCONFIG WHERE USUARIO = 5"), "0");
}

// The tabs "Parametros" and "Listagem" and the buttons of the bottom bar that work on the shown
// user: a workstation without a fingerprint reader says so, and a database without the
// clinical suite's tables has no professional record to make.
TEST_F(CadUsuarioJanela, AbasParametrosEListagem) {
    // Only user 5 gets department 3, so the department filter later leaves one row.
    executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'FINANCEIRO')");
    executa(fatura.att(), "UPDATE USUARIOS SET DEPTO = 3 WHERE CODIGO = 5");
    entra(1);
    TCad_Usuario janela(contexto());
    janela.mostra(5);
    janela.abas()->setCurrentWidget(janela.parametros());
    // User 5 has no USUARIOCONFIG rows yet, so the grid starts empty.
    EXPECT_EQ(janela.parametros()->grade()->rowCount(), 0);
    janela.parametros()->recuperaParametros();
    EXPECT_EQ(ultima(), admin::kParametrosUsuarioGerados);
    EXPECT_EQ(janela.parametros()->grade()->rowCount(), 2);
    janela.parametros()->escolheGrupo("SMS");
    // The title keeps a space after the opening parenthesis.
    EXPECT_EQ(janela.parametros()->titulo()->text(), "Parametros ( SMS)");
    ASSERT_EQ(janela.parametros()->grade()->rowCount(), 1);
    // Editing the value column writes USUARIOCONFIG straight away, with no save step.
    janela.parametros()->grade()->item(0, 2)->setText("N");
    EXPECT_EQ(valor("SELECT VALOR FROM USUARIOCONFIG WHERE USUARIO = 5 AND PARAMETRO = 'SMS'"), "N");

    janela.abas()->setCurrentWidget(janela.listagem());
    admin::AbaListagemUsuarios* lista = janela.listagem();
    EXPECT_EQ(lista->usuarios()->rowCount(), 2);
    lista->departamento()->setCurrentIndex(lista->departamento()->findData(3));
    // The filter button is found by its object name. After filtering, the clear-filter button is
    // visible.
    lista->findChild<QPushButton*>("Filtro")->click();
    EXPECT_FALSE(lista->limpaFiltro()->isHidden());
    ASSERT_EQ(lista->usuarios()->rowCount(), 1);
    // Sorting keeps the department filter, so one row remains.
    lista->ordenaPor(0);
    EXPECT_EQ(lista->usuarios()->rowCount(), 1);
    // Selecting the row makes user 5 the target of the incident and the letter.
    lista->usuarios()->setCurrentCell(0, 0);
    lista->incluiIncidente();
    lista->textoIncidente()->setPlainText("Chegou atrasado");
    lista->gravaIncidente();
    EXPECT_EQ(valor("SELECT ACONTECIDO FROM ERROSUSER WHERE CODIGO = 5"), "Chegou atrasado");
    lista->enviaCarta(admin::AbaListagemUsuarios::Carta::BemVindo);
    // User 5 was seeded without an e-mail, so the letter is refused with kUsuarioSemEmail.
    EXPECT_EQ(ultima(), admin::kUsuarioSemEmail);
    lista->limpaFiltro()->click();
    EXPECT_EQ(lista->usuarios()->rowCount(), 2);
    // A double click returns to the first tab and shows the user on the current row.
    lista->usuarios()->cellDoubleClicked(lista->usuarios()->currentRow(), 0);
    EXPECT_EQ(janela.abas()->currentIndex(), 0);
    EXPECT_EQ(janela.codigoMostrado(), 5);

    // The test workstation has no reader and the database has no clinical tables, so both commands
    // report why they could not run.
    EXPECT_EQ(janela.cadastraDigital(), admin::kSemLeitorNaEstacao);
    EXPECT_EQ(janela.geraCadastroProfissional(), admin::kSemCadastroClinico);
}
