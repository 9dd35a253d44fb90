/*
 * Shows and edits the lines of one detail of a task (technicians, equipment or notes) in a table,
 * reading and writing them through LinhasDaTarefa. mostraTarefa sets the task and the user's
 * rights and reads the lines. After that, each cell change writes its whole line at once through
 * gravaLinha, which reads the grid again so it shows what was stored. The column 0 item of each
 * line keeps the line's INDICE and DESCRICAO in its data; the optional memo edits that description
 * and writes it when it loses focus. The preenchendo_ flag is raised while the code itself fills
 * cells, so those fills are not taken as edits.
 */
#include "agenda/ui/grade_linhas_tarefa.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/messages/message_service.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "ui/consulta/consultas.h"

namespace agenda {

namespace grade_linhas_tarefa_aux {

// The name column only shows the looked-up name of the line's code; it is never editable and never
// written.
const QString kNome = QStringLiteral("NOME");

// A column with a fixed set of texts is edited by choosing one of them.
class DelegadoOpcoes : public QStyledItemDelegate {
public:
    DelegadoOpcoes(QStringList opcoes, QObject* pai) : QStyledItemDelegate(pai), opcoes_(std::move(opcoes)) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(pai);
        c->addItems(opcoes_);
        return c;
    }
    // Options columns hold text. A cell whose text is not among the options opens on the first
    // one, and that is what gets written if the edit is committed.
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        auto* c = static_cast<QComboBox*>(editor);
        const int i = c->findText(indice.data().toString());
        c->setCurrentIndex(i < 0 ? 0 : i);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        modelo->setData(indice, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    QStringList opcoes_;
};

}  // namespace grade_linhas_tarefa_aux

GradeLinhasTarefa::GradeLinhasTarefa(Detalhe detalhe, fb::Attachment& patrim, ui::ContextoJanela contexto,
                                     QList<ColunaLinha> colunas, const QString& titulo, bool comMemo, QWidget* parent)
    : QWidget(parent), detalhe_(detalhe), patrim_(patrim), contexto_(std::move(contexto)), colunas_(std::move(colunas)) {
    setObjectName(tabelaDoDetalhe(detalhe));
    auto* caixa = new QGroupBox(titulo, this);
    tabela_ = new QTableWidget(0, static_cast<int>(colunas_.size()), caixa);
    QStringList titulos;
    for (const ColunaLinha& c : colunas_) titulos << c.titulo;
    tabela_->setHorizontalHeaderLabels(titulos);
    tabela_->horizontalHeader()->setStretchLastSection(true);
    tabela_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns with an options list get the combo delegate, owned by the table.
    for (int c = 0; c < colunas_.size(); ++c)
        if (!colunas_[c].opcoes.isEmpty())
            tabela_->setItemDelegateForColumn(c, new grade_linhas_tarefa_aux::DelegadoOpcoes(colunas_[c].opcoes, tabela_));
    incluir_ = new QPushButton(QStringLiteral("Incluir Item"), caixa);
    incluir_->setObjectName(QStringLiteral("Incluir Item"));
    excluir_ = new QPushButton(QStringLiteral("Excluir Item"), caixa);
    excluir_->setObjectName(QStringLiteral("Excluir Item"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(incluir_);
    botoes->addWidget(excluir_);
    if (detalhe == Detalhe::Equipamento) {
        // The equipment register's search puts the chosen code in the selected line.
        auto* busca = new QPushButton(QStringLiteral("..."), caixa);
        busca->setObjectName(QStringLiteral("BuscaEquipamento"));
        busca->setToolTip(QStringLiteral("Selecione um Equipamento"));
        botoes->addWidget(busca);
        connect(busca, &QPushButton::clicked, this, [this] {
            const int linha = tabela_->currentRow();
            const int coluna = colunaDoCodigo();
            // The search does nothing when there is no current line, no code column, a
            // non-editable cell or a read-only table (no task or no rights).
            if (linha < 0 || coluna < 0 || !(tabela_->item(linha, coluna)->flags() & Qt::ItemIsEditable) ||
                tabela_->editTriggers() == QAbstractItemView::NoEditTriggers)
                return;
            // Setting the text raises itemChanged with preenchendo_ down, so the chosen code
            // writes the line at once.
            if (const auto codigo = ui::consulta::consultaPatrim(contexto_, this, patrim_))
                tabela_->item(linha, coluna)->setText(QString::number(*codigo));
        });
    }
    botoes->addStretch();
    auto* l = new QVBoxLayout(caixa);
    l->addLayout(botoes);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(tabela_, 3);
    if (comMemo) {
        memo_ = new QPlainTextEdit(caixa);
        memo_->setObjectName(QStringLiteral("DESCRICAO"));
        // The filter catches the memo's focus-out so that eventFilter can write its description.
        memo_->installEventFilter(this);
        corpo->addWidget(memo_, 2);
    }
    l->addLayout(corpo);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(caixa);

    connect(incluir_, &QPushButton::clicked, this, [this] { incluiLinha(); });
    connect(excluir_, &QPushButton::clicked, this, [this] { excluiLinha(); });
    // Every user edit writes its line. Fills done by recarrega and incluiLinha raise preenchendo_
    // and are skipped.
    connect(tabela_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!preenchendo_) gravaLinha(item->row());
    });
    // The memo follows the current line: linhaDoMemo_ records which line its text belongs to, and
    // the text comes from that line's column 0 item. A new line has no description and shows
    // empty.
    connect(tabela_, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
        if (!memo_) return;
        preenchendo_ = true;
        linhaDoMemo_ = linha;
        const QTableWidgetItem* chave = linha >= 0 ? tabela_->item(linha, 0) : nullptr;
        memo_->setPlainText(chave ? chave->data(Qt::UserRole + 1).toString() : QString());
        preenchendo_ = false;
    });
    // Starts with no task: an empty grid with its buttons and editing turned off.
    mostraTarefa(std::nullopt);
}

