// The standard histories window over real embedded databases: states and rights, navigation,
// commit-and-return, refused saves, "go to" and the audit text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "ledger/historico_padrao.h"
#include "ledger/ui/cad_historico.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "support/scripted_message_service.h"

using data::Direcao;
using ledger::TCad_Historico;
using testing_support::TempDatabase;
using ui::EstadoRegistro;

namespace {

using testing_support::executa;

// Drives TCad_Historico, the histories window, against embedded fatura and contabil databases,
// with user 5 'Ana' and user 1 'Administrador' both in department 3. SetUp seeds those rows and
// calls entra(5) before any window is built, because the audit text and the USER1/USER2 columns
// later name user 5. Each test builds a window from contexto() with some rights and acts through
// its methods or keys. It then checks the fields, the state, the messages captured by the scripted
// service (mostradas, erros) and what the database holds.
class CadHistorico : public testing_support::JanelaDeTeste {
protected:

    void SetUp() override {
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'Contabilidade')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO) VALUES (5, 'Ana', 3)");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO) VALUES (1, 'Administrador', 3)");
        entra(5);
    }

    ui::ContextoJanela contexto(const data::DireitoAcesso& direitos) {
        return JanelaDeTeste::contexto(direitos);
    }
    // Full rights for user 5 on "Historicos". Tests about refusals build a narrower DireitoAcesso
    // instead.
    static data::DireitoAcesso todos() { return data::DireitoAcesso::total(5, "Historicos"); }

    // Inserts straight through contabil's connection as user 5, bypassing the window, so the row
    // already exists when a window opens or acts like another station's save.
    void historico(int numero, const QString& texto) {
        executa(contabil.att(),
                "INSERT INTO HISTORICO (HISTORICO, NOME, USER1, DATA1) VALUES (:N, :T, 5, CURRENT_TIMESTAMP)",
                {{"N", numero}, {"T", texto}});
    }
    static QString codigo(const TCad_Historico& j) { return j.findChild<QLineEdit*>("w_HISTORICO")->text(); }
    static QString texto(const TCad_Historico& j) { return j.texto()->toPlainText(); }
    static bool ativo(const TCad_Historico& j, const char* acao) { return j.acao(acao)->isEnabled(); }
};

}  // namespace

TEST_F(CadHistorico, AbreNoMaiorCodigoENavegaNasQuatroDirecoes) {
    for (int n : {2, 10, 7000}) historico(n, QStringLiteral("Historico %1").arg(n));
    executa(contabil.att(), "DELETE FROM HISTORICO WHERE HISTORICO = 7000");  // the newest row was deleted
    TCad_Historico j(contexto(todos()));
    EXPECT_EQ(j.windowTitle(), "Cadastro de Historicos Padrão");
    // With 7000 gone, 10 is the largest code left, so the window opens on the table's current
    // maximum, not on the last number ever inserted.
    EXPECT_EQ(codigo(j), "10");
    EXPECT_EQ(texto(j), "Historico 10");

    j.navegar(Direcao::Primeiro);
    EXPECT_EQ(codigo(j), "2");
    j.navegar(Direcao::Anterior);
    EXPECT_EQ(codigo(j), "2");
    j.navegar(Direcao::Proximo);
    EXPECT_EQ(codigo(j), "10");
    j.navegar(Direcao::Proximo);
    EXPECT_EQ(codigo(j), "10");
    j.navegar(Direcao::Primeiro);
    j.navegar(Direcao::Ultimo);
    EXPECT_EQ(codigo(j), "10");
    // Only Anterior at 2 and the second Proximo at 10 hit an end, giving exactly these two
    // notices. Primeiro and Ultimo add none.
    EXPECT_EQ(mostradas(), QStringList({data::kJaNoPrimeiro, data::kJaNoUltimo}));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(CadHistorico, AtalhosDoTecladoNavegam) {
    for (int n : {1, 2, 3}) historico(n, QStringLiteral("H%1").arg(n));
    TCad_Historico j(contexto(todos()));
    j.show();
    j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    // The window's keys win over the input that has the focus (a line edit moves by words).
    auto* campo = j.findChild<QLineEdit*>("w_HISTORICO");
    campo->setFocus();
    // Ctrl plus the key goes to whichever widget has the focus, or to the window, so a shortcut
    // counts only if it beats the focused editor.
    auto tecla = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &j, k, m);
    };
    // The window opened on 3. Ctrl+Down goes to the first row, Ctrl+Right to the next, Ctrl+Up to
    // the last and Ctrl+Left to the previous.
    tecla(Qt::Key_Down);
    EXPECT_EQ(codigo(j), "1");
    tecla(Qt::Key_Right);
    EXPECT_EQ(codigo(j), "2");
    tecla(Qt::Key_Up);
    EXPECT_EQ(codigo(j), "3");
    tecla(Qt::Key_Left);
    EXPECT_EQ(codigo(j), "2");
    // Ctrl+N starts an insertion and moves focus to the text box. Escape alone cancels and brings
    // back the row shown before, 2.
    tecla(Qt::Key_N);
    EXPECT_EQ(j.estado(), EstadoRegistro::Incluindo);
    EXPECT_TRUE(j.texto()->hasFocus());
    tecla(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(j.estado(), EstadoRegistro::Navegando);
    EXPECT_EQ(codigo(j), "2");
}

