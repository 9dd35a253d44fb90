/*
 * Lists posting lines that match a filter in a table that loads rows in batches. Alongside them it
 * shows the debit and credit totals of the period and a per-day check of debits against credits,
 * and it runs bulk maintenance over the filtered set. The page keeps one applied filter
 * (aplicado_) and one sort order (ordem_): aplicaFiltro and cancelaFiltro set the filter, and
 * recarrega rebuilds the grid, totals, day table and buttons from the two. The model pulls rows
 * from a CursorListagem kLote at a time as the view asks for more. Deletion, code changes and
 * rounding go through ManutencaoLancamentos inside contexto_.protegido, behind confirmation
 * questions, and each ends with a reload.
 */
#include "ledger/ui/pagina_listagem_lancamentos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/common/intervalo.h"
#include "data/mascara_contabil.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/manutencao_da_janela.h"
#include "reports/ui/filtro_lancamento.h"
#include "ui/campo_data.h"
#include "ui/consulta/consultas.h"
#include "ui/edit_mascarado.h"

namespace ledger {

using ledger::FiltroLancamentos;
using ledger::LancamentoRecusado;
using Kind = data::MessageService::Kind;

namespace {

// Background of the odd rows, so the listing shows alternating stripes.
const QColor kLinhaImparDaListagem(0xEB, 0xEB, 0xEB);
// Format of the inclusion and last-change timestamps, day first, down to the minute.
const QString kDataHora = QStringLiteral("dd/MM/yyyy hh:mm");

// Builds a named push button with autoDefault turned off.
QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// A right-aligned footer total that starts with the text of a default-constructed Money and is at
// least 90 pixels wide.
QLabel* total(const QString& nome, QWidget* pai) {
    auto* l = new QLabel(money::Money().format(), pai);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

void mostraValor(QLabel* rotulo, const money::Money& valor) {
    rotulo->setText(valor.format());
    // The style is cleared for amounts that are not negative, so a label once turned red goes back
    // to normal on the next reload.
    rotulo->setStyleSheet(valor.cents() < 0 ? QStringLiteral("color: red") : QString());
}

}  // namespace

// ---- the grid's model -------------------------------------------------------------------

ModeloListagemLancamentos::ModeloListagemLancamentos(QString mascara, QObject* parent)
    : QAbstractTableModel(parent), mascara_(std::move(mascara)) {}

// Column order of the grid: each header title paired with the field it shows. data, headerData and
// ordenaPor all index this one vector by column number, so moving an entry moves the column, its
// title and its sort key together. The vector is built once, on first call.
const std::vector<std::pair<QString, ColunaListagem>>& ModeloListagemLancamentos::colunas() {
    static const std::vector<std::pair<QString, ColunaListagem>> c = {
        {QStringLiteral("Número"), ColunaListagem::Numero},
        {QStringLiteral("Data"), ColunaListagem::Data},
        {QStringLiteral("Resumido"), ColunaListagem::Resumido},
        {QStringLiteral("Cod. Contábil"), ColunaListagem::Contas},
        {QStringLiteral("Descrição da Conta"), ColunaListagem::Nome},
        {QStringLiteral("Historico"), ColunaListagem::Historico},
        {QStringLiteral("Tipo"), ColunaListagem::Tipo},
        {QStringLiteral("Valor"), ColunaListagem::Valor},
        {QStringLiteral("Lote"), ColunaListagem::Lote},
        {QStringLiteral("Importado"), ColunaListagem::Importado},
        {QStringLiteral("Inclusão"), ColunaListagem::Inclusao},
        {QStringLiteral("Ult. Alteração"), ColunaListagem::Alteracao},
        {QStringLiteral("Encerramento"), ColunaListagem::Encerramento},
    };
    return c;
}

int ModeloListagemLancamentos::rowCount(const QModelIndex& parent) const {
    // The model is a flat table: a valid parent index has no child rows.
    return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloListagemLancamentos::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas().size());
}

// Rows outside the loaded range give an empty value for every role. Odd rows get the stripe
// colour, text is always black, and only the Valor column is right-aligned. Lines without a lot
// number show an empty cell.
QVariant ModeloListagemLancamentos::data(const QModelIndex& index, int role) const {
    const LinhaListada* l = linha(index.row());
    if (!l) return {};
    if (role == Qt::BackgroundRole) return index.row() % 2 == 1 ? QVariant(kLinhaImparDaListagem) : QVariant();
    if (role == Qt::ForegroundRole) return QColor(Qt::black);
    if (role == Qt::TextAlignmentRole && colunas()[index.column()].second == ColunaListagem::Valor)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (colunas()[index.column()].second) {
    case ColunaListagem::Numero: return l->numero;
    case ColunaListagem::Data: return l->data.toString(QStringLiteral("dd/MM/yyyy"));
    case ColunaListagem::Resumido: return l->codigoContabil;
    // A MascaraContabil is rebuilt from the mask text for every account cell painted.
    case ColunaListagem::Contas: return data::MascaraContabil::deTexto(mascara_).formata(l->contas);
    case ColunaListagem::Nome: return l->nome;
    case ColunaListagem::Historico: return l->historico;
    case ColunaListagem::Tipo: return l->tipo;
    case ColunaListagem::Valor: return l->valor.format();
    case ColunaListagem::Lote: return l->lote ? QVariant(*l->lote) : QVariant();
    case ColunaListagem::Importado: return l->importado;
    case ColunaListagem::Inclusao: return l->inclusao.toString(kDataHora);
    case ColunaListagem::Alteracao: return l->alteracao.toString(kDataHora);
    case ColunaListagem::Encerramento: return l->encerramento;
    }
    return {};
}

QVariant ModeloListagemLancamentos::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= columnCount()) return {};
    return colunas()[section].first;
}