// The first column named TECNICO or PATRIM holds the line's code. The notes grid has no such
// column and gets -1.
int GradeLinhasTarefa::colunaDoCodigo() const {
    for (int c = 0; c < colunas_.size(); ++c)
        if (colunas_[c].coluna == u"TECNICO" || colunas_[c].coluna == u"PATRIM") return c;
    return -1;
}

// Adding needs include rights and deleting needs delete rights. Editing cells needs change or
// include rights, since a newly added line must be filled in. An administrator has all of them,
// and with no task everything is off.
void GradeLinhasTarefa::mostraTarefa(std::optional<int> agenda) {
    agenda_ = agenda;
    const bool admin = contexto_.dados.administrador();
    incluir_->setEnabled(agenda.has_value() && (admin || contexto_.direitos.podeIncluir()));
    excluir_->setEnabled(agenda.has_value() && (admin || contexto_.direitos.podeExcluir()));
    tabela_->setEditTriggers(agenda && (admin || contexto_.direitos.podeAlterar() || contexto_.direitos.podeIncluir())
                                 ? QAbstractItemView::AllEditTriggers
                                 : QAbstractItemView::NoEditTriggers);
    recarrega();
}

void GradeLinhasTarefa::recarrega() {
    using namespace grade_linhas_tarefa_aux;
    // Raised for the whole rebuild so that setItem's itemChanged signals don't write the lines
    // back.
    preenchendo_ = true;
    tabela_->setRowCount(0);
    if (memo_) memo_->clear();
    linhaDoMemo_ = -1;
    if (agenda_) {
        std::vector<data::Registro> linhas;
        // A failed read is handled by protegido and leaves the grid empty.
        contexto_.protegido([&] { linhas = LinhasDaTarefa(patrim_, contexto_.dados.usuarioEmUso()).linhas(detalhe_, *agenda_); });
        const int codigo = colunaDoCodigo();
        for (const data::Registro& r : linhas) {
            const int l = tabela_->rowCount();
            tabela_->insertRow(l);
            for (int c = 0; c < colunas_.size(); ++c) {
                QString texto = colunas_[c].coluna == kNome ? QString() : r.texto(colunas_[c].coluna);
                // Names are looked up line by line from the code column; a code with no name shows
                // an empty cell.
                if (colunas_[c].coluna == kNome && codigo >= 0) {
                    const QString cod = r.texto(colunas_[codigo].coluna);
                    contexto_.protegido([&] {
                        texto = (detalhe_ == Detalhe::Tecnico ? nomeTecnico(patrim_, cod) : nomeEquipamento(patrim_, cod))
                                    .value_or(QString());
                    });
                }
                auto* item = new QTableWidgetItem(texto);
                if (colunas_[c].coluna == kNome) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                // Column 0 carries the line's key in UserRole and its description in UserRole + 1.
                // The key tells gravaLinha to change the line instead of including it, and tells
                // excluiLinha to delete it; the description is what the memo shows.
                if (c == 0) {
                    item->setData(Qt::UserRole, r.valor(QStringLiteral("INDICE")));
                    item->setData(Qt::UserRole + 1, r.texto(QStringLiteral("DESCRICAO")));
                }
                tabela_->setItem(l, c, item);
            }
        }
    }
    preenchendo_ = false;
}

QString GradeLinhasTarefa::textoDaCelula(int linha, int coluna) const {
    const QTableWidgetItem* i = tabela_->item(linha, coluna);
    return i ? i->text().trimmed() : QString();
}