TEST_F(CadHistorico, BotoesSeguemOEstadoEOsDireitos) {
    historico(1, "Um");
    // A default DireitoAcesso with only incluir set to "S", so Alterar and Excluir stay off even
    // though a row exists.
    data::DireitoAcesso soIncluir;
    soIncluir.incluir = "S";
    TCad_Historico j(contexto(soIncluir));
    EXPECT_EQ(j.rotuloEstado()->text(), "Navegando...");
    EXPECT_TRUE(ativo(j, "Incluir"));
    EXPECT_FALSE(ativo(j, "Alterar"));
    EXPECT_FALSE(ativo(j, "Excluir"));
    EXPECT_FALSE(ativo(j, "Gravar"));
    EXPECT_TRUE(j.texto()->isReadOnly());
    j.alterar();  // not allowed: nothing happens
    EXPECT_EQ(j.estado(), EstadoRegistro::Navegando);

    // While inserting, every action that would change or leave the row is off and the text is
    // writable. The code stays read only because the server gives it on save.
    j.incluir();
    EXPECT_EQ(j.rotuloEstado()->text(), "Incluindo...");
    for (const char* a : {"Incluir", "Alterar", "Excluir", "Primeiro", "Ultimo", "Auditoria"}) EXPECT_FALSE(ativo(j, a)) << a;
    EXPECT_TRUE(ativo(j, "Gravar"));
    EXPECT_TRUE(ativo(j, "Cancelar"));
    EXPECT_FALSE(j.texto()->isReadOnly());
    EXPECT_TRUE(j.findChild<QLineEdit*>("w_HISTORICO")->isReadOnly());
    j.cancelar();
    EXPECT_EQ(j.rotuloEstado()->text(), "Navegando...");
    EXPECT_EQ(texto(j), "Um");

    dados->defineUsuario(1);  // the administrator may do everything without rights rows
    TCad_Historico admin(contexto({}));
    for (const char* a : {"Incluir", "Alterar", "Excluir"}) EXPECT_TRUE(ativo(admin, a)) << a;
    admin.alterar();
    EXPECT_EQ(admin.rotuloEstado()->text(), "Editando...");
}

TEST_F(CadHistorico, IncluirMostraOProvisorioEGravarOCodigoDoServidor) {
    historico(4, "Quatro");
    TCad_Historico j(contexto(todos()));
    j.incluir();
    EXPECT_EQ(codigo(j), "5");  // the generator's value plus one
    j.texto()->setPlainText("Pagamento de fornecedores");
    historico(5, "Outra estação gravou antes");  // the provisional number is taken meanwhile
    // Saving takes the number free at that moment, 6, not the provisional 5 shown while typing,
    // and USER1 records the current user 5.
    j.gravar();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    EXPECT_EQ(j.estado(), EstadoRegistro::Navegando);
    EXPECT_EQ(codigo(j), "6");
    EXPECT_EQ(texto(j), "Pagamento de fornecedores");
    EXPECT_EQ(j.modelo().atual().inteiro("USER1"), 5);

    // Editing keeps code 6 and stamps USER2 with the user who saved the change.
    j.alterar();
    j.texto()->setPlainText("Pagamento a fornecedores");
    j.gravar();
    EXPECT_EQ(codigo(j), "6");
    EXPECT_EQ(j.modelo().atual().inteiro("USER2"), 5);
    // What the window shows is what another connection reads.
    auto outra = contabil.openAnother();
    // A read-only transaction on a fresh connection shows the edit reached the database and not
    // only the window's model.
    fb::Transaction tx(*outra, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(*outra, tx, "SELECT NOME FROM HISTORICO WHERE HISTORICO = 6");
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text(0), "Pagamento a fornecedores");
}

TEST_F(CadHistorico, GravacaoRecusadaMantemODigitado) {
    historico(1, "Um");
    TCad_Historico j(contexto(todos()));
    j.alterar();
    // Whitespace-only text is refused with kSemDescricao. The window stays in Editando with the
    // spaces kept for the user to fix.
    j.texto()->setPlainText("   ");
    j.gravar();
    EXPECT_EQ(mostradas(), QStringList{ledger::historico::kSemDescricao});
    EXPECT_EQ(j.estado(), EstadoRegistro::Editando);
    EXPECT_EQ(texto(j), "   ");

    // A database error goes to the program's handler and keeps the typed text too.
    j.texto()->setPlainText("Texto novo");
    // The exception and trigger make every UPDATE on HISTORICO fail in the server, so this save
    // gets its error back from the database.
    testing_support::ddl(contabil.att(), "CREATE EXCEPTION E_RECUSA 'recusado pelo banco'");
    testing_support::ddl(contabil.att(),
                         "CREATE TRIGGER T_RECUSA FOR HISTORICO BEFORE UPDATE AS BEGIN EXCEPTION E_RECUSA; END");
    j.gravar();
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(j.estado(), EstadoRegistro::Editando);
    EXPECT_EQ(texto(j), "Texto novo");
}

