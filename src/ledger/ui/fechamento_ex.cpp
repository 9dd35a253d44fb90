/*
 * Builds the year-end closing window. The date range, the day-balance option and the cost-centre
 * choice feed a PeriodoFechamento, which the three buttons hand to a FechamentoExercicio.
 * Calculating fills the seven-column grid and the three total labels through mostra. Closing calls
 * fecha and then recomputes, so the grid shows what the close left. Opening asks for a year
 * through the replaceable perguntaAno_ callback, asks for confirmation and calls abre. Refusals
 * from the books are shown as error messages, and the current rights decide whether the closing
 * and opening buttons are enabled.
 */
#include "ledger/ui/fechamento_ex.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "data/common/intervalo.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/lancamento.h"
#include "reports/saldos_fechamento.h"
#include "ui/campo_data.h"
#include "ui/centros_custo_filtro.h"
#include "ui/lista_centros_custo.h"
#include "ui/marca_campos.h"

namespace ledger {

namespace {

const QColor kLinhaImparDoResumo(0xBF, 0xFF, 0xBF);  // 0xBFFFBF as the grid paints odd rows

// Cells are selectable but never editable; number columns are right-aligned so the amounts line
// up.
QTableWidgetItem* celulaDoResumo(const QString& texto, bool numero) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (numero) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Reads the closing account and the final group from the session's parameters and lets
// ParametrosFechamento::deValores turn the raw texts into parameters.
ParametrosFechamento parametrosDaSessao(const data::Dados& dados) {
    return ParametrosFechamento::deValores(dados.LerParametro(QStringLiteral("ContadeFechamento")),
                                           dados.LerParametro(QStringLiteral("GrupoFinalFechamento")));
}

}  // namespace

// Delegates to the full constructor with the balance reader from the reports module and the
// session's parameters, so this window differs from one built in a test only in those two inputs.
TFechamentoEx::TFechamentoEx(const ui::ContextoJanela& contexto, QWidget* parent)
    : TFechamentoEx(contexto, reports::leitorSomasDoBalancete(), parametrosDaSessao(contexto.dados), parent) {}

TFechamentoEx::TFechamentoEx(const ui::ContextoJanela& contexto, LeitorSomas leitor, ParametrosFechamento parametros,
                             QWidget* parent)
    : QWidget(parent),
      contexto_(contexto),
      fechamento_(contexto.dados.contabil(), std::move(leitor), std::move(parametros)) {
    setObjectName(QStringLiteral("TFechamentoEx"));
    setWindowTitle(QStringLiteral("Fechamento de Exercicio"));
    // Default year prompt: an integer box limited to four-digit years, starting at the suggested
    // year. Cancelling yields nullopt, which abrePeriodo treats as giving up silently.
    perguntaAno_ = [this](int sugerido) -> std::optional<QString> {
        bool ok = false;
        const int ano = QInputDialog::getInt(this, windowTitle(), QStringLiteral("Ano"), sugerido, 1000, 9999, 1, &ok);
        if (!ok) return std::nullopt;
        return QString::number(ano);
    };

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    auto* periodo = new QGroupBox(QStringLiteral(" Intervalo de Data "), this);
    auto* formulario = new QFormLayout(periodo);
    // The range defaults to the whole previous calendar year: if today falls in year N, De is
    // January 1 of N-1 and Até is December 31 of N-1.
    const int anoPassado = QDate::currentDate().year() - 1;
    de_ = ui::novoCampoData(QStringLiteral("De"), periodo);
    de_->setDate(QDate(anoPassado, 1, 1));
    ate_ = ui::novoCampoData(QStringLiteral("Ate"), periodo);
    ate_->setDate(QDate(anoPassado, 12, 31));
    intervalo_ = new QComboBox(periodo);
    intervalo_->setObjectName(QStringLiteral("Intervalo"));
    intervalo_->addItems(data::ItensIntervalo());
    intervalo_->setCurrentIndex(-1);
    saldoDoDia_ = new QCheckBox(QStringLiteral("Calcular Saldo do dia"), periodo);
    saldoDoDia_->setObjectName(QStringLiteral("SaldoDoDia"));
    formulario->addRow(QStringLiteral("De"), de_);
    formulario->addRow(QStringLiteral("Até"), ate_);
    formulario->addRow(QStringLiteral("Intervalo"), intervalo_);
    formulario->addRow(QString(), saldoDoDia_);
    calcular_ = new QPushButton(QStringLiteral("Executar Calculos"), periodo);
    calcular_->setObjectName(QStringLiteral("ExecutarCalculos"));
    fechar_ = new QPushButton(QStringLiteral("Fechar Periodo"), periodo);
    fechar_->setObjectName(QStringLiteral("FecharPeriodo"));
    abrir_ = new QPushButton(QStringLiteral("Abrir Periodo"), periodo);
    abrir_->setObjectName(QStringLiteral("AbrirPeriodo"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(calcular_);
    botoes->addWidget(fechar_);
    botoes->addWidget(abrir_);
    formulario->addRow(botoes);
    topo->addWidget(periodo);

    auto* caixaCentros = new QGroupBox(QStringLiteral(" Centro de Custos "), this);
    auto* linhaCentros = new QVBoxLayout(caixaCentros);
    centros_ = new ui::ListaCentrosCusto(caixaCentros);
    centros_->setToolTip(QStringLiteral("Duplo click para inversão de seleção"));
    todos_ = new QCheckBox(QStringLiteral("Todos"), caixaCentros);
    todos_->setObjectName(QStringLiteral("Todos"));
    linhaCentros->addWidget(centros_);
    linhaCentros->addWidget(new QLabel(QStringLiteral("Duplo click para inversão de seleção"), caixaCentros));
    linhaCentros->addWidget(todos_);
    topo->addWidget(caixaCentros, 1);
    layout->addLayout(topo);

    // Seven columns, in the order mostra fills them: code, chart codes, name, previous balance,
    // debit, credit and resulting balance. Only the name column stretches.
    grade_ = new QTableWidget(0, 7, this);
    grade_->setObjectName(QStringLiteral("Grade"));
    grade_->setHorizontalHeaderLabels({QStringLiteral("Cod. Resumido"), QStringLiteral("Cod. Contábil"),
                                       QStringLiteral("Descrição"), QStringLiteral("Saldo"), QStringLiteral("Debito"),
                                       QStringLiteral("Credito"), QStringLiteral("Saldo")});
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grade_, 1);

    auto* totais = new QHBoxLayout;
    // Adds a caption and a right-aligned value label that starts at a zero amount, and returns the
    // value label so mostra can update it later.
    auto rotulo = [this, totais](const QString& titulo, const QString& nome) {
        totais->addWidget(new QLabel(titulo, this));
        auto* valor = new QLabel(money::Money().format(), this);
        valor->setObjectName(nome);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(120);
        totais->addWidget(valor);
        return valor;
    };
    totais->addStretch(1);
    debito_ = rotulo(QStringLiteral("Debito"), QStringLiteral("TotalDebito"));
    credito_ = rotulo(QStringLiteral("Credito"), QStringLiteral("TotalCredito"));
    saldo_ = rotulo(QStringLiteral("Saldo"), QStringLiteral("TotalSaldo"));
    layout->addLayout(totais);

    // Field information: the grid shows the chart's columns and computed balances; the list
    // holds cost centres by their key.
    ui::campos::marcaGrade(grade_, contexto_.dados.contabil(), QStringLiteral("PLANOCONTAS"),
                           {QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CONTAS"), QStringLiteral("NOME"),
                            QString(), QString(), QString(), QString()});
    ui::campos::marca(centros_, contexto_.dados.contabil(), QStringLiteral("CENTROCUSTO"),
                      {{centros_, QStringLiteral("CENTROCUSTO")}});

    // Loads the cost-centre list inside protegido, the same wrapper that every database call in
    // this window goes through.
    contexto_.protegido([this] { centros_->carrega(ui::LeCentrosCusto(contexto_.dados.contabil())); });
    // The list itself inverts its ticks on a double click.
    connect(todos_, &QCheckBox::toggled, this, [this](bool marcado) {
        centros_->setEnabled(!marcado);
        if (marcado) centros_->marcaTodos(true);
    });
    // The box starts unchecked, so this fires the handler above: the window opens with all centres
    // selected and the list locked.
    todos_->setChecked(true);
    centros_->setEnabled(false);
    connect(calcular_, &QPushButton::clicked, this, &TFechamentoEx::executaCalculos);
    connect(fechar_, &QPushButton::clicked, this, &TFechamentoEx::fechaPeriodo);
    connect(abrir_, &QPushButton::clicked, this, &TFechamentoEx::abrePeriodo);
    // Applies the rights already held in the context, so the close and open buttons start in the
    // matching state.
    defineDireitos(contexto_.direitos);
}

// Stores the new rights before building the author, because autor reads them from contexto_.
// Closing requires the inclusion right and opening requires the exclusion right.
void TFechamentoEx::defineDireitos(const data::DireitoAcesso& direitos) {
    contexto_.direitos = direitos;
    const AutorGravacao a = autor();
    fechar_->setEnabled(a.podeIncluir());
    abrir_->setEnabled(a.podeExcluir());
}

void TFechamentoEx::definePerguntaAno(std::function<std::optional<QString>(int)> pergunta) {
    perguntaAno_ = std::move(pergunta);
}

AutorGravacao TFechamentoEx::autor() const {
    return AutorGravacao(contexto_.dados.usuarioEmUso(), contexto_.direitos);
}

PeriodoFechamento TFechamentoEx::periodo() const {
    PeriodoFechamento p;
    p.de = de_->date();
    p.ate = ate_->date();
    p.centros = todos_->isChecked() ? CentrosFechamento::todosOsCentros() : CentrosFechamento::lista(centros_->marcados());
    p.saldoDoDia = saldoDoDia_->isChecked();
    return p;
}

void TFechamentoEx::inverteSelecao() { centros_->inverte(); }

// Updates are suspended while the rows are rebuilt, so the grid repaints once. setRowCount resizes
// the grid to the result and drops rows left over from a previous calculation.
void TFechamentoEx::mostra(const CalculoFechamento& c) {
    grade_->setUpdatesEnabled(false);
    grade_->setRowCount(static_cast<int>(c.linhas.size()));
    int linha = 0;
    for (const LinhaCalculo& l : c.linhas) {
        const QStringList textos = {QString::number(l.codigo), l.contas, l.nome, l.anterior.format(),
                                    l.debito.format(), l.credito.format(), l.saldo().format()};
        for (int coluna = 0; coluna < textos.size(); ++coluna) {
            // Column 0 and columns 3 to 6 hold numbers and are right-aligned; columns 1 and 2 stay
            // left-aligned text.
            QTableWidgetItem* item = celulaDoResumo(textos[coluna], coluna >= 3 || coluna == 0);
            // Odd rows (the second, fourth and so on) get the green band; even rows keep the
            // default background.
            if (linha % 2 == 1) item->setBackground(kLinhaImparDoResumo);
            grade_->setItem(linha, coluna, item);
        }
        ++linha;
    }
    grade_->setUpdatesEnabled(true);
    // The totals come from the calculation itself rather than from summing the grid, and resultado
    // fills the Saldo label.
    debito_->setText(c.totalDebito().format());
    credito_->setText(c.totalCredito().format());
    saldo_->setText(c.resultado().format());
}

// A validation message stops the run before anything is read. The new caption is repainted at once
// because the calculation runs on the GUI thread, and no events are processed until it returns.
void TFechamentoEx::executaCalculos() {
    const PeriodoFechamento p = periodo();
    if (QString erro = validaPeriodoFechamento(p); !erro.isEmpty()) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, erro);
        return;
    }
    calcular_->setText(QStringLiteral("Calculando..."));
    calcular_->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // ok tells whether protegido completed the call. The cursor and the caption are restored
    // either way, and calculado is emitted only on success.
    const bool ok = contexto_.protegido([&] { mostra(fechamento_.calcula(p)); });
    QApplication::restoreOverrideCursor();
    calcular_->setText(QStringLiteral("Executar Calculos"));
    if (ok) emit calculado();
}

