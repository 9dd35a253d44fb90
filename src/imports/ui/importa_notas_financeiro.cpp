#include "imports/ui/importa_notas_financeiro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "data/session/registro.h"
#include "imports/selecao_financeiro.h"

namespace imports {

namespace {

QDateEdit* campoData(const QDate& data, const char* nome, QWidget* pai) {
    auto* d = new QDateEdit(data, pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QCheckBox* marcado(const QString& texto, const char* nome, QWidget* pai) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    return c;
}

QTableWidget* tabelaDeRegistros(const char* nome, QWidget* pai) {
    auto* t = new QTableWidget(0, 6, pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels({QStringLiteral("Origem"), QStringLiteral("Número"), QStringLiteral("Data"),
                                  QStringLiteral("Valor"), QStringLiteral("Histórico"), QStringLiteral("Situação")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setVisible(false);
    return t;
}

}  // namespace

TImportaNotasFinanceiro::TImportaNotasFinanceiro(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), financeiro_(financeiro) {
    setObjectName(QStringLiteral("TImportaNotasFinanceiro"));
    setWindowTitle(QStringLiteral("Importar Notas do Financeiro"));
    auto* layout = new QVBoxLayout(this);

    auto* painel = new QGroupBox(QStringLiteral("Importação de Dados do Sistema Financeiro"), this);
    auto* grade = new QGridLayout(painel);
    const FiltroFinanceiro inicial = filtroInicialFinanceiro(QDate::currentDate());
    de_ = campoData(inicial.de, "DateTimePicker1", painel);
    ate_ = campoData(inicial.ate, "DateTimePicker2", painel);
    tipoData_ = new QComboBox(painel);
    tipoData_->setObjectName(QStringLiteral("TipoData"));
    tipoData_->addItems({QStringLiteral("Data Emissão"), QStringLiteral("Data da Conciliação")});
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial"), painel), 0, 0);
    grade->addWidget(de_, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data Final"), painel), 0, 2);
    grade->addWidget(ate_, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Data"), painel), 0, 4);
    grade->addWidget(tipoData_, 0, 5);

    movimentos_ = marcado(QStringLiteral("Movimento Bancário/Caixa"), "movimentos", painel);
    transferencias_ = marcado(QStringLiteral("Transferências"), "transferencias", painel);
    titulos_ = marcado(QStringLiteral("Contas a Pagar/Receber"), "titulos", painel);
    baixas_ = marcado(QStringLiteral("Glosa/Perda"), "baixas", painel);
    grade->addWidget(movimentos_, 1, 0, 1, 2);
    grade->addWidget(transferencias_, 1, 2, 1, 2);
    grade->addWidget(titulos_, 2, 0, 1, 2);
    grade->addWidget(baixas_, 2, 2, 1, 2);

    auto* custos = new QGroupBox(QStringLiteral(" Centro de Custos "), painel);
    custos->setObjectName(QStringLiteral("w_Custos"));
    auto* linhaCustos = new QHBoxLayout(custos);
    todos_ = marcado(QStringLiteral("Todos"), "w_TodosCustos", custos);
    centroDe_ = new QSpinBox(custos);
    centroDe_->setObjectName(QStringLiteral("w_Custos1"));
    centroAte_ = new QSpinBox(custos);
    centroAte_->setObjectName(QStringLiteral("w_Custos2"));
    for (QSpinBox* s : {centroDe_, centroAte_}) {
        s->setRange(0, 999999);
        s->setToolTip(QStringLiteral("Código Resumido"));
        s->setEnabled(false);
    }
    linhaCustos->addWidget(todos_);
    linhaCustos->addWidget(new QLabel(QStringLiteral("Conta Inicial"), custos));
    linhaCustos->addWidget(centroDe_);
    linhaCustos->addWidget(new QLabel(QStringLiteral("Conta Final"), custos));
    linhaCustos->addWidget(centroAte_);
    grade->addWidget(custos, 1, 4, 2, 2);
    layout->addWidget(painel);

    auto* botoes = new QHBoxLayout;
    selecionar_ = new QPushButton(QStringLiteral("Efetuar Seleção"), this);
    selecionar_->setObjectName(QStringLiteral("BitBtn4"));
    importar_ = new QPushButton(QStringLiteral("Importar"), this);
    importar_->setObjectName(QStringLiteral("Incluir"));
    importar_->setToolTip(QStringLiteral("Importar Lançamentos do Financeiro para o Contábil"));
    importar_->setEnabled(false);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("cancelar"));
    cancelar_->setEnabled(false);
    rotuloProgresso_ = new QLabel(QStringLiteral("Progresso"), this);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("ProgressBar1"));
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    botoes->addWidget(selecionar_);
    botoes->addWidget(importar_);
    botoes->addWidget(rotuloProgresso_);
    botoes->addWidget(progresso_, 1);
    botoes->addWidget(cancelar_);
    layout->addLayout(botoes);

    layout->addWidget(new QLabel(QStringLiteral("Registros selecionados"), this));
    selecao_ = tabelaDeRegistros("listaSelecao", this);
    layout->addWidget(selecao_, 2);
    layout->addWidget(new QLabel(QStringLiteral("Registros importados"), this));
    importados_ = tabelaDeRegistros("listaImportados", this);
    layout->addWidget(importados_, 1);

    connect(todos_, &QCheckBox::toggled, this, [this](bool todos) {
        centroDe_->setEnabled(!todos);
        centroAte_->setEnabled(!todos);
    });
    connect(selecionar_, &QPushButton::clicked, this, &TImportaNotasFinanceiro::efetuarSelecao);
    connect(importar_, &QPushButton::clicked, this, &TImportaNotasFinanceiro::importar);
    connect(cancelar_, &QPushButton::clicked, this, &TImportaNotasFinanceiro::cancelar);
}

FiltroFinanceiro TImportaNotasFinanceiro::filtro() const {
    FiltroFinanceiro f;
    f.de = de_->date();
    f.ate = ate_->date();
    f.pelaConciliacao = tipoData_->currentIndex() == 1;
    f.movimentos = movimentos_->isChecked();
    f.transferencias = transferencias_->isChecked();
    f.titulos = titulos_->isChecked();
    f.baixas = baixas_->isChecked();
    if (!todos_->isChecked()) {
        f.deptoDe = centroDe_->value();
        f.deptoAte = centroAte_->value();
    }
    return f;
}

ImportacaoFinanceiro TImportaNotasFinanceiro::importacao() const {
    const data::Dados& dados = contexto_.dados;
    const QDate trava = dados.empresa().valor(QStringLiteral("TRAVACONTABIL")).toDate();
    return ImportacaoFinanceiro(dados.contabil(), *financeiro_,
                                ParametrosFinanceiro::de([&dados](const QString& nome) { return dados.LerParametro(nome); }),
                                trava.isValid() ? std::optional<QDate>(trava) : std::nullopt);
}

void TImportaNotasFinanceiro::preencheLista(QTableWidget* tabela, const std::vector<LinhaSelecaoFinanceiro>& linhas) {
    tabela->setRowCount(0);
    tabela->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < static_cast<int>(linhas.size()); ++r) {
        const LinhaSelecaoFinanceiro& l = linhas[static_cast<size_t>(r)];
        const QString celulas[] = {l.origem, l.numero, l.data, l.valor, l.historico, l.situacao};
        for (int c = 0; c < 6; ++c) tabela->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
}

void TImportaNotasFinanceiro::efetuarSelecao() {
    using Kind = data::MessageService::Kind;
    importar_->setEnabled(false);
    plano_.reset();
    preencheLista(selecao_, {});
    if (!financeiro_) {
        contexto_.mensagens.show(Kind::Error, QStringLiteral("O banco de dados do sistema financeiro não está configurado."));
        return;
    }
    const FiltroFinanceiro f = filtro();
    if (const QString erro = validaFiltroFinanceiro(f); !erro.isEmpty()) {
        contexto_.mensagens.show(Kind::Error, erro);
        return;
    }
    rotuloProgresso_->setText(QStringLiteral("Validando a consulta"));
    progresso_->setRange(0, 0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    contexto_.protegido([&] { plano_ = importacao().planeja(f); });
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    rotuloProgresso_->setText(QStringLiteral("Progresso"));
    if (!plano_) return;
    if (!plano_->recusaGeral.isEmpty()) {
        contexto_.mensagens.show(Kind::Error, plano_->recusaGeral);
        return;
    }
    preencheLista(selecao_, linhasDaSelecao(*plano_));
    const bool podeIncluir = contexto_.dados.administrador() || contexto_.direitos.podeIncluir();
    importar_->setEnabled(podeIncluir && plano_->aLancar() + plano_->aReligar() > 0);
}

void TImportaNotasFinanceiro::importar() {
    using Kind = data::MessageService::Kind;
    if (!plano_ || plano_->itens.empty()) {
        contexto_.mensagens.show(Kind::Error, QStringLiteral("Não existe nenhum registro selecionado"));
        return;
    }
    bool ignorarRecusados = false;
    if (plano_->recusados() > 0) {
        if (!contexto_.mensagens.ask(Kind::Warning, perguntaRecusados(*plano_))) return;
        ignorarRecusados = true;
    }
    cancelado_ = false;
    importar_->setEnabled(false);
    selecionar_->setEnabled(false);
    cancelar_->setEnabled(true);
    const int total = plano_->aLancar() + plano_->aReligar();
    progresso_->setRange(0, total);
    progresso_->setValue(0);
    ResultadoFinanceiro r;
    const data::Dados& dados = contexto_.dados;
    contexto_.protegido([&] {
        r = importacao().importa(*plano_, ledger::AutorGravacao(dados.usuarioEmUso(), contexto_.direitos), ignorarRecusados,
                                 [this](int feitos, int) {
                                     progresso_->setValue(feitos);
                                     QApplication::processEvents();
                                     if (aoGravar_) aoGravar_(feitos, progresso_->maximum());
                                     return !cancelado_;
                                 });
    });
    cancelar_->setEnabled(false);
    selecionar_->setEnabled(true);
    progresso_->setValue(r.gravado ? total : 0);
    preencheLista(importados_, linhasImportadas(*plano_, r));
    if (r.gravado) {
        contexto_.mensagens.show(Kind::Information, r.mensagem);
        efetuarSelecao();
    } else if (!r.mensagem.isEmpty()) {
        contexto_.mensagens.show(r.cancelado ? Kind::Warning : Kind::Error, r.mensagem);
        importar_->setEnabled(true);
    }
}

}  // namespace imports