TEST_F(CadHistorico, AlterarUmRegistroExcluidoPorOutraEstacaoAvisaEMantemODigitado) {
    historico(1, "Um");
    TCad_Historico j(contexto(todos()));
    j.alterar();
    j.texto()->setPlainText("Texto novo");
    // A second connection deletes row 1 after editing began, so the update finds nothing to
    // change.
    executa(*contabil.openAnother(), "DELETE FROM HISTORICO WHERE HISTORICO = 1");
    j.gravar();
    EXPECT_EQ(erros, QStringList{"Registro não encontrado"});
    EXPECT_EQ(j.estado(), EstadoRegistro::Editando);
    EXPECT_EQ(texto(j), "Texto novo");
}

TEST_F(CadHistorico, ExcluirPerguntaEMostraOVizinho) {
    // With no rows, Excluir is disabled and is also a no-op when called directly.
    TCad_Historico vazia(contexto(todos()));
    vazia.excluir();  // an empty table: nothing is asked
    EXPECT_TRUE(mensagens.shown.empty());
    EXPECT_FALSE(ativo(vazia, "Excluir"));

    for (int n : {1, 2, 3}) historico(n, QStringLiteral("H%1").arg(n));
    TCad_Historico j(contexto(todos()));
    j.navegar(Direcao::Anterior);
    ASSERT_EQ(codigo(j), "2");
    // The first question is refused and 2 stays. The second is accepted, deleting 2 and moving to
    // its lower neighbour, 1.
    mensagens.answers = {false, true};
    j.excluir();
    EXPECT_EQ(codigo(j), "2");
    j.excluir();
    EXPECT_EQ(mostradas(), QStringList({"Excluir Registro?", "Excluir Registro?"}));
    EXPECT_EQ(codigo(j), "1");
    EXPECT_TRUE(data::LeRegistro(contabil.att(), "HISTORICO", "HISTORICO", 2).vazio());
}

TEST_F(CadHistorico, VaiParaOCodigoInformado) {
    for (int n : {3, 8}) historico(n, QStringLiteral("H%1").arg(n));
    TCad_Historico j(contexto(todos()));
    // Each vaiParaRegistro call takes the next answer. From 8, "3" exists, "99" does not, and ""
    // and "abc" are not numbers.
    QStringList respostas{"3", "99", "", "abc"};
    j.definePerguntaCodigo([&]() -> std::optional<QString> { return respostas.takeFirst(); });
    j.vaiParaRegistro();
    EXPECT_EQ(codigo(j), "3");
    for (int i = 0; i < 3; ++i) j.vaiParaRegistro();  // absent, empty, not a number: no move
    EXPECT_EQ(codigo(j), "3");
    EXPECT_TRUE(mensagens.shown.empty());
}

TEST_F(CadHistorico, AuditoriaF12) {
    TCad_Historico j(contexto(todos()));
    j.incluir();
    j.texto()->setPlainText("Novo");
    j.gravar();
    j.show();
    j.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    EXPECT_EQ(j.acao("Auditoria")->text(), "Auditoria - F12");
    // F12 shows the audit as one Information message with lines split by carriage returns. The
    // date varies, so only the prefix is compared.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &j, Qt::Key_F12);
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].kind, data::MessageService::Kind::Information);
    EXPECT_TRUE(mensagens.shown[0].text.startsWith("Responsável pela inclusão: 5 - Ana\rDepartamento do Usuário: Contabilidade\r"
                                                   "Data da inclusão: "))
        << mensagens.shown[0].text.toStdString();

    // Saving an edit as user 1 puts the administrator on the last-change line.
    dados->defineUsuario(1);
    j.alterar();
    j.gravar();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &j, Qt::Key_F12);
    ASSERT_EQ(mensagens.shown.size(), 2u);
    EXPECT_TRUE(mensagens.shown[1].text.contains("\rResponsável pela ultima alteração: 1 - Administrador\r"));
}

// TextoExibido turns stored rich text into plain lines, one per \par, and leaves plain text alone.
// ConfereTexto returns kSemDescricao for whitespace-only text and "" when the text is acceptable.
TEST(HistoricoPadrao, TextoRicoAntigoApareceComoTextoSimples) {
    EXPECT_EQ(ledger::historico::TextoExibido("Pagamento"), "Pagamento");
    EXPECT_EQ(ledger::historico::TextoExibido("{\\rtf1\\ansi Pagamento\\par Aluguel}"), "Pagamento\nAluguel");
    EXPECT_EQ(ledger::historico::ConfereTexto(" \n"), ledger::historico::kSemDescricao);
    EXPECT_EQ(ledger::historico::ConfereTexto("Aluguel"), "");
}