// Validates the same way as executaCalculos. The close receives the author built from the current
// user and rights.
void TFechamentoEx::fechaPeriodo() {
    const PeriodoFechamento p = periodo();
    if (QString erro = validaPeriodoFechamento(p); !erro.isEmpty()) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, erro);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<ResultadoFechamento> r;
    QString recusa;
    // The two refusal types are caught inside the lambda and kept as text, so they reach the user
    // as an Error message. r stays empty if fecha did not return.
    contexto_.protegido([&] {
        try {
            r = fechamento_.fecha(p, autor());
        } catch (const FechamentoRecusado& e) {
            recusa = e.mensagem();
        } catch (const LancamentoRecusado& e) {
            recusa = e.mensagem();
        }
    });
    QApplication::restoreOverrideCursor();
    if (!recusa.isEmpty()) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, recusa);
        return;
    }
    // With no refusal and no result, fecha did not complete inside protegido, and the window stops
    // without recomputing or announcing anything.
    if (!r) return;
    // The grid shows what is left after the close: zeros where balances were closed.
    contexto_.protegido([&] { mostra(fechamento_.calcula(p)); });
    contexto_.mensagens.show(data::MessageService::Kind::Information, mensagemFechamentoExecutado());
}

void TFechamentoEx::abrePeriodo() {
    // The prompt starts at the year suggested for today's date; a cancelled prompt ends the action
    // with no message.
    const std::optional<QString> resposta = perguntaAno_(anoSugeridoParaAbertura(QDate::currentDate()));
    if (!resposta) return;
    // anoDeAbertura turns the typed text into a year. An unusable answer gets a warning, and
    // nothing is asked or reopened.
    const std::optional<int> ano = anoDeAbertura(*resposta);
    if (!ano) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning,
                                 QStringLiteral("Ano inválido: informe quatro dígitos, como 2023."));
        return;
    }
    // The user must confirm reopening that year before abre is called.
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Information, perguntaAbertura(*ano))) return;
    QString recusa;
    bool feito = false;
    // feito is set only after abre returns, so a refusal shows its error and never the success
    // message.
    contexto_.protegido([&] {
        try {
            fechamento_.abre(*ano, autor());
            feito = true;
        } catch (const FechamentoRecusado& e) {
            recusa = e.mensagem();
        } catch (const LancamentoRecusado& e) {
            recusa = e.mensagem();
        }
    });
    if (!recusa.isEmpty()) contexto_.mensagens.show(data::MessageService::Kind::Error, recusa);
    if (feito) contexto_.mensagens.show(data::MessageService::Kind::Information, mensagemAberturaExecutada());
}

}  // namespace ledger
