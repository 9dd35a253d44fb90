/*
 * Keeps a library of saved SQL reports: a list of reports, an editor for each report's name,
 * statement, print options and field rows, and tabs for the result grid, help, the executed
 * statement and a chart. While browsing, choosing a list row loads that report through
 * biblioteca_. Incluir and Alterar switch to an editing state, in which gravar stores the report,
 * deletes the field rows removed during the edit and stores each remaining field. atualizar asks
 * for the parameters, runs the stored statement in a worker with progress and hands the open query
 * and its first page to ModeloResultado. imprimir runs atualizar again, then builds the printed
 * report from a row source that reopens the same query.
 */
#include "sqlreports/ui/form_sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/quadro_da_empresa.h"
#include "data/fb/fb_error.h"
#include "data/messages/message_service.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "report_engine/ui/report_preview.h"
#include "sqlreports/consulta_relatorio.h"
#include "sqlreports/parametros_dinamicos.h"
#include "sqlreports/rel_sql.h"
#include "sqlreports/ui/filtro_dinamico.h"
#include "sqlreports/ui/grafico_widget.h"
#include "sqlreports/ui/modelo_resultado.h"
#include "ui/execucao_longa.h"

namespace sqlreports {

namespace form_sql_impl {

// Columns of the field grid, in the same order as titulosCampos; cTotal is the column count (10),
// used both to size the grid and as the bound of every per-cell loop.
enum ColunaCampo { cOrdem, cCampo, cTitulo, cTamanho, cAlinhamento, cMascara, cTotaliza, cGrupo, cTotalGrupo, cGrafico, cTotal };

// Built once, on first use; its order must match ColunaCampo, because setHorizontalHeaderLabels
// assigns titles by position.
const QStringList& titulosCampos() {
    static const QStringList t = {QStringLiteral("Ordem"),       QStringLiteral("Nome do Campo"), QStringLiteral("Titulo"),
                                  QStringLiteral("Tamanho"),     QStringLiteral("Alinhamento"),   QStringLiteral("Mascara"),
                                  QStringLiteral("Totaliza"),    QStringLiteral("Grupo"),         QStringLiteral("Total Grupo"),
                                  QStringLiteral("Grafico")};
    return t;
}

// Lists each filter parameter name once per line with a leading ':', then the rules for the
// statement and the codes the MASCARA, GRUPO and GRAFICO columns accept.
QString textoAjuda() {
    QString t = QStringLiteral("PARAMETROS QUE PODEM SER UTILIZADOS NO CONSTRUTOR DE RELATORIOS\n\n");
    for (const QString& p : parametrosDoFiltro()) t += u':' + p + u'\n';
    t += QStringLiteral("\nA instrução é uma única consulta SELECT; os valores escolhidos na janela de parâmetros "
                        "são passados à consulta, nunca colados no seu texto.\n\n"
                        "MASCARA: INTEIRO, MOEDA, DATA, HORA, DATAHORA, NUMERO ou um formato.\n"
                        "GRUPO: 1 a 4 (nível de agrupamento). GRAFICO: 1 linha, 2 barras, 3 linha rápida, 4 pizza, "
                        "outro área.");
    return t;
}

// Rows fetched with the first page, in the worker thread.
struct Abertura {
    // Filled by the worker lambda and emptied by the GUI thread, which moves both members into the
    // model once the run has finished.
    std::unique_ptr<ConsultaRelatorio> consulta;
    std::vector<QVariantList> primeiras;
};

}  // namespace form_sql_impl

// Builds every tab and button and connects their actions, then loads the list, selecting its first
// row, and starts in the browsing state.
TFormSQL::TFormSQL(ui::ContextoJanela contexto, fb::Attachment& banco, QWidget* parent)
    : QWidget(parent),
      contexto_(std::move(contexto)),
      banco_(banco),
      biblioteca_(contexto_.dados.fatura(), contexto_.dados.usuarioEmUso(), contexto_.direitos) {
    using namespace form_sql_impl;
    setObjectName(QStringLiteral("TFormSQL"));
    setWindowTitle(QStringLiteral("SQL Builder"));
    auto* raiz = new QVBoxLayout(this);
    abas_ = new QTabWidget;
    raiz->addWidget(abas_, 1);

    // "Relatórios"
    auto* pagRel = new QWidget;
    auto* lr = new QVBoxLayout(pagRel);
    auto* barra = new QHBoxLayout;
    // Each button is stored in botoes_ under its plain name, so botao("Incluir") finds it; its
    // object name is "botao" followed by that name.
    const char* nomes[] = {"Incluir", "Alterar", "Excluir", "Gravar", "Cancelar"};
    for (const char* n : nomes) {
        auto* b = new QPushButton(QString::fromLatin1(n));
        b->setObjectName(QStringLiteral("botao") + QString::fromLatin1(n));
        botoes_.insert(QString::fromLatin1(n), b);
        barra->addWidget(b);
    }
    rotuloEstado_ = new QLabel;
    barra->addStretch();
    barra->addWidget(rotuloEstado_);
    lr->addLayout(barra);
    connect(botao("Incluir"), &QPushButton::clicked, this, &TFormSQL::incluir);
    connect(botao("Alterar"), &QPushButton::clicked, this, &TFormSQL::alterar);
    connect(botao("Excluir"), &QPushButton::clicked, this, &TFormSQL::excluir);
    connect(botao("Gravar"), &QPushButton::clicked, this, &TFormSQL::gravar);
    connect(botao("Cancelar"), &QPushButton::clicked, this, &TFormSQL::cancelar);

    auto* divisao = new QSplitter(Qt::Horizontal);
    gradeRelatorios_ = new QTableWidget(0, 2);
    gradeRelatorios_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição do Relatório")});
    gradeRelatorios_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeRelatorios_->setSelectionMode(QAbstractItemView::SingleSelection);
    gradeRelatorios_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeRelatorios_->horizontalHeader()->setStretchLastSection(true);
    gradeRelatorios_->verticalHeader()->hide();
    divisao->addWidget(gradeRelatorios_);
    // A row change loads a report only while browsing. A negative row (cleared selection) or a row
    // beyond lista_ is ignored, which covers a grid that is briefly out of step with the list.
    connect(gradeRelatorios_, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
        if (estado_ != ui::EstadoRegistro::Navegando || linha < 0 || linha >= int(lista_.size())) return;
        contexto_.protegido([&] {
            atual_ = biblioteca_.carrega(lista_[size_t(linha)].first);
            mostraAtual();
        });
    });