// Swaps in a new cursor and reads its first batch inside a model reset, so the view drops its old
// rows and selection together. The previous cursor is released when cursor_ is reassigned.
void ModeloListagemLancamentos::abre(std::unique_ptr<CursorListagem> cursor) {
    beginResetModel();
    cursor_ = std::move(cursor);
    linhas_ = cursor_->proximas(kLote);
    endResetModel();
}

bool ModeloListagemLancamentos::canFetchMore(const QModelIndex& parent) const {
    // More rows can be fetched while a cursor exists and has not finished; the view calls this as
    // it scrolls near the end.
    return !parent.isValid() && cursor_ && !cursor_->acabou();
}

void ModeloListagemLancamentos::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    std::vector<LinhaListada> mais = cursor_->proximas(kLote);
    if (mais.empty()) return;
    // The inserted range follows the rows already held: with 100 rows loaded and 50 more read,
    // rows 100 to 149 are announced.
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(mais.size()) - 1);
    for (LinhaListada& l : mais) linhas_.push_back(std::move(l));
    endInsertRows();
}

const LinhaListada* ModeloListagemLancamentos::linha(int row) const {
    // Null for any row not loaded, including -1 when nothing is selected; the page uses this for
    // "no line chosen".
    return row >= 0 && row < rowCount() ? &linhas_[row] : nullptr;
}

// ---- the page ---------------------------------------------------------------------------

