#include "budget/ui/pagina_orcamento_anual.h"

#include <QCheckBox>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "data/messages/message_service.h"
#include "data/session/dados.h"

namespace budget {

using money::Money;

namespace pagina_orcamento {

const QStringList kColunas = {QStringLiteral("Cód."),         QStringLiteral("Cod. Contábil"), QStringLiteral("Item Orçamento"),
                              QStringLiteral("Orçamento"),    QStringLiteral("Empenhado"),     QStringLiteral("à Pagar"),
                              QStringLiteral("Executado"),    QStringLiteral("Sub-Total"),     QStringLiteral("Suplementação"),
                              QStringLiteral("Saldo"),        QStringLiteral("Proposto"),      QStringLiteral("Cód. Nat. Operação")};
// The columns proposal mode hides.
const int kSoForaDaProposta[] = {3, 4, 5, 6, 7};

QLabel* rotuloDeTotal(QWidget* pai, const char* nome) {
    auto* l = new QLabel(QStringLiteral("0,00"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace pagina_orcamento

PaginaOrcamentoAnual::PaginaOrcamentoAnual(ui::ContextoJanela& contexto, fb::Attachment* financeiro,
                                           std::function<int()> ano, QWidget* parent)
    : QWidget(parent), contexto_(contexto), financeiro_(financeiro), ano_(std::move(ano)) {
    using namespace pagina_orcamento;
    setObjectName(QStringLiteral("Orcamento"));
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    buscar_ = new QLineEdit(this);
    buscar_->setObjectName(QStringLiteral("Buscar"));
    buscar_->setPlaceholderText(QStringLiteral("Buscar"));
    proposta_ = new QCheckBox(QStringLiteral("Proposta Orçamentária"), this);
    ordemFinanceiro_ = new QCheckBox(QStringLiteral("Ordem pelo financeiro"), this);
    suplementacoes_ = new QCheckBox(QStringLiteral("Exibir Suplementações"), this);
    transferencia_ = new QPushButton(QStringLiteral("Transferência"), this);
    transferencia_->setObjectName(QStringLiteral("Transferencia"));
    topo->addWidget(new QLabel(QStringLiteral("Buscar"), this));
    topo->addWidget(buscar_, 1);
    topo->addWidget(proposta_);
    topo->addWidget(ordemFinanceiro_);
    topo->addWidget(suplementacoes_);
    topo->addWidget(transferencia_);
    layout->addLayout(topo);

    grade_ = new QTableWidget(0, int(kColunas.size()), this);
    grade_->setObjectName(QStringLiteral("GradeOrcamento"));
    grade_->setHorizontalHeaderLabels(kColunas);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->verticalHeader()->hide();
    layout->addWidget(grade_, 1);

    auto* totais = new QGridLayout;
    const char* nomes[] = {"TotalReceitas", "TotalDespesas", "TotalEmpenhado", "TotalAPagar", "TotalExecutado", "TotalSaldo"};
    const QString titulos[] = {QStringLiteral("Orçamento"), QStringLiteral("Orçamento"), QStringLiteral("Empenhado"),
                               QStringLiteral("à Pagar"),   QStringLiteral("Executado"), QStringLiteral("Saldo")};
    for (int k = 0; k < 6; ++k) {
        totais->addWidget(new QLabel(titulos[k], this), 0, k);
        QLabel* t = rotuloDeTotal(this, nomes[k]);
        if (k == 5) t->setToolTip(QStringLiteral("Orçamento - Empenhado - à Pagar - Executado = Saldo"));
        totais->addWidget(t, 1, k);
    }
    layout->addLayout(totais);

    painelTransferencia_ = new QGroupBox(QStringLiteral("Transferência de Saldo"), this);
    auto* t = new QHBoxLayout(painelTransferencia_);
    contaDestino_ = new QLineEdit(painelTransferencia_);
    contaDestino_->setObjectName(QStringLiteral("ContaDestino"));
    valor_ = new QLineEdit(painelTransferencia_);
    valor_->setObjectName(QStringLiteral("Valor"));
    anoTransferencia_ = new QLineEdit(painelTransferencia_);
    anoTransferencia_->setObjectName(QStringLiteral("AnoTransferencia"));
    // "Valor" and "Ano" take digits and a comma only.
    const auto* soNumeros = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this);
    valor_->setValidator(soNumeros);
    anoTransferencia_->setValidator(soNumeros);
    auto* realiza = new QPushButton(QStringLiteral("Realiza Transferência"), painelTransferencia_);
    realiza->setObjectName(QStringLiteral("RealizaTransferencia"));
    realiza->setToolTip(QStringLiteral("Registra Transferência"));
    t->addWidget(new QLabel(QStringLiteral("Conta Destino"), painelTransferencia_));
    t->addWidget(contaDestino_);
    t->addWidget(new QLabel(QStringLiteral("Valor"), painelTransferencia_));
    t->addWidget(valor_);
    t->addWidget(new QLabel(QStringLiteral("Ano"), painelTransferencia_));
    t->addWidget(anoTransferencia_);
    t->addWidget(realiza);
    painelTransferencia_->hide();
    layout->addWidget(painelTransferencia_);

    painelAlteracoes_ = new QGroupBox(QStringLiteral("Alterações do Orçamento"), this);
    auto* a = new QVBoxLayout(painelAlteracoes_);
    alteracoes_ = new QTableWidget(0, 5, painelAlteracoes_);
    alteracoes_->setObjectName(QStringLiteral("Alteracoes"));
    alteracoes_->setHorizontalHeaderLabels({QStringLiteral("Valor"), QStringLiteral("Usuário"), QStringLiteral("Data"),
                                            QStringLiteral("Conta Dest."), QStringLiteral("Descrição")});
    alteracoes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    alteracoes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* apagar = new QPushButton(QStringLiteral("Apagar Item"), painelAlteracoes_);
    apagar->setObjectName(QStringLiteral("ApagarItem"));
    apagar->setEnabled(contexto_.dados.administrador() || contexto_.direitos.podeExcluir());
    a->addWidget(alteracoes_);
    a->addWidget(apagar);
    painelAlteracoes_->hide();
    layout->addWidget(painelAlteracoes_);

    // "Buscar" searches once the typing pauses (Enter at once).
    relogio_ = new QTimer(this);
    relogio_->setSingleShot(true);
    relogio_->setInterval(800);
    connect(buscar_, &QLineEdit::textEdited, relogio_, qOverload<>(&QTimer::start));
    connect(buscar_, &QLineEdit::returnPressed, this, &PaginaOrcamentoAnual::recarrega);
    connect(relogio_, &QTimer::timeout, this, &PaginaOrcamentoAnual::recarrega);
    connect(proposta_, &QCheckBox::toggled, this, &PaginaOrcamentoAnual::recarrega);
    connect(ordemFinanceiro_, &QCheckBox::toggled, this, &PaginaOrcamentoAnual::recarrega);
    connect(suplementacoes_, &QCheckBox::toggled, painelAlteracoes_, &QWidget::setVisible);
    connect(transferencia_, &QPushButton::clicked, this, [this] {
        const bool mostra = !painelTransferencia_->isVisibleTo(this);
        if (mostra) anoTransferencia_->setText(QString::number(ano_()));
        painelTransferencia_->setVisible(mostra);
    });
    connect(realiza, &QPushButton::clicked, this, &PaginaOrcamentoAnual::realizaTransferencia);
    connect(apagar, &QPushButton::clicked, this, &PaginaOrcamentoAnual::apagaItem);
    connect(grade_, &QTableWidget::currentCellChanged, this, [this] { mostraAlteracoes(); });
}

QLabel* PaginaOrcamentoAnual::total(const char* nome) const { return findChild<QLabel*>(QString::fromLatin1(nome)); }

const LinhaOrcamentoAnual* PaginaOrcamentoAnual::linhaAtual() const {
    const int r = grade_->currentRow();
    return r >= 0 && r < int(dados_.linhas.size()) ? &dados_.linhas[size_t(r)] : nullptr;
}

void PaginaOrcamentoAnual::recarrega() {
    using namespace pagina_orcamento;
    if (!financeiro_) return;
    const bool emProposta = proposta_->isChecked();
    contexto_.protegido([&] {
        dados_ = carregaOrcamentoAnual(*financeiro_, ano_(), buscar_->text(), ordemFinanceiro_->isChecked(), emProposta);
    });
    grade_->setRowCount(int(dados_.linhas.size()));
    for (int r = 0; r < int(dados_.linhas.size()); ++r) {
        const LinhaOrcamentoAnual& l = dados_.linhas[size_t(r)];
        const QString celulas[] = {l.contas,
                                   l.contabilx,
                                   l.nome,
                                   l.orcamento.format(),
                                   l.empenhado.format(),
                                   l.aPagar.format(),
                                   l.executado.format(),
                                   l.subTotal().format(),
                                   l.suplementacao.format(),
                                   l.saldo().format(),
                                   l.proposto.format(),
                                   QString::number(l.custos)};
        for (int c = 0; c < int(kColunas.size()); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            if (c >= 3 && c <= 10) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (l.resumo) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            if (r % 2 == 1) item->setBackground(QColor(235, 243, 235));
            grade_->setItem(r, c, item);
        }
    }
    for (int c : kSoForaDaProposta) grade_->setColumnHidden(c, emProposta);
    const TotaisOrcamentoAnual& t = dados_.totais;
    total("TotalReceitas")->setText(t.receitas.format());
    total("TotalDespesas")->setText(t.despesas.format());
    total("TotalEmpenhado")->setText(t.empenhado.format());
    total("TotalAPagar")->setText(t.aPagar.format());
    total("TotalExecutado")->setText(t.executado.format());
    total("TotalSaldo")->setText(t.saldo().format());
    mostraAlteracoes();
}

void PaginaOrcamentoAnual::mostraAlteracoes() {
    alteracoes_->setRowCount(0);
    const LinhaOrcamentoAnual* l = linhaAtual();
    if (!l || !financeiro_) return;
    std::vector<AlteracaoOrcamento> lista;
    contexto_.protegido([&] { lista = alteracoesDoOrcamento(*financeiro_, l->indice); });
    alteracoes_->setRowCount(int(lista.size()));
    for (int r = 0; r < int(lista.size()); ++r) {
        const AlteracaoOrcamento& a = lista[size_t(r)];
        const QString celulas[] = {a.valor.format(), QString::number(a.usuario), a.data.toString(QStringLiteral("dd/MM/yyyy")),
                                   a.contaDestino, a.descricao};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            item->setData(Qt::UserRole, a.indice);
            alteracoes_->setItem(r, c, item);
        }
    }
}

void PaginaOrcamentoAnual::realizaTransferencia() {
    using Kind = data::MessageService::Kind;
    const LinhaOrcamentoAnual* l = linhaAtual();
    if (!l || !financeiro_) return;
    PedidoTransferencia p;
    p.origem = *l;
    const QString codigo = contaDestino_->text().trimmed();
    if (!codigo.isEmpty()) {
        std::optional<int> destino;
        contexto_.protegido([&] { destino = naturezaPeloCodigo(*financeiro_, codigo); });
        if (!destino) {
            contexto_.mensagens.show(Kind::Error, QStringLiteral("Conta não encontrada!"));
            return;
        }
        p.destino = *destino;
    }
    p.valor = Money::parse(valor_->text()).value_or(Money());
    p.ano = anoTransferencia_->text().toInt();
    if (p.ano <= 0) p.ano = ano_();
    p.anoDaPagina = ano_();
    p.usuario = contexto_.dados.usuarioEmUso();
    p.hoje = QDate::currentDate();
    ConferenciaTransferencia c;
    contexto_.protegido([&] { c = confereTransferencia(*financeiro_, p); });
    if (!c.recusa.isEmpty()) {
        contexto_.mensagens.show(Kind::Error, c.recusa);
        return;
    }
    if (c.pergunta.isEmpty() || !contexto_.mensagens.ask(Kind::Warning, c.pergunta)) return;
    painelTransferencia_->hide();
    QString resultado;
    contexto_.protegido([&] { resultado = budget::realizaTransferencia(*financeiro_, p); });
    const int linha = grade_->currentRow();
    recarrega();
    grade_->setCurrentCell(linha, 0);
    if (!resultado.isEmpty())
        contexto_.mensagens.show(resultado.startsWith(u"Transferência Efetuada") ? Kind::Information : Kind::Error, resultado);
}

void PaginaOrcamentoAnual::apagaItem() {
    const int r = alteracoes_->currentRow();
    if (r < 0 || !financeiro_ || !(contexto_.dados.administrador() || contexto_.direitos.podeExcluir())) return;
    const int indice = alteracoes_->item(r, 0)->data(Qt::UserRole).toInt();
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Apagar este item do orçamento?")))
        return;
    const int linha = grade_->currentRow();
    contexto_.protegido([&] { apagaAlteracao(*financeiro_, indice); });
    recarrega();
    grade_->setCurrentCell(linha, 0);
}

}  // namespace budget
