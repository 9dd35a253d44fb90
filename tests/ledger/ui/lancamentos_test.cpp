// The posting window over real embedded databases, driven from the keyboard: a two-line
// posting typed line by line, the checks that refuse a typed value, and the guard that keeps
// the last changer on an unbalanced posting.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "ledger/fixture_lancamentos.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/grade_partidas.h"
#include "ledger/ui/lancamentos.h"
#include "ledger/ui/pagina_entrada_lancamentos.h"
#include "ledger/ui/pagina_listagem_lancamentos.h"
#include "ui/consulta/janela_consulta.h"
#include "support/janelas/busca_de_teste.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "support/autor_de_teste.h"
#include "support/scripted_message_service.h"

using namespace fixture_lancamentos;
using ledger::GradePartidas;
using ledger::PaginaEntradaLancamentos;
using ledger::TLancamentos;
using testing_support::TempDatabase;

namespace {

// Runs three passes of the event loop so that work a keystroke queues, such as zero-delay timers,
// focus changes and events posted while those run, is done before the next check.
void pausa() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Keys go where the keyboard focus is, as they would for a user.
void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // The key goes to whatever holds focus now, so a key that moved focus is followed. An ASSERT
    // inside a helper returns only from the helper: the test is marked failed but goes on.
    QWidget* alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    // k is taken as int so callers can pass Qt::Key values or plain letters; the cast only
    // restores the enum QTest expects.
    QTest::keyClick(alvo, static_cast<Qt::Key>(k), m);
    pausa();
}

void digita(const QString& texto) {
    // One character at a time, with the focus read again before each, because a single key can
    // move focus. Typing "c" in the side column, for instance, jumps to the account column, and
    // the characters after it must land there.
    for (QChar c : texto) {
        QWidget* alvo = QApplication::focusWidget();
        ASSERT_NE(alvo, nullptr);
        QTest::keyClicks(alvo, QString(c));
        pausa();
    }
}

// Types `nome` into the account search once it shows, and takes the row it lands on.
void escolheNaConsulta(const QString& nome) {
    // Must be called before the key that opens the search. That key returns only once a row is
    // chosen, so the choice is queued for the next event-loop pass, when the search is already
    // showing. If no visible search is found, the assertion fails inside the timer.
    QTimer::singleShot(0, [nome] {
        ui::consulta::JanelaConsulta* j = nullptr;
        // If several top-level search windows are visible, the last one found is used.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<ui::consulta::JanelaConsulta*>(w); c && c->isVisible()) j = c;
        ASSERT_NE(j, nullptr);
        testing_support::digitaEBusca(*j, nome);
        // The button is found by its text, "&Ok" with the mnemonic ampersand, and clicking it
        // takes the current row.
        for (auto* b : j->findChildren<QPushButton*>())
            if (b->text() == "&Ok") b->click();
    });
}

// Fixture for the posting window: the accounting side is prepared on the contabil attachment, and
// department 3 with users 5 and 6 is added on the fatura attachment.
class Lancamentos : public testing_support::JanelaDeTeste {
protected:

    void SetUp() override {
        preparaCadastro(contabil.att());
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'Contabilidade')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO) VALUES (5, 'Ana', 3)");
        // User 6 appears only as the author of someone else's posting; user 5 is the one logged
        // in.
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO) VALUES (6, 'Bia', 3)");
        entra(5);
    }

    // Opens the window with full rights for the logged user, optionally over a finance attachment,
    // and waits until it is active so that keyboard focus exists. EXPECT is used instead of ASSERT
    // because an ASSERT cannot sit in a function that returns a value.
    std::unique_ptr<TLancamentos> abre(fb::Attachment* financeiro = nullptr) {
        ui::ContextoJanela ctx = contexto(data::DireitoAcesso::total(dados->usuarioEmUso(), "Lancamentos"));
        auto j = std::make_unique<TLancamentos>(ctx, financeiro);
        j->show();
        j->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        return j;
    }

    // Reads the text of a label found by its object name anywhere in the window.
    static QString rotulo(const TLancamentos& j, const char* nome) { return j.findChild<QLabel*>(nome)->text(); }
    // Runs a single-value SELECT on the contabil attachment and returns its number.
    qint64 quantas(const char* sql) { return conta(contabil.att(), QString::fromLatin1(sql)); }
};

}  // namespace

