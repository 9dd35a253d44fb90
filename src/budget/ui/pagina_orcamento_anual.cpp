/*
 * Builds and drives the annual budget page: a grid of the year's budget rows with their totals, a
 * change log for the current row, a transfer panel and report buttons. recarrega reads the whole
 * year through carregaOrcamentoAnual into dados_, preencheGrade writes it to the grid in vector
 * order, and every handler finds its row through linhaAtual, so grid row r is always
 * dados_.linhas[r]. Column sorting reorders dados_ in memory, while the search, proposal mode and
 * the financial order read the data again. The transfer's destination is kept in destino_ and
 * textoDoDestino_, which the code edit and the nature list both update.
 */
#include "budget/ui/pagina_orcamento_anual.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/quadro_da_empresa.h"
#include "budget/extrato_orcamento.h"
#include "budget/proposta_orcamento.h"
#include "budget/ui/lanc_orcamento.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "report_engine/ui/report_preview.h"

namespace budget {

using money::Money;

namespace pagina_orcamento {

// The twelve grid titles; preencheGrade fills its cells in this same order, so the indexes used
// below (3 to 7 hidden in proposal mode, 10 editable, 3 to 10 right-aligned) depend on it.
const QStringList kColunas = {QStringLiteral("Cód."),         QStringLiteral("Cod. Contábil"), QStringLiteral("Item Orçamento"),
                              QStringLiteral("Orçamento"),    QStringLiteral("Empenhado"),     QStringLiteral("à Pagar"),
                              QStringLiteral("Executado"),    QStringLiteral("Sub-Total"),     QStringLiteral("Suplementação"),
                              QStringLiteral("Saldo"),        QStringLiteral("Proposto"),      QStringLiteral("Cód. Nat. Operação")};
// The columns proposal mode hides.
const int kSoForaDaProposta[] = {3, 4, 5, 6, 7};
// "Proposto", the one column proposal mode edits.
const int kColunaProposto = 10;

// The object name given here is how total() finds the label again with findChild, so each name
// must be unique on the page.
QLabel* rotuloDeTotal(QWidget* pai, const char* nome) {
    auto* l = new QLabel(QStringLiteral("0,00"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace pagina_orcamento

// ano_ is called again on every use, so the page follows the year of its window without being
// rebuilt; a null financeiro_ makes every reading and writing handler return at once.
PaginaOrcamentoAnual::PaginaOrcamentoAnual(ui::ContextoJanela& contexto, fb::Attachment* financeiro,
                                           std::function<int()> ano, AutorOrcamento estacao, QWidget* parent)
    : QWidget(parent), contexto_(contexto), financeiro_(financeiro), ano_(std::move(ano)), estacao_(std::move(estacao)) {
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
    auto* botaoExtrato = new QPushButton(QStringLiteral("Extrato"), this);
    botaoExtrato->setObjectName(QStringLiteral("Extrato"));
    topo->addWidget(botaoExtrato);
    layout->addLayout(topo);

    grade_ = new QTableWidget(0, int(kColunas.size()), this);
    grade_->setObjectName(QStringLiteral("GradeOrcamento"));
    grade_->setHorizontalHeaderLabels(kColunas);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grade_, 1);

    auto* totais = new QGridLayout;
    // These names are the ones recarrega passes to total(); index 0 is the revenue budget, and the
    // loop below gives that cell and its title extra behaviour.
    const char* nomes[] = {"TotalReceitas", "TotalDespesas", "TotalEmpenhado", "TotalAPagar", "TotalExecutado", "TotalSaldo"};
    const QString titulos[] = {QStringLiteral("Orçamento"), QStringLiteral("Orçamento"), QStringLiteral("Empenhado"),
                               QStringLiteral("à Pagar"),   QStringLiteral("Executado"), QStringLiteral("Saldo")};
    for (int k = 0; k < 6; ++k) {
        auto* titulo = new QLabel(titulos[k], this);
        totais->addWidget(titulo, 0, k);
        QLabel* t = rotuloDeTotal(this, nomes[k]);
        // The balance label shows t.saldo(), which recarrega computes rather than reading it from
        // a field.
        if (k == 5) t->setToolTip(QStringLiteral("Orçamento - Empenhado - à Pagar - Executado = Saldo"));
        totais->addWidget(t, 1, k);
        if (k == 0) {
            // The label opens the budget entry with a new row, a double click on the total on
            // the current nature's row.
            rotuloOrcamento_ = titulo;
            titulo->setObjectName(QStringLiteral("RotuloOrcamento"));
            titulo->setCursor(Qt::PointingHandCursor);
            titulo->setToolTip(QStringLiteral("Lançamento do Orçamento: novo item da natureza atual"));
            titulo->installEventFilter(this);
            t->setToolTip(QStringLiteral("Duplo clique: Lançamento do Orçamento na natureza atual"));
            t->installEventFilter(this);
        }
    }
    auto* botaoImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    botaoImprimir->setObjectName(QStringLiteral("Imprimir"));
    totais->addWidget(botaoImprimir, 1, 6);
    layout->addLayout(totais);

    painelTransferencia_ = new QGroupBox(QStringLiteral("Transferência de Saldo"), this);
    auto* t = new QHBoxLayout(painelTransferencia_);
    // Typed through the chart's mask when the company sets one; dots or not, the code is
    // found all the same.
    contaDestino_ = new ui::EditMascarado(contexto_.dados.LerParametro(QStringLiteral("mascaracontabil")), painelTransferencia_);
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
    // The natures by name, with their code beside it.
    listaDestino_ = new QComboBox(painelTransferencia_);
    listaDestino_->setObjectName(QStringLiteral("ListaDestino"));
    // Column 0 holds the nature's name with its custos in Qt::UserRole, and column 1 holds its
    // account code; escolheDestino and confereContaDestino read both.
    listaDestino_->setModel(new QStandardItemModel(0, 2, listaDestino_));
    // A table view as the popup shows both columns of the model, where the default list would show
    // only the name.
    auto* vista = new QTableView(listaDestino_);
    vista->horizontalHeader()->hide();
    vista->verticalHeader()->hide();
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setShowGrid(false);
    listaDestino_->setView(vista);
    listaDestino_->setMinimumContentsLength(30);
    t->addWidget(new QLabel(QStringLiteral("Conta Destino"), painelTransferencia_));
    t->addWidget(contaDestino_);
    t->addWidget(listaDestino_, 1);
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
    // The button only reflects the rights; apagaItem checks the same rights again before deleting.
    apagar->setEnabled(contexto_.dados.administrador() || contexto_.direitos.podeExcluir());
    a->addWidget(alteracoes_);
    a->addWidget(apagar);
    painelAlteracoes_->hide();
    layout->addWidget(painelAlteracoes_);

    // "Buscar" searches once the typing pauses (Enter at once).
    relogio_ = new QTimer(this);
    relogio_->setSingleShot(true);
    relogio_->setInterval(800);
    // textEdited fires for the user's typing only, not for setText, and each keystroke restarts
    // the single-shot timer, so the search runs 800 ms after the last key.
    connect(buscar_, &QLineEdit::textEdited, relogio_, qOverload<>(&QTimer::start));
    connect(buscar_, &QLineEdit::returnPressed, this, &PaginaOrcamentoAnual::recarrega);
    connect(relogio_, &QTimer::timeout, this, &PaginaOrcamentoAnual::recarrega);
    connect(proposta_, &QCheckBox::toggled, this, &PaginaOrcamentoAnual::recarrega);
    connect(ordemFinanceiro_, &QCheckBox::toggled, this, [this] {
        ordem_.reset();  // the order asked for replaces a column's
        recarrega();
    });
    // Only the panel's visibility is toggled; mostraAlteracoes fills the log whether or not the
    // panel is shown.
    connect(suplementacoes_, &QCheckBox::toggled, painelAlteracoes_, &QWidget::setVisible);
    connect(transferencia_, &QPushButton::clicked, this, [this] {
        // isVisibleTo(this) tests the panel's own state, so the toggle still works while the page
        // itself is hidden.
        const bool mostra = !painelTransferencia_->isVisibleTo(this);
        if (mostra) {
            anoTransferencia_->setText(QString::number(ano_()));
            carregaNaturezasDeDestino();
        }
        painelTransferencia_->setVisible(mostra);
    });
    connect(contaDestino_, &QLineEdit::editingFinished, this, &PaginaOrcamentoAnual::confereContaDestino);
    connect(listaDestino_, &QComboBox::activated, this, &PaginaOrcamentoAnual::escolheDestino);
    connect(botaoExtrato, &QPushButton::clicked, this, &PaginaOrcamentoAnual::extrato);
    connect(botaoImprimir, &QPushButton::clicked, this, &PaginaOrcamentoAnual::imprimir);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &PaginaOrcamentoAnual::ordenaPelaColuna);
    connect(grade_, &QTableWidget::itemChanged, this, &PaginaOrcamentoAnual::propostoEditado);
    connect(realiza, &QPushButton::clicked, this, &PaginaOrcamentoAnual::realizaTransferencia);
    connect(apagar, &QPushButton::clicked, this, &PaginaOrcamentoAnual::apagaItem);
    // preencheGrade blocks the grid's signals while it moves the current cell, so this connection
    // never fires during a refill; its callers call mostraAlteracoes themselves afterwards.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this] { mostraAlteracoes(); });
}

// Returns null for a name that no label carries.
QLabel* PaginaOrcamentoAnual::total(const char* nome) const { return findChild<QLabel*>(QString::fromLatin1(nome)); }

// The index is valid only because preencheGrade writes rows in the order of dados_.linhas, after
// any in-memory sort; no current row, or a stale one, gives nullptr.
const LinhaOrcamentoAnual* PaginaOrcamentoAnual::linhaAtual() const {
    const int r = grade_->currentRow();
    return r >= 0 && r < int(dados_.linhas.size()) ? &dados_.linhas[size_t(r)] : nullptr;
}

PaginaOrcamentoAnual::~PaginaOrcamentoAnual() {
    // An entry window still open closes with the page: it must not ask a half-destroyed page to
    // read its rows again.
    for (TLancOrcamento* j : findChildren<TLancOrcamento*>()) disconnect(j, nullptr, this, nullptr);
}

bool PaginaOrcamentoAnual::podeImprimir() const {
    return contexto_.dados.administrador() || contexto_.direitos.podeImprimir();
}

// The current budget index is taken before dados_ is replaced; with no current row 0 is passed,
// and the first row becomes current unless some row carries index 0.
void PaginaOrcamentoAnual::recarrega() {
    if (!financeiro_) return;
    const LinhaOrcamentoAnual* atual = linhaAtual();
    const int indiceAtual = atual ? atual->indice : 0;
    const bool emProposta = proposta_->isChecked();
    const QString busca = buscar_->text();
    // If protegido fails, dados_ and buscaAplicada_ keep their earlier values, and the grid and
    // totals below are redrawn from those.
    contexto_.protegido([&] {
        dados_ = carregaOrcamentoAnual(*financeiro_, ano_(), busca, ordemFinanceiro_->isChecked(), emProposta);
        buscaAplicada_ = busca;
    });
    preencheGrade(indiceAtual);
    const TotaisOrcamentoAnual& t = dados_.totais;
    total("TotalReceitas")->setText(t.receitas.format());
    total("TotalDespesas")->setText(t.despesas.format());
    total("TotalEmpenhado")->setText(t.empenhado.format());
    total("TotalAPagar")->setText(t.aPagar.format());
    total("TotalExecutado")->setText(t.executado.format());
    total("TotalSaldo")->setText(t.saldo().format());
    mostraAlteracoes();
}

// Fills the grid from dados_ (sorted by the column chosen, if any) and makes the row of budget
// row `indiceAtual` current again.
void PaginaOrcamentoAnual::preencheGrade(int indiceAtual) {
    using namespace pagina_orcamento;
    // Sorting happens in place, so the column order chosen by a click also applies to every later
    // reload until the financial-order box resets ordem_.
    if (ordem_) ordenaOrcamentoAnual(dados_.linhas, *ordem_, decrescente_);
    const bool emProposta = proposta_->isChecked();
    // Proposal mode edits "Proposto", for whoever may change the budget.
    const bool editavel = emProposta && (contexto_.dados.administrador() || contexto_.direitos.podeAlterar());
    // preenchendo_ joins the signal blocker so that propostoEditado ignores anything raised while
    // the cells are being rebuilt.
    preenchendo_ = true;
    const QSignalBlocker semSinais(grade_);
    grade_->setRowCount(int(dados_.linhas.size()));
    int posicaoAtual = -1;
    for (int r = 0; r < int(dados_.linhas.size()); ++r) {
        const LinhaOrcamentoAnual& l = dados_.linhas[size_t(r)];
        // When several rows share the index, the last of them becomes current.
        if (l.indice == indiceAtual) posicaoAtual = r;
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
            // Outside proposal mode, or without the right to change, every cell is read-only; in
            // editable proposal mode only "Proposto" stays editable.
            if (!(editavel && c == kColunaProposto)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= 3 && c <= 10) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (l.resumo) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            // Odd rows are tinted: rows 1, 3, 5 and so on get the light green.
            if (r % 2 == 1) item->setBackground(QColor(235, 243, 235));
            grade_->setItem(r, c, item);
        }
    }
    // Item flags alone would still let a key start an edit, so the grid's triggers are switched
    // with the mode as well.
    grade_->setEditTriggers(editavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    // Columns 3 to 7 (budget, committed, payable, executed, sub-total) are hidden in proposal mode
    // and shown again outside it.
    for (int c : kSoForaDaProposta) grade_->setColumnHidden(c, emProposta);
    // currentColumn() is -1 when no cell was current, so max keeps the column at 0 or above.
    if (posicaoAtual >= 0) grade_->setCurrentCell(posicaoAtual, std::max(0, grade_->currentColumn()));
    else if (grade_->rowCount() > 0) grade_->setCurrentCell(0, 0);
    preenchendo_ = false;
    mostraIndicadorDeOrdem();
}

void PaginaOrcamentoAnual::mostraIndicadorDeOrdem() {
    QHeaderView* h = grade_->horizontalHeader();
    h->setSortIndicatorShown(ordem_.has_value());
    if (!ordem_) return;
    // Codigo maps to "Cód." (0), Item to "Item Orçamento" (2), and any other order to "Orçamento"
    // (3), which mirrors the three titles that sort.
    const int coluna = *ordem_ == OrdemDaGrade::Codigo ? 0 : *ordem_ == OrdemDaGrade::Item ? 2 : 3;
    h->setSortIndicator(coluna, decrescente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void PaginaOrcamentoAnual::ordenaPelaColuna(int coluna) {
    const std::optional<OrdemDaGrade> ordem = ordemDaColuna(coluna);
    if (!ordem) {
        mostraIndicadorDeOrdem();  // the header may have moved its arrow: put it back
        return;
    }
    // Comparing the optionals: a second click on the same title flips the direction, and a
    // different title starts ascending, so clicking "Orçamento" twice gives ascending and then
    // descending.
    decrescente_ = ordem_ == ordem ? !decrescente_ : false;
    ordem_ = ordem;
    const LinhaOrcamentoAnual* atual = linhaAtual();
    // Re-sorts the rows already loaded without reading the data again, keeping the same budget row
    // current.
    preencheGrade(atual ? atual->indice : 0);
    mostraAlteracoes();
}

// A "Proposto" typed in proposal mode is written at once; a text that is not an amount is
// refused and the cell shows the stored value again.
void PaginaOrcamentoAnual::propostoEditado(QTableWidgetItem* item) {
    using namespace pagina_orcamento;
    // Only cell edits in "Proposto" made in proposal mode pass; refills, other columns and a
    // missing attachment are ignored.
    if (preenchendo_ || !item || item->column() != kColunaProposto || !proposta_->isChecked() || !financeiro_) return;
    const int r = item->row();
    if (r < 0 || r >= int(dados_.linhas.size())) return;
    const LinhaOrcamentoAnual& l = dados_.linhas[size_t(r)];
    QString recusa;
    const bool feito = contexto_.protegido(
        [&] { recusa = alteraProposto(*financeiro_, l.indice, item->text(), contexto_.dados.usuarioEmUso()); });
    if (feito && recusa.isEmpty()) {
        // Read again once the edit has closed, on the same row.
        QTimer::singleShot(0, this, &PaginaOrcamentoAnual::recarrega);
        return;
    }
    if (!recusa.isEmpty()) contexto_.mensagens.show(data::MessageService::Kind::Error, recusa);
    // preenchendo_ makes the setText below, which raises itemChanged again, return at the guard
    // instead of retrying the write.
    preenchendo_ = true;
    item->setText(l.proposto.format());
    preenchendo_ = false;
}

// The log is cleared first, so no current row or no attachment leaves it empty.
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
            // Every cell carries the change's index; apagaItem reads it from column 0 of the
            // selected row.
            item->setData(Qt::UserRole, a.indice);
            alteracoes_->setItem(r, c, item);
        }
    }
}

// Transfers part of the current row's budget: the destination is checked, confereTransferencia
// either refuses or asks a question, and the transfer runs only after the user confirms.
void PaginaOrcamentoAnual::realizaTransferencia() {
    using Kind = data::MessageService::Kind;
    const LinhaOrcamentoAnual* l = linhaAtual();
    if (!l || !financeiro_) return;
    PedidoTransferencia p;
    p.origem = *l;
    const QString codigo = contaDestino_->valor().trimmed();
    // A code typed since the last check is looked up now and reports its own error; a code already
    // known to be missing shows the error again.
    if (codigo != textoDoDestino_) confereContaDestino();
    else if (!codigo.isEmpty() && destino_ <= 0) contexto_.mensagens.show(Kind::Error, QStringLiteral("Conta não encontrada!"));
    // A code that matches no nature stops here, while an empty code goes on with destino_ 0.
    if (!codigo.isEmpty() && destino_ <= 0) return;
    p.destino = destino_;
    // Text that does not parse as an amount becomes a zero Money, and confereTransferencia decides
    // what to do with it.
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
    // An empty question returns just as a "no" does, so nothing is transferred without a confirmed
    // question.
    if (c.pergunta.isEmpty() || !contexto_.mensagens.ask(Kind::Warning, c.pergunta)) return;
    painelTransferencia_->hide();
    QString resultado;
    contexto_.protegido([&] { resultado = budget::realizaTransferencia(*financeiro_, p); });
    // Reloaded even when the transfer call failed, so the grid shows whatever was stored.
    recarrega();
    if (!resultado.isEmpty())
        contexto_.mensagens.show(resultado.startsWith(u"Transferência Efetuada") ? Kind::Information : Kind::Error, resultado);
}

void PaginaOrcamentoAnual::apagaItem() {
    const int r = alteracoes_->currentRow();
    if (r < 0 || !financeiro_ || !(contexto_.dados.administrador() || contexto_.direitos.podeExcluir())) return;
    // The change's index is stored in Qt::UserRole by mostraAlteracoes.
    const int indice = alteracoes_->item(r, 0)->data(Qt::UserRole).toInt();
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Apagar este item do orçamento?")))
        return;
    contexto_.protegido([&] { apagaAlteracao(*financeiro_, indice); });
    recarrega();
}

// Refills the destination list each time the panel opens; if the query fails, the old entries
// stay.
void PaginaOrcamentoAnual::carregaNaturezasDeDestino() {
    if (!financeiro_) return;
    std::vector<NaturezaOperacao> naturezas;
    if (!contexto_.protegido([&] { naturezas = naturezasDeDestino(*financeiro_); })) return;
    auto* modelo = static_cast<QStandardItemModel*>(listaDestino_->model());
    modelo->removeRows(0, modelo->rowCount());
    for (const NaturezaOperacao& n : naturezas) {
        auto* nome = new QStandardItem(n.nome);
        nome->setData(n.custos, Qt::UserRole);
        modelo->appendRow({nome, new QStandardItem(n.contas)});
    }
    auto* vista = static_cast<QTableView*>(listaDestino_->view());
    vista->resizeColumnsToContents();
    // The popup is widened to the sum of its column widths, plus 24 pixels of margin.
    vista->setMinimumWidth(vista->horizontalHeader()->length() + 24);
    int posicao = -1;
    // The nature already chosen is selected again; when there is none, or it is not in the list,
    // the index is -1 and the list shows nothing.
    for (int r = 0; destino_ > 0 && r < modelo->rowCount(); ++r)
        if (modelo->item(r, 0)->data(Qt::UserRole).toInt() == destino_) posicao = r;
    listaDestino_->setCurrentIndex(posicao);
}

void PaginaOrcamentoAnual::confereContaDestino() {
    // Checked once per text: leaving the edit again (the message box takes the focus) says
    // nothing twice.
    const QString codigo = contaDestino_->valor().trimmed();
    if (codigo == textoDoDestino_) return;
    textoDoDestino_ = codigo;
    // The choice is reset before the lookup, so a missing code or a failed query leaves no
    // destination.
    destino_ = 0;
    listaDestino_->setCurrentIndex(-1);
    if (codigo.isEmpty() || !financeiro_) return;
    std::optional<int> achada;
    if (!contexto_.protegido([&] { achada = naturezaPeloCodigo(*financeiro_, codigo); })) {
        textoDoDestino_.clear();  // not checked: try again next time
        return;
    }
    if (!achada) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, QStringLiteral("Conta não encontrada!"));
        return;
    }
    destino_ = *achada;
    auto* modelo = static_cast<QStandardItemModel*>(listaDestino_->model());
    // When the list is loaded, the found nature is also selected there; when it is not loaded,
    // only destino_ is set.
    for (int r = 0; r < modelo->rowCount(); ++r)
        if (modelo->item(r, 0)->data(Qt::UserRole).toInt() == destino_) listaDestino_->setCurrentIndex(r);
}