PaginaListagemLancamentos::PaginaListagemLancamentos(ui::ContextoJanela contexto, fb::Attachment* financeiro,
                                                     QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), financeiro_(financeiro) {
    setObjectName(QStringLiteral("PaginaListagemLancamentos"));
    // The account mask is read from the "mascaracontabil" parameter; a blank value falls back to
    // kPadrao.
    mascara_ = contexto_.dados.LerParametro(QStringLiteral("mascaracontabil")).trimmed();
    if (mascara_.isEmpty()) mascara_ = data::MascaraContabil::kPadrao;
    // The account and cost-centre lists are loaded before montaFiltros, which fills the filter
    // combos from them.
    contexto_.protegido([this] {
        listas_.AbreTabelaContas(contexto_.dados.contabil());
        listas_.AbreTabelaCustos(contexto_.dados.contabil());
    });
    montaFiltros();

    // montaFiltros installs the page's QVBoxLayout, so this cast finds it; the grid, history box,
    // footer and day table are added below the filter panel and buttons.
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    modelo_ = new ModeloListagemLancamentos(mascara_, this);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("GradeListagem"));
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid cannot be edited; a double-click opens the clicked line's posting through
    // abrirLancamento.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grade_, 1);
    historicoLinha_ = new QPlainTextEdit(this);
    historicoLinha_->setObjectName(QStringLiteral("HistoricoLinha"));
    historicoLinha_->setReadOnly(true);
    historicoLinha_->setMaximumHeight(60);
    layout->addWidget(historicoLinha_);
    // A header click re-sorts the listing through ordenaPor, and a change of current row shows
    // that line's details.
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &PaginaListagemLancamentos::ordenaPor);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PaginaListagemLancamentos::linhaEscolhida);
    connect(grade_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (const LinhaListada* l = modelo_->linha(i.row())) emit abrirLancamento(l->numero);
    });

    auto* rodape = new QHBoxLayout;
    rotuloIntervalo_ = new QLabel(QStringLiteral("No Intervalo =>"), this);
    rotuloIntervalo_->setObjectName(QStringLiteral("NoIntervalo"));
    debitos_ = total(QStringLiteral("Debitos"), this);
    creditos_ = total(QStringLiteral("Credito"), this);
    diferenca_ = total(QStringLiteral("Diferenca"), this);
    rotuloDiferenca_ = new QLabel(QStringLiteral("Diferença"), this);
    rodape->addWidget(rotuloIntervalo_);
    rodape->addWidget(new QLabel(QStringLiteral("Debitos"), this));
    rodape->addWidget(debitos_);
    rodape->addWidget(new QLabel(QStringLiteral("Credito"), this));
    rodape->addWidget(creditos_);
    rodape->addWidget(rotuloDiferenca_);
    rodape->addWidget(diferenca_);
    rodape->addStretch();
    layout->addLayout(rodape);
    // The maintenance passes stay where users know them: double-clicks on the totals.
    for (QLabel* l : {rotuloIntervalo_, debitos_, creditos_, diferenca_}) l->installEventFilter(this);

    auto* caixaDias = new QGroupBox(QStringLiteral("Inconsistências por Dia"), this);
    auto* layoutDias = new QVBoxLayout(caixaDias);
    somenteDiferencas_ = new QCheckBox(QStringLiteral("Mostar somente Datas com Diferenças"), caixaDias);
    somenteDiferencas_->setObjectName(QStringLiteral("SomenteDiferencas"));
    // Four columns: date, debit, credit and difference. The day's date is also stored in column 0
    // under Qt::UserRole for diaEscolhido.
    dias_ = new QTableWidget(0, 4, caixaDias);
    dias_->setObjectName(QStringLiteral("Inconsistencias"));
    dias_->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Debito"), QStringLiteral("Credito"),
                                      QStringLiteral("Diferença")});
    dias_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dias_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layoutDias->addWidget(somenteDiferencas_);
    layoutDias->addWidget(dias_);
    layout->addWidget(caixaDias);
    // Toggling "only differences" reloads only the day table; the grid and totals keep the applied
    // filter.
    connect(somenteDiferencas_, &QCheckBox::toggled, this, [this] { contexto_.protegido([this] { recarregaDias(); }); });
    connect(dias_, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { diaEscolhido(linha); });

    // By default, printing opens the report filter window with the applied filter.
    imprime_ = [this](const FiltroLancamentos& f) {
        reports::TFiltroLancamento janela(contexto_, this);
        janela.exibeComFiltro(f);
    };
    // By default, the new short code is asked for with a number dialog whose minimum is 1;
    // cancelling gives no code.
    perguntaCodigo_ = [this]() -> std::optional<int> {
        bool ok = false;
        const int codigo = QInputDialog::getInt(this, QStringLiteral("Mudar Para"), QStringLiteral("Codigo Resumido"), 0, 1,
                                                 std::numeric_limits<int>::max(), 1, &ok);
        return ok ? std::optional<int>(codigo) : std::nullopt;
    };
    // Clearing the filter at the end of construction loads the unfiltered listing, so the page
    // opens showing every line.
    cancelaFiltro();
}