// The helpers below run each key through the event loop, so every check after a key sees the
// window as a user would after that key.
TEST_F(Lancamentos, TwoLinePostingTypedFromTheKeyboardBalancesAndIsDeleted) {
    auto j = abre();
    PaginaEntradaLancamentos* p = j->entrada();
    GradePartidas* g = p->grade();
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Lançamentos Contábeis"));
    EXPECT_EQ(j->paginas()->tabText(0), QString::fromUtf8("Lançamentos-F7"));
    EXPECT_EQ(p->numero(), 0);  // nothing posted yet

    // Focus goes to the date field first, so Ctrl+N and the typed digits reach the page the way a
    // user's keys would.
    p->findChild<QLineEdit*>("w_DATA")->setFocus();
    pausa();
    // Some platforms give no focus widget at all. Every key helper needs one, so the test stops
    // here instead of failing.
    if (!QApplication::focusWidget()) GTEST_SKIP() << "no keyboard focus on this platform";
    tecla(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(p->estado(), ui::EstadoRegistro::Incluindo);
    EXPECT_EQ(p->findChild<QLineEdit*>("w_NUMERO")->text(), "1");  // provisional
    // Eight digits for 10/01/2024, day, month and year, with no separators typed.
    digita("10012024");
    tecla(Qt::Key_Return);  // to the history
    ASSERT_EQ(QApplication::focusWidget(), p->findChild<QPlainTextEdit*>("w_HISTORICO"));
    digita("FOLHA DE JANEIRO");

    // Entering the lines saves the header and proposes the first line: a debit of 0,00.
    g->setFocus();
    pausa();
    // The shown messages are printed on failure, so a refused header save shows its reason.
    ASSERT_EQ(p->estado(), ui::EstadoRegistro::Navegando) << mostradas().join("|").toStdString();
    // The saved header keeps number 1, the number shown while including.
    ASSERT_EQ(p->numero(), 1);
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, GradePartidas::Tipo)->text(), "D");
    EXPECT_EQ(g->item(0, GradePartidas::Valor)->text(), "0,00");

    tecla(Qt::Key_Return);  // side accepted, on to the account
    EXPECT_EQ(g->currentColumn(), GradePartidas::Resumido);
    // Queued before F1. The search gets "SALAR" typed into it and takes the row it lands on.
    escolheNaConsulta("SALAR");
    tecla(Qt::Key_F1);
    // The chosen account fills both the reduced code and the account name of row 0.
    EXPECT_EQ(g->item(0, GradePartidas::Resumido)->text(), "23");
    EXPECT_EQ(g->item(0, GradePartidas::NomeConta)->text(), "SALARIOS ADM");
    tecla(Qt::Key_Return);
    // Return on the account fills in its full code and moves on to the cost centre column.
    EXPECT_EQ(g->item(0, GradePartidas::Contas)->text(), "4.1.1.01.001");
    EXPECT_EQ(g->currentColumn(), GradePartidas::CCusto);
    digita("1");
    // Return on cost centre 1 fills in its name.
    tecla(Qt::Key_Return);
    EXPECT_EQ(g->item(0, GradePartidas::NomeCentro)->text(), "ADMINISTRACAO");
    digita("99");
    tecla(Qt::Key_Escape);  // undoes the typing in the cell, the line stays
    EXPECT_EQ(g->item(0, GradePartidas::Valor)->text(), "0,00");
    // Focus must still be on the grid after Escape, or the value typed next would go elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), g);
    // The comma is the decimal separator: 1250,5 is shown back as 1.250,50.
    digita("1250,5");
    tecla(Qt::Key_Return);  // saves the line and proposes the credit that balances it

    // Only the debit row is stored so far; the proposed credit is not saved yet.
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL2"), 1);
    // The difference is debits minus credits: 1.250,50 − 0,00.
    EXPECT_EQ(rotulo(*j, "diferencaLancamento"), "1.250,50");
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(1, GradePartidas::Tipo)->text(), "C");
    // The proposed credit carries exactly the difference, so accepting it as it is balances the
    // posting.
    EXPECT_EQ(g->item(1, GradePartidas::Valor)->text(), "1.250,50");

    digita("c");  // one letter is the whole side: on to the account
    EXPECT_EQ(g->item(1, GradePartidas::Tipo)->text(), "C");
    EXPECT_EQ(g->currentColumn(), GradePartidas::Resumido);
    digita("5");  // typed instead of searched
    tecla(Qt::Key_Return);
    // Return after the typed reduced code fills in the account name.
    EXPECT_EQ(g->item(1, GradePartidas::NomeConta)->text(), "CAIXA");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);  // the proposed value as it is

    EXPECT_EQ(g->rowCount(), 2);  // balanced: no further line
    EXPECT_EQ(rotulo(*j, "debitosLancamento"), "1.250,50");
    EXPECT_EQ(rotulo(*j, "creditosLancamento"), "1.250,50");
    EXPECT_EQ(rotulo(*j, "diferencaLancamento"), "0,00");
    // The day totals count only this posting, the only one dated 10/01/2024.
    EXPECT_EQ(rotulo(*j, "diferencaDia"), "0,00");
    EXPECT_EQ(rotulo(*j, "debitosDia"), "1.250,50");
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = 1"), 2);
    EXPECT_TRUE(mostradas().isEmpty()) << mostradas().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();

    // One scripted yes, for the delete confirmation.
    mensagens.answers = {true};
    p->acao("Excluir")->trigger();
    pausa();
    // The header and its lines both go, and the page shows no posting again.
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL2"), 0);
    EXPECT_EQ(p->numero(), 0);
    EXPECT_EQ(mostradas(), QStringList{QString::fromUtf8("Deseja Excluir Lançamento?")});
}