// Picking a nature writes its code into the edit: as shown when no mask is set, without its dots
// through setValor when one is, so "1.2.3" goes in as "123".
void PaginaOrcamentoAnual::escolheDestino(int posicao) {
    auto* modelo = static_cast<QStandardItemModel*>(listaDestino_->model());
    if (posicao < 0 || posicao >= modelo->rowCount()) return;
    destino_ = modelo->item(posicao, 0)->data(Qt::UserRole).toInt();
    const QString contas = modelo->item(posicao, 1)->text();
    if (contaDestino_->mascara().vazia()) contaDestino_->setText(contas);
    else contaDestino_->setValor(QString(contas).remove(u'.'));
    // The text the edit now holds is recorded as checked, so the editingFinished that follows does
    // not look the code up again.
    textoDoDestino_ = contaDestino_->valor().trimmed();
}

void PaginaOrcamentoAnual::extrato() {
    if (!financeiro_) return;
    const int ano = ano_();
    contexto_.protegido([&] {
        // The statement always covers the whole calendar year of the page, from 1 January to 31
        // December.
        const QDate de(ano, 1, 1), ate(ano, 12, 31);
        const report_engine::Report r = relatorioExtratoOrcamento(
            montaExtratoOrcamento(*financeiro_, de, ate), de, ate,
            admin::quadroDaSessao(contexto_.dados));
        report_engine::previewReport(r, podeImprimir(), this);
    });
}

