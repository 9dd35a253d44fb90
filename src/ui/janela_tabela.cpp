/*
 * Keeps every row of a small table in memory as text cells, shows them in a striped read-only grid
 * and mirrors the current row into the subclass's inputs. recarrega reads the rows, rebuilds the
 * grid and calls posiciona, which selects a row, shows it through mostraLinha and refreshes the
 * buttons through mudaEstado. atual_ is the shared cursor between the grid, the navigation buttons
 * and the inputs, and is -1 when there are no rows. The grid's own selection changes move the
 * cursor only while browsing, and every write ends in recarrega on the row it produced.
 */
#include "ui/janela_tabela.h"

#include <QAction>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/session/dados.h"

namespace ui {

namespace {

// Odd records of these grids are painted light blue, black text.
const QColor kCorListra(213, 234, 244);

}  // namespace

JanelaTabela::JanelaTabela(ContextoJanela contexto, QWidget* parent) : QWidget(parent), contexto_(std::move(contexto)) {
    auto* layout = new QVBoxLayout(this);
    barra_ = new BarraRegistro(this, {[this](data::Direcao d) { navegar(d); }, [this] { incluir(); },
                                      [this] { alterar(); }, [this] { excluir(); }, [this] { gravar(); },
                                      [this] { cancelar(); }, [this] { vaiParaRegistro(); }, {}});
    layout->addWidget(barra_);
    areaCampos_ = new QWidget(this);
    layout->addWidget(areaCampos_);
    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("grade"));
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grade_, 1);
    rotuloEstado_ = new QLabel(this);
    rotuloEstado_->setObjectName(QStringLiteral("rotuloEstado"));
    layout->addWidget(rotuloEstado_);
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // Ignores the signal while editing, when the grid has no current row, and when it repeats
        // the current row; that last case stops posiciona's own selection from looping back.
        if (estado_ == EstadoRegistro::Navegando && linha >= 0 && linha != atual_) posiciona(linha);
    });
    // The title and prompt are virtual calls made at ask time, not during construction, so
    // subclass overrides apply.
    pergunta_ = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, tituloPergunta(), textoPergunta(), QLineEdit::Normal, {}, &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
}

void JanelaTabela::navegar(data::Direcao direcao) {
    switch (direcao) {
    case data::Direcao::Primeiro: primeiro(); break;
    case data::Direcao::Anterior: anterior(); break;
    case data::Direcao::Proximo: proximo(); break;
    case data::Direcao::Ultimo: ultimo(); break;
    }
}

// The first colunasChave() cells: with two key columns, row {"10","A","x"} gives {"10","A"}.
QStringList JanelaTabela::chaveDe(int i) const { return linha(i).mid(0, colunasChave()); }

void JanelaTabela::recarrega(const QStringList& chave) {
    std::vector<QStringList> lidas;
    // When reading fails, the old rows, cursor and state are kept.
    if (!contexto_.protegido([&] { lidas = leLinhas(); })) return;
    linhas_ = std::move(lidas);
    preencheGrade();
    // Default target: the first row, or -1 for an empty table; a matching key overrides it, and an
    // unmatched key falls back to the first row.
    int alvo = linhas_.empty() ? -1 : 0;
    if (!chave.isEmpty())
        for (int i = 0; i < quantidade(); ++i)
            if (chaveDe(i) == chave) {
                alvo = i;
                break;
            }
    // Clears the cursor and forces browsing so posiciona's guard lets the move through and the
    // inputs are redrawn.
    atual_ = -1;
    estado_ = EstadoRegistro::Navegando;
    posiciona(alvo);
}

void JanelaTabela::preencheGrade() {
    const QStringList t = titulos();
    // Blocks signals so that clearing and refilling do not fire currentCellChanged and move the
    // cursor mid-rebuild.
    QSignalBlocker bloqueio(grade_);
    grade_->clear();
    grade_->setColumnCount(int(t.size()));
    grade_->setHorizontalHeaderLabels(t);
    grade_->setRowCount(quantidade());
    for (int i = 0; i < quantidade(); ++i)
        for (int c = 0; c < t.size(); ++c) {
            // Rows shorter than the titles get empty cells.
            auto* item = new QTableWidgetItem(c < linha(i).size() ? linha(i).at(c) : QString());
            if (i % 2 == 0) item->setBackground(kCorListra);  // record numbers start at 1: odd ones
            item->setForeground(Qt::black);
            grade_->setItem(i, c, item);
        }
    grade_->resizeColumnsToContents();
}

