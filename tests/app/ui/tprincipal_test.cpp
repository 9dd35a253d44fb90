/*
 * Drives the main window TPrincipal through its public calls, using a fixture that builds a
 * data::TSGBD over ini files in a temporary folder, a scripted message service and a rights gate
 * that logs each module it is asked about. The scripted message service records every message
 * shown and replies with queued answers. Each test builds a window with cria, sometimes with a
 * window registry whose factories count their calls. It then usually sets a profile with
 * configuraperfil before it triggers menu actions or shortcut buttons. Results are read from the
 * MDI area's sub-window list, the recorded messages, the gate's question list and the bar flags
 * passed at sign-off. A last test builds the about box over a temporary Contábil database and
 * checks its database grid.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/ui/janela_indisponivel.h"
#include "app/catalogo_menu.h"
#include "app/rights_gate.h"
#include "app/ui/registro_janelas.h"
#include "app/ui/tprincipal.h"
#include "app/ui/tsobre.h"
#include "data/connection/sgbd.h"
#include "data/messages/message_service.h"
#include "support/temp_database.h"
#include "support/scripted_message_service.h"

using namespace app;

namespace {

// A gate that records what it was asked and refuses the modules it is told to.
class GateDeTeste : public RightsGate {
public:
    // Logs every module it is asked about, in order, so a test can prove that a disabled item
    // never reaches the gate. It allows every module not in negados, so an empty set allows all of
    // them.
    bool podeAbrir(const ItemMenu& item) override {
        perguntados << item.nomeModulo();
        return !negados.contains(item.nomeModulo());
    }
    // Duplicates are kept, and the denied-button test compares the whole list, so a second
    // question about the same module would fail it.
    QStringList perguntados;
    QSet<QString> negados;
};

class JanelaPrincipalTest : public ::testing::Test {
protected:
    // Points all three ini files and the data folder into the temporary directory, so each test
    // starts with none of them written. mensagens is declared before sgbd, so it is destroyed
    // after the TSGBD that holds a pointer to it.
    JanelaPrincipalTest() {
        data::TSGBD::Opcoes o;
        o.configIni = dir.filePath("config.ini");
        o.userIni = dir.filePath("user.ini");
        o.ajustesIni = dir.filePath("contabil.ini");
        o.padroes.pastaDados = dir.path();
        o.mensagens = &mensagens;
        sgbd = std::make_unique<data::TSGBD>(o);
    }

    // janelas may be null; the exit, remembered-screen and focus-free tests run that way. The exit
    // callback appends the bar-visible flag it receives to saidas, so an empty list means no
    // sign-off ran. UsuarioEmUso is set to 5 after construction, which matches the user of
    // soLancamentos.
    std::unique_ptr<app::TPrincipal> cria(app::RegistroJanelas* janelas = nullptr) {
        app::TPrincipal::Dependencias d;
        d.sgbd = sgbd.get();
        d.mensagens = &mensagens;
        d.direitos = &gate;
        d.janelas = janelas;
        d.registraSaida = [this](bool barra) { saidas << barra; };
        auto p = std::make_unique<app::TPrincipal>(d);
        p->UsuarioEmUso = "5";
        return p;
    }

    // User 5 holding a right on "Lançamentos" only.
    static PerfilMenu soLancamentos() {
        // One right row, for module Lançamentos at menu position {0, 5, -1}. The tests use that
        // position as the Lançamentos item.
        return configuraperfil(5, {"Lançamentos"}, {{"Lançamentos", "F", 0, 5, -1}}, catalogoMenu());
    }

    // Declared first so it is destroyed last, after sgbd, whose paths point inside it.
    QTemporaryDir dir;
    testing_support::ScriptedMessageService mensagens;
    std::unique_ptr<data::TSGBD> sgbd;
    GateDeTeste gate;
    QList<bool> saidas;
};

// The built menu bar has every catalogue caption at its position: the index of an action in
// its menu is its position, separators and hidden items included.
TEST_F(JanelaPrincipalTest, MenuTreeHasTheCatalogueCaptionsAtTheirPositions) {
    auto p = cria();
    const QList<QAction*> topo = p->menuBar()->actions();
    // Five top-level menus, so pos.horizontal indexes this list directly for level-1 items.
    ASSERT_EQ(topo.size(), 5);
    for (const ItemMenu& item : catalogoMenu()) {
        const PosicaoMenu& pos = item.posicao;
        QAction* acao = nullptr;
        // A level-2 item sits in the top menu found by horizontal alone. A level-3 item sits in
        // the submenu at horizontal and vertical and is indexed by sub; for example {2, 4, 0} is
        // looked up in menuDe({2, 4, -1}) at index 0.
        if (pos.nivel() == 1) {
            acao = topo[pos.horizontal];
        } else {
            QMenu* pai = p->menuDe(pos.nivel() == 2 ? PosicaoMenu{pos.horizontal, -1, -1}
                                                     : PosicaoMenu{pos.horizontal, pos.vertical, -1});
            ASSERT_NE(pai, nullptr) << pos.texto().toStdString();
            const int indice = pos.nivel() == 2 ? pos.vertical : pos.sub;
            ASSERT_LT(indice, pai->actions().size()) << pos.texto().toStdString();
            acao = pai->actions()[indice];
        }
        // acaoMenu must return the very action at that index, not merely one with the same
        // caption.
        EXPECT_EQ(acao, p->acaoMenu(pos)) << pos.texto().toStdString();
        if (item.separador()) EXPECT_TRUE(acao->isSeparator()) << pos.texto().toStdString();
        else EXPECT_EQ(acao->text(), item.legenda) << pos.texto().toStdString();
        // Hidden items still take an index, which is why positions count them.
        EXPECT_EQ(acao->isVisible(), !item.oculto) << pos.texto().toStdString();
    }
    EXPECT_EQ(p->acaoMenu({0, 5, -1})->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(p->windowTitle(), QString::fromUtf8("Sistema Contábil"));
}

// Before login every module item is disabled; after it, a user's rights enable their items and
// the shortcut buttons follow; a disabled item opens nothing from its button.
TEST_F(JanelaPrincipalTest, DeniedItemDisablesItsShortcutButtonAndOpensNothing) {
    auto p = cria();
    // Before any profile, the Lançamentos item and its button are off, while {4, 1, -1} is on, so
    // some items need no right.
    EXPECT_FALSE(p->acaoMenu({0, 5, -1})->isEnabled());
    EXPECT_FALSE(p->botaoBarra(QString::fromUtf8("Lançamentos"))->isEnabled());
    EXPECT_TRUE(p->acaoMenu({4, 1, -1})->isEnabled());

    p->configuraperfil(soLancamentos());
    EXPECT_TRUE(p->acaoMenu({0, 5, -1})->isEnabled());
    EXPECT_TRUE(p->botaoBarra(QString::fromUtf8("Lançamentos"))->isEnabled());
    EXPECT_FALSE(p->acaoMenu({0, 0, -1})->isEnabled());
    QToolButton* plano = p->botaoBarra("Plano de Contas");
    EXPECT_FALSE(plano->isEnabled());
    // A click on a disabled button opens nothing. A direct abreItem call must also stop before the
    // gate, which the unchanged perguntados list shows.
    plano->click();
    p->abreItem(*itemEm({0, 0, -1}));  // even when reached some other way
    EXPECT_TRUE(p->areaMdi()->subWindowList().isEmpty());
    EXPECT_FALSE(gate.perguntados.contains("Plano de Contas"));

    // Allowed in the menu but refused by the rights check now (the right was withdrawn).
    gate.negados.insert(QString::fromUtf8("Lançamentos"));
    // The item is still enabled, but the gate now refuses it. The click asks the gate exactly once
    // and opens no window, so rights are checked again when an item opens, not only when the
    // profile is set.
    p->botaoBarra(QString::fromUtf8("Lançamentos"))->click();
    EXPECT_EQ(gate.perguntados, QStringList{QString::fromUtf8("Lançamentos")});
    EXPECT_TRUE(p->areaMdi()->subWindowList().isEmpty());
}

TEST_F(JanelaPrincipalTest, RightsAtMissingPositionsAreWarnedAbout) {
    auto p = cria();
    // Position {0, 42, -1} names no catalogue item, so setting this profile shows exactly one
    // warning, and that warning names the module.
    p->configuraperfil(configuraperfil(5, {"Fantasma"}, {{"Fantasma", "F", 0, 42, -1}}, catalogoMenu()));
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].kind, data::MessageService::Kind::Warning);
    EXPECT_TRUE(mensagens.shown[0].text.startsWith("O acesso a: 'Fantasma'"));
}

// A child window class opens once: a second use (from the menu, the shortcut bar or another
// item of the same class) brings the open one forward. Classes nobody registered yet show the
// "not yet available" window instead.
TEST_F(JanelaPrincipalTest, OpeningAnItemTwiceGivesOneInstance) {
    app::RegistroJanelas janelas;
    int criadas = 0;
    // The factory counts how many times it is called. The empty second member gives this class no
    // per-item preparation step.
    janelas.registra("TLancamentos", {[&](QWidget*) {
                                          ++criadas;
                                          return new QLabel("lancamentos");
                                      },
                                      {}});
    auto p = cria(&janelas);
    // User 1 with no rights listed; the later triggers rely on this profile enabling the items
    // they use.
    p->configuraperfil(configuraperfil(1, {}, {}, catalogoMenu()));
    // The item is used from the menu, then the button, then the menu again. The factory runs only
    // the first time, and each later use brings the open sub-window forward.
    p->acaoMenu({0, 5, -1})->trigger();
    p->botaoBarra(QString::fromUtf8("Lançamentos"))->click();
    p->acaoMenu({0, 5, -1})->trigger();
    EXPECT_EQ(criadas, 1);
    ASSERT_EQ(p->areaMdi()->subWindowList().size(), 1);
    // LabelTopo takes the caption of the item opened.
    EXPECT_EQ(p->LabelTopo->text(), QString::fromUtf8("Lançamentos"));

    p->acaoMenu({0, 6, -1})->trigger();  // "Tabela de Rateio"
    // Two items of one unregistered class give a single "not yet available" window. So the open
    // instance is keyed by window class, not by menu item.
    p->acaoMenu({0, 9, -1})->trigger();  // "Classificação de Contas": the same window class
    ASSERT_EQ(p->areaMdi()->subWindowList().size(), 2);
    auto* rateio = qobject_cast<app::JanelaIndisponivel*>(p->areaMdi()->activeSubWindow()->widget());
    ASSERT_NE(rateio, nullptr);
    EXPECT_EQ(rateio->findChild<QLabel*>("LabelIndisponivel")->text(),
              QString::fromUtf8("Esta janela ainda não está disponível nesta versão."));

    // Closed, it opens anew.
    p->areaMdi()->subWindowList().first()->close();
    // close() only schedules deletion. Flushing DeferredDelete removes the sub-window, so the next
    // trigger creates a new one instead of reusing the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p->acaoMenu({0, 5, -1})->trigger();
    EXPECT_EQ(criadas, 2);
}

// Filter windows are created once and shown modally at each use, told which item asked.
TEST_F(JanelaPrincipalTest, FilterWindowsAreCreatedOnceAndPreparedForEachItem) {
    app::RegistroJanelas janelas;
    int criadas = 0;
    QStringList modos;
    // The factory receives the main window as parent. The second function runs before each modal
    // show and receives the item that asked.
    janelas.registra("TFiltroBalancete", {[&](QWidget* pai) {
                                              ++criadas;
                                              return new QDialog(pai);
                                          },
                                          [&](QWidget* w, const ItemMenu& item) {
                                              modos << item.legenda;
                                              // A zero-delay timer fires inside the dialog's modal
                                              // loop and ends it, so the test does not block.
                                              // Giving w as the timer's context object ties the
                                              // timer to the dialog's lifetime.
                                              QTimer::singleShot(0, w, [w] { static_cast<QDialog*>(w)->reject(); });
                                          }});
    auto p = cria(&janelas);
    p->configuraperfil(configuraperfil(1, {}, {}, catalogoMenu()));
    p->acaoMenu({2, 4, 0})->trigger();
    p->botaoBarra(QString::fromUtf8("Balanço Patrimonial"))->click();
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(modos, (QStringList{"Balancete Mensal", QString::fromUtf8("Balanço Patrimonial")}));
    // A modal dialog is never added to the MDI area.
    EXPECT_TRUE(p->areaMdi()->subWindowList().isEmpty());
}

TEST_F(JanelaPrincipalTest, ExitAsksUnlessAFatalDatabaseErrorHappened) {
    auto p = cria();
    p->show();
    // The queued false answers the exit question, so close() is refused and saidas stays empty.
    mensagens.answers = {false};
    EXPECT_FALSE(p->close());
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_TRUE(mensagens.shown[0].question);
    EXPECT_EQ(mensagens.shown[0].text, QString::fromUtf8("Você gostaria realmente de Sair do Sistema?"));
    EXPECT_TRUE(saidas.isEmpty());

    // Hiding the bar before the accepted close makes the sign-off receive false.
    p->acaoMenu({3, 0, -1})->trigger();  // hides the shortcut bar
    EXPECT_FALSE(p->barraAtalhoVisivel());
    mensagens.answers = {true};
    EXPECT_TRUE(p->close());
    EXPECT_EQ(saidas, QList<bool>{false});

    auto q = cria();
    q->show();
    mensagens.shown.clear();
    // With ErroFinal set, the window closes with no question shown. saidas keeps only p's entry,
    // so no sign-off is recorded for q.
    sgbd->ErroFinal = true;
    EXPECT_TRUE(q->close());
    EXPECT_TRUE(mensagens.shown.empty());
    EXPECT_EQ(saidas.size(), 1);
}

// "Listagem de Modulos do Sistema" runs its registered action at each use (a preview made
// anew), opening no "not yet available" window.
TEST_F(JanelaPrincipalTest, ModalItemRegisteredAsAnActionRunsItEachTime) {
    app::RegistroJanelas janelas;
    int vezes = 0;
    // The registered action is called with the main window on every trigger. It opens no
    // sub-window and shows no message.
    janelas.registraAcao("ListagemModulos", [&vezes](app::TPrincipal&) { ++vezes; });
    auto p = cria(&janelas);
    p->configuraperfil(configuraperfil(1, {}, {}, catalogoMenu()));
    p->acaoMenu({2, 7, 3})->trigger();
    p->acaoMenu({2, 7, 3})->trigger();
    EXPECT_EQ(vezes, 2);
    EXPECT_TRUE(p->areaMdi()->subWindowList().isEmpty());
    EXPECT_TRUE(mensagens.shown.empty());
}

// A bar the user hid last time starts hidden (with its item unchecked) and the sign-off keeps
// it hidden, rather than writing it back as shown.
TEST_F(JanelaPrincipalTest, ShortcutBarHiddenAtLoginIsKeptAtSignOff) {
    auto p = cria();
    p->show();
    EXPECT_TRUE(p->barraAtalhoVisivel());
    // This does what the user's toggle does: the check on {3, 0, -1} clears and the tab widget
    // named BarraAtalho hides.
    p->mostraBarraAtalho(false);
    EXPECT_FALSE(p->acaoMenu({3, 0, -1})->isChecked());
    EXPECT_FALSE(p->findChild<QTabWidget*>("BarraAtalho")->isVisible());
    mensagens.answers = {true};
    EXPECT_TRUE(p->close());
    EXPECT_EQ(saidas, QList<bool>{false});
}

TEST_F(JanelaPrincipalTest, RememberedScreenOpensThroughItsShortcutWhenAllowed) {
    auto p = cria();
    p->configuraperfil(soLancamentos());
    // Without the Usuários right, nothing opens. 'l' then opens one sub-window named after the
    // TLancamentos class, even though no registry was given.
    p->abreTelaLembrada("u");  // "&Usuários" (Ctrl+U): no right, nothing opens
    EXPECT_TRUE(p->areaMdi()->subWindowList().isEmpty());
    p->abreTelaLembrada("l");
    ASSERT_EQ(p->areaMdi()->subWindowList().size(), 1);
    EXPECT_EQ(p->areaMdi()->subWindowList()[0]->objectName(), "TLancamentos");
}

// Saved reports appear under "&Relatório Dinâmico" and open under that item's right.
TEST_F(JanelaPrincipalTest, DynamicReportsFollowTheirMenuItemsRight) {
    app::RegistroJanelas janelas;
    QStringList impressos;
    janelas.registraRelatorioDinamico([&](app::TPrincipal&, const QString& nome) { impressos << nome; });
    auto p = cria(&janelas);
    // The blank name is dropped, so three names give two report actions. A separator and the SQL
    // builder action follow, with the builder at index 3.
    p->defineRelatoriosDinamicos({"Vendas", " ", "P&L"});
    QMenu* dinamico = p->menuDe({2, 8, -1});
    ASSERT_EQ(dinamico->actions().size(), 4);  // two reports, a separator and the builder
    // The ampersand is doubled in the caption so it shows as text instead of marking a mnemonic.
    // The callback still receives "P&L" unchanged.
    EXPECT_EQ(dinamico->actions()[1]->text(), "P&&L");
    EXPECT_EQ(dinamico->actions()[3]->objectName(), "OpcaoSQLBuilder");
    dinamico->actions()[1]->trigger();
    // The report actions exist before the right is granted, but triggering one calls nothing until
    // the profile allows {2, 8, -1}.
    EXPECT_TRUE(impressos.isEmpty());  // "&Relatório Dinâmico" not allowed yet
    p->configuraperfil(configuraperfil(5, {QString::fromUtf8("Relatório Dinâmico")},
                                       {{QString::fromUtf8("Relatório Dinâmico"), "F", 2, 8, -1}}, catalogoMenu()));
    dinamico->actions()[1]->trigger();
    EXPECT_EQ(impressos, QStringList{"P&L"});
    // The builder action calls the same callback with an empty name.
    dinamico->actions()[3]->trigger();
    EXPECT_EQ(impressos, (QStringList{"P&L", ""}));
}

TEST_F(JanelaPrincipalTest, MapearMenuAsksFirst) {
    auto p = cria();
    p->configuraperfil(configuraperfil(1, {}, {}, catalogoMenu()));
    mensagens.answers = {false};
    // Declining stops the menu rebuild; the question is the only message shown.
    p->acaoMenu({3, 7, -1})->trigger();
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text, QString::fromUtf8("Você gostaria realmente de Refazer o Menu?"));
}

TEST_F(JanelaPrincipalTest, FieldInformationOfTheFocusedInput) {
    app::RegistroJanelas janelas;
    // The edit carries dynamic properties for its field, table and required flag. The
    // field-information box is built from the focused input.
    janelas.registra("TLancamentos", {[](QWidget*) {
                                          auto* w = new QWidget;
                                          auto* e = new QLineEdit(w);
                                          e->setObjectName("w_HISTORICO");
                                          e->setProperty("campo", "Historico");
                                          e->setProperty("tabela", "Lancamentos1");
                                          e->setProperty("obrigatorio", true);
                                          return w;
                                      },
                                      {}});
    auto p = cria(&janelas);
    p->informacaoCampo();  // no child window: nothing
    EXPECT_TRUE(mensagens.shown.empty());
    p->configuraperfil(configuraperfil(1, {}, {}, catalogoMenu()));
    p->show();
    p->activateWindow();
    p->acaoMenu({0, 5, -1})->trigger();
    auto* edit = p->areaMdi()->activeSubWindow()->findChild<QLineEdit*>("w_HISTORICO");
    edit->setFocus();
    QApplication::processEvents();
    // Whether a widget gets keyboard focus depends on the window system. The test skips instead of
    // failing when the edit cannot take focus.
    if (QApplication::focusWidget() != edit) GTEST_SKIP() << "no keyboard focus on this platform";
    p->informacaoCampo();
    ASSERT_EQ(mensagens.shown.size(), 1u);
    // Lines in the message text are separated by \r.
    EXPECT_TRUE(mensagens.shown[0].text.startsWith(QString::fromUtf8("INFORMAÇÕES SOBRE O CAMPO\r\rNOME DO CAMPO:HISTORICO")));
}

// The about box lists the seven databases with their location, "Ativo" for the connected one.
TEST(Sobre, DatabaseGridShowsLocationsAndState) {
    testing_support::TempDatabase contabil("contabil", false);
    QTemporaryDir dir;
    QFile config(dir.filePath("config.ini"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // Only the contabil and fatura paths are written under [sgbd], with CRLF line ends. The fatura
    // file is never created; the grid shows only its path.
    config.write("[sgbd]\r\ncontabil=" + contabil.path().toUtf8() + "\r\nfatura=" + dir.filePath("fatura.fdb").toUtf8() + "\r\n");
    config.close();
    testing_support::ScriptedMessageService mensagens;
    data::TSGBD::Opcoes o;
    o.configIni = config.fileName();
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.mensagens = &mensagens;
    data::TSGBD sgbd(o);
    // Connecting to Contábil is what makes its row read "Ativo".
    sgbd.Contabil();

    app::TSobre sobre(&sgbd, "12.345.678/0001-90 - EMPRESA TESTE");
    QTableWidget* grade = sobre.gradeBancos();
    // Seven rows in a fixed order, with Contábil last at row 6. A database that is not connected
    // has an empty state column.
    ASSERT_EQ(grade->rowCount(), 7);
    QStringList bancos;
    for (int r = 0; r < 7; ++r) bancos << grade->item(r, 0)->text();
    EXPECT_EQ(bancos, (QStringList{"Faturamento", "Almoxarifado", QString::fromUtf8("Patrimônio"), "Financeiro", "Imagens",
                                   "Cep", QString::fromUtf8("Contábil")}));
    EXPECT_EQ(grade->item(6, 1)->text(), contabil.path());
    EXPECT_EQ(grade->item(6, 2)->text(), "Ativo");
    EXPECT_EQ(grade->item(0, 1)->text(), dir.filePath("fatura.fdb"));
    EXPECT_EQ(grade->item(0, 2)->text(), "");
}

}  // namespace