void PaginaOrcamentoAnual::imprimir() {
    if (!financeiro_) return;
    const int ano = ano_();
    // buscaAplicada_ is used rather than the edit's text, so the printed proposal matches the rows
    // on screen even if more was typed since.
    const QString busca = buscaDaProposta(buscaAplicada_);
    contexto_.protegido([&] {
        const report_engine::Report r = relatorioPropostaOrcamento(
            montaPropostaOrcamento(*financeiro_, ano, busca),
            admin::quadroDaSessao(contexto_.dados));
        report_engine::previewReport(r, podeImprimir(), this);
    });
}

void PaginaOrcamentoAnual::abreLancamento(bool novaLinha) {
    if (!financeiro_) return;
    const LinhaOrcamentoAnual* l = linhaAtual();
    // With no current row the nature is 0, and the entry window then starts a row that has only
    // the year.
    const int custos = l ? l->custos : 0;
    AutorOrcamento autor = estacao_;
    // The workstation data comes from the page, and the user is the one logged in when the window
    // opens.
    autor.usuario = contexto_.dados.usuarioEmUso();
    auto* janela = new TLancOrcamento(contexto_, *financeiro_, ano_(), autor, this);
    janela->setWindowFlag(Qt::Window);
    // WindowModal blocks input to this page's window while the entry window is open.
    janela->setWindowModality(Qt::WindowModal);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // WA_DeleteOnClose destroys the window when it closes, and its destroyed signal reloads the
    // page with what was typed.
    connect(janela, &QObject::destroyed, this, &PaginaOrcamentoAnual::recarrega);
    janela->show();
    // Runs after show(), so the new row or the nature's position is set on a window that is
    // already shown.
    if (novaLinha) janela->incluiNatureza(custos);
    else janela->posicionaNatureza(custos);
}

bool PaginaOrcamentoAnual::eventFilter(QObject* objeto, QEvent* evento) {
    // A release on the "Orçamento" title opens the entry with a new row, and the event is
    // consumed.
    if (objeto == rotuloOrcamento_ && evento->type() == QEvent::MouseButtonRelease) {
        abreLancamento(true);
        return true;
    }
    // The total is looked up by name on each event; a double click on the revenue total opens the
    // entry on the current nature's row.
    if (objeto == total("TotalReceitas") && evento->type() == QEvent::MouseButtonDblClick) {
        abreLancamento(false);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace budget
