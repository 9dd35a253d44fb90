// The annual page "Orçamento" over real embedded databases: the proposal typed in the grid,
// the sort by column title, the budget entry opened from the totals, the two report previews and
// the transfer's destination list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "budget/ui/lanc_orcamento.h"
#include "budget/ui/pagina_orcamento_anual.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/ui/report_preview.h"
#include "support/janelas/janela_de_teste.h"

using budget::PaginaOrcamentoAnual;
using testing_support::executa;

namespace {

class PaginaOrcamento : public testing_support::JanelaDeTeste {
protected:
    testing_support::TempDatabase financeiro{"financeiro"};

    void SetUp() override {
        const struct {
            int n;
            const char* contas;
            const char* nome;
            double orcamento;
        } naturezas[] = {{1, "3.1", "RECEITA DE SERVICOS", 5000}, {2, "4.1", "MATERIAL DE ESCRITORIO", 1000},
                         {3, "4.2", "LIMPEZA", 300}};
        for (const auto& n : naturezas) {
            executa(financeiro.att(), "INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, CONTABILX) VALUES (:N, :C, :A, :X)",
                    {{"N", n.n}, {"C", QString(n.contas)}, {"A", QString(n.nome)}, {"X", QString(n.contas).remove('.')}});
            // INDICE from the generator, as the program's rows get it: 1, 2, 3.
            executa(financeiro.att(), "INSERT INTO ORCAMENTO (CUSTOS, ANO, ORCAMENTO) VALUES (:N, 2025, :V)",
                    {{"N", n.n}, {"V", n.orcamento}});
        }
        entra(1);
    }
    // The codes of the grid's rows, top down.
    static QString codigos(const PaginaOrcamentoAnual& p) {
        QStringList r;
        for (int i = 0; i < p.grade()->rowCount(); ++i) r << p.grade()->item(i, 0)->text();
        return r.join(' ');
    }
    static int linhaDo(const PaginaOrcamentoAnual& p, const QString& contas) {
        for (int i = 0; i < p.grade()->rowCount(); ++i)
            if (p.grade()->item(i, 0)->text() == contas) return i;
        return -1;
    }
    static void clicaNoTitulo(PaginaOrcamentoAnual& p, int coluna) {
        QHeaderView* h = p.grade()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2));
    }
    // Runs `acao`, which opens a modal preview, and answers the preview's title and pages.
    static std::pair<QString, int> previa(const std::function<void()>& acao) {
        std::pair<QString, int> r{QString(), -1};
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<report_engine::ReportPreview*>(w); v && v->isVisible()) {
                    r = {v->windowTitle(), v->pageCount()};
                    v->reject();
                }
        });
        acao();
        return r;
    }
    int user2(int indice) {
        const auto v = testing_support::primeiroValor(financeiro.att(), "SELECT USER2 FROM ORCAMENTO WHERE INDICE = :I",
                                                      {{"I", indice}});
        return v ? v->toInt() : -1;
    }
};

}  // namespace

