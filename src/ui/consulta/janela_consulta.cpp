/*
 * A modal search dialog driven by one descriptor. montaTela builds the search line, optional Busca
 * Parcial and group radios, the grid over ModeloConsulta, the optional FUNCAO memo and the
 * buttons. Typing only resets the idle counter; the timer's ticks call tique, which runs
 * buscaAgora once the counter says so. buscaAgora builds the statement from pedido() through
 * montaConsulta, loads the model, selects the first row and emits buscou. showEvent seeds the
 * text, searches, stands on posicaoInicial_ and only then starts the timer. done stops the timer
 * and calls fechando before closing.
 */
#include "ui/consulta/janela_consulta.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "data/common/texto_plano.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ui/grade_dados.h"
#include "ui/modelo_dados.h"

namespace ui::consulta {

namespace {

// The list's rows; rich-text columns are shown as their plain text (first 200 characters).
class ModeloConsulta : public ModeloDados {
public:
    // Column i of the model is descritor's column i, in the same order, which the widths,
    // tituloClicado and colunaCopiada rely on.
    ModeloConsulta(fb::Attachment& banco, QList<ColunaConsulta> colunas, QObject* parent)
        : ModeloDados(banco, {}, {}, parent), colunasConsulta_(std::move(colunas)) {
        QList<Coluna> cols;
        for (const ColunaConsulta& c : colunasConsulta_) cols.append({c.campo, c.titulo});
        defineColunas(cols);
    }
    QVariant data(const QModelIndex& indice, int papel) const override {
        const QVariant v = ModeloDados::data(indice, papel);
        // Only the display role of rich-text columns is converted. value() gives a default column
        // (not rich) for an index outside the list.
        if (papel != Qt::DisplayRole || !colunasConsulta_.value(indice.column()).textoRico) return v;
        return data::TextoPlano(v.toString(), true).left(200);
    }

private:
    QList<ColunaConsulta> colunasConsulta_;
};

}  // namespace

JanelaConsulta::JanelaConsulta(DescritorConsulta descritor, fb::Attachment& banco, const data::CoresInterface& cores,
                               QWidget* parent)
    : QDialog(parent), descritor_(std::move(descritor)), banco_(banco), cores_(cores) {
    // A nonzero colour replaces the grid colour in this window's own copy of the colours before
    // montaTela creates the grid with it.
    if (descritor_.corLinhaImpar != 0) cores_.corDBGrid = data::Cor{descritor_.corLinhaImpar};
    setObjectName(QStringLiteral("Consulta"));
    setWindowTitle(descritor_.titulo);
    setModal(true);
    // The timer is only started in showEvent, so no tick searches before the first list is loaded.
    timer_ = new QTimer(this);
    timer_->setInterval(descritor_.intervaloMs);
    connect(timer_, &QTimer::timeout, this, &JanelaConsulta::tique);
    montaTela();
}

JanelaConsulta::~JanelaConsulta() = default;

void JanelaConsulta::montaTela() {
    auto* layout = new QVBoxLayout(this);
    auto* linhaBusca = new QHBoxLayout;
    rotulo_ = new QLabel(descritor_.rotuloBusca, this);
    procura_ = new QLineEdit(this);
    procura_->setObjectName(QStringLiteral("Procura"));
    rotulo_->setBuddy(procura_);
    linhaBusca->addWidget(rotulo_);
    linhaBusca->addWidget(procura_, 1);
    if (descritor_.buscaParcial) {
        parcial_ = new QCheckBox(QStringLiteral("Busca Parcial"), this);
        linhaBusca->addWidget(parcial_);
        // Toggling Busca Parcial counts as typing: the list searches again after the idle ticks,
        // provided some text is typed.
        connect(parcial_, &QCheckBox::toggled, this, [this] { contador_.digitou(); });
    }
    layout->addLayout(linhaBusca);
    // With Nenhuma the edit is hidden and pedido() sends no text, so the list keeps
    // condicaoInicial.
    if (descritor_.busca == ModoBusca::Nenhuma) {
        rotulo_->hide();
        procura_->hide();
    }
    if (descritor_.grupoContas) layout->addWidget(criaGrupo());

    modelo_ = new ModeloConsulta(banco_, descritor_.colunas, this);
    grade_ = new GradeDados(cores_, this);
    grade_->setObjectName(QStringLiteral("Grade"));
    grade_->setModelo(modelo_);
    grade_->verticalHeader()->hide();
    // Width is the larger of the header text plus 28 px and largura characters plus 12 px. For
    // example, largura 8 at an average of 7 px gives 68 px; largura 0 leaves the header's width.
    const int letra = grade_->fontMetrics().averageCharWidth();
    const QFontMetrics titulo = grade_->horizontalHeader()->fontMetrics();
    for (int i = 0; i < descritor_.colunas.size(); ++i) {
        const int cabe = titulo.horizontalAdvance(descritor_.colunas[i].titulo) + 28;
        grade_->setColumnWidth(i, std::max(cabe, descritor_.colunas[i].largura * letra + 12));
    }
    grade_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grade_, 1);
    connect(grade_, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &JanelaConsulta::tituloClicado);