    auto* edicao = new QWidget;
    auto* le = new QVBoxLayout(edicao);
    auto* fNome = new QFormLayout;
    nome_ = new QLineEdit;
    nome_->setObjectName(QStringLiteral("w_RELATORIO"));
    nome_->setMaxLength(50);
    fNome->addRow(QStringLiteral("Descrição do Relatório"), nome_);
    le->addLayout(fNome);
    le->addWidget(new QLabel(QStringLiteral("Instrução SQL")));
    instrucao_ = new QPlainTextEdit;
    instrucao_->setObjectName(QStringLiteral("w_SCRIPT"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    instrucao_->setFont(mono);
    le->addWidget(instrucao_, 2);

    auto* opcoes = new QGroupBox(QStringLiteral(" Opções "));
    auto* lo = new QGridLayout(opcoes);
    paisagem_ = new QCheckBox(QStringLiteral("Paisagem"));
    zebrado_ = new QCheckBox(QStringLiteral("Zebrado"));
    ordem_ = new QCheckBox(QStringLiteral("Campo de Ordenação"));
    linha_ = new QCheckBox(QStringLiteral("Linha Horizontal"));
    colunas_ = new QSpinBox;
    // The saved column count is clamped to at least 1 in mostraAtual, so a stored 0 still fits
    // this range.
    colunas_->setRange(1, 4);
    tamanhoFonte_ = new QSpinBox;
    tamanhoFonte_->setRange(5, 24);
    tamanhoFonte_->setValue(9);
    tipoLetra_ = new QComboBox;
    tipoLetra_->addItems({QStringLiteral("Arial"), QStringLiteral("Courier"), QStringLiteral("Courier New"),
                          QStringLiteral("System"), QStringLiteral("Times New Roman")});
    lo->addWidget(paisagem_, 0, 0);
    lo->addWidget(zebrado_, 0, 1);
    lo->addWidget(ordem_, 0, 2);
    lo->addWidget(linha_, 0, 3);
    lo->addWidget(new QLabel(QStringLiteral("Colunas")), 1, 0);
    lo->addWidget(colunas_, 1, 1);
    lo->addWidget(new QLabel(QStringLiteral("Tamanho da Fonte")), 1, 2);
    lo->addWidget(tamanhoFonte_, 1, 3);
    lo->addWidget(new QLabel(QStringLiteral("Tipo de Letra")), 2, 0);
    lo->addWidget(tipoLetra_, 2, 1, 1, 2);
    le->addWidget(opcoes);

    auto* barraCampos = new QHBoxLayout;
    barraCampos->addWidget(new QLabel(QStringLiteral("Campos")));
    barraCampos->addStretch();
    auto* incCampo = new QPushButton(QStringLiteral("Incluir Campo"));
    incCampo->setObjectName(QStringLiteral("botaoIncluirCampo"));
    auto* excCampo = new QPushButton(QStringLiteral("Excluir Campo"));
    excCampo->setObjectName(QStringLiteral("botaoExcluirCampo"));
    botoes_.insert(QStringLiteral("IncluirCampo"), incCampo);
    botoes_.insert(QStringLiteral("ExcluirCampo"), excCampo);
    barraCampos->addWidget(incCampo);
    barraCampos->addWidget(excCampo);
    connect(incCampo, &QPushButton::clicked, this, &TFormSQL::incluirCampo);
    connect(excCampo, &QPushButton::clicked, this, &TFormSQL::excluirCampo);
    le->addLayout(barraCampos);
    gradeCampos_ = new QTableWidget(0, cTotal);
    gradeCampos_->setHorizontalHeaderLabels(titulosCampos());
    gradeCampos_->verticalHeader()->hide();
    le->addWidget(gradeCampos_, 2);
    divisao->addWidget(edicao);
    divisao->setStretchFactor(1, 3);
    lr->addWidget(divisao, 1);
    abas_->addTab(pagRel, QStringLiteral("Relatórios"));

    // "Resultado"
    modelo_ = new ModeloResultado(this);
    gradeResultado_ = new QTableView;
    gradeResultado_->setModel(modelo_);
    gradeResultado_->setObjectName(QStringLiteral("gradeResultado"));
    abas_->addTab(gradeResultado_, QStringLiteral("Resultado"));

    // "Ajuda" and "SQL"
    auto* ajuda = new QPlainTextEdit(textoAjuda());
    ajuda->setReadOnly(true);
    abas_->addTab(ajuda, QStringLiteral("Ajuda"));
    sqlExecutado_ = new QPlainTextEdit;
    sqlExecutado_->setReadOnly(true);
    sqlExecutado_->setFont(mono);
    abas_->addTab(sqlExecutado_, QStringLiteral("SQL"));

    // "Grafico"
    grafico_ = new GraficoWidget;
    // Kept as a plain widget pointer so the tab-change handler can tell the chart tab apart by
    // identity.
    abaGrafico_ = grafico_;
    abas_->addTab(grafico_, QStringLiteral("Grafico"));
    // Opening the chart tab for a saved report (indice > 0) first runs atualizar when the model
    // has no columns yet, which may open the parameter window; if that run fails or is cancelled,
    // no chart is built.
    connect(abas_, &QTabWidget::currentChanged, this, [this](int i) {
        if (abas_->widget(i) == abaGrafico_ && atual_ && atual_->indice > 0) {
            if (modelo_->campos().isEmpty() && !atualizar()) return;
            montaGrafico();
        }
    });

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"));
    imprimir->setObjectName(QStringLiteral("botaoImprimir"));
    auto* atualizar = new QPushButton(QStringLiteral("&Atualizar"));
    atualizar->setObjectName(QStringLiteral("botaoAtualizar"));
    auto* limpa = new QPushButton(QStringLiteral("&Limpa Tudo"));
    limpa->setObjectName(QStringLiteral("botaoLimpaTudo"));
    botoes_.insert(QStringLiteral("Imprimir"), imprimir);
    botoes_.insert(QStringLiteral("Atualizar"), atualizar);
    botoes_.insert(QStringLiteral("LimpaTudo"), limpa);
    rodape->addWidget(imprimir);
    rodape->addWidget(atualizar);
    rodape->addWidget(limpa);
    raiz->addLayout(rodape);
    connect(imprimir, &QPushButton::clicked, this, &TFormSQL::imprimir);
    // this-> is required: inside the constructor the local button pointer named atualizar hides
    // the member function. The lambda also discards its bool result.
    connect(atualizar, &QPushButton::clicked, this, [this] { this->atualizar(); });
    connect(limpa, &QPushButton::clicked, this, &TFormSQL::limpaTudo);

    // Printing goes through this member rather than calling the preview directly; the preview is
    // told whether the user may print.
    mostraImpressao_ = [this](const report_engine::Report& r) { report_engine::previewReport(r, podeImprimir(), this); };
    // With indice 0, recarrega selects the first listed report unless one of them has code 0.
    contexto_.protegido([&] { recarrega(0); });
    aplicaEstado(ui::EstadoRegistro::Navegando);
}

TFormSQL::~TFormSQL() = default;

QPushButton* TFormSQL::botao(const QString& nome) const { return botoes_.value(nome); }

bool TFormSQL::podeImprimir() const { return contexto_.dados.administrador() || contexto_.direitos.podeImprimir(); }

// Rebuilds the list and selects the report whose code equals indice, or else the first row. For
// example, codes [3, 7, 9] with indice 7 select row 1. An empty list leaves atual_ empty and shows
// a blank form. The signal blocker stops currentCellChanged from loading the same report a second
// time, since the load is done explicitly here.
void TFormSQL::recarrega(int indice) {
    lista_ = biblioteca_.lista();
    const QSignalBlocker bloqueio(gradeRelatorios_);
    gradeRelatorios_->setRowCount(int(lista_.size()));
    int linhaAtual = lista_.empty() ? -1 : 0;
    for (int i = 0; i < int(lista_.size()); ++i) {
        gradeRelatorios_->setItem(i, 0, new QTableWidgetItem(QString::number(lista_[size_t(i)].first)));
        gradeRelatorios_->setItem(i, 1, new QTableWidgetItem(lista_[size_t(i)].second));
        if (lista_[size_t(i)].first == indice) linhaAtual = i;
    }
    // Cleared first, so an empty list or a failed lookup does not leave the previous report shown.
    atual_.reset();
    if (linhaAtual >= 0) {
        gradeRelatorios_->setCurrentCell(linhaAtual, 1);
        atual_ = biblioteca_.carrega(lista_[size_t(linhaAtual)].first);
    }
    mostraAtual();
}

void TFormSQL::mostraAtual() {
    using namespace form_sql_impl;
    // With no current report, a default RelatorioSql is shown, which clears every input.
    const RelatorioSql r = atual_.value_or(RelatorioSql{});
    nome_->setText(r.relatorio);
    instrucao_->setPlainText(r.script);
    // The flags are stored as "1"/"0" strings; any value other than "1" leaves the box unchecked.
    paisagem_->setChecked(r.orientacao == QStringLiteral("1"));
    colunas_->setValue(std::max(1, r.colunas));
    zebrado_->setChecked(r.zebra == QStringLiteral("1"));
    ordem_->setChecked(r.ordem == QStringLiteral("1"));
    linha_->setChecked(r.linha == QStringLiteral("1"));
    // A stored size of 0 or less falls back to 9, which is also the spin box's initial value.
    tamanhoFonte_->setValue(r.fonteDetalheTam > 0 ? r.fonteDetalheTam : 9);
    const int fonte = tipoLetra_->findText(r.fonteDetalhe);
    // A font name missing from the combo falls back to Courier New.
    tipoLetra_->setCurrentIndex(fonte >= 0 ? fonte : tipoLetra_->findText(QStringLiteral("Courier New")));
    gradeCampos_->setRowCount(int(r.campos.size()));
    for (int i = 0; i < int(r.campos.size()); ++i) {
        const CampoRelatorio& c = r.campos[size_t(i)];
        const QStringList celulas = {QString::number(c.ordem), c.campo, c.titulo, QString::number(c.tamanho), c.alinhamento,
                                     c.mascara, c.totaliza, c.grupo, c.totalGrupo, QString::number(c.grafico)};
        for (int k = 0; k < cTotal; ++k) gradeCampos_->setItem(i, k, new QTableWidgetItem(celulas.at(k)));
        // The stored sequence of each field row is kept out of sight in the order cell's UserRole.
        // camposDigitados and excluirCampo read it back, and 0 marks a row not yet stored.
        gradeCampos_->item(i, cOrdem)->setData(Qt::UserRole, c.sequencia);
    }
    // Pending field deletions belong to the report being edited, so they are dropped whenever a
    // report is shown again.
    camposExcluidos_.clear();
}

// Enables controls by state and by the library's rights. Gravar, Cancelar and the field buttons
// work only while editing, while Imprimir and Atualizar work only while browsing. The report list
// is disabled during an edit, so a row change cannot replace the typed values.
void TFormSQL::aplicaEstado(ui::EstadoRegistro estado) {
    estado_ = estado;
    const bool navegando = estado == ui::EstadoRegistro::Navegando;
    const bool temRegistro = atual_.has_value();
    botao("Incluir")->setEnabled(navegando && biblioteca_.podeIncluir());
    botao("Alterar")->setEnabled(navegando && temRegistro && biblioteca_.podeAlterar());
    botao("Excluir")->setEnabled(navegando && temRegistro && biblioteca_.podeExcluir());
    botao("Gravar")->setEnabled(!navegando);
    botao("Cancelar")->setEnabled(!navegando);
    botao("IncluirCampo")->setEnabled(!navegando);
    botao("ExcluirCampo")->setEnabled(!navegando);
    botao("Imprimir")->setEnabled(navegando && podeImprimir());
    botao("Atualizar")->setEnabled(navegando);
    // The statement is typed only while a report is being included or changed, which the
    // rights allow; browsing shows it read-only.
    nome_->setReadOnly(navegando);
    instrucao_->setReadOnly(navegando);
    for (QWidget* w : std::initializer_list<QWidget*>{paisagem_, colunas_, zebrado_, ordem_, linha_, tamanhoFonte_, tipoLetra_})
        w->setEnabled(!navegando);
    gradeCampos_->setEditTriggers(navegando ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
    gradeRelatorios_->setEnabled(navegando);
    rotuloEstado_->setText(ui::RotuloDoEstado(estado));
}

void TFormSQL::incluir() {
    if (!biblioteca_.podeIncluir()) return;
    // A new report starts blank; gravar stores it and takes its code from the value grava returns.
    atual_ = RelatorioSql{};
    mostraAtual();
    aplicaEstado(ui::EstadoRegistro::Incluindo);
    nome_->setFocus();
}

void TFormSQL::alterar() {
    if (!atual_ || !biblioteca_.podeAlterar()) return;
    aplicaEstado(ui::EstadoRegistro::Editando);
}

void TFormSQL::excluir() {
    if (!atual_ || !biblioteca_.podeExcluir()) return;
    // A negative answer leaves everything untouched.
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    contexto_.protegido([&] {
        try {
            biblioteca_.exclui(atual_->indice);
            // After a deletion the list reloads on the first row, since indice 0 matches no stored
            // report unless one has code 0.
            recarrega(0);
        } catch (const data::RegraViolada& e) {
            contexto_.mensagens.show(data::MessageService::Kind::Error, e.mensagem());
        }
    });
    // The browsing state is reapplied even when the deletion was refused, which refreshes the
    // buttons for whatever is now shown.
    aplicaEstado(ui::EstadoRegistro::Navegando);
}

// Starts from atual_, so members the form does not show, such as indice, keep their stored values.
RelatorioSql TFormSQL::digitado() const {
    RelatorioSql r = atual_.value_or(RelatorioSql{});
    r.relatorio = nome_->text();
    r.script = instrucao_->toPlainText();
    r.orientacao = paisagem_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r.colunas = colunas_->value();
    r.zebra = zebrado_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r.ordem = ordem_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r.linha = linha_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    r.fonteDetalhe = tipoLetra_->currentText();
    r.fonteDetalheTam = tamanhoFonte_->value();
    r.campos = camposDigitados();
    return r;
}

std::vector<CampoRelatorio> TFormSQL::camposDigitados() const {
    using namespace form_sql_impl;
    std::vector<CampoRelatorio> out;
    // A missing cell reads as an empty string, which gives 0 for the numeric columns.
    auto celula = [&](int l, int c) { return gradeCampos_->item(l, c) ? gradeCampos_->item(l, c)->text() : QString(); };
    for (int l = 0; l < gradeCampos_->rowCount(); ++l) {
        CampoRelatorio c;
        // Rows added in this edit carry sequence 0.
        c.sequencia = gradeCampos_->item(l, cOrdem) ? gradeCampos_->item(l, cOrdem)->data(Qt::UserRole).toInt() : 0;
        c.ordem = celula(l, cOrdem).toInt();
        c.campo = celula(l, cCampo).trimmed();
        c.titulo = celula(l, cTitulo);
        c.tamanho = celula(l, cTamanho).toInt();
        c.alinhamento = celula(l, cAlinhamento).trimmed();
        c.mascara = celula(l, cMascara);
        c.totaliza = celula(l, cTotaliza).trimmed();
        c.grupo = celula(l, cGrupo).trimmed();
        c.totalGrupo = celula(l, cTotalGrupo).trimmed();
        c.grafico = celula(l, cGrafico).toInt();
        out.push_back(c);
    }
    return out;
}

// Works in a fixed order: it checks every row, stores the report (grava returns its code), deletes
// the field rows removed during the edit by their sequence, then stores each field under that
// code. If RegraViolada is raised, the message is shown and the edit state is kept, so nothing
// typed is lost.
void TFormSQL::gravar() {
    if (estado_ == ui::EstadoRegistro::Navegando) return;
    RelatorioSql r = digitado();
    // Every field row is checked before anything is stored.
    for (CampoRelatorio& c : r.campos)
        if (auto erro = confereCampo(c)) {
            // The first failing row's message is shown and nothing at all is stored.
            contexto_.mensagens.show(data::MessageService::Kind::Error, *erro);
            return;
        }
    contexto_.protegido([&] {
        try {
            r.indice = biblioteca_.grava(r);
            for (int sequencia : camposExcluidos_) biblioteca_.excluiCampo(sequencia);
            // Each field is taken by value, so r.campos is not changed while each copy is given
            // the report's code.
            for (CampoRelatorio c : r.campos) {
                c.indice = r.indice;
                biblioteca_.gravaCampo(c);
            }
            aplicaEstado(ui::EstadoRegistro::Navegando);
            // The reload selects the report just saved and clears the pending deletions through
            // mostraAtual.
            recarrega(r.indice);
        } catch (const data::RegraViolada& e) {
            contexto_.mensagens.show(data::MessageService::Kind::Error, e.mensagem());
        }
    });
    // Reapplies whatever state resulted: browsing after a save, or the unchanged edit state after
    // a refusal.
    aplicaEstado(estado_);
}

// Returns to browsing and reloads the report from the library, which drops the typed values and
// the pending field deletions. For an unsaved inclusion, atual_ holds the blank report, and its
// indice decides which row is selected.
void TFormSQL::cancelar() {
    if (estado_ == ui::EstadoRegistro::Navegando) return;
    aplicaEstado(ui::EstadoRegistro::Navegando);
    contexto_.protegido([&] { recarrega(atual_ ? atual_->indice : 0); });
}

void TFormSQL::incluirCampo() {
    using namespace form_sql_impl;
    if (estado_ == ui::EstadoRegistro::Navegando) return;
    const int l = gradeCampos_->rowCount();
    gradeCampos_->insertRow(l);
    // Defaults for a new row: its order is the row's position plus one (with 3 rows, "4"), size 0,
    // alignment "E", totaliza "N" and chart 0.
    const QStringList padrao = {QString::number(l + 1), {}, {}, QStringLiteral("0"), QStringLiteral("E"), {},
                                QStringLiteral("N"), {}, {}, QStringLiteral("0")};
    for (int k = 0; k < cTotal; ++k) gradeCampos_->setItem(l, k, new QTableWidgetItem(padrao.at(k)));
    // Sequence 0 marks the row as new, so excluirCampo will not queue it for deletion.
    gradeCampos_->item(l, cOrdem)->setData(Qt::UserRole, 0);
    gradeCampos_->setCurrentCell(l, cCampo);
}

void TFormSQL::excluirCampo() {
    using namespace form_sql_impl;
    const int l = gradeCampos_->currentRow();
    if (estado_ == ui::EstadoRegistro::Navegando || l < 0) return;
    const int sequencia = gradeCampos_->item(l, cOrdem) ? gradeCampos_->item(l, cOrdem)->data(Qt::UserRole).toInt() : 0;
    // Only rows already stored are queued. They are deleted only when gravar runs, and cancelar
    // discards the queue.
    if (sequencia > 0) camposExcluidos_.push_back(sequencia);
    gradeCampos_->removeRow(l);
}

// Finds the first report whose description equals nome, ignoring surrounding spaces, then selects
// it, loads it and shows it; it returns false when none matches.
bool TFormSQL::localiza(const QString& nome) {
    for (int i = 0; i < int(lista_.size()); ++i)
        if (lista_[size_t(i)].second.trimmed() == nome.trimmed()) {
            gradeRelatorios_->setCurrentCell(i, 1);
            atual_ = biblioteca_.carrega(lista_[size_t(i)].first);
            mostraAtual();
            // Refreshes the buttons, because a report may now be shown where none was before.
            aplicaEstado(estado_);
            return true;
        }
    return false;
}

// Returns an empty Escolha without any window when the statement uses no parameter names.
// pergunta_, when set, answers instead of the window. The window is created once and reused, so
// its inputs keep the previous choice. A rejected window gives nullopt.
std::optional<TFormSQL::Escolha> TFormSQL::perguntaParametros(const RelatorioSql& r) {
    const QStringList usados = parametrosUsados(r.script);
    if (usados.isEmpty()) return Escolha{};
    if (pergunta_) return pergunta_(r.relatorio.trimmed(), usados);
    if (!filtro_)
        filtro_ = new TFiltroDinamico(contexto_, limiteDeDias(contexto_.dados.LerParametro(kParametroLimiteDias)), this);
    filtro_->prepara(r.relatorio.trimmed(), usados);
    if (filtro_->exec() != QDialog::Accepted) return std::nullopt;
    // Only the names the statement uses get values; the summary lines go to the printed title
    // band.
    return Escolha{valoresDosParametros(filtro_->valores(), usados), filtro_->resumo()};
}

bool TFormSQL::atualizar() {
    using namespace form_sql_impl;
    // Runs only a report that is saved (indice not 0), and only while browsing.
    if (!atual_ || atual_->indice == 0 || estado_ != ui::EstadoRegistro::Navegando) return false;
    // The stored statement runs, never text typed and not saved.
    const RelatorioSql r = *atual_;
    const auto escolha = perguntaParametros(r);
    if (!escolha) return false;  // the parameter window was closed: nothing runs, nothing is said
    // The old result is cleared before the run, so a failure or a cancellation leaves an empty
    // grid.
    modelo_->limpa();
    sqlExecutado_->setPlainText(r.script.trimmed());
    bool rodou = false;
    contexto_.protegido([&] {
        try {
            auto abertura = std::make_shared<Abertura>();
            abertura->consulta = std::make_unique<ConsultaRelatorio>(banco_, r.script, escolha->valores);
            const bool terminou = ui::ExecutaComProgresso(this, QStringLiteral("Executando o relatório..."),
                                                          [abertura](const std::atomic_bool& cancelado) {
                abertura->consulta->abre(&cancelado);
                while (int(abertura->primeiras.size()) < ModeloResultado::kPagina)
                    if (auto l = abertura->consulta->proxima(&cancelado)) abertura->primeiras.push_back(std::move(*l));
                    else break;
            });
            // A run that did not finish leaves rodou false and the model empty.
            if (!terminou) return;
            // The model takes the open query, so it can fetch further pages later, along with the
            // field rows it uses for column titles and sizes.
            modelo_->mostra(std::move(abertura->consulta), std::move(abertura->primeiras), r.campos);
            for (int i = 0; i < modelo_->columnCount(); ++i)
                if (modelo_->tamanho(i) > 0)
                    gradeResultado_->setColumnWidth(i, gradeResultado_->fontMetrics().horizontalAdvance(QString(modelo_->tamanho(i), u'0')) + 12);
            // Kept for imprimir, which reopens the query with the same values and prints the same
            // summary.
            resumoParametros_ = escolha->resumo;
            valoresParametros_ = escolha->valores;
            rodou = true;
        } catch (const data::RegraViolada& e) {
            contexto_.mensagens.show(data::MessageService::Kind::Error, e.mensagem());
        } catch (const fb::FbError& e) {
            // Only the cancellation code is swallowed; any other such error propagates to
            // protegido.
            if (e.code() != kOperacaoCancelada) throw;
        }
    });
    // Shows the result tab unless the chart tab is current, because the chart tab calls this
    // method itself.
    if (rodou && abas_->currentWidget() != abaGrafico_) abas_->setCurrentWidget(gradeResultado_);
    return rodou;
}

void TFormSQL::montaGrafico() {
    if (!atual_) return;
    contexto_.protegido([&] {
        // Fetches up to kPontosNoGrafico + 1 rows into the model; rows are then fed in order until
        // adiciona returns false.
        modelo_->buscaAte(kPontosNoGrafico + 1);
        MontagemGrafico m(*atual_, modelo_->campos());
        for (const QVariantList& l : modelo_->linhas())
            if (!m.adiciona(l)) break;
        grafico_->mostra(m.modelo());
    });
}

// Checks the printing right and shows a message when it is missing. It then calls atualizar, which
// asks for the parameters again, and prints nothing if that run fails or is cancelled.
void TFormSQL::imprimir() {
    if (!atual_ || estado_ != ui::EstadoRegistro::Navegando) return;
    if (!podeImprimir()) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, QStringLiteral("Usuário sem permissão para imprimir relatórios."));
        return;
    }
    if (!atualizar()) return;
    const RelatorioSql r = *atual_;
    contexto_.protegido([&] {
        data::Dados& d = contexto_.dados;
        // user.ini [main] empresa fixes the company the report is headed with.
        bool ok = false;
        // The user.ini key is used when it is a number of at least 1; otherwise the current
        // company's CODIGO is used.
        int empresa = d.userIni().value(QStringLiteral("main"), QStringLiteral("empresa")).trimmed().toInt(&ok);
        if (!ok || empresa < 1) empresa = d.empresa().texto(QStringLiteral("CODIGO")).toInt();
        const report_engine::PageFrameInfo quadro = admin::quadroDaEmpresa(d.fatura(), empresa, d.usuarioEmUso());
        // Copied into locals so the row-source factory captures values rather than this call's
        // references. Each call of the factory opens its own ConsultaRelatorio with the same
        // statement and values, independent of the grid's cursor.
        fb::Attachment* banco = &banco_;
        const QString script = r.script;
        const QVariantMap valores = valoresParametros_;
        // Adapts ConsultaRelatorio to FonteLinhas; its proxima fetches without a cancel flag.
        class Fonte : public FonteLinhas {
        public:
            Fonte(fb::Attachment& b, const QString& s, const QVariantMap& v) : c_(b, s, v) {}
            std::optional<QVariantList> proxima() override { return c_.proxima(); }

        private:
            ConsultaRelatorio c_;
        };
        const report_engine::Report rel = relatorioImpresso(
            r, modelo_->campos(), [banco, script, valores] { return std::make_unique<Fonte>(*banco, script, valores); },
            quadro, resumoParametros_);
        mostraImpressao_(rel);
    });
}

// Switches to the first tab and acts only while browsing. It reloads the list, keeping the current
// report, then prints the report with the given description if one is found.
void TFormSQL::imprimeRelatorio(const QString& nome) {
    abas_->setCurrentIndex(0);
    if (estado_ != ui::EstadoRegistro::Navegando) return;
    contexto_.protegido([&] { recarrega(atual_ ? atual_->indice : 0); });
    if (localiza(nome)) imprimir();
}

// Clears the result, the chart, the executed statement and the kept parameters; the report being
// edited or browsed is not touched.
void TFormSQL::limpaTudo() {
    modelo_->limpa();
    grafico_->limpa();
    sqlExecutado_->clear();
    resumoParametros_.clear();
    valoresParametros_.clear();
}

}  // namespace sqlreports
