/*
 * Builds the chart-of-accounts window: a tab widget holding the account editor, the listing, the
 * balance distribution, the financial postings and the payroll page, all sharing one window
 * context, with the session's account mask given to the first two. F7 and F8 jump to the first two
 * tabs, and a listing request to open an account switches to the editor and moves it to that code.
 * On each tab change the page being left is closed and the chosen one is opened, so paginaAberta_
 * must always hold the index of the page last opened.
 */
#include "ledger/ui/plano_de_contas.h"

#include <QAbstractItemView>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/session/dados.h"
#include "ledger/ui/distribuicao_saldos.h"
#include "ledger/ui/editor_conta.h"
#include "ledger/ui/filtro_plano.h"
#include "ledger/ui/folha_pagamento.h"
#include "ledger/ui/lancamentos_financeiros.h"
#include "ledger/ui/listagem_plano.h"
#include "ui/grade_dados.h"
#include "ui/marca_campos.h"

namespace ledger {

TPlanodeContas::TPlanodeContas(ui::ContextoJanela contexto, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), mascara_(mascaraDaSessao(contexto_.dados)) {
    setObjectName(QStringLiteral("TPlanodeContas"));
    setWindowTitle(QStringLiteral("Plano de Contas"));
    auto* layout = new QVBoxLayout(this);
    paginas_ = new QTabWidget(this);
    editor_ = new EditorConta(contexto_, mascara_, paginas_);
    listagem_ = new ListagemPlano(contexto_, mascara_, paginas_);
    distribuicao_ = new DistribuicaoSaldos(contexto_, paginas_);
    financeiros_ = new LancamentosFinanceiros(contexto_, paginas_);
    folha_ = new FolhaPagamento(contexto_, paginas_);
    paginas_->addTab(editor_, QStringLiteral("Contas-F7"));
    paginas_->addTab(listagem_, QStringLiteral("Listagem-F8"));
    paginas_->addTab(distribuicao_, QStringLiteral("Distribuição de Saldos"));
    paginas_->addTab(financeiros_, QStringLiteral("Lançamentos Financeiros"));
    paginas_->addTab(folha_, QStringLiteral("Folha Pagto"));
    layout->addWidget(paginas_);
    // Maps F7 to tab 0 and F8 to tab 1; the shortcut context makes the keys fire only while the
    // focus is inside this window or its children.
    for (auto [tecla, pagina] : {std::pair{Qt::Key_F7, 0}, std::pair{Qt::Key_F8, 1}}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        // The init-capture copies the structured binding into the lambda, since a binding itself
        // cannot be captured before C++20.
        connect(atalho, &QShortcut::activated, this, [this, pagina = pagina] { paginas_->setCurrentIndex(pagina); });
    }
    // Connected only after every tab is added, so the index change that comes with adding the
    // first tab does not reach paginaEscolhida.
    connect(paginas_, &QTabWidget::currentChanged, this, &TPlanodeContas::paginaEscolhida);
    connect(listagem_, &ListagemPlano::abreConta, this, [this](int codigo) {
        // The switch runs paginaEscolhida at once, closing the listing and reloading the editor,
        // before vaiPara positions it; reversed, the reload would follow the positioning.
        paginas_->setCurrentIndex(0);
        editor_->vaiPara(codigo);
    });
    marcaCampos();
    resize(980, 620);
}

// The marks of the field information (Ctrl+Alt+I): the account's columns on the editor and
// the listing, the budget rows, the payroll mapping.
void TPlanodeContas::marcaCampos() {
    fb::Attachment& contabil = contexto_.dados.contabil();
    ui::campos::marca(editor_, contabil, QStringLiteral("PLANOCONTAS"));
    ui::campos::marcaGrade(listagem_->grade(), contabil, QStringLiteral("PLANOCONTAS"));
    // The budget and payroll grids are found by object name; when one is not there its marks are
    // skipped without notice.
    if (auto* orcamento = listagem_->findChild<QAbstractItemView*>(QStringLiteral("GradeOrcamento")))
        ui::campos::marcaGrade(orcamento, contabil, QStringLiteral("ORCAMENTO"));
    if (auto* folha = folha_->findChild<QAbstractItemView*>(QStringLiteral("GradeFolha")))
        ui::campos::marcaGrade(folha, contabil, QStringLiteral("INTEGRACAO_FOLHA"));
}

void TPlanodeContas::defineFinanceiro(std::function<fb::Attachment*()> financeiro) {
    // Copied here and moved only in the last call, so both pages receive the same callable.
    financeiros_->defineFinanceiro(financeiro);
    listagem_->defineFinanceiro(std::move(financeiro));
}

void TPlanodeContas::paginaEscolhida(int indice) {
    // Closes the page left, by the stored index; the editor (0) has nothing to close. Example:
    // going from 2 to 3 calls distribuicao_->fecha, then hands the editor's current account to the
    // financial page.
    switch (paginaAberta_) {
    case 1: listagem_->fecha(); break;
    case 2: distribuicao_->fecha(); break;
    case 3: financeiros_->fecha(); break;
    case 4: folha_->fecha(); break;
    default: break;
    }
    paginaAberta_ = indice;
    switch (indice) {
    case 0: editor_->recarrega(); break;
    case 1: listagem_->abre(); break;
    case 2: distribuicao_->abre(); break;
    // The financial page is not opened on its own: it shows the postings of whatever account the
    // editor currently holds.
    case 3: financeiros_->mostraConta(editor_->contasAtual()); break;
    case 4: folha_->abre(); break;
    default: break;
    }
}

}  // namespace ledger