void PaginaListagemLancamentos::montaFiltros() {
    auto* layout = new QVBoxLayout(this);
    auto* painel = new QGroupBox(QStringLiteral(" Filtrar Lançamentos "), this);
    auto* grade = new QHBoxLayout(painel);

    auto* tipo = new QGroupBox(QStringLiteral(" Tipo "), painel);
    auto* layoutTipo = new QVBoxLayout(tipo);
    debito_ = new QRadioButton(QStringLiteral("Debito"), tipo);
    credito_ = new QRadioButton(QStringLiteral("Credito"), tipo);
    ambos_ = new QRadioButton(QStringLiteral("Ambos"), tipo);
    // "Both" sides is the default choice.
    ambos_->setChecked(true);
    for (QRadioButton* r : {debito_, credito_, ambos_}) layoutTipo->addWidget(r);
    grade->addWidget(tipo);

    auto* datas = new QGroupBox(QStringLiteral(" Intervalo de Data "), painel);
    auto* layoutDatas = new QFormLayout(datas);
    de_ = ui::novoCampoData(QStringLiteral("w_Data1"), datas);
    ate_ = ui::novoCampoData(QStringLiteral("w_Data2"), datas);
    intervalo_ = new QComboBox(datas);
    intervalo_->setObjectName(QStringLiteral("w_Intervalo"));
    intervalo_->addItems(data::ItensIntervalo());
    // No interval is selected at the start; choosing one fills both dates with that interval's
    // start and end.
    intervalo_->setCurrentIndex(-1);
    connect(intervalo_, &QComboBox::activated, this, [this](int i) {
        de_->setDate(data::InicioIntervalo(i));
        ate_->setDate(data::FimIntervalo(i));
    });
    layoutDatas->addRow(QStringLiteral("De..."), de_);
    layoutDatas->addRow(QStringLiteral("Ate..."), ate_);
    layoutDatas->addRow(QStringLiteral("Intervalo"), intervalo_);
    grade->addWidget(datas);

    auto* contas = new QGroupBox(QStringLiteral(" Contas "), painel);
    auto* layoutContas = new QFormLayout(contas);
    todasContas_ = new QCheckBox(QStringLiteral("Todos"), contas);
    todasContas_->setObjectName(QStringLiteral("TodasContas"));
    listaContaDe_ = new QComboBox(contas);
    listaContaAte_ = new QComboBox(contas);
    contaDe_ = new ui::EditMascarado(mascara_, contas);
    contaDe_->setObjectName(QStringLiteral("ContaDe"));
    contaAte_ = new ui::EditMascarado(mascara_, contas);
    contaAte_->setObjectName(QStringLiteral("ContaAte"));
    // The lists and the code edits are kept in step.
    auto liga = [this](QComboBox* lista, ListaFiltro& modelo, ui::EditMascarado* edit) {
        lista->setModel(&modelo);
        lista->setModelColumn(ListaFiltro::Nome);
        lista->setCurrentIndex(modelo.atual());
        if (const auto* i = modelo.itemAtual()) edit->setValor(i->contas);
        connect(lista, &QComboBox::activated, this, [&modelo, edit](int row) {
            if (row >= 0 && row < static_cast<int>(modelo.itens().size())) edit->setValor(modelo.itens()[row].contas);
        });
        connect(edit, &QLineEdit::editingFinished, this, [&modelo, lista, edit] {
            const QString v = edit->valor();
            for (std::size_t i = 0; i < modelo.itens().size(); ++i)
                if (modelo.itens()[i].contas == v) lista->setCurrentIndex(static_cast<int>(i));
        });
    };
    liga(listaContaDe_, listas_.Contas1, contaDe_);
    liga(listaContaAte_, listas_.Contas2, contaAte_);
    // The page filters the two account edits to catch F1 in eventFilter.
    contaDe_->installEventFilter(this);
    contaAte_->installEventFilter(this);
    layoutContas->addRow(QString(), todasContas_);
    layoutContas->addRow(QStringLiteral("De..."), contaDe_);
    layoutContas->addRow(QString(), listaContaDe_);
    layoutContas->addRow(QStringLiteral("Ate..."), contaAte_);
    layoutContas->addRow(QString(), listaContaAte_);
    // "All" disables the four account controls, and filtroDigitado then ignores them. It is
    // checked only after the connection is made, so the controls start disabled.
    connect(todasContas_, &QCheckBox::toggled, this, [this](bool todos) {
        for (QWidget* w : std::initializer_list<QWidget*>{listaContaDe_, listaContaAte_, contaDe_, contaAte_})
            w->setEnabled(!todos);
    });
    todasContas_->setChecked(true);
    grade->addWidget(contas);

    auto* centros = new QGroupBox(QStringLiteral(" Centro de Custos "), painel);
    auto* layoutCentros = new QFormLayout(centros);
    todosCentros_ = new QCheckBox(QStringLiteral("Todos"), centros);
    todosCentros_->setObjectName(QStringLiteral("TodosCentros"));
    centroDe_ = new QComboBox(centros);
    centroDe_->setObjectName(QStringLiteral("CentroDe"));
    centroAte_ = new QComboBox(centros);
    centroAte_->setObjectName(QStringLiteral("CentroAte"));
    // Each cost centre is shown as "code - name" with the code as item data, which is what
    // filtroDigitado reads.
    auto ligaCentro = [](QComboBox* lista, ListaFiltro& modelo) {
        for (const auto& i : modelo.itens())
            lista->addItem(QStringLiteral("%1 - %2").arg(i.codigo).arg(i.nome), i.codigo);
        lista->setCurrentIndex(modelo.atual());
    };
    ligaCentro(centroDe_, listas_.Custos1);
    ligaCentro(centroAte_, listas_.Custos2);
    layoutCentros->addRow(QString(), todosCentros_);
    layoutCentros->addRow(QStringLiteral("De..."), centroDe_);
    layoutCentros->addRow(QStringLiteral("Até..."), centroAte_);
    // Checking "All" also resets both combos to the current entries of their lists.
    connect(todosCentros_, &QCheckBox::toggled, this, [this](bool todos) {
        centroDe_->setEnabled(!todos);
        centroAte_->setEnabled(!todos);
        if (todos) {
            centroDe_->setCurrentIndex(listas_.Custos1.atual());
            centroAte_->setCurrentIndex(listas_.Custos2.atual());
        }
    });
    todosCentros_->setChecked(true);
    grade->addWidget(centros);

    auto* outros = new QWidget(painel);
    auto* layoutOutros = new QFormLayout(outros);
    valorDe_ = new QLineEdit(outros);
    valorDe_->setObjectName(QStringLiteral("ValorDe"));
    valorAte_ = new QLineEdit(outros);
    valorAte_->setObjectName(QStringLiteral("ValorAte"));
    auto* valores = new QHBoxLayout;
    valores->addWidget(valorDe_);
    valores->addWidget(valorAte_);
    layoutOutros->addRow(QStringLiteral("Valor de"), valores);
    historico_ = new QLineEdit(outros);
    historico_->setObjectName(QStringLiteral("Historico"));
    layoutOutros->addRow(QStringLiteral("Histórico"), historico_);
    importados_ = new QCheckBox(QStringLiteral("Somente Importados"), outros);
    transferencias_ = new QCheckBox(QStringLiteral("Transferências"), outros);
    layoutOutros->addRow(QString(), importados_);
    layoutOutros->addRow(QString(), transferencias_);
    resumido_ = new QLabel(outros);
    resumido_->setObjectName(QStringLiteral("Resumido"));
    layoutOutros->addRow(QStringLiteral("Resumido"), resumido_);
    grade->addWidget(outros);
    layout->addWidget(painel);

    auto* botoes = new QHBoxLayout;
    auto* aplicar = botao(QStringLiteral("Aplicar Filtro"), QStringLiteral("AplicarFiltro"), this);
    auto* cancelar = botao(QStringLiteral("Cancelar Filtro"), QStringLiteral("CancelarFiltro"), this);
    imprimir_ = botao(QStringLiteral("Imprimir Listagem"), QStringLiteral("ImprimirListagem"), this);
    excluir_ = botao(QStringLiteral("Excluir Lançamento"), QStringLiteral("ExcluirLancamento"), this);
    excluirTudo_ = botao(QStringLiteral("Excluir Tudo"), QStringLiteral("ExcluirTudo"), this);
    mudarCodigo_ = botao(QStringLiteral("Mudar Codigo"), QStringLiteral("MudarCodigo"), this);
    filtroAtivado_ = new QLabel(QStringLiteral("Filtro Ativado!"), this);
    filtroAtivado_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    for (QWidget* w : std::initializer_list<QWidget*>{aplicar, cancelar, imprimir_, excluir_, excluirTudo_, mudarCodigo_})
        botoes->addWidget(w);
    botoes->addWidget(filtroAtivado_);
    botoes->addStretch();
    layout->addLayout(botoes);
    connect(aplicar, &QPushButton::clicked, this, &PaginaListagemLancamentos::aplicaFiltro);
    connect(cancelar, &QPushButton::clicked, this, &PaginaListagemLancamentos::cancelaFiltro);
    connect(imprimir_, &QPushButton::clicked, this, &PaginaListagemLancamentos::imprimeListagem);
    connect(excluir_, &QPushButton::clicked, this, &PaginaListagemLancamentos::excluiLancamento);
    connect(excluirTudo_, &QPushButton::clicked, this, &PaginaListagemLancamentos::excluiTudo);
    connect(mudarCodigo_, &QPushButton::clicked, this, &PaginaListagemLancamentos::mudaCodigo);
}

