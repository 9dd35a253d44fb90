/*
 * A record window: a toolbar of navigation and edit actions, a field area the subclass fills, a
 * read-only grid of every row and a label with the state. recarrega() reads the rows through
 * leLinhas() into linhas_, rebuilds the grid and lands on a row by its key; posiciona() makes a
 * row current and shows it in the fields. mudaEstado() enables the actions, the grid and the
 * fields from the state, the user's rights and whether a row is current. incluir() and alterar()
 * leave Navegando; gravar() and cancelar() return to it, gravar() reloading the rows and landing
 * on the saved key.
 */
#include "ledger/ui/janela_tabela.h"

#include <QAction>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/session/dados.h"

namespace ledger {

namespace {

// Odd records of these grids are painted light blue, black text.
const QColor kCorListra(213, 234, 244);

}  // namespace

JanelaTabela::JanelaTabela(ui::ContextoJanela contexto, QWidget* parent) : QWidget(parent), contexto_(std::move(contexto)) {
    auto* layout = new QVBoxLayout(this);
    barra_ = new QToolBar(this);
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(barra_);
    areaCampos_ = new QWidget(this);
    layout->addWidget(areaCampos_);
    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("grade"));
    // The grid never takes typing; values are typed in the subclass's fields.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grade_, 1);
    rotuloEstado_ = new QLabel(this);
    rotuloEstado_->setObjectName(QStringLiteral("rotuloEstado"));
    layout->addWidget(rotuloEstado_);
    criaAcoes();
    // A click on a grid row changes the current record only while navigating and only for another
    // row; posiciona() blocks the grid's signals, so its own selectRow does not come back here.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (estado_ == ui::EstadoRegistro::Navegando && linha >= 0 && linha != atual_) posiciona(linha);
    });
    // Asks for the code to go to; cancelling the dialog gives no value.
    pergunta_ = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, tituloPergunta(), textoPergunta(), QLineEdit::Normal, {}, &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
}

QAction* JanelaTabela::novaAcao(const QString& nome, const QString& texto, const QKeySequence& atalho,
                                std::function<void()> f) {
    // Each action is kept in acoes_ under `nome` and added to the window, so with
    // WidgetWithChildrenShortcut its key works while the focus is anywhere inside this window; an
    // empty sequence, as for Excluir, sets no key.
    auto* a = new QAction(texto, this);
    a->setObjectName(QStringLiteral("acao") + nome);
    if (!atalho.isEmpty()) a->setShortcut(atalho);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
    addAction(a);
    acoes_.insert(nome, a);
    return a;
}

void JanelaTabela::criaAcoes() {
    barra_->addAction(novaAcao("Primeiro", "Primeiro Registro", QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { primeiro(); }));
    barra_->addAction(novaAcao("Anterior", "Registro Anterior", QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { anterior(); }));
    barra_->addAction(novaAcao("Proximo", "Proximo Registro", QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { proximo(); }));
    barra_->addAction(novaAcao("Ultimo", "Ultimo Registro", QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { ultimo(); }));
    barra_->addSeparator();
    barra_->addAction(novaAcao("Incluir", "Incluir", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { incluir(); }));
    barra_->addAction(novaAcao("Alterar", "Alterar", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { alterar(); }));
    barra_->addAction(novaAcao("Excluir", "Excluir", {}, [this] { excluir(); }));
    barra_->addAction(novaAcao("Gravar", "Gravar", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { gravar(); }));
    barra_->addAction(novaAcao("Cancelar", "Cancelar", QKeySequence(Qt::Key_Escape), [this] { cancelar(); }));
    barra_->addSeparator();
    barra_->addAction(novaAcao("VaiPara", "Vai para o Registro...", QKeySequence(Qt::Key_F6), [this] { vaiParaRegistro(); }));
}

// The key of a row is its first colunasChave() values: with one key column, the row ["12",
// "Frase"] has the key ["12"].
QStringList JanelaTabela::chaveDe(int i) const { return linha(i).mid(0, colunasChave()); }

void JanelaTabela::recarrega(const QStringList& chave) {
    std::vector<QStringList> lidas;
    // When protegido reports a failure the old rows, grid and position stay as they were.
    if (!contexto_.protegido([&] { lidas = leLinhas(); })) return;
    linhas_ = std::move(lidas);
    preencheGrade();
    // The target is row 0, or -1 with no rows; a row whose key equals `chave` replaces it, and a
    // key with no match leaves row 0.
    int alvo = linhas_.empty() ? -1 : 0;
    if (!chave.isEmpty())
        for (int i = 0; i < quantidade(); ++i)
            if (chaveDe(i) == chave) {
                alvo = i;
                break;
            }
    atual_ = -1;
    // The state is forced back to Navegando because posiciona() returns at once in any other
    // state.
    estado_ = ui::EstadoRegistro::Navegando;
    posiciona(alvo);
}