    if (descritor_.mostraFuncao) {
        funcao_ = new QPlainTextEdit(this);
        funcao_->setObjectName(QStringLiteral("Funcao"));
        funcao_->setReadOnly(true);
        // Roughly four text lines tall.
        funcao_->setMaximumHeight(grade_->fontMetrics().height() * 4 + 12);
        layout->addWidget(funcao_);
        connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraFuncao(); });
    }

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    fechar_ = new QPushButton(descritor_.rotuloFechar, this);
    // Both buttons start as non-default. ok_ becomes default only in tique when okPadraoAposBusca
    // is set, and eventFilter reads that state to decide what Enter does.
    ok_->setAutoDefault(false);
    fechar_->setAutoDefault(false);
    botoes->addWidget(ok_);
    botoes->addWidget(fechar_);
    layout->addLayout(botoes);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(fechar_, &QPushButton::clicked, this, &QDialog::reject);

    // textEdited fires only for the user's edits, not for setText, so the upper-casing below and
    // the setText calls in showEvent and moveLinha do not re-enter here. The cursor is restored
    // because setText moves it to the end.
    connect(procura_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (descritor_.maiusculas && texto != texto.toUpper()) {
            const int cursor = procura_->cursorPosition();
            procura_->setText(texto.toUpper());
            procura_->setCursorPosition(cursor);
        }
        contador_.digitou();
        // Typing drops ok_'s default status, so Enter goes back to scheduling a search.
        ok_->setDefault(false);
    });
    procura_->installEventFilter(this);
    resize(720, 460);
}

QWidget* JanelaConsulta::criaGrupo() {
    auto* caixa = new QGroupBox(QStringLiteral(" Grupo de Contas"), this);
    auto* linha = new QHBoxLayout(caixa);
    grupos_ = new QButtonGroup(this);
    const QStringList nomes{QStringLiteral("Ativo"), QStringLiteral("Passivo"), QStringLiteral("Receita"),
                            QStringLiteral("Despesas"), QStringLiteral("Tudo")};
    // Button ids follow the order of nomes, which matches GrupoContas, so GrupoContas(id) and
    // button(int(grupo)) map directly.
    for (int i = 0; i < nomes.size(); ++i) {
        auto* r = new QRadioButton(nomes[i], caixa);
        grupos_->addButton(r, i);
        linha->addWidget(r);
    }
    grupos_->button(int(GrupoContas::Tudo))->setChecked(true);
    // A new group lists at once, typed text or not.
    connect(grupos_, &QButtonGroup::idClicked, this, [this](int id) {
        grupo_ = GrupoContas(id);
        buscaAgora();
    });
    return caixa;
}

// Changes the group without searching; when there is no group box, only grupo_ changes.
void JanelaConsulta::defineGrupo(GrupoContas grupo) {
    grupo_ = grupo;
    if (grupos_) grupos_->button(int(grupo))->setChecked(true);
}

PedidoConsulta JanelaConsulta::pedido() const {
    PedidoConsulta p;
    // The raw edit text is sent; montaConsulta does the trimming. parcial_ is null when the
    // descriptor offers no check box, which gives false.
    p.texto = descritor_.busca == ModoBusca::Nenhuma ? QString() : procura_->text();
    p.parcial = parcial_ && parcial_->isChecked();
    p.grupo = grupo_;
    p.ordemCampo = ordemCampo_;
    p.descendente = descendente_;
    return p;
}

// Only std::exception is caught. Without a trataErro_ handler it propagates to whoever triggered
// the search or lookup.
void JanelaConsulta::protegido(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        if (!trataErro_) throw;
        trataErro_(e);
    }
}

void JanelaConsulta::buscaAgora() {
    protegido([this] {
        const ConsultaMontada m = montaConsulta(descritor_, pedido());
        modelo_->carrega(m.sql, m.parametros);
        // The counter is reset only after a load that did not throw, so a failed search stays
        // pending.
        contador_.reinicia();
        selecionaLinha(0);
    });
    // buscou is emitted after every attempt, even when trataErro_ absorbed a failure.
    emit buscou();
}

