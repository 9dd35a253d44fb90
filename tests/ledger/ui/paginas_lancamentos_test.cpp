// The posting window's review pages on real databases: the listing's filter, totals and
// rights-gated bulk actions with their confirmations, and the grouping page end to end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "ledger/fixture_lancamentos.h"
#include "ledger/gravador_lancamentos.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/pagina_ajustes_sped.h"
#include "ledger/ui/pagina_listagem_lancamentos.h"
#include "ui/consulta/janela_consulta.h"
#include "ui/edit_mascarado.h"
#include "support/janelas/busca_de_teste.h"
#include "support/janelas/janela_de_teste.h"
#include "support/autor_de_teste.h"
#include "support/scripted_message_service.h"

using namespace fixture_lancamentos;
using testing_support::TempDatabase;

namespace {

// Fixture with three postings made by user 1 before any page opens. a and b are on 05/03/2024, a
// debit and a credit of 100,00 in separate postings; c is on 06/03/2024, a debit of 7,00 against a
// credit of 5,00. So 05/03 balances only across two postings, and 06/03 is off by 2,00.
class PaginasLancamentos : public testing_support::JanelaDeTeste {
protected:
    int a = 0, b = 0, c = 0;

    void SetUp() override {
        preparaCadastro(contabil.att());
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'Contabilidade')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO) VALUES (5, 'Ana', 3)");
        entra(5);
        a = posta(QDate(2024, 3, 5), {{kDespesa, "D", money::Money::fromCents(10000), 1, " "}});
        b = posta(QDate(2024, 3, 5), {{kBanco, "C", money::Money::fromCents(10000), {}, " "}});
        c = posta(QDate(2024, 3, 6), {{kCaixa, "D", money::Money::fromCents(700), 3, " "}, {kBanco, "C", money::Money::fromCents(500), 3, " "}});
    }
    // Saves a posting with the fixed history through the writer, as user 1 with all rights, and
    // returns its number.
    int posta(const QDate& data, std::vector<ledger::LinhaLancamento> linhas) {
        ledger::Lancamento l;
        l.cabecalho.data = data;
        l.cabecalho.historico = QStringLiteral("Historico");
        l.linhas = std::move(linhas);
        return ledger::gravaLancamento(contabil.att(), l, testing_support::autorComTodosOsDireitos(1), {});
    }
    // Spreads a four-letter string such as "SSSS" or "SNNS" over the four one-letter right fields
    // of the access record, in order.
    ui::ContextoJanela contexto(const QString& direitos) {
        data::DireitoAcesso d{1, 5, "Lançamentos", direitos.mid(0, 1), direitos.mid(1, 1), direitos.mid(2, 1),
                                direitos.mid(3, 1), {}};
        return JanelaDeTeste::contexto(d);
    }
};

void periodo(ledger::PaginaListagemLancamentos& p) {
    p.de()->setDate(QDate(2024, 3, 1));
    p.ate()->setDate(QDate(2024, 3, 31));
}

