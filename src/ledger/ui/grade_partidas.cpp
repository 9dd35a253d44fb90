/*
 * Provides the editable grid of entry lines: side, account and cost-centre codes, their names, and
 * the amount. Per-row state is kept in item data roles on the Tipo cell: the sequence, the pending
 * flag and the history. Each cell also keeps its last accepted text, so a caller can write, accept
 * or roll back values. While carregando_ is set, such programmatic writes do not count as typing.
 * The grid only reports what happens: typed cells, Enter, lookups, new-line requests and delete
 * requests leave as signals, and a custom delegate plus the key handling decide when each one
 * fires.
 */
#include "ledger/ui/grade_partidas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include "data/mascara_contabil.h"

namespace ledger {

namespace {

constexpr int kSequencia = Qt::UserRole;        // on the Tipo column
constexpr int kPendente = Qt::UserRole + 1;     // on the Tipo column
constexpr int kHistorico = Qt::UserRole + 2;    // on the Tipo column
constexpr int kAceito = Qt::UserRole + 3;       // on every editable cell

// Numbers sort as numbers, the rest as text.
class ItemPartida : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Picks the sort key by column. Code columns compare as integers, with empty or non-numeric
    // text counting as 0. Valor parses amounts and treats unparsable text as zero. Other columns
    // compare as locale-aware text. Example: "9" sorts before "10" in Cod. Resumido.
    bool operator<(const QTableWidgetItem& outro) const override {
        switch (column()) {
        case GradePartidas::Resumido:
        case GradePartidas::CCusto:
            return text().toLongLong() < outro.text().toLongLong();
        case GradePartidas::Valor:
            return money::Money::parse(text()).value_or(money::Money()) < money::Money::parse(outro.text()).value_or(money::Money());
        default:
            return text().localeAwareCompare(outro.text()) < 0;
        }
    }
};

// Lets the grid see the keys typed into a cell's editor.
class DelegadoPartidas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Installing the grid as the editor's event filter routes keys typed in the editor through
    // GradePartidas::eventFilter, where F1 starts a lookup.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (!editor) return editor;
        editor->installEventFilter(parent());
        auto* linha = qobject_cast<QLineEdit*>(editor);
        if (linha && indice.column() == GradePartidas::Tipo) {
            // The side is one letter: typing it is enough, the caret goes on to the account.
            linha->setMaxLength(1);
            auto* grade = qobject_cast<GradePartidas*>(parent());
            // The confirmation is queued so the editor finishes processing the keystroke first.
            // The QPointer drops the call if the editor was destroyed in between.
            connect(linha, &QLineEdit::textEdited, grade, [grade, linha](const QString& texto) {
                if (texto.isEmpty()) return;
                QMetaObject::invokeMethod(
                    grade, [grade, editor = QPointer<QLineEdit>(linha)] { if (editor) grade->confirmaEditor(editor); },
                    Qt::QueuedConnection);
            });
        }
        return editor;
    }
};

}  // namespace

// Built-in sorting is off; header clicks go through ordenaPor instead, so a pending line can block
// reordering.
GradePartidas::GradePartidas(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("gradePartidas"));
    setColumnCount(NumeroDeColunas);
    setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Cod. Resumido"), QStringLiteral("Cod. Contábil"),
                               QStringLiteral("Descrição da Conta"), QStringLiteral("C. Custo"),
                               QStringLiteral("Descrição do Centro de Custo"), QStringLiteral("Valor")});
    horizontalHeader()->setSectionResizeMode(NomeConta, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(NomeCentro, QHeaderView::Stretch);
    verticalHeader()->setVisible(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSortingEnabled(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradePartidas::ordenaPor);
    setItemDelegate(new DelegadoPartidas(this));
    // Changes made while carregando_ is set, or in non-editable columns, are ignored. Any other
    // change marks the row pending and reports the cell.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (carregando_ || !editavel(i->column())) return;
        marcaPendente(i->row());
        emit celulaDigitada(i->row(), i->column());
    });
}

// Creates the cell with its text as the first accepted value, so restaura can return to it later.
// The code and amount columns are right-aligned.
QTableWidgetItem* GradePartidas::novoItem(int linha, int coluna, const QString& texto, bool podeEditar) {
    auto* i = new ItemPartida(texto);
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (podeEditar) f |= Qt::ItemIsEditable;
    i->setFlags(f);
    if (coluna == Valor || coluna == Resumido || coluna == CCusto)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i->setData(kAceito, texto);
    setItem(linha, coluna, i);
    return i;
}

