#include "ledger/ui/plano_de_contas.h"

#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/session/dados.h"
#include "ledger/ui/distribuicao_saldos.h"
#include "ledger/ui/editor_conta.h"
#include "ledger/ui/filtro_plano.h"
#include "ledger/ui/folha_pagamento.h"
#include "ledger/ui/listagem_plano.h"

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
    folha_ = new FolhaPagamento(contexto_, paginas_);
    paginas_->addTab(editor_, QStringLiteral("Contas-F7"));
    paginas_->addTab(listagem_, QStringLiteral("Listagem-F8"));
    paginas_->addTab(distribuicao_, QStringLiteral("Distribuição de Saldos"));
    paginas_->addTab(folha_, QStringLiteral("Folha Pagto"));
    layout->addWidget(paginas_);
    for (auto [tecla, pagina] : {std::pair{Qt::Key_F7, 0}, std::pair{Qt::Key_F8, 1}}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atalho, &QShortcut::activated, this, [this, pagina = pagina] { paginas_->setCurrentIndex(pagina); });
    }
    connect(paginas_, &QTabWidget::currentChanged, this, &TPlanodeContas::paginaEscolhida);
    connect(listagem_, &ListagemPlano::abreConta, this, [this](int codigo) {
        paginas_->setCurrentIndex(0);
        editor_->vaiPara(codigo);
    });
    resize(980, 620);
}

void TPlanodeContas::paginaEscolhida(int indice) {
    switch (paginaAberta_) {
    case 1: listagem_->fecha(); break;
    case 2: distribuicao_->fecha(); break;
    case 3: folha_->fecha(); break;
    default: break;
    }
    paginaAberta_ = indice;
    switch (indice) {
    case 0: editor_->recarrega(); break;
    case 1: listagem_->abre(); break;
    case 2: distribuicao_->abre(); break;
    case 3: folha_->abre(); break;
    default: break;
    }
}

}  // namespace ledger