// Builds a filter from the controls as they stand. Account bounds are set only when "All" is off.
// Cost-centre bounds need "All" off and an entry chosen in both combos. Once either amount field
// has text, both bounds are copied from their parses, even when only one field was filled.
FiltroLancamentos PaginaListagemLancamentos::filtroDigitado() const {
    FiltroLancamentos f;
    f.de = de_->date();
    f.ate = ate_->date();
    f.lado = debito_->isChecked() ? ledger::LadoFiltro::Debito
             : credito_->isChecked() ? ledger::LadoFiltro::Credito
                                     : ledger::LadoFiltro::Ambos;
    if (!todasContas_->isChecked()) {
        f.contaDe = contaDe_->valor();
        f.contaAte = contaAte_->valor();
    }
    if (!todosCentros_->isChecked() && centroDe_->currentIndex() >= 0 && centroAte_->currentIndex() >= 0) {
        f.centroDe = centroDe_->currentData().toInt();
        f.centroAte = centroAte_->currentData().toInt();
    }
    const auto valorDe = money::Money::parse(valorDe_->text());
    const auto valorAte = money::Money::parse(valorAte_->text());
    if (!valorDe_->text().trimmed().isEmpty() || !valorAte_->text().trimmed().isEmpty()) {
        f.valorDe = valorDe;
        f.valorAte = valorAte;
    }
    f.historico = historico_->text();
    f.somenteImportados = importados_->isChecked();
    f.transferencias = transferencias_->isChecked();
    return f;
}