// Fills one row. An account code of 0 and a missing cost centre show as empty cells, and chart
// codes are formatted through the mask only when present. Only Tipo, the two codes and Valor are
// editable.
void GradePartidas::preencheLinha(int linha, const ledger::PartidaExibida& p, const data::MascaraContabil& mascara) {
    const ledger::LinhaLancamento& l = p.linha;
    QTableWidgetItem* tipo = novoItem(linha, Tipo, l.tipo, true);
    tipo->setData(kSequencia, p.sequencia);
    tipo->setData(kPendente, false);
    tipo->setData(kHistorico, l.historico);
    novoItem(linha, Resumido, l.codigoContabil ? QString::number(l.codigoContabil) : QString(), true);
    novoItem(linha, Contas, p.contas.isEmpty() ? QString() : mascara.formata(p.contas), false);
    novoItem(linha, NomeConta, p.nomeConta, false);
    novoItem(linha, CCusto, l.ccusto ? QString::number(*l.ccusto) : QString(), true);
    novoItem(linha, NomeCentro, p.nomeCentro, false);
    novoItem(linha, Valor, l.valor.format(), true);
}

// carregando_ is held for the whole fill, so itemChanged raises no pending marks or signals for
// loaded rows.
void GradePartidas::mostra(const std::vector<ledger::PartidaExibida>& partidas, const data::MascaraContabil& mascara) {
    carregando_ = true;
    clearContents();
    setRowCount(static_cast<int>(partidas.size()));
    for (int r = 0; r < rowCount(); ++r) preencheLinha(r, partidas[static_cast<size_t>(r)], mascara);
    carregando_ = false;
}

// Appends a proposed line at the end, marks it pending and puts the caret on its Tipo cell. The
// line has no chart codes, so the default mask is never applied.
void GradePartidas::acrescenta(const ledger::LinhaLancamento& proposta) {
    carregando_ = true;
    const int r = rowCount();
    insertRow(r);
    ledger::PartidaExibida p;
    p.linha = proposta;
    preencheLinha(r, p, data::MascaraContabil());
    item(r, Tipo)->setData(kPendente, true);
    carregando_ = false;
    setCurrentCell(r, Tipo);
}

// Sorts ascending on the first click, then each click flips the direction whatever the column.
// Example: a first click on any column sorts ascending, and a next click on another column sorts
// descending.
void GradePartidas::ordenaPor(int coluna) {
    if (linhaPendente() >= 0) return;  // a line being typed keeps its place
    ordem_ = ordem_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortItems(coluna, *ordem_);
}

// Returns 0 when the row has no Tipo cell.
int GradePartidas::sequencia(int linha) const {
    const QTableWidgetItem* i = item(linha, Tipo);
    return i ? i->data(kSequencia).toInt() : 0;
}

bool GradePartidas::pendente(int linha) const {
    const QTableWidgetItem* i = item(linha, Tipo);
    return i && i->data(kPendente).toBool();
}

void GradePartidas::marcaPendente(int linha, bool pendente) {
    if (QTableWidgetItem* i = item(linha, Tipo)) i->setData(kPendente, pendente);
}

// Returns the index of the first pending row, or -1 when no row is pending.
int GradePartidas::linhaPendente() const {
    for (int r = 0; r < rowCount(); ++r)
        if (pendente(r)) return r;
    return -1;
}

// Rebuilds a line from the visible texts, trimmed. Tipo is upper-cased, an empty or invalid
// account code becomes 0, the cost centre is set only when its cell has text, and an unparsable
// amount becomes zero. The history comes from the Tipo cell's data.
ledger::LinhaLancamento GradePartidas::linha(int r) const {
    auto texto = [this, r](int c) {
        const QTableWidgetItem* i = item(r, c);
        return i ? i->text().trimmed() : QString();
    };
    ledger::LinhaLancamento l;
    l.tipo = texto(Tipo).toUpper();
    l.codigoContabil = texto(Resumido).toInt();
    if (!texto(CCusto).isEmpty()) l.ccusto = texto(CCusto).toInt();
    l.valor = money::Money::parse(texto(Valor)).value_or(money::Money());
    l.historico = historico(r);
    return l;
}

