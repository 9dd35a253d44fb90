// The closing window over a real database: the calculation's grid and totals, the cost-centre
// list ("Todos", double-click inversion), the close of some centres and the reopening.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include "ledger/fixture_lancamentos.h"
#include "ledger/ui/fechamento_ex.h"
#include "reports/livro_teste.h"
#include "reports/saldos_fechamento.h"
#include "support/janelas/janela_de_teste.h"
#include "ui/lista_centros_custo.h"

namespace {

// Checks TFechamentoEx over a chart with cost centres 1, 7 and 999 and two 2023 postings: a 1000
// receipt on centre 1 and a 400 expense on centre 7. janela() opens the window with the
// balance-sum reader and default closing parameters, with the period set to the whole of 2023.
// lancamentos() counts posting headers, so a close shows as one added posting and a reopening as
// that posting removed.
class FechamentoEx : public testing_support::JanelaDeTeste {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(contabil.att());
        for (int c : {1, 7, 999}) livro_teste::centro(contabil.att(), c, QStringLiteral("CENTRO %1").arg(c));
        // The totals checked below, 400 debit and 1000 credit, match the expense and the receipt,
        // and their difference is the 600 balance.
        livro_teste::lancamento(contabil.att(), 1, QDate(2023, 3, 10), "Receita", {{5, 'D', 1000, 1}, {18, 'C', 1000, 1}});
        livro_teste::lancamento(contabil.att(), 2, QDate(2023, 8, 20), "Despesa", {{23, 'D', 400, 7}, {5, 'C', 400, 7}});
        entra(1);
    }
    std::unique_ptr<ledger::TFechamentoEx> janela(const data::DireitoAcesso& direitos = {}) {
        auto j = std::make_unique<ledger::TFechamentoEx>(contexto(direitos), reports::leitorSomasDoBalancete(),
                                                         ledger::ParametrosFechamento{});
        j->de()->setDate(QDate(2023, 1, 1));
        j->ate()->setDate(QDate(2023, 12, 31));
        return j;
    }
    qint64 lancamentos() { return fixture_lancamentos::conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"); }
};

}  // namespace

TEST_F(FechamentoEx, CalculaFechaAlgunsCentrosEReabre) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Fechamento de Exercicio");
    EXPECT_TRUE(j->todos()->isChecked());
    EXPECT_FALSE(j->centros()->isEnabled());
    ASSERT_EQ(j->centros()->count(), 3);
    EXPECT_EQ(j->centros()->item(0)->text(), "0001-CENTRO 1");

    QSignalSpy calculado(j.get(), &ledger::TFechamentoEx::calculado);
    j->botaoCalcular()->click();
    ASSERT_EQ(calculado.count(), 1) << erros.join('|').toStdString();
    EXPECT_EQ(j->totalDebito()->text(), "400,00");
    EXPECT_EQ(j->totalCredito()->text(), "1.000,00");
    EXPECT_EQ(j->totalSaldo()->text(), "600,00");
    ASSERT_EQ(j->grade()->rowCount(), 10);  // groups 3 and 4, five levels each
    EXPECT_EQ(j->grade()->item(4, 1)->text(), "31101001");
    // Row 4 holds account 31101001 with its 1000 credit shown as -1.000,00.
    EXPECT_EQ(j->grade()->item(4, 6)->text(), "-1.000,00");
    EXPECT_EQ(j->grade()->item(1, 0)->background().color(), QColor(0xBF, 0xFF, 0xBF));

    // Unticking "Todos" frees the list; a double-click inverts every tick.
    j->todos()->setChecked(false);
    EXPECT_TRUE(j->centros()->isEnabled());
    // Emitting the signal by hand inverts the ticks. Every centre started ticked, so none is left
    // marked.
    emit j->centros()->itemDoubleClicked(j->centros()->item(0));
    EXPECT_TRUE(j->centros()->marcados().isEmpty());
    // With only item 1 ticked, the closing posting's history still says "Varios", as checked
    // below.
    j->centros()->marca(1, true);
    j->botaoFechar()->click();
    EXPECT_EQ(ultima(), "Fechamento Executado com Sucesso") << erros.join('|').toStdString();
    EXPECT_EQ(lancamentos(), 3);
    EXPECT_EQ(fixture_lancamentos::conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1 WHERE HISTORICO = "
                                                         "'Fechamento do Exercicio de 01/01/2023 até 31/12/2023' || "
                                                         "ASCII_CHAR(13) || 'Centros de Custos: Varios'"),
              1);
    // After the close, the grid's balance reads zero.
    EXPECT_EQ(j->totalSaldo()->text(), "0,00");

    // The year prompt is offered last year as its default and answered with 2023. The queued yes
    // confirms, and the reopening removes the closing posting.
    j->definePerguntaAno([](int sugerido) {
        EXPECT_EQ(sugerido, QDate::currentDate().addMonths(-12).year());
        return std::optional<QString>(QStringLiteral("2023"));
    });
    mensagens.answers.push_back(true);
    j->botaoAbrir()->click();
    EXPECT_EQ(mostradas().mid(mostradas().size() - 2),
              QStringList({"Deseja realmente abrir o Exercício de 2023", "Abertura do fechamento executado com sucesso"}));
    EXPECT_EQ(lancamentos(), 2);
}

TEST_F(FechamentoEx, BotoesSeguemOsDireitosDoItem) {
    entra(4);
    // The flags are positional. The first one after the module drives Fechar and the third drives
    // Abrir, as swapping them in defineDireitos shows on the same window.
    auto j = janela(data::DireitoAcesso{0, 4, ledger::kModuloFechamento, "N", "N", "S", "S", {}});
    EXPECT_FALSE(j->botaoFechar()->isEnabled());
    EXPECT_TRUE(j->botaoAbrir()->isEnabled());
    j->defineDireitos(data::DireitoAcesso{0, 4, ledger::kModuloFechamento, "S", "N", "N", "S", {}});
    EXPECT_TRUE(j->botaoFechar()->isEnabled());
    EXPECT_FALSE(j->botaoAbrir()->isEnabled());
}