namespace {

// A posting written by `usuario` (its last changer) with the given lines, dated 10/01/2024.
int lancamentoDe(fb::Attachment& att, int usuario, const std::vector<ledger::LinhaLancamento>& linhas) {
    // Writes a posting through the edit layer as `usuario` with all rights: the header first, then
    // each line in the given order. No balance is asked for, so one-sided postings can be made.
    // Returns the number the header received.
    ledger::ContextoEdicao ctx;
    ctx.autor = testing_support::autorComTodosOsDireitos(usuario);
    ledger::EdicaoLancamento e(att, ctx);
    ledger::CabecalhoLancamento c;
    c.data = QDate(2024, 1, 10);
    c.historico = QStringLiteral("ALUGUEL");
    const int n = e.incluiCabecalho(c);
    for (const auto& l : linhas) e.incluiLinha(n, l);
    return n;
}

ledger::LinhaLancamento partida(int conta, const char* lado, qint64 centavos) {
    // The value is built from cents, so 5000 is 50,00 and 10000 is 100,00, the figures the labels
    // show.
    return {conta, QString::fromLatin1(lado), money::Money::fromCents(centavos), std::nullopt, QStringLiteral(" ")};
}

}  // namespace

TEST_F(Lancamentos, UnbalancedPostingHoldsOnlyItsLastChanger) {
    // Two one-sided debits on the same day: 50,00 by user 6, then 100,00 by user 5 under the later
    // number.
    const int deOutro = lancamentoDe(contabil.att(), 6, {partida(kDespesa, "D", 5000)});
    const int meu = lancamentoDe(contabil.att(), 5, {partida(kDespesa, "D", 10000)});
    auto j = abre();
    PaginaEntradaLancamentos* p = j->entrada();
    // The window opens on the last posting, which is user 5's own.
    ASSERT_EQ(p->numero(), meu);
    EXPECT_EQ(rotulo(*j, "diferencaLancamento"), "100,00");

    // Moving back is refused while the shown posting is unbalanced and the logged user is its last
    // changer. The page stays where it is, and the warning is the only message shown.
    p->acao("Anterior")->trigger();
    EXPECT_EQ(p->numero(), meu);
    EXPECT_EQ(mostradas(), QStringList{QString::fromUtf8("Lançamento com Diferença. Primeiro complete antes de sair")});

    ledger::ContextoEdicao ctx;
    ctx.autor = testing_support::autorComTodosOsDireitos(5);
    // Balanced from outside the window with a credit of 100,00. The next navigation accepts it, so
    // the check reads the stored posting.
    ledger::EdicaoLancamento(contabil.att(), ctx).incluiLinha(meu, partida(kCaixa, "C", 10000));
    p->acao("Anterior")->trigger();
    ASSERT_EQ(p->numero(), deOutro);
    // Only user 6's debit is still open: 50,00 − 0,00.
    EXPECT_EQ(rotulo(*j, "diferencaLancamento"), "50,00");
    EXPECT_EQ(rotulo(*j, "diferencaDia"), "50,00");  // both postings share the date
    p->acao("Proximo")->trigger();  // someone else's unbalanced posting does not hold this user
    EXPECT_EQ(p->numero(), meu);
    // Cleared so that the next check sees only the end-of-file warning.
    mensagens.shown.clear();
    p->acao("Proximo")->trigger();
    EXPECT_EQ(mostradas(), QStringList{QString::fromUtf8("Atenção vc Já esta no Final do Arquivo")});
}