QString GradePartidas::historico(int linha) const {
    const QTableWidgetItem* i = item(linha, Tipo);
    return i ? i->data(kHistorico).toString() : QString();
}

void GradePartidas::defineHistorico(int linha, const QString& historico) {
    if (QTableWidgetItem* i = item(linha, Tipo)) i->setData(kHistorico, historico);
}

// A programmatic write: it updates both the text and the accepted value and, because carregando_
// is set, does not mark the row pending.
void GradePartidas::escreve(int linha, int coluna, const QString& texto) {
    carregando_ = true;
    if (QTableWidgetItem* i = item(linha, coluna)) {
        i->setText(texto);
        i->setData(kAceito, texto);
    }
    carregando_ = false;
}

// Puts back the last accepted text without it counting as typing.
void GradePartidas::restaura(int linha, int coluna) {
    carregando_ = true;
    if (QTableWidgetItem* i = item(linha, coluna)) i->setText(i->data(kAceito).toString());
    carregando_ = false;
}

// Makes the current text the one restaura will go back to.
void GradePartidas::aceita(int linha, int coluna) {
    if (QTableWidgetItem* i = item(linha, coluna)) i->setData(kAceito, i->text());
}

// Returns the next editable column to the right of the given one, or -1 past the last.
int GradePartidas::proximaEditavel(int coluna) {
    for (int c = coluna + 1; c < NumeroDeColunas; ++c)
        if (editavel(c)) return c;
    return -1;
}

// Shortcuts apply only when no editor is open. Enter is always swallowed, and reported when a row
// is current. F1 or Space request a lookup only on the code columns; elsewhere they fall through
// to the default handling.
void GradePartidas::keyPressEvent(QKeyEvent* evento) {
    const int r = currentRow();
    const int c = currentColumn();
    const bool naColunaDeBusca = c == Resumido || c == CCusto;
    if (state() != QAbstractItemView::EditingState) {
        switch (evento->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (r >= 0) emit enterNaCelula(r, c);
            return;
        case Qt::Key_F1:
        case Qt::Key_Space:
            if (r >= 0 && naColunaDeBusca) {
                emit consultaPedida(r, c);
                return;
            }
            break;
        case Qt::Key_Insert:
            emit novaLinhaPedida();
            return;
        case Qt::Key_Down:
            // Arrow down on the last row without modifiers asks for a new line instead of moving.
            if (r == rowCount() - 1 && evento->modifiers() == Qt::NoModifier) {
                emit novaLinhaPedida();
                return;
            }
            break;
        case Qt::Key_Delete:
            // Delete needs Ctrl and is swallowed even without a current row; a plain Delete falls
            // through.
            if (evento->modifiers() & Qt::ControlModifier) {
                if (r >= 0) emit exclusaoPedida(r);
                return;
            }
            break;
        default:
            break;
        }
    }
    QTableWidget::keyPressEvent(evento);
}

// F1 inside an open editor on a code column discards the typed text, closes the editor and
// requests a lookup, and the key is consumed. The base closeEditor is called directly, so no Enter
// signal follows.
bool GradePartidas::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1 &&
        (currentColumn() == Resumido || currentColumn() == CCusto)) {
        const int r = currentRow();
        const int c = currentColumn();
        QTableWidget::closeEditor(qobject_cast<QWidget*>(objeto), QAbstractItemDelegate::RevertModelCache);
        emit consultaPedida(r, c);
        return true;
    }
    return QTableWidget::eventFilter(objeto, evento);
}

void GradePartidas::confirmaEditor(QWidget* editor) {
    // The queued call may arrive after the editor has closed or another has opened, so only the
    // editor at the current cell is committed.
    if (state() != QAbstractItemView::EditingState || indexWidget(currentIndex()) != editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

// An Enter-style close (SubmitModelCache) reports enterNaCelula after closing. recusada_ is read
// and cleared on every close; when it was set, the close uses NoHint so the view does not advance,
// and no Enter is reported.
void GradePartidas::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) {
    const bool enter = dica == QAbstractItemDelegate::SubmitModelCache;
    const bool recusada = recusada_;
    recusada_ = false;
    QTableWidget::closeEditor(editor, recusada ? QAbstractItemDelegate::NoHint : dica);
    if (enter && !recusada && currentRow() >= 0) emit enterNaCelula(currentRow(), currentColumn());
}

}  // namespace ledger