// Each amount field that is not blank must parse, or the page warns and stops. The whole filter is
// then checked by validaFiltroLancamentos, where a non-empty text means refusal. Only a filter
// that passes becomes aplicado_ and marks the filter active. The result is false on a refusal and
// otherwise the result of the protected reload, which imprimeListagem relies on.
bool PaginaListagemLancamentos::aplicaFiltro() {
    for (QLineEdit* valor : {valorDe_, valorAte_}) {
        money::Money::ParseError erro{};
        if (!valor->text().trimmed().isEmpty() && !money::Money::parse(valor->text(), &erro)) {
            contexto_.mensagens.show(Kind::Warning, QStringLiteral("Valor inválido em \"Valor de\": %1 (%2)")
                                                       .arg(valor->text(), money::Money::describe(erro)));
            return false;
        }
    }
    const FiltroLancamentos f = filtroDigitado();
    if (QString erro = ledger::validaFiltroLancamentos(f); !erro.isEmpty()) {
        contexto_.mensagens.show(Kind::Warning, erro);
        return false;
    }
    aplicado_ = f;
    ativo_ = true;
    return contexto_.protegido([this] { recarrega(); });
}

// Resets to the no-filter default and also clears the cost-centre bounds. With ativo_ false, the
// "Filtro Ativado!" label is hidden and the two bulk buttons are disabled on reload.
void PaginaListagemLancamentos::cancelaFiltro() {
    aplicado_ = FiltroLancamentos::semFiltro();
    aplicado_.centroDe.reset();
    aplicado_.centroAte.reset();
    ativo_ = false;
    contexto_.protegido([this] { recarrega(); });
}

// Reopens the cursor with the applied filter and sort order, then recomputes the period totals and
// the day table. The history box and short-code label are cleared because the model reset drops
// the selection.
void PaginaListagemLancamentos::recarrega() {
    modelo_->abre(std::make_unique<CursorListagem>(contexto_.dados.contabil(), aplicado_, ordem_));
    const ledger::Saldos s = totaisDoPeriodo(contexto_.dados.contabil(), aplicado_);
    mostraValor(debitos_, s.debitos);
    mostraValor(creditos_, s.creditos);
    mostraValor(diferenca_, s.diferenca);
    recarregaDias();
    filtroAtivado_->setVisible(ativo_);
    historicoLinha_->clear();
    resumido_->clear();
    habilitaBotoes();
}

// Rebuilds the day table from verificacaoPorDia, restricted to days with a difference when the box
// is checked. Negative differences are shown in red.
void PaginaListagemLancamentos::recarregaDias() {
    const auto dias = verificacaoPorDia(contexto_.dados.contabil(), aplicado_, somenteDiferencas_->isChecked());
    dias_->setRowCount(static_cast<int>(dias.size()));
    for (int i = 0; i < static_cast<int>(dias.size()); ++i) {
        const DiaVerificado& d = dias[i];
        auto* data = new QTableWidgetItem(d.data.toString(QStringLiteral("dd/MM/yyyy")));
        data->setData(Qt::UserRole, d.data);
        dias_->setItem(i, 0, data);
        dias_->setItem(i, 1, new QTableWidgetItem(d.debito.format()));
        dias_->setItem(i, 2, new QTableWidgetItem(d.credito.format()));
        auto* dif = new QTableWidgetItem(d.diferenca.format());
        if (d.diferenca.cents() < 0) dif->setForeground(Qt::red);
        dias_->setItem(i, 3, dif);
    }
}

// An administrator passes every check. "Delete all" and "change code" also need an active filter,
// so neither can run over the unfiltered set.
void PaginaListagemLancamentos::habilitaBotoes() {
    const bool adm = contexto_.dados.administrador();
    const bool podeExcluir = adm || contexto_.direitos.podeExcluir();
    const bool podeAlterar = adm || contexto_.direitos.podeAlterar();
    excluir_->setEnabled(podeExcluir);
    excluirTudo_->setEnabled(ativo_ && podeExcluir);
    mudarCodigo_->setEnabled(ativo_ && podeAlterar);
    imprimir_->setEnabled(adm || contexto_.direitos.podeImprimir());
}

