// The posting window over real embedded databases, driven from the keyboard: a two-line
// posting typed line by line, the checks that refuse a typed value, and the guard that keeps
// the last changer on an unbalanced posting.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "data/lancamentos/fixture_lancamentos.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/grade_partidas.h"
#include "ledger/ui/lancamentos.h"
#include "ledger/ui/pagina_entrada_lancamentos.h"
#include "support/temp_database.h"
#include "ui/aplicacao_teste.h"

using namespace fixture_lancamentos;
using ledger::GradePartidas;
using ledger::PaginaEntradaLancamentos;
using ledger::TLancamentos;
using testing_support::TempDatabase;

namespace {

// Handling one event can post others, such as focus moves or deferred slots, so several passes let
// them run before the next check.
void pausa() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Keys go where the keyboard focus is, as they would for a user.
void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // A failed ASSERT here returns only from this helper, not from the test.
    QWidget* alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    QTest::keyClick(alvo, static_cast<Qt::Key>(k), m);
    pausa();
}

// Focus is read again for each character, and events are processed between characters. A widget
// that moves focus while typing passes the next character to the new focus widget.
void digita(const QString& texto) {
    for (QChar c : texto) {
        QWidget* alvo = QApplication::focusWidget();
        ASSERT_NE(alvo, nullptr);
        QTest::keyClicks(alvo, QString(c));
        pausa();
    }
}

// Company, departments and users live in "fatura", while the ledger lives in "contabil". SetUp
// creates users 5 and 6 before building the session and makes 5 the current user.
class Lancamentos : public ::testing::Test {
protected:
    TempDatabase fatura{"fatura"};
    TempDatabase contabil{"contabil"};
    std::unique_ptr<sessao::Dados> dados;
    ScriptedMessageService mensagens;
    QStringList erros;

    void SetUp() override {
        garanteAplicacao();
        preparaCadastro(contabil.att());
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'Contabilidade')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO) VALUES (5, 'Ana', 3)");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO) VALUES (6, 'Bia', 3)");
        dados = std::make_unique<sessao::Dados>(fatura.att(), contabil.att());
        dados->defineUsuario(5);
    }

    // The window gets full rights for the current user. Exceptions it reports are collected in
    // `erros` instead of escaping, and the window must be active before keys can reach it.
    std::unique_ptr<TLancamentos> abre() {
        ui::ContextoJanela ctx{*dados, mensagens, sessao::DireitoAcesso::total(dados->usuarioEmUso(), "Lancamentos"),
                               [this](const std::exception& e) { erros << QString::fromUtf8(e.what()); }};
        auto j = std::make_unique<TLancamentos>(ctx, nullptr);
        j->show();
        j->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        return j;
    }

    // Looks the label up by object name. A missing name would give a null pointer.
    static QString rotulo(const TLancamentos& j, const char* nome) { return j.findChild<QLabel*>(nome)->text(); }
    // The texts of every message the scripted service was asked to show, in order.
    QStringList mostradas() const {
        QStringList r;
        for (const auto& m : mensagens.shown) r << m.text;
        return r;
    }
    qint64 quantas(const char* sql) { return conta(contabil.att(), QString::fromLatin1(sql)); }
};

}  // namespace

TEST_F(Lancamentos, TwoLinePostingTypedFromTheKeyboardBalancesAndIsDeleted) {
    auto j = abre();
    PaginaEntradaLancamentos* p = j->entrada();
    GradePartidas* g = p->grade();
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Lançamentos Contábeis"));
    EXPECT_EQ(j->paginas()->tabText(0), QString::fromUtf8("Lançamentos-F7"));
    EXPECT_EQ(p->numero(), 0);  // nothing posted yet

    p->findChild<QLineEdit*>("w_DATA")->setFocus();
    pausa();
    // Offscreen platforms may give no focus widget at all, and every keystroke below depends on
    // one.
    if (!QApplication::focusWidget()) GTEST_SKIP() << "no keyboard focus on this platform";
    tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(p->estado(), ui::EstadoRegistro::Incluindo);
    // Ctrl+N starts an inclusion. The number shown is only a proposal until the header is saved.
    EXPECT_EQ(p->findChild<QLineEdit*>("w_NUMERO")->text(), "1");  // provisional
    // The date is typed as bare digits, day, month and year: 10/01/2024.
    digita("10012024");
    tecla(Qt::Key_Return);  // to the history
    ASSERT_EQ(QApplication::focusWidget(), p->findChild<QPlainTextEdit*>("w_HISTORICO"));
    digita("FOLHA DE JANEIRO");

    // Entering the lines saves the header and proposes the first line: a debit of 0,00.
    g->setFocus();
    // Moving focus into the grid saves the header, which leaves the inclusion state and gets
    // number 1.
    pausa();
    ASSERT_EQ(p->estado(), ui::EstadoRegistro::Navegando) << mostradas().join("|").toStdString();
    ASSERT_EQ(p->numero(), 1);
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, GradePartidas::Tipo)->text(), "D");
    EXPECT_EQ(g->item(0, GradePartidas::Valor)->text(), "0,00");

    tecla(Qt::Key_Return);  // side accepted, on to the account
    EXPECT_EQ(g->currentColumn(), GradePartidas::Resumido);
    // Short code 23 resolves to SALARIOS ADM, account 4.1.1.01.001.
    digita("23");
    tecla(Qt::Key_Return);
    EXPECT_EQ(g->item(0, GradePartidas::NomeConta)->text(), "SALARIOS ADM");
    EXPECT_EQ(g->item(0, GradePartidas::Contas)->text(), "4.1.1.01.001");
    EXPECT_EQ(g->currentColumn(), GradePartidas::CCusto);
    digita("1");
    tecla(Qt::Key_Return);
    EXPECT_EQ(g->item(0, GradePartidas::NomeCentro)->text(), "ADMINISTRACAO");
    // A comma is the decimal separator, so "1250,5" is shown as 1.250,50.
    digita("1250,5");
    tecla(Qt::Key_Return);  // saves the line and proposes the credit that balances it

    // Only the first line is saved at this point.
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL2"), 1);
    EXPECT_EQ(rotulo(*j, "diferencaLancamento"), "1.250,50");
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(1, GradePartidas::Tipo)->text(), "C");
    EXPECT_EQ(g->item(1, GradePartidas::Valor)->text(), "1.250,50");

    // Return accepts the proposed C, account 5 is typed and confirmed, Return leaves the cost
    // centre empty, and the last Return keeps the proposed value.
    tecla(Qt::Key_Return);
    digita("5");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);  // the proposed value as it is

    // No third line is proposed because the difference is zero.
    EXPECT_EQ(g->rowCount(), 2);  // balanced: no further line
    EXPECT_EQ(rotulo(*j, "debitosLancamento"), "1.250,50");
    EXPECT_EQ(rotulo(*j, "creditosLancamento"), "1.250,50");
    EXPECT_EQ(rotulo(*j, "diferencaLancamento"), "0,00");
    // The day totals show only this posting, since it is the only one on 10/01/2024.
    EXPECT_EQ(rotulo(*j, "diferencaDia"), "0,00");
    EXPECT_EQ(rotulo(*j, "debitosDia"), "1.250,50");
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = 1"), 2);
    EXPECT_TRUE(mostradas().isEmpty()) << mostradas().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();

    // The scripted service answers the delete confirmation with yes.
    mensagens.answers = {true};
    p->acao("Excluir")->trigger();
    pausa();
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL2"), 0);
    EXPECT_EQ(p->numero(), 0);
    EXPECT_EQ(mostradas(), QStringList{QString::fromUtf8("Deseja Excluir Lançamento?")});
}