void JanelaConsulta::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    contador_.reinicia();
    // setText does not fire textEdited, so the starting text does not mark a search pending;
    // buscaAgora below lists it at once.
    procura_->setText(textoInicial_);
    buscaAgora();
    // Only the rows just loaded are scanned, comparing the key's text with the trimmed position.
    // If none matches, the first row stays selected.
    if (!posicaoInicial_.isNull()) {
        for (int i = 0; i < modelo_->rowCount(); ++i)
            if (modelo_->linha(i).texto(descritor_.chave) == posicaoInicial_.toString().trimmed()) {
                selecionaLinha(i);
                break;
            }
    }
    procura_->setFocus();
    timer_->start();
}

// Stopping the timer first keeps a tick from searching while fechando runs. Every way out goes
// through here: Ok, Cancel, Escape, Enter on a default Ok and double-click.
void JanelaConsulta::done(int resultado) {
    timer_->stop();
    fechando(resultado);
    QDialog::done(resultado);
}

void JanelaConsulta::tique() {
    if (!contador_.tique(procura_->text())) return;
    buscaAgora();
    // Making Ok the default here is what lets the next Enter in the edit choose the row just
    // found.
    if (descritor_.okPadraoAposBusca) ok_->setDefault(true);
}

void JanelaConsulta::tituloClicado(int coluna) {
    if (descritor_.ordemPeloTitulo != OrdemPeloTitulo::Mantem && coluna >= 0 && coluna < descritor_.colunas.size()) {
        const QString campo = descritor_.colunas[coluna].campo;
        // The direction flips only when the same column is clicked again under CampoAlternando.
        // CODIGO, then CODIGO, then CODIGO gives ASC, DESC, ASC; clicking another column starts at
        // ASC. With Mantem the list still reloads in its old order.
        descendente_ = descritor_.ordemPeloTitulo == OrdemPeloTitulo::CampoAlternando && campo == ordemCampo_ &&
                       !descendente_;
        ordemCampo_ = campo;
    }
    buscaAgora();
}

void JanelaConsulta::selecionaLinha(int linha) {
    // An out-of-range row, such as row 0 of an empty list, clears the memo and leaves the current
    // index unchanged.
    if (linha < 0 || linha >= modelo_->rowCount()) {
        if (funcao_) funcao_->clear();
        return;
    }
    grade_->setCurrentIndex(modelo_->index(linha, 0));
    grade_->scrollTo(modelo_->index(linha, 0));
    mostraFuncao();
}

void JanelaConsulta::moveLinha(int passo) {
    // With no current row atual is -1, so Down goes to row 0 and Up does nothing.
    const int atual = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : -1;
    const int nova = atual + passo;
    if (nova < 0 || nova >= modelo_->rowCount()) return;
    selecionaLinha(nova);
    const QString texto = procura_->text();
    if (descritor_.colunaCopiada == 0 && texto.startsWith(u'%')) return;
    // Copies the chosen column of the new row into the edit and marks a search pending, so after
    // the idle ticks the list is searched again from that value.
    procura_->setText(modelo_->data(modelo_->index(nova, descritor_.colunaCopiada)).toString());
    contador_.digitou();
}

bool JanelaConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    // Only keys pressed in the search edit are taken; Up, Down, Enter and Escape are consumed and
    // never reach the edit.
    if (objeto == procura_ && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        switch (tecla->key()) {
        case Qt::Key_Down: moveLinha(1); return true;
        case Qt::Key_Up: moveLinha(-1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With "&Ok" the default button (a search has just run) Enter chooses the row;
            // otherwise it searches at the next tick.
            if (ok_->isDefault()) accept();
            else contador_.confirmou();
            return true;
        case Qt::Key_Escape: reject(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QVariant JanelaConsulta::valorAtual(const QString& campo) const {
    const QModelIndex i = grade_->currentIndex();
    // Without a current row the result is a null QVariant; escolhido() then also gives null.
    if (!i.isValid()) return {};
    return modelo_->linha(i.row()).valor(campo);
}

QVariant JanelaConsulta::escolhido() const { return valorAtual(descritor_.chave); }

void JanelaConsulta::mostraFuncao() {
    if (!funcao_) return;
    // No current row, or a row without CODIGOCONTABIL, gives a null code and an empty memo.
    const QVariant codigo = valorAtual(QStringLiteral("CODIGOCONTABIL"));
    if (codigo.isNull()) {
        funcao_->clear();
        return;
    }
    protegido([&] {
        // Each row change opens its own read-only transaction and binds the code as a parameter. A
        // missing row leaves the memo empty, and a failure goes through protegido.
        fb::Transaction tx(banco_, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(banco_, tx, QStringLiteral("SELECT FUNCAO FROM PLANOCONTAS WHERE CODIGOCONTABIL = :C"));
        st.bind(QStringLiteral("C"), codigo);
        auto rs = st.executeQuery();
        funcao_->setPlainText(rs.next() ? rs.text(0) : QString());
    });
}

}  // namespace ui::consulta