const LinhaListada* PaginaListagemLancamentos::linhaAtual() const {
    return modelo_->linha(grade_->currentIndex().row());
}

// Shows the current line's history and short code, or clears both when no row is current.
void PaginaListagemLancamentos::linhaEscolhida() {
    const LinhaListada* l = linhaAtual();
    historicoLinha_->setPlainText(l ? l->historicoLinha : QString());
    resumido_->setText(l ? QString::number(l->codigoContabil) : QString());
}

// A double-click on a day narrows the date range to that single day and applies the filter; every
// other filter field keeps what is typed.
void PaginaListagemLancamentos::diaEscolhido(int linha) {
    const QTableWidgetItem* item = dias_->item(linha, 0);
    if (!item) return;
    const QDate dia = item->data(Qt::UserRole).toDate();
    de_->setDate(dia);
    ate_->setDate(dia);
    aplicaFiltro();
}

// clique on the current order with the clicked column's field yields the new order. Only the
// cursor is reopened; totals and day table stay as they are, since ordering does not change them.
void PaginaListagemLancamentos::ordenaPor(int coluna) {
    if (coluna < 0 || coluna >= static_cast<int>(ModeloListagemLancamentos::colunas().size())) return;
    ordem_ = ordem_.clique(ModeloListagemLancamentos::colunas()[coluna].second);
    contexto_.protegido(
        [this] { modelo_->abre(std::make_unique<CursorListagem>(contexto_.dados.contabil(), aplicado_, ordem_)); });
}

// Asks each question in turn and stops at the first "no", so later questions are never shown. An
// empty list counts as confirmed.
bool PaginaListagemLancamentos::confirma(const QStringList& perguntas) {
    for (const QString& p : perguntas)
        if (!contexto_.mensagens.ask(Kind::Warning, p)) return false;
    return true;
}

// Each action builds a fresh ManutencaoLancamentos on the ledger connection, with a window context
// that includes the finance attachment.
ManutencaoLancamentos PaginaListagemLancamentos::manutencao() const {
    return ManutencaoLancamentos(contexto_.dados.contabil(), contextoDaJanela(contexto_, financeiro_));
}

void PaginaListagemLancamentos::excluiLancamento() {
    const LinhaListada* l = linhaAtual();
    if (!l) return;
    // The number is copied out first because recarrega resets the model, which frees the row l
    // points into.
    const int numero = l->numero;
    if (!confirma({QStringLiteral("Deseja Excluir Realmente o Lançamento?")})) return;
    // A warning returned by the deletion is shown, as is a refusal; in both cases the listing is
    // reloaded.
    contexto_.protegido([&] {
        try {
            if (auto aviso = manutencao().excluiLancamento(numero)) contexto_.mensagens.show(Kind::Warning, *aviso);
        } catch (const LancamentoRecusado& e) {
            contexto_.mensagens.show(Kind::Error, e.mensagem());
        }
        recarrega();
    });
}

void PaginaListagemLancamentos::excluiTudo() {
    // Runs only under an active filter and only after three confirmations. The progress callback
    // lets the window repaint between items and always returns true. Every warning collected by
    // the pass, and its error if any, is shown before the reload.
    if (!ativo_) return;
    if (!confirma({QStringLiteral("Deseja Excluir Realmente Todos os Lançamento?"), QStringLiteral("Deseja Realmente Excluir tudo?"),
                   QStringLiteral("Deseja Realmente isso? Excluir tudo. Esta é a ultima pergunta?")}))
        return;
    contexto_.protegido([&] {
        try {
            const ResultadoPassada r = manutencao().excluiTudo(aplicado_, [](int) {
                QApplication::processEvents();
                return true;
            });
            for (const QString& aviso : r.avisos) contexto_.mensagens.show(Kind::Warning, aviso);
            if (r.erro) contexto_.mensagens.show(Kind::Warning, *r.erro);
        } catch (const LancamentoRecusado& e) {
            contexto_.mensagens.show(Kind::Error, e.mensagem());
        }
        recarrega();
    });
}

void PaginaListagemLancamentos::mudaCodigo() {
    const LinhaListada* l = linhaAtual();
    // Moves the filtered lines from the selected line's short code to the one asked for. Nothing
    // happens without an active filter, a selected line and a code. Three confirmations follow,
    // the last split into lines by '\r'.
    if (!ativo_ || !l) return;
    const int de = l->codigoContabil;
    const std::optional<int> para = perguntaCodigo_ ? perguntaCodigo_() : std::nullopt;
    if (!para) return;
    const QString x = QString::number(de), y = QString::number(*para);
    if (!confirma({QStringLiteral("Deseja Alterar Realmente Todos os Lançamento?"),
                   QStringLiteral("Deseja Realmente Alterar tudo de ") + x + QStringLiteral(" para ") + y + u'?',
                   QStringLiteral("Deseja Realmente isso? \rAlterar de ") + x + u'\r' + QStringLiteral("para ") + y + u'?' +
                       u'\r' + QStringLiteral("Esta é a ultima pergunta?")}))
        return;
    contexto_.protegido([&] {
        try {
            manutencao().mudaCodigo(aplicado_, de, *para);
        } catch (const LancamentoRecusado& e) {
            contexto_.mensagens.show(Kind::Error, e.mensagem());
        }
        recarrega();
    });
}