void JanelaTabela::posiciona(int i) {
    if (estado_ != EstadoRegistro::Navegando) return;
    // Out-of-range indices are clamped: from row 0, anterior asks for -1 and stays on 0; from the
    // last row, proximo stays there.
    if (quantidade() == 0) i = -1;
    else i = std::clamp(i, 0, quantidade() - 1);
    atual_ = i;
    {
        // The selection changes without signals so it does not reenter through currentCellChanged.
        QSignalBlocker bloqueio(grade_);
        if (i >= 0) grade_->selectRow(i);
        else grade_->clearSelection();
    }
    mostraLinha(i);
    mudaEstado(EstadoRegistro::Navegando);
}

void JanelaTabela::mudaEstado(EstadoRegistro estado) {
    estado_ = estado;
    rotuloEstado_->setText(RotuloDoEstado(estado));
    // "Has a record" means the cursor points at a row.
    const auto b = BotoesDoEstado(estado, contexto_.direitos, contexto_.dados.administrador(), atual_ >= 0);
    barra_->aplica(b);
    // The grid is disabled whenever the buttons do not allow moving, so a click cannot leave an
    // edit.
    grade_->setEnabled(b.navegar);
    abreCampos(b.camposEditaveis);
}

void JanelaTabela::incluir() {
    if (!acao(QStringLiteral("Incluir"))->isEnabled()) return;
    // The inputs are emptied but atual_ is kept, so Cancelar returns to the row shown before.
    mostraLinha(-1);
    mudaEstado(EstadoRegistro::Incluindo);
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaTabela::alterar() {
    if (!acao(QStringLiteral("Alterar"))->isEnabled()) return;
    mudaEstado(EstadoRegistro::Editando);
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaTabela::excluir() {
    if (!acao(QStringLiteral("Excluir"))->isEnabled() || atual_ < 0) return;
    if (perguntaAntesDeExcluir() && !contexto_.mensagens.ask(data::MessageService::Kind::Warning, perguntaExclusao()))
        return;
    const int era = atual_;
    if (!contexto_.protegido([&] { apaga(era); })) return;
    // The neighbour is taken from the old list before reloading: the previous row is preferred, so
    // deleting row 0 of three lands on the old row 1, and deleting the only row lands on no row.
    const QStringList vizinho = era > 0 ? chaveDe(era - 1) : (era + 1 < quantidade() ? chaveDe(era + 1) : QStringList());
    recarrega(vizinho);
}

void JanelaTabela::gravar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    const bool inclusao = estado_ == EstadoRegistro::Incluindo;
    QStringList chave;
    // A refusal keeps the window editing with what was typed.
    if (!contexto_.protegido([&] { chave = grava(inclusao, atual_); })) return;
    // The state is reset before reloading so the window is browsing even if the reload fails.
    estado_ = EstadoRegistro::Navegando;
    recarrega(chave);
}

void JanelaTabela::cancelar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    // The state must be browsing first, or posiciona would return without redrawing the stored
    // row.
    estado_ = EstadoRegistro::Navegando;
    posiciona(atual_);
}

bool JanelaTabela::correspondeAoCodigo(int i, const QString& resposta) const {
    // Both sides are trimmed, so " 7" matches "7 "; an empty row compares as an empty first cell.
    return linha(i).value(0).trimmed() == resposta.trimmed();
}

void JanelaTabela::vaiParaRegistro() {
    if (estado_ != EstadoRegistro::Navegando) return;
    const auto resposta = pergunta_();
    if (!resposta || resposta->trimmed().isEmpty()) return;
    // Only the first matching row is taken.
    for (int i = 0; i < quantidade(); ++i)
        if (correspondeAoCodigo(i, *resposta)) {
            posiciona(i);
            return;
        }
}

}  // namespace ui