TEST_F(Lancamentos, TypedLineValuesAreCheckedAndARefusedOneIsPutBack) {
    // One balanced posting: row 0 is a debit of 100,00 with no cost centre, row 1 is its credit.
    lancamentoDe(contabil.att(), 5, {partida(kDespesa, "D", 10000), partida(kCaixa, "C", 10000)});
    auto j = abre();
    GradePartidas* g = j->entrada()->grade();
    ASSERT_EQ(g->rowCount(), 2);
    // Each case gives the column edited on row 0, the text put into it, the single message
    // expected, and what the cell holds once the value is refused.
    struct Caso { int coluna; const char* digitado; const char* mensagem; const char* fica; };
    const Caso casos[] = {
        {GradePartidas::Tipo, "X", "Valores possiveis D-Debito ou C-Credito", "D"},
        {GradePartidas::Resumido, "999", "Conta Contábil não Cadastrada", "23"},
        {GradePartidas::Resumido, "1", "Conta Contábil não Permite Lançamento", "23"},
        {GradePartidas::Resumido, "18", "Conta Contábil não Permite Lançamento posterior a 31/12/2014", "23"},
        {GradePartidas::CCusto, "77", "Centro de Custo não Cadastrado", ""},
        {GradePartidas::CCusto, "2",
         "A data minima para utilização do Centro de Custo\rUTI\resta estabelecidade para 01/02/2024\r"
         "favor utilizar outro centro de custos", ""},
    };
    // Setting the text runs the cell's check as an edit would. A refused value is put back, so the
    // reduced code returns to 23 and the cost centre to empty, since the row had none.
    for (const Caso& c : casos) {
        // Cleared for each case, so each one sees only its own message.
        mensagens.shown.clear();
        g->item(0, c.coluna)->setText(QString::fromUtf8(c.digitado));
        pausa();
        EXPECT_EQ(mostradas(), QStringList{QString::fromUtf8(c.mensagem)}) << c.digitado;
        EXPECT_EQ(g->item(0, c.coluna)->text(), QString::fromUtf8(c.fica)) << c.digitado;
    }
    // An accepted change of account is saved with the line.
    mensagens.shown.clear();
    // An accepted code fills in the account name at once, before anything is saved.
    g->item(0, GradePartidas::Resumido)->setText("6");
    EXPECT_EQ(g->item(0, GradePartidas::NomeConta)->text(), "BANCO");
    // Saving row 0 writes the new account and keeps the previous one in CONTAANTIGO.
    ASSERT_TRUE(j->entrada()->gravaLinha(0));
    // ROWS 1 takes the first line by SEQUENCIA, which is row 0.
    EXPECT_EQ(quantas("SELECT CODIGOCONTABIL FROM LANCACONTABIL2 ORDER BY SEQUENCIA ROWS 1"), kBanco);
    EXPECT_EQ(quantas("SELECT CONTAANTIGO FROM LANCACONTABIL2 ORDER BY SEQUENCIA ROWS 1"), kDespesa);
    EXPECT_TRUE(mostradas().isEmpty()) << mostradas().join("|").toStdString();
}