// The page applies what is typed first, so the listing printed is the one on screen; a filter
// refused (an unreadable amount, a reversed range) prints nothing.
void PaginaListagemLancamentos::imprimeListagem() {
    // aplicaFiltro runs first, so a refused filter prints nothing.
    if (aplicaFiltro() && imprime_) imprime_(aplicado_);
}

// Rounds the listed lines with the posting checks on; an error reported by the pass is shown
// before the reload.
void PaginaListagemLancamentos::arredondaComVerificacoes() {
    if (!confirma({QStringLiteral("Arredondar para 2 casas decimais os valores dos lançamentos listados?")})) return;
    contexto_.protegido([&] {
        try {
            const ResultadoPassada r = manutencao().arredondaListados(aplicado_, true);
            if (r.erro) contexto_.mensagens.show(Kind::Error, *r.erro);
        } catch (const LancamentoRecusado& e) {
            contexto_.mensagens.show(Kind::Error, e.mensagem());
        }
        recarrega();
    });
}

// Rounds the listed lines with the posting checks off; the pass's result is not looked at.
void PaginaListagemLancamentos::arredondaSemVerificacoes() {
    if (!confirma({QStringLiteral("Arredondar para 2 casas decimais os valores dos lançamentos listados, sem as "
                                  "verificações do lançamento?")}))
        return;
    contexto_.protegido([&] {
        try {
            manutencao().arredondaListados(aplicado_, false);
        } catch (const LancamentoRecusado& e) {
            contexto_.mensagens.show(Kind::Error, e.mensagem());
        }
        recarrega();
    });
}

// Rounds every line, not only the listed ones. While it runs, the "Diferença" caption shows the
// sequence in progress, and the caption is restored afterwards.
void PaginaListagemLancamentos::arredondaTodasAsLinhas() {
    if (!confirma({QStringLiteral("Arredondar para 2 casas decimais os valores de todas as partidas?")})) return;
    contexto_.protegido([&] {
        try {
            manutencao().arredondaTodasAsLinhas([this](int sequencia, int) {
                rotuloDiferenca_->setText(QString::number(sequencia));
                QApplication::processEvents();
            });
        } catch (const LancamentoRecusado& e) {
            contexto_.mensagens.show(Kind::Error, e.mensagem());
        }
        rotuloDiferenca_->setText(QStringLiteral("Diferença"));
        recarrega();
    });
}

// Reports each inconsistent posting in the filtered set as its own warning, then a closing
// message.
void PaginaListagemLancamentos::verificaConsistencia() {
    contexto_.protegido([&] {
        for (int numero : manutencao().lancamentosInconsistentes(aplicado_))
            contexto_.mensagens.show(Kind::Warning, QStringLiteral("Atenção. Lançamento Inconsis tente:") + QString::number(numero));
        contexto_.mensagens.show(Kind::Information, QStringLiteral("Final da verificação"));
    });
}

// F1 in an account edit is consumed even when the search is cancelled, so the key never reaches
// the edit.
bool PaginaListagemLancamentos::eventFilter(QObject* objeto, QEvent* evento) {
    // F1 in an account edit opens the account search; the chosen account fills the edit.
    if ((objeto == contaDe_ || objeto == contaAte_) && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        auto* edit = static_cast<ui::EditMascarado*>(objeto);
        if (const auto contas = ui::consulta::consultaConta(contexto_, this)) {
            edit->setValor(*contas);
            emit edit->editingFinished();  // the name list beside it follows
        }
        return true;
    }
    // Double-clicks on the filtered labels start maintenance passes: Debitos rounds with checks,
    // the interval caption rounds without checks, Diferença rounds every line and Credito checks
    // consistency. The event is consumed in every case.
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (objeto == debitos_) arredondaComVerificacoes();
        else if (objeto == rotuloIntervalo_) arredondaSemVerificacoes();
        else if (objeto == diferenca_) arredondaTodasAsLinhas();
        else if (objeto == creditos_) verificaConsistencia();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace ledger