TEST_F(PaginaOrcamento, ProposalEditingAndSortingByTitle) {
    ui::ContextoJanela ctx = contexto();
    PaginaOrcamentoAnual p(ctx, &financeiro.att(), [] { return 2025; });
    p.resize(1200, 600);
    p.show();
    p.recarrega();
    ASSERT_EQ(codigos(p), "3.1 4.1 4.2");

    // "Orçamento" sorts up, then down; "Executado" does nothing; "Cód." starts up again.
    clicaNoTitulo(p, 3);
    EXPECT_EQ(codigos(p), "4.2 4.1 3.1");
    clicaNoTitulo(p, 3);
    EXPECT_EQ(codigos(p), "3.1 4.1 4.2");
    clicaNoTitulo(p, 6);
    EXPECT_EQ(codigos(p), "3.1 4.1 4.2");
    clicaNoTitulo(p, 2);
    EXPECT_EQ(codigos(p), "4.2 4.1 3.1");  // LIMPEZA, MATERIAL…, RECEITA…
    clicaNoTitulo(p, 0);
    EXPECT_EQ(codigos(p), "3.1 4.1 4.2");

    // Read-only until "Proposta Orçamentária" is ticked; then "Proposto" alone is editable.
    EXPECT_EQ(p.grade()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(p.grade()->item(1, 10)->flags() & Qt::ItemIsEditable);
    p.proposta()->setChecked(true);
    EXPECT_NE(p.grade()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(p.grade()->item(1, 10)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(p.grade()->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(p.grade()->isColumnHidden(3));

    // Typed through the editor: written at once, the page reads again and stays on the row.
    const int linha = linhaDo(p, "4.1");
    p.grade()->setCurrentCell(linha, 10);
    p.grade()->editItem(p.grade()->item(linha, 10));
    auto* editor = p.grade()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "2.000,50");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(p.dados().linhas[size_t(linha)].proposto, money::Money::fromDouble(2000.5));
    EXPECT_EQ(p.grade()->currentRow(), linha);
    EXPECT_EQ(p.grade()->item(linha, 10)->text(), "2.000,50");
    EXPECT_EQ(user2(2), 1);

    // Not an amount: said plainly, nothing written, the stored value shown again.
    executa(financeiro.att(), "UPDATE ORCAMENTO SET USER2 = NULL");
    p.grade()->item(linha, 10)->setText("dois mil");
    EXPECT_EQ(ultima(), "Proposto: 'dois mil' não é um valor válido (não é um valor).");
    EXPECT_EQ(p.grade()->item(linha, 10)->text(), "2.000,50");
    EXPECT_EQ(user2(2), 0);

    p.proposta()->setChecked(false);
    EXPECT_EQ(p.grade()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(p.grade()->item(linha, 10)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(PaginaOrcamento, BudgetEntryFromTheTotalsAndTheReports) {
    ui::ContextoJanela ctx = contexto();
    PaginaOrcamentoAnual p(ctx, &financeiro.att(), [] { return 2025; });
    p.show();
    p.recarrega();
    p.grade()->setCurrentCell(linhaDo(p, "4.1"), 0);

    // The label "Orçamento": a new row of the current nature and year.
    QTest::mouseClick(p.rotuloOrcamento(), Qt::LeftButton);
    auto* j = p.findChild<budget::TLancOrcamento*>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->estado(), ui::EstadoRegistro::Incluindo);
    EXPECT_EQ(j->campo("CUSTOS")->text(), "2");
    EXPECT_EQ(j->campo("ANO")->text(), "2025");
    j->campo("ORCAMENTO")->setText("250,00");
    j->gravar();
    EXPECT_EQ(j->quantidade(), 4);
    j->close();
    QTRY_COMPARE(p.grade()->rowCount(), 4);  // read again once the window closed
    QTRY_VERIFY(!p.findChild<budget::TLancOrcamento*>());
    EXPECT_EQ(p.grade()->item(p.grade()->currentRow(), 0)->text(), "4.1");

    // A double click on the revenue total: the entry on the current nature's row.
    p.grade()->setCurrentCell(linhaDo(p, "4.2"), 0);
    QTest::mouseDClick(p.total("TotalReceitas"), Qt::LeftButton);
    j = p.findChild<budget::TLancOrcamento*>();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->estado(), ui::EstadoRegistro::Navegando);
    EXPECT_EQ(j->grade()->item(j->linhaAtual(), 3)->text(), "3");
    j->close();
    QTRY_VERIFY(!p.findChild<budget::TLancOrcamento*>());

    // "Extrato" and "Imprimir" preview the two reports of the year.
    const auto extrato = previa([&] { p.findChild<QPushButton*>("Extrato")->click(); });
    EXPECT_EQ(extrato.first, "Extrato Orçamento");
    EXPECT_GE(extrato.second, 1);
    p.buscar()->setText("limp");
    p.recarrega();
    ASSERT_EQ(p.grade()->rowCount(), 1);
    const auto proposta = previa([&] { p.findChild<QPushButton*>("Imprimir")->click(); });
    EXPECT_EQ(proposta.first, "Proposta Orçamentária");
    EXPECT_EQ(proposta.second, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(PaginaOrcamento, TransferDestinationByCodeOrFromTheList) {
    ui::ContextoJanela ctx = contexto();
    PaginaOrcamentoAnual p(ctx, &financeiro.att(), [] { return 2025; });
    p.recarrega();
    p.botaoTransferencia()->click();
    QComboBox* lista = p.listaDestino();
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(0), "LIMPEZA");
    EXPECT_EQ(lista->model()->index(0, 1).data().toString(), "4.2");

    // A code that no nature has is said when the edit is left.
    p.contaDestino()->setText("9.9");
    emit p.contaDestino()->editingFinished();
    EXPECT_EQ(ultima(), "Conta não encontrada!");
    EXPECT_EQ(p.destinoEscolhido(), 0);
    // With or without dots, the nature is found and shown in the list.
    p.contaDestino()->setText("42");
    emit p.contaDestino()->editingFinished();
    EXPECT_EQ(p.destinoEscolhido(), 3);
    EXPECT_EQ(lista->currentText(), "LIMPEZA");

    // Picking from the list writes the code into the edit.
    const int receita = lista->findText("RECEITA DE SERVICOS");
    emit lista->activated(receita);
    EXPECT_EQ(p.contaDestino()->text(), "3.1");
    EXPECT_EQ(p.destinoEscolhido(), 1);

    p.grade()->setCurrentCell(linhaDo(p, "4.1"), 0);
    p.valorTransferencia()->setText("100");
    mensagens.answers = {true};
    p.realizaTransferencia();
    EXPECT_EQ(ultima(), "Transferência Efetuada com Sucesso!");
    EXPECT_EQ(p.grade()->item(linhaDo(p, "3.1"), 8)->text(), "100,00");
    EXPECT_EQ(p.grade()->item(linhaDo(p, "4.1"), 8)->text(), "-100,00");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(PaginaOrcamento, TransferDestinationTypedThroughTheChartMask) {
    dados->parametros().adiciona("mascaracontabil", "0\\.9\\.9\\.99\\.999;0;_");
    ui::ContextoJanela ctx = contexto();
    PaginaOrcamentoAnual p(ctx, &financeiro.att(), [] { return 2025; });
    p.recarrega();
    p.botaoTransferencia()->click();
    p.contaDestino()->home(false);
    QTest::keyClicks(p.contaDestino(), "42");
    EXPECT_TRUE(p.contaDestino()->displayText().startsWith("4.2")) << p.contaDestino()->displayText().toStdString();
    emit p.contaDestino()->editingFinished();
    EXPECT_EQ(p.destinoEscolhido(), 3);
    emit p.listaDestino()->activated(p.listaDestino()->findText("RECEITA DE SERVICOS"));
    EXPECT_EQ(p.destinoEscolhido(), 1);
    emit p.contaDestino()->editingFinished();
    EXPECT_EQ(p.destinoEscolhido(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}