TEST_F(Lancamentos, LockDateRefusesTheHeaderAndStandardHistoryReplacesTheText) {
    // Company 1 has a lock date of 31/12/2023.
    executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, TRAVACONTABIL) VALUES (1, 'EMPRESA', '2023-12-31')");
    // Switching to company 1 makes its lock date apply to this session.
    dados->MudaEmpresa(1);
    auto j = abre();
    PaginaEntradaLancamentos* p = j->entrada();
    p->acao("Incluir")->trigger();
    auto* data = p->findChild<QLineEdit*>("w_DATA");
    auto* historico = p->findChild<QPlainTextEdit*>("w_HISTORICO");
    auto* padrao = p->findChild<QLineEdit*>("w_HISTPADRAO");

    // editingFinished is emitted by hand, because no focus change happens here to emit it.
    padrao->setText("8");
    emit padrao->editingFinished();
    EXPECT_EQ(mostradas(), QStringList{QString::fromUtf8("Codigo de Historico Padrão não Cadastrado")});
    // Code 7 exists: its text replaces the history, and the code field is emptied.
    padrao->setText("7");
    emit padrao->editingFinished();
    EXPECT_EQ(historico->toPlainText(), "PAGAMENTO DE FORNECEDOR");
    EXPECT_TRUE(padrao->text().isEmpty());

    mensagens.shown.clear();
    // A date on the lock date itself is refused. The page stays in insert mode and nothing is
    // written.
    data->setText("31/12/2023");
    p->acao("Gravar")->trigger();
    EXPECT_EQ(mostradas(), QStringList{QString::fromUtf8("Impossível inserir/alterar/excluir lançamento com data "
                                                         "inferior a 31/12/2023\rDefinido em Cadastro da Empresa")});
    EXPECT_EQ(p->estado(), ui::EstadoRegistro::Incluindo);
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL1"), 0);

    // The next day passes. The header is saved as number 1, with user 5 in USER2.
    data->setText("01/01/2024");
    p->acao("Gravar")->trigger();
    EXPECT_EQ(p->estado(), ui::EstadoRegistro::Navegando);
    EXPECT_EQ(p->numero(), 1);
    EXPECT_EQ(quantas("SELECT USER2 FROM LANCACONTABIL1 WHERE NUMERO = 1"), 5);
}

TEST_F(Lancamentos, DeletingAPostingMadeFromATitleReleasesItInTheFinanceDatabase) {
    // A separate finance database that will hold title 77.
    TempDatabase financeiro{"financeiro"};
    const int n = lancamentoDe(contabil.att(), 5, {partida(kDespesa, "D", 5000), partida(kBanco, "C", 5000)});
    // The posting is marked as imported from title 77, and the title points back to it by number.
    executa(contabil.att(), QStringLiteral("UPDATE LANCACONTABIL1 SET IMPORTADO = 'CPR77' WHERE NUMERO = %1").arg(n));
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR1 (NUMEROCPR, TIPO, LANCACONTABIL) VALUES (77, 'P', %1)").arg(n));
    // The window gets the finance attachment, which it needs to reach the title when deleting.
    auto j = abre(&financeiro.att());
    ASSERT_EQ(j->entrada()->numero(), n);
    mensagens.answers = {true, true};  // delete it, and never import the title again
    j->entrada()->acao("Excluir")->trigger();
    // Two questions, in this order: the delete itself, then whether to stop importing the title.
    EXPECT_EQ(mostradas(), (QStringList{QString::fromUtf8("Deseja Excluir Lançamento?"),
                                        QString::fromUtf8("Deseja não importar mais para contabilidade este lançamento?")}));
    EXPECT_EQ(quantas("SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
    // The title's link is cleared to null, and the second yes sets NAOEXPORTAR to S.
    EXPECT_FALSE(valor(financeiro.att(), "SELECT LANCACONTABIL FROM CPR1 WHERE NUMEROCPR = 77").isValid());
    EXPECT_EQ(valor(financeiro.att(), "SELECT NAOEXPORTAR FROM CPR1 WHERE NUMEROCPR = 77").toString(), "S");
}

// The review and grouping pages sit in the same window: F8 shows the listing, and a posting
// double-clicked there opens on the entry page.
TEST_F(Lancamentos, ListingPagesOpenTheirPostingOnTheEntryPage) {
    // A header-only posting, number 7, inserted straight into the table.
    executa(contabil.att(), "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) "
                            "VALUES (7, DATE '2024-01-10', 'ALUGUEL', 5, CURRENT_TIMESTAMP)");
    auto j = abre();
    ASSERT_EQ(j->paginas()->count(), 4);
    EXPECT_EQ(j->paginas()->tabText(1), "Listagem-F8");
    EXPECT_EQ(j->paginas()->tabText(2), "Documentos-F9");
    EXPECT_EQ(j->paginas()->tabText(3), QString::fromUtf8("Ajustes SPED Contábil"));
    // F8 goes to the window, which switches to the listing tab.
    QTest::keyClick(j.get(), Qt::Key_F8);
    EXPECT_EQ(j->paginas()->currentIndex(), 1);

    // This is the signal a double-click in the listing emits. The window answers by switching to
    // the entry page on that posting.
    emit j->listagem()->abrirLancamento(7);
    EXPECT_EQ(j->paginas()->currentWidget(), j->entrada());
    EXPECT_EQ(j->entrada()->numero(), 7);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}