TEST_F(PaginasLancamentos, ListagemFiltroTotaisEDiasComDiferenca) {
    // Unfiltered, the model holds one row per line: one each for a and b and two for c, four in
    // all.
    ledger::PaginaListagemLancamentos p(contexto("SSSS"), nullptr);
    EXPECT_FALSE(p.filtroAtivo());
    EXPECT_EQ(p.modelo()->rowCount(), 4);
    // The bulk buttons stay disabled until a filter is applied.
    EXPECT_FALSE(p.botaoExcluirTudo()->isEnabled());
    EXPECT_FALSE(p.botaoMudarCodigo()->isEnabled());

    periodo(p);
    p.credito()->setChecked(true);
    p.aplicaFiltro();
    EXPECT_TRUE(p.filtroAtivo());
    // The credit side over March keeps b's credit and c's credit.
    EXPECT_EQ(p.modelo()->rowCount(), 2);
    EXPECT_TRUE(p.botaoExcluirTudo()->isEnabled());
    // Totals of the whole period, whatever the side.
    EXPECT_EQ(p.totalDebitos()->text(), "107,00");
    EXPECT_EQ(p.totalCreditos()->text(), "105,00");
    EXPECT_EQ(p.totalDiferenca()->text(), "2,00");
    p.somenteDiferencas()->setChecked(true);
    ASSERT_EQ(p.dias()->rowCount(), 1);  // 05/03 is balanced over its two postings
    EXPECT_EQ(p.dias()->item(0, 0)->text(), "06/03/2024");

    ledger::FiltroLancamentos impresso;
    int impressoes = 0;
    // Records the filter each print would use and counts the print calls.
    p.defineImpressao([&](const ledger::FiltroLancamentos& f) {
        impresso = f;
        ++impressoes;
    });
    p.imprimeListagem();
    EXPECT_EQ(impresso.lado, ledger::LadoFiltro::Credito);
    EXPECT_EQ(impresso.de, QDate(2024, 3, 1));

    // What is typed but not yet applied is what prints, and the list shows it too.
    p.debito()->setChecked(true);
    p.ate()->setDate(QDate(2024, 3, 5));
    p.imprimeListagem();
    EXPECT_EQ(impresso.lado, ledger::LadoFiltro::Debito);
    EXPECT_EQ(impresso.ate, QDate(2024, 3, 5));
    EXPECT_EQ(p.filtroAplicado().lado, ledger::LadoFiltro::Debito);
    // The debit side up to 05/03 leaves only a's debit.
    EXPECT_EQ(p.modelo()->rowCount(), 1);
    // A filter that cannot be read prints nothing.
    p.valorDe()->setText("abc");
    p.imprimeListagem();
    EXPECT_EQ(impressoes, 2);
    p.valorDe()->clear();
    mensagens.shown.clear();
    // The credit filter is put back before cancelling, so the cancel has a filter to undo.
    periodo(p);
    p.credito()->setChecked(true);
    p.aplicaFiltro();

    p.cancelaFiltro();
    EXPECT_FALSE(p.filtroAtivo());
    // Cancelling shows all four lines again.
    EXPECT_EQ(p.modelo()->rowCount(), 4);
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(PaginasLancamentos, AcoesEmMassaPedemDireitoEConfirmacao) {
    // With N as the second and third letters, none of the three bulk buttons is enabled, even
    // after a filter.
    ledger::PaginaListagemLancamentos semDireito(contexto("SNNS"), nullptr);
    periodo(semDireito);
    semDireito.aplicaFiltro();
    EXPECT_FALSE(semDireito.botaoExcluir()->isEnabled());
    EXPECT_FALSE(semDireito.botaoExcluirTudo()->isEnabled());
    EXPECT_FALSE(semDireito.botaoMudarCodigo()->isEnabled());

    ledger::PaginaListagemLancamentos p(contexto("SSSS"), nullptr);
    periodo(p);
    p.debito()->setChecked(true);
    p.aplicaFiltro();
    // The debit side keeps a's debit and c's.
    ASSERT_EQ(p.modelo()->rowCount(), 2);
    p.grade()->selectRow(1);  // the caixa debit of posting c
    // This callback supplies the new code instead of a prompt.
    p.definePerguntaCodigo([] { return std::optional<int>(kFornecedor); });
    mensagens.answers = {true, true, false};  // the last question says no
    p.mudaCodigo();
    // A no to the last of the three questions leaves every line unchanged; the second question
    // names both codes.
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE CODIGOCONTABIL = 13"), 0);
    ASSERT_EQ(mensagens.shown.size(), 3u);
    EXPECT_EQ(mensagens.shown[1].text, "Deseja Realmente Alterar tudo de 5 para 13?");
    mensagens.shown.clear();
    mensagens.answers = {true, true, true};
    p.grade()->selectRow(1);
    p.mudaCodigo();
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE CODIGOCONTABIL = 13"), 1);

    mensagens.answers = {true, true, true};
    // excluiTudo removes every whole posting that has a line in the debit filter, so a and c go.
    p.excluiTudo();
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 1);  // b has no debit
    EXPECT_EQ(p.modelo()->rowCount(), 0);
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(PaginasLancamentos, AjustesAgrupaALinhasEscolhidas) {
    ledger::PaginaAjustesSped p(contexto("SSSS"), nullptr);
    QSignalSpy aberto(&p, &ledger::PaginaAjustesSped::abrirLancamento);
    p.de()->setDate(QDate(2024, 3, 1));
    p.ate()->setDate(QDate(2024, 3, 31));
    p.filtra();
    ASSERT_EQ(p.resumo()->rowCount(), 3);
    ASSERT_EQ(p.linhas()->rowCount(), 4);
    // The sequences of the single lines of a and b.
    const int sa = static_cast<int>(conta(contabil.att(), QStringLiteral("SELECT SEQUENCIA FROM LANCACONTABIL2 WHERE NUMERO = %1").arg(a)));
    const int sb = static_cast<int>(conta(contabil.att(), QStringLiteral("SELECT SEQUENCIA FROM LANCACONTABIL2 WHERE NUMERO = %1").arg(b)));
    p.selecionaSequencias({sa, sb});
    // The two chosen lines total 100,00 of debit and 100,00 of credit.
    p.totalizaSelecao();
    EXPECT_EQ(p.totalDebitos()->text(), "100,00");
    EXPECT_EQ(p.totalCreditos()->text(), "100,00");

    // One yes to the grouping question; the second message shown is the success notice.
    mensagens.answers = {true};
    p.agrupa();
    ASSERT_EQ(mensagens.shown.size(), 2u);
    EXPECT_EQ(mensagens.shown[1].text, "Agrupamento Realizado com Sucesso");
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1 WHERE TIPO = 'Agrupado'"), 1);
    // The page asks once to open a posting, and the summary drops from three rows to two.
    ASSERT_EQ(aberto.size(), 1);
    EXPECT_EQ(p.resumo()->rowCount(), 2);
    EXPECT_TRUE(erros.isEmpty());
}

}  // namespace

// F1 in the listing's account edit opens the account search, and the chosen account fills it.
TEST_F(PaginasLancamentos, F1NaContaAbreAConsulta) {
    ledger::PaginaListagemLancamentos p(contexto("SSSS"), nullptr);
    p.todasContas()->setChecked(false);
    // Queued before F1, like the posting window's helper. There is no assertion in it, so if no
    // search shows, the edit stays empty and the value check fails.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<ui::consulta::JanelaConsulta*>(w); j && j->isVisible()) {
                testing_support::digitaEBusca(*j, "BANCO");
                for (auto* b : j->findChildren<QPushButton*>())
                    if (b->text() == "&Ok") b->click();
            }
    });
    QTest::keyClick(p.contaDe(), Qt::Key_F1);
    // The edit's value is the raw code, without the mask's separators.
    EXPECT_EQ(p.contaDe()->valor(), "11101002");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

