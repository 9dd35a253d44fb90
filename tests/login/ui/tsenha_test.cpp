/*
 * Drives the TSenha login window through QTest: codes typed and then left, keys and clicks on its
 * panels, the remembered code, a closing at open for an expired user, the show-password button and
 * the fingerprint button. Also covers the TAlteraSenha dialog and a reauthentication, where the
 * session's LoginDinamico opens TSenha modally and a timer fills it in. Each window is built from
 * the same rules the service tests use, through abre(), so the window is checked against the
 * service's outcomes and texts.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "login/ui/painel_foco.h"
#include "login/ui/taltera_senha.h"
#include "login/ui/tsenha.h"
#include "login/ui/executa_login.h"
#include "../base_login.h"
#include "contabil_version.h"
#include "data/session/leitor_digital.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace {

class JanelaSenha : public BaseLogin {
protected:
    std::unique_ptr<TSenha> abre(data::LeitorDigital* leitor = nullptr) {
        // The login rules come from the fixture's options; a null reader is the case of a station
        // without a fingerprint device.
        TSenha::Opcoes o;
        o.regras = opcoes();
        o.leitor = leitor;
        auto janela = std::make_unique<TSenha>(*dados, mensagens, o);
        janela->show();
        // Events are processed after show so the window's state is settled before a test inspects
        // it, for example the closing at open of an expired remembered user.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return janela;
    }
    void digitaCodigo(TSenha& j, const QString& codigo) {
        j.Codigo->setText(codigo);
        // setText alone does not leave the field, so the handler leaving the code would run is
        // called directly.
        j.saiDoCodigo();
    }
};

TEST_F(JanelaSenha, EnterComCodigoESenhaEntra) {
    criaUsuario({.codigo = 7, .nome = "Maria", .senha = "Abc"});
    auto j = abre();
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(j->isModal());
    digitaCodigo(*j, "7");
    EXPECT_EQ(j->Nome->currentText(), "Maria");
    EXPECT_EQ(j->Senha->echoMode(), QLineEdit::Password);
    // Typed key by key, then Return inside the password field logs in and accepts the dialog.
    QTest::keyClicks(j->Senha, "Abc");
    QTest::keyClick(j->Senha, Qt::Key_Return);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    ASSERT_TRUE(j->usuarioLogado());
    EXPECT_EQ(j->usuarioLogado()->codigo, 7);
    EXPECT_EQ(dados->usuarioEmUso(), 7);
}

TEST_F(JanelaSenha, CodigoDeSeisDigitosVoltaComoCodigoDoUsuario) {
    criaUsuario({.codigo = 123, .nome = "Ana", .senha = "s1"});
    criaUsuario({.codigo = 1234, .nome = "Beto", .senha = "s2"});
    auto j = abre();
    digitaCodigo(*j, "001234");
    // The normalized code is written back into the field, and the combo's current item carries
    // user 123.
    EXPECT_EQ(j->Codigo->text(), "123");
    EXPECT_EQ(j->Nome->currentData().toInt(), 123);
    j->Senha->setText("s1");
    // The keypad Enter key works like Return.
    QTest::keyClick(j->Senha, Qt::Key_Enter);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(j->usuarioLogado()->codigo, 123);
}

TEST_F(JanelaSenha, CliqueComSenhaErradaLimpaEConta) {
    criaUsuario({.codigo = 7, .senha = "Abc"});
    auto j = abre();
    digitaCodigo(*j, "7");
    j->Senha->setText("xyz");
    QTest::mouseClick(j->PainelLogar, Qt::LeftButton);
    EXPECT_TRUE(j->isVisible());
    // A miss clears the password and keeps the window open.
    EXPECT_EQ(j->Senha->text(), "");
    EXPECT_EQ(ultimoTexto(), "Senha Invalida. restam 9 vezes");
    // A click with the password blank counts as well.
    QTest::mouseClick(j->PainelLogar, Qt::LeftButton);
    EXPECT_EQ(ultimoTexto(), "Senha Invalida. restam 8 vezes");
    EXPECT_EQ(j->vezes(), 2);
}

TEST_F(JanelaSenha, DecimaTentativaBloqueiaEEncerra) {
    criaUsuario({.codigo = 7, .senha = "Abc"});
    auto j = abre();
    digitaCodigo(*j, "7");
    // The loop stops as soon as the window hides, which should happen on the tenth miss.
    for (int i = 0; i < 10 && j->isVisible(); ++i) {
        j->Senha->setText("errada");
        QTest::mouseClick(j->PainelLogar, Qt::LeftButton);
    }
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->result(), QDialog::Rejected);
    // Unlike Sair, a block asks the caller to end the program, and leaves one LOGUSUARIO row and
    // ATIVO 'B'.
    EXPECT_TRUE(j->encerrarPrograma());
    EXPECT_EQ(contaLinhas("LOGUSUARIO"), 1);
    EXPECT_EQ(valor("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", 7).toString(), "B");
}

TEST_F(JanelaSenha, TeclasNosPaineis) {
    criaUsuario({.codigo = 7, .senha = "Abc"});
    auto j = abre();
    digitaCodigo(*j, "7");
    j->Senha->setText("Abc");
    // Any key on the focused PainelLimpar clears the password.
    QTest::keyClick(j->PainelLimpar, Qt::Key_A);
    EXPECT_EQ(j->Senha->text(), "");
    // Logar focused with a blank password: the focus goes to the password, nothing counted.
    QTest::keyClick(j->PainelLogar, Qt::Key_Space);
    EXPECT_EQ(j->vezes(), 0);
    EXPECT_TRUE(mensagens.shown.empty());
    j->Senha->setText("Abc");
    QTest::keyClick(j->PainelLogar, Qt::Key_Space);
    EXPECT_EQ(j->result(), QDialog::Accepted);

    auto sair = abre();
    QTest::keyClick(sair->PainelSair, Qt::Key_X);
    EXPECT_FALSE(sair->isVisible());
    EXPECT_EQ(sair->result(), QDialog::Rejected);
    // Sair rejects the window without asking to end the program.
    EXPECT_FALSE(sair->encerrarPrograma());

    auto esc = abre();
    // Escape in the code field rejects the window.
    QTest::keyClick(esc->Codigo, Qt::Key_Escape);
    EXPECT_EQ(esc->result(), QDialog::Rejected);
}

TEST_F(JanelaSenha, CodigoLembradoSemASenhaLembrada) {
    criaUsuario({.codigo = 7, .nome = "Maria", .senha = "Abc"});
    criaUsuario({.codigo = 2, .nome = "Aline", .senha = "x"});
    // The remembered code is filled in and its user's name selected, but the remembered password
    // never reaches the field.
    criaSessao({}, data::IniFile::fromBytes("[main]\nusuario=7\nsenha=Abc\n"));
    auto j = abre();
    EXPECT_EQ(j->Codigo->text(), "7");
    EXPECT_EQ(j->Nome->currentText(), "Maria");
    EXPECT_EQ(j->Senha->text(), "");
    // The name combo holds both users, not only the remembered one.
    EXPECT_EQ(j->Nome->count(), 2);
    EXPECT_EQ(j->Nome->itemText(0), "Aline");
}

TEST_F(JanelaSenha, UsuarioExpiradoLembradoFechaAJanela) {
    criaUsuario({.codigo = 7, .senha = "Abc", .expira = QDate(2026, 6, 1)});
    criaSessao({}, data::IniFile::fromBytes("[main]\nusuario=7\n"));
    auto j = abre();
    // The expiry check on the remembered code runs at open and closes the window before any input.
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->result(), QDialog::Rejected);
    EXPECT_EQ(ultimoTexto(), "Seu acesso expirou. Entre em contato com o Administrador");
}

TEST_F(JanelaSenha, MostrarSenhaSoEnquantoPressionado) {
    auto j = abre();
    QTest::mousePress(j->MostrarSenha, Qt::LeftButton);
    EXPECT_EQ(j->Senha->echoMode(), QLineEdit::Normal);
    QTest::mouseRelease(j->MostrarSenha, Qt::LeftButton);
    EXPECT_EQ(j->Senha->echoMode(), QLineEdit::Password);
}

// A stub that always opens, captures fixed bytes and identifies whichever user the test sets.
class UmDedo : public data::LeitorDigital {
public:
    std::optional<int> usuario;
    bool abreDispositivo() override { return true; }
    void fechaDispositivo() override {}
    std::optional<QByteArray> captura() override { return QByteArray("dedo"); }
    std::optional<int> identifica(const QByteArray&) override { return usuario; }
    bool adicionaAoIndice(const QByteArray&, int) override { return true; }
};

TEST_F(JanelaSenha, BotaoDaDigitalSoComLeitor) {
    criaUsuario({.codigo = 7, .nome = "Maria", .senha = "Abc"});
    auto sem = abre();
    // Without a reader the fingerprint button stays hidden.
    EXPECT_FALSE(sem->BotaoDigital->isVisible());
    UmDedo leitor;
    leitor.usuario = 7;
    auto com = abre(&leitor);
    EXPECT_TRUE(com->BotaoDigital->isVisible());
    // ScrollLock in the code field starts the fingerprint login, and the identified user's code is
    // written into the field.
    QTest::keyClick(com->Codigo, Qt::Key_ScrollLock);
    EXPECT_EQ(com->result(), QDialog::Accepted);
    EXPECT_EQ(com->Codigo->text(), "7");
    EXPECT_EQ(com->Senha->text(), "");  // the stored secret never reaches the window
}

TEST_F(JanelaSenha, AlteraSenhaMostraOsTextos) {
    criaUsuario({.codigo = 7, .senha = "velha"});
    TAlteraSenha janela(db.att(), 7, mensagens);
    // The expected title includes its leading spaces.
    EXPECT_EQ(janela.windowTitle(), "   Alterar Senha");
    janela.show();
    janela.SenhaAntiga->setText("outra");
    QTest::mouseClick(janela.Alterar, Qt::LeftButton);
    EXPECT_EQ(ultimoTexto(), "Senha antiga não confere.");
    janela.SenhaAntiga->setText("velha");
    janela.NovaSenha->setText("nova");
    // The confirmation differs only in case and is refused, and the dialog stays open.
    janela.Confirmacao->setText("nOva");
    QTest::mouseClick(janela.Alterar, Qt::LeftButton);
    EXPECT_EQ(ultimoTexto(), "Senhas não coincidem.");
    EXPECT_TRUE(janela.isVisible());
    janela.Confirmacao->setText("nova");
    QTest::mouseClick(janela.Alterar, Qt::LeftButton);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
}

TEST_F(JanelaSenha, ReautenticacaoPelaMesmaJanelaNaoTrocaOUsuario) {
    criaUsuario({.codigo = 7, .senha = "s"});
    criaUsuario({.codigo = 9, .nome = "Chefe", .senha = "chefe"});
    {
        fb::Transaction tx(db.att());
        // LOGINDINAMICO 'S' on company 1; a new session is then created so it reads the updated
        // row.
        fb::Statement st(db.att(), tx, "UPDATE EMPRESAS SET LOGINDINAMICO = 'S' WHERE CODIGO = 1");
        st.execute();
        tx.commit();
    }
    criaSessao();
    dados->defineUsuario(7);
    bool encerrou = false;
    login::ReautenticadorTSenha reautenticador(*dados, mensagens, nullptr, [&] { encerrou = true; });
    // LoginDinamico blocks in the modal window's loop, so the window is filled in by a timer that
    // fires inside that loop; the ASSERT only leaves the lambda.
    QTimer::singleShot(50, [] {
        auto* janela = qobject_cast<TSenha*>(QApplication::activeModalWidget());
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->Codigo->text(), "");  // no remembered code here
        janela->Codigo->setText("9");
        janela->saiDoCodigo();
        janela->Senha->setText("chefe");
        QTest::keyClick(janela->Senha, Qt::Key_Return);
    });
    const data::ResultadoLoginDinamico r = dados->LoginDinamico(reautenticador);
    EXPECT_TRUE(r.aprovado);
    EXPECT_EQ(r.usuario, 9);
    // The approval names user 9, but the session still has user 7 in use, and the end-of-program
    // callback was not called.
    EXPECT_EQ(dados->usuarioEmUso(), 7);
    EXPECT_FALSE(encerrou);

    QTimer::singleShot(50, [] {
        auto* janela = qobject_cast<TSenha*>(QApplication::activeModalWidget());
        ASSERT_NE(janela, nullptr);
        // Escape closes the reauthentication window, so the second call is not approved.
        QTest::keyClick(janela->Codigo, Qt::Key_Escape);
    });
    EXPECT_FALSE(dados->LoginDinamico(reautenticador).aprovado);
}

}  // namespace