void GradeLinhasTarefa::incluiLinha() {
    // Also guards direct calls made while the button is disabled.
    if (!incluir_->isEnabled()) return;
    preenchendo_ = true;
    const int l = tabela_->rowCount();
    tabela_->insertRow(l);
    // Every cell gets an item so later item() calls find one. The line has no key, so its first
    // write includes it, and nothing is written until its required cell is filled.
    for (int c = 0; c < colunas_.size(); ++c) {
        auto* item = new QTableWidgetItem;
        if (colunas_[c].coluna == grade_linhas_tarefa_aux::kNome) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        tabela_->setItem(l, c, item);
    }
    preenchendo_ = false;
    // Making the new line current points the memo at it.
    tabela_->setCurrentCell(l, 0);
}

void GradeLinhasTarefa::excluiLinha() {
    const int l = tabela_->currentRow();
    if (!excluir_->isEnabled() || l < 0) return;
    const QVariant indice = tabela_->item(l, 0) ? tabela_->item(l, 0)->data(Qt::UserRole) : QVariant();
    // Only a stored line (one with a key) asks for confirmation and is deleted. An unsaved new
    // line just vanishes in the reload, which also drops any other unsaved line. Answering no
    // leaves the grid as it is.
    if (indice.isValid() && !indice.isNull()) {
        if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
        contexto_.protegido(
            [&] { LinhasDaTarefa(patrim_, contexto_.dados.usuarioEmUso()).exclui(detalhe_, indice.toLongLong()); });
    }
    recarrega();
}

bool GradeLinhasTarefa::gravaLinha(int linha) {
    if (!agenda_ || linha < 0 || linha >= tabela_->rowCount()) return false;
    const int codigo = colunaDoCodigo();
    // A new line is written once it names its technician or equipment (a note: its subject).
    const int obrigatoria = codigo >= 0 ? codigo : 0;
    if (textoDaCelula(linha, obrigatoria).isEmpty()) return false;
    data::Registro campos;
    for (int c = 0; c < colunas_.size(); ++c) {
        const QString& coluna = colunas_[c].coluna;
        if (coluna == grade_linhas_tarefa_aux::kNome) continue;
        const QString t = textoDaCelula(linha, c);
        // Codes and value are read as numbers, with a comma taken as the decimal point. "1,5" in
        // VALOR gives 1.5, "12,7" in TECNICO gives 12 because the fraction is cut, and an empty
        // cell gives null.
        if (coluna == u"TECNICO" || coluna == u"PATRIM" || coluna == u"VALOR") {
            bool ok = false;
            const double v = QString(t).replace(u',', u'.').toDouble(&ok);
            // An unreadable code stays text, so that the register check refuses it.
            campos.define(coluna, t.isEmpty() ? QVariant() : ok ? QVariant(coluna == u"VALOR" ? v : qint64(v)) : QVariant(t));
        } else {
            campos.define(coluna, t.isEmpty() ? QVariant() : QVariant(t));
        }
    }
    // The memo's text goes with the line only when the memo is showing that line.
    if (memo_ && linha == linhaDoMemo_) campos.define(QStringLiteral("DESCRICAO"), memo_->toPlainText());
    QTableWidgetItem* chave = tabela_->item(linha, 0);
    const QVariant indice = chave ? chave->data(Qt::UserRole) : QVariant();
    bool ok = true;
    // A broken register rule is shown as an error message; any other exception goes to trataErro
    // when it is set.
    try {
        LinhasDaTarefa linhas(patrim_, contexto_.dados.usuarioEmUso());
        if (indice.isValid() && !indice.isNull()) linhas.altera(detalhe_, indice.toLongLong(), campos);
        else linhas.inclui(detalhe_, *agenda_, campos);
    } catch (const data::RegraViolada& e) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, e.mensagem());
        ok = false;
    } catch (const std::exception& e) {
        if (contexto_.trataErro) contexto_.trataErro(e);
        ok = false;
    }
    // The reload runs after both success and failure, so the grid shows what is stored. After a
    // failed write, the typed values and any unsaved new line are dropped.
    recarrega();
    return ok;
}

bool GradeLinhasTarefa::eventFilter(QObject* objeto, QEvent* evento) {
    // Leaving the description writes the line it belongs to.
    if (objeto == memo_ && evento->type() == QEvent::FocusOut && !preenchendo_ && linhaDoMemo_ >= 0 &&
        memo_->document()->isModified()) {
        // Cleared before writing so that the same text is not written again at the next focus-out.
        memo_->document()->setModified(false);
        gravaLinha(linhaDoMemo_);
    }
    // The event always continues to the base filter, so the memo still loses focus normally.
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace agenda