void JanelaTabela::preencheGrade() {
    const QStringList t = titulos();
    // Blocking the signals keeps the rebuild from firing currentCellChanged into posiciona() row
    // by row.
    QSignalBlocker bloqueio(grade_);
    grade_->clear();
    grade_->setColumnCount(int(t.size()));
    grade_->setHorizontalHeaderLabels(t);
    grade_->setRowCount(quantidade());
    for (int i = 0; i < quantidade(); ++i)
        for (int c = 0; c < t.size(); ++c) {
            // A row with fewer values than titles gets empty cells for the rest.
            auto* item = new QTableWidgetItem(c < linha(i).size() ? linha(i).at(c) : QString());
            if (i % 2 == 0) item->setBackground(kCorListra);  // record numbers start at 1: odd ones
            item->setForeground(Qt::black);
            grade_->setItem(i, c, item);
        }
    grade_->resizeColumnsToContents();
}

void JanelaTabela::posiciona(int i) {
    if (estado_ != ui::EstadoRegistro::Navegando) return;
    // The index is clamped: with 5 rows posiciona(7) goes to row 4 and posiciona(-3) to row 0;
    // with no rows it becomes -1, clearing the selection and the fields.
    if (quantidade() == 0) i = -1;
    else i = std::clamp(i, 0, quantidade() - 1);
    atual_ = i;
    {
        QSignalBlocker bloqueio(grade_);
        if (i >= 0) grade_->selectRow(i);
        else grade_->clearSelection();
    }
    mostraLinha(i);
    mudaEstado(ui::EstadoRegistro::Navegando);
}

void JanelaTabela::mudaEstado(ui::EstadoRegistro estado) {
    estado_ = estado;
    rotuloEstado_->setText(ui::RotuloDoEstado(estado));
    // The last argument tells whether a record is current, so the actions needing one turn off
    // when atual_ is -1.
    const auto b = ui::BotoesDoEstado(estado, contexto_.direitos, contexto_.dados.administrador(), atual_ >= 0);
    acoes_["Incluir"]->setEnabled(b.incluir);
    acoes_["Alterar"]->setEnabled(b.alterar);
    acoes_["Excluir"]->setEnabled(b.excluir);
    acoes_["Gravar"]->setEnabled(b.gravar);
    acoes_["Cancelar"]->setEnabled(b.cancelar);
    // Navigation and the grid share one flag, so moving to another record is off while including
    // or editing.
    for (const char* n : {"Primeiro", "Anterior", "Proximo", "Ultimo", "VaiPara"}) acoes_[n]->setEnabled(b.navegar);
    grade_->setEnabled(b.navegar);
    abreCampos(b.camposEditaveis);
}

void JanelaTabela::incluir() {
    // Checking the action makes a direct call follow the same rule as the button.
    if (!acoes_["Incluir"]->isEnabled()) return;
    // The fields are cleared but atual_ is kept, so cancelar() goes back to the record shown
    // before.
    mostraLinha(-1);
    mudaEstado(ui::EstadoRegistro::Incluindo);
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaTabela::alterar() {
    if (!acoes_["Alterar"]->isEnabled()) return;
    mudaEstado(ui::EstadoRegistro::Editando);
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaTabela::excluir() {
    if (!acoes_["Excluir"]->isEnabled() || atual_ < 0) return;
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, perguntaExclusao())) return;
    // The deleted index is kept so the window can land beside it: chaveDe still reads the rows
    // read before the deletion, taking the record before it, or the one after when the first was
    // deleted (deleting row 0 of 3 lands on old row 1).
    const int era = atual_;
    if (!contexto_.protegido([&] { apaga(era); })) return;
    const QStringList vizinho = era > 0 ? chaveDe(era - 1) : (era + 1 < quantidade() ? chaveDe(era + 1) : QStringList());
    recarrega(vizinho);
}

void JanelaTabela::gravar() {
    if (estado_ == ui::EstadoRegistro::Navegando) return;
    const bool inclusao = estado_ == ui::EstadoRegistro::Incluindo;
    QStringList chave;
    // A refusal keeps the window editing with what was typed.
    if (!contexto_.protegido([&] { chave = grava(inclusao, atual_); })) return;
    estado_ = ui::EstadoRegistro::Navegando;
    recarrega(chave);
}

void JanelaTabela::cancelar() {
    if (estado_ == ui::EstadoRegistro::Navegando) return;
    estado_ = ui::EstadoRegistro::Navegando;
    // posiciona() shows the stored values of the row again, so what was typed is dropped.
    posiciona(atual_);
}

bool JanelaTabela::correspondeAoCodigo(int i, const QString& resposta) const {
    // Only the first value is compared, with spaces trimmed on both sides: " 12 " matches "12".
    return linha(i).value(0).trimmed() == resposta.trimmed();
}

void JanelaTabela::vaiParaRegistro() {
    if (estado_ != ui::EstadoRegistro::Navegando) return;
    const auto resposta = pergunta_();
    // A cancelled or blank answer does nothing, and a code with no match leaves the current
    // record.
    if (!resposta || resposta->trimmed().isEmpty()) return;
    for (int i = 0; i < quantidade(); ++i)
        if (correspondeAoCodigo(i, *resposta)) {
            posiciona(i);
            return;
        }
}

}  // namespace ledger
