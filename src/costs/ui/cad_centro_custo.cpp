/*
 * Builds the cost-centre record window on JanelaRegistro: a centre page whose edits are named w_
 * plus the definition's fields, a payroll page of external codes, and a grid of all centres that
 * follows the current record. RESULTADO, from a radio pair, and TIPO, from the class list, are
 * added to the typed values in camposDigitados and shown again in registroMostrado. Each record
 * shown reloads the grid and the payroll codes. The grid and the payroll buttons work only while
 * navigating, and deletion goes through CentrosDeCusto in a transaction of its own.
 */
#include "costs/ui/cad_centro_custo.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "costs/autoria_centro.h"
#include "costs/mapeamento_folha.h"
#include "costs/centros_de_custo.h"
#include "costs/regras_centro.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "ui/consulta/consultas.h"
#include "ui/marca_campos.h"
#include "ui/vinculo_campo.h"

namespace costs {

namespace {

const QString kTabela = QStringLiteral("CENTROCUSTO");

// The record definition: table and key CENTROCUSTO, the GEN_CENTROCUSTO generator, the edited
// fields and the insert and update stamp columns; RESULTADO and TIPO are not among the fields,
// camposDigitados adds them.
ui::DefinicaoRegistro definicao() {
    ui::DefinicaoRegistro d;
    d.tabela = kTabela;
    d.chave = QStringLiteral("CENTROCUSTO");
    d.gerador = QStringLiteral("GEN_CENTROCUSTO");
    // Each name has an edit on the centre page named w_ plus the name; TIPO1 to TIPO6 are the six
    // rate parameters.
    d.campos = {QStringLiteral("NOME"),  QStringLiteral("CONTAS"), QStringLiteral("RECEITA"),  QStringLiteral("TIPO1"),
                QStringLiteral("TIPO2"), QStringLiteral("TIPO3"),  QStringLiteral("TIPO4"),    QStringLiteral("TIPO5"),
                QStringLiteral("TIPO6"), QStringLiteral("CCUSTOFIN"), QStringLiteral("CCUSTORH"), QStringLiteral("CCUSTOTEL"),
                QStringLiteral("DATAMIN")};
    d.dataInclusao = QStringLiteral("DATAUSER1");
    d.dataAlteracao = QStringLiteral("DATAUSER2");
    return d;
}

// The grid's columns: the order a title click may ask for, and the titles.
const QStringList kColunasGrade{QStringLiteral("CENTROCUSTO"), QStringLiteral("NOME"), QStringLiteral("RESULTADO"),
                                QStringLiteral("CONTAS"), QStringLiteral("TIPO"), QStringLiteral("DATAMIN")};
// Indexed like kColunasGrade: the header section clicked is the index into both.
const QStringList kTitulosGrade{QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("Resultado"),
                                QStringLiteral("Contas"), QStringLiteral("Classe"), QStringLiteral("Data Mínima")};
// Entry 0 is the blank class; the stored TIPO is the first letter of the others.
const QStringList kClasses{QString(), QStringLiteral("A - Apoio"), QStringLiteral("P - Produtivo"), QStringLiteral("X - Adm")};

QLineEdit* numero(QWidget* pai, const QString& coluna) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("w_") + coluna);
    // Digits only from 0 up, so a negative finance or telephone centre cannot be typed.
    e->setValidator(new QIntValidator(0, 999999999, e));
    return e;
}

QDoubleSpinBox* decimal(QWidget* pai, const QString& coluna) {
    auto* e = new QDoubleSpinBox(pai);
    e->setObjectName(QStringLiteral("w_") + coluna);
    // Non-negative, with two decimals.
    e->setRange(0, 999999999);
    e->setDecimals(2);
    return e;
}

}  // namespace

TCad_CentroCusto::TCad_CentroCusto(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent)
    : JanelaRegistro(definicao(), contexto.dados.contabil(), contexto, parent) {
    setWindowTitle(QStringLiteral("Cadastro de Centro de Custos"));
    defineAvisosNasPontas(false);
    acao(QStringLiteral("VaiPara"))->setText(QStringLiteral("Busca pelo Codigo - F6"));
    acao(QStringLiteral("Auditoria"))->setText(QStringLiteral("Auditória - F12"));
    // F6 asks for a code as text; cancelling returns nullopt, and the typed text is handed on
    // unparsed.
    definePerguntaCodigo([this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Ir Para"), QStringLiteral("Codigo do Centro de Custos"),
                                                QLineEdit::Normal, {}, &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    });
    auto* porNome = new QAction(QStringLiteral("Busca pelo Nome - F3"), this);
    porNome->setShortcut(QKeySequence(Qt::Key_F3));
    // F3 fires only while focus is inside this window, not from other open windows.
    porNome->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(porNome, &QAction::triggered, this, &TCad_CentroCusto::buscaPeloNome);
    addAction(porNome);
    barra()->addAction(porNome);

    auto* layout = new QVBoxLayout(areaCampos());
    layout->setContentsMargins(0, 0, 0, 0);
    paginas_ = new QTabWidget(areaCampos());
    paginas_->addTab(criaPaginaCentro(), QStringLiteral("Centro de Custos"));
    paginas_->addTab(criaPaginaFolha(), QStringLiteral("Folha - Integração"));
    layout->addWidget(paginas_);
    // Index 1 is the payroll page, so its codes are reloaded each time it is opened.
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) recarregaCodigosFolha();
    });
    // Needs departamentos_, so it must come after criaPaginaCentro has built it.
    carregaDepartamentos(financeiro);
    // Enter moves on to the next field.
    for (QLineEdit* e : paginas_->widget(0)->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // rotuloRh_ and ccustoRh_ are hidden together, from the SistemaFolha parameter; CCUSTORH stays
    // among the definition's fields either way.
    const bool rh = campoRhVisivel();
    rotuloRh_->setVisible(rh);
    ccustoRh_->setVisible(rh);
    abre();
    // The field information: the department list shows CCUSTOFIN, a key of the finance
    // departments; the payroll codes and the grid have their own marks.
    ui::campos::marca(areaCampos(), this->contexto().dados.contabil(), QStringLiteral("CENTROCUSTO"),
                      {{resultadoSim_->parentWidget(), QStringLiteral("RESULTADO")}});
    ui::campos::marcaComo(departamentos_, ccustoFin_);
    ui::campos::marcaLista(departamentos_, QStringLiteral("DEPTO"), QStringLiteral("DEPARTAMENTO"));
    ui::campos::marca(paginas_->widget(1), this->contexto().dados.contabil(), QStringLiteral("CENTROCUSTOS_EXT"));
    ui::campos::marcaGrade(grade_, this->contexto().dados.contabil(), QStringLiteral("CENTROCUSTO"),
                           {QStringLiteral("CENTROCUSTO"), QStringLiteral("NOME"), QStringLiteral("RESULTADO"),
                            QStringLiteral("CONTAS"), QStringLiteral("TIPO"), QStringLiteral("DATAMIN")});
}

bool TCad_CentroCusto::campoRhVisivel() const {
    // The parameter is read again on each call.
    return costs::campoRhVisivel(contexto().dados.LerParametro(QStringLiteral("SistemaFolha")));
}

QWidget* TCad_CentroCusto::criaPaginaCentro() {
    auto* pagina = new QWidget(paginas_);
    auto* layout = new QVBoxLayout(pagina);
    auto* topo = new QFormLayout;
    auto* codigo = new QLineEdit(pagina);
    // Found only by its object name and not kept in a member; it has no validator of its own.
    codigo->setObjectName(QStringLiteral("w_CENTROCUSTO"));
    codigo->setMaximumWidth(100);
    nome_ = new QLineEdit(pagina);
    nome_->setObjectName(QStringLiteral("w_NOME"));
    // 40 matches the limit in normalizaParaGravar, as the 8 of CONTAS below matches its limit.
    nome_->setMaxLength(40);
    topo->addRow(QStringLiteral("Codigo"), codigo);
    topo->addRow(QStringLiteral("Descrição do Centro de Custo"), nome_);
    layout->addLayout(topo);

    auto* meio = new QHBoxLayout;
    auto* dados = new QFormLayout;
    auto* contas = new QLineEdit(pagina);
    contas->setObjectName(QStringLiteral("w_CONTAS"));
    contas->setMaxLength(8);
    dados->addRow(QStringLiteral("Contas"), contas);
    dados->addRow(QStringLiteral("% da Receita"), decimal(pagina, QStringLiteral("RECEITA")));
    // The radio pair has no w_ name; camposDigitados turns it into RESULTADO S, N or null.
    auto* resultado = new QGroupBox(QStringLiteral(" Influi no Resultado? "), pagina);
    auto* rl = new QHBoxLayout(resultado);
    resultadoSim_ = new QRadioButton(QStringLiteral("Sim"), resultado);
    resultadoNao_ = new QRadioButton(QStringLiteral("Não"), resultado);
    rl->addWidget(resultadoSim_);
    rl->addWidget(resultadoNao_);
    dados->addRow(resultado);
    classe_ = new QComboBox(pagina);
    classe_->setObjectName(QStringLiteral("w_TIPO"));
    classe_->addItems(kClasses);
    dados->addRow(QStringLiteral("Classe"), classe_);
    auto* dataMin = new QLineEdit(pagina);
    dataMin->setObjectName(QStringLiteral("w_DATAMIN"));
    // Marked as a date for the field binding; the mask only forces digits in a dd/mm/yyyy shape,
    // and a value that stays text is refused in confereCampos.
    dataMin->setProperty(ui::vinculo::kPropriedadeData, true);
    dataMin->setInputMask(QStringLiteral("99/99/9999;_"));
    dataMin->setMaximumWidth(110);
    dados->addRow(QStringLiteral("Data Mínima"), dataMin);
    departamentos_ = new QComboBox(pagina);
    // Not a w_ field: the number edit ccustoFin_ holds CCUSTOFIN and the list only mirrors it.
    departamentos_->setObjectName(QStringLiteral("departamentos"));
    ccustoFin_ = numero(pagina, QStringLiteral("CCUSTOFIN"));
    ccustoFin_->setMaximumWidth(80);
    auto* fin = new QHBoxLayout;
    fin->addWidget(departamentos_, 1);
    fin->addWidget(ccustoFin_);
    dados->addRow(QStringLiteral("Centro de Custo do Financeiro"), fin);
    rotuloRh_ = new QLabel(QStringLiteral("C. de Custo RH"), pagina);
    ccustoRh_ = new QLineEdit(pagina);
    ccustoRh_->setObjectName(QStringLiteral("w_CCUSTORH"));
    ccustoRh_->setMaxLength(20);
    dados->addRow(rotuloRh_, ccustoRh_);
    auto* tel = numero(pagina, QStringLiteral("CCUSTOTEL"));
    tel->setMaximumWidth(80);
    dados->addRow(QStringLiteral("Cc Tel"), tel);
    meio->addLayout(dados, 3);

    auto* rateio = new QGroupBox(QStringLiteral(" Parametros para Rateio "), pagina);
    auto* fr = new QFormLayout(rateio);
    const QStringList rotulos{QStringLiteral("n° Funcionários"), QStringLiteral("horas trab."), QStringLiteral("Salários"),
                              QStringLiteral("Computadores"), QStringLiteral("m2"), QStringLiteral("Perc. Fixo")};
    // TIPO1 to TIPO6 follow the order of the labels, the first label giving TIPO1.
    for (int i = 0; i < rotulos.size(); ++i) fr->addRow(rotulos[i], decimal(rateio, QStringLiteral("TIPO%1").arg(i + 1)));
    meio->addWidget(rateio, 2);
    layout->addLayout(meio);

    grade_ = new QTableWidget(pagina);
    grade_->setObjectName(QStringLiteral("gradeCentros"));
    // Read-only, one row at a time; a click moves the window to that row's centre.
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->setColumnCount(int(kTitulosGrade.size()));
    grade_->setHorizontalHeaderLabels(kTitulosGrade);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TCad_CentroCusto::ordenaPorColuna);
    connect(grade_, &QTableWidget::cellClicked, this, [this](int linha) {
        // Column 0 holds CENTROCUSTO; a text that is not a number gives 0.
        if (auto* item = grade_->item(linha, 0)) vaiPara(item->text().toLongLong());
    });
    layout->addWidget(grade_, 1);

    // The department list and the number edit show the same column.
    connect(departamentos_, &QComboBox::activated, this, [this](int i) {
        // Entry 0 is the blank one and clears the number; any other writes its DEPTO, e.g. the
        // department with DEPTO 12 sets "12".
        ccustoFin_->setText(i > 0 ? QString::number(departamentos_->itemData(i).toInt()) : QString());
    });
    connect(ccustoFin_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A number absent from the list, or an empty edit, selects the blank entry while the edit
        // keeps its text: "77" with no department 77 shows the list blank.
        const int i = t.isEmpty() ? 0 : departamentos_->findData(t.toInt());
        // Keeps the list from signalling while it follows the edit.
        QSignalBlocker b(departamentos_);
        departamentos_->setCurrentIndex(i < 0 ? 0 : i);
    });
    return pagina;
}

QWidget* TCad_CentroCusto::criaPaginaFolha() {
    auto* pagina = new QWidget(paginas_);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(new QLabel(QStringLiteral("Centro de Custos da folha de pagamento"), pagina));
    codigosFolha_ = new QListWidget(pagina);
    codigosFolha_->setObjectName(QStringLiteral("codigosFolha"));
    layout->addWidget(codigosFolha_, 1);
    auto* linha = new QHBoxLayout;
    novoCodigoFolha_ = new QLineEdit(pagina);
    novoCodigoFolha_->setObjectName(QStringLiteral("w_EXTERNO"));
    // 20 matches the length incluiCodigoExterno accepts, so longer codes are cut here before they
    // reach its check.
    novoCodigoFolha_->setMaxLength(20);
    incluiFolha_ = new QPushButton(QStringLiteral("Incluir"), pagina);
    excluiFolha_ = new QPushButton(QStringLiteral("Excluir"), pagina);
    linha->addWidget(novoCodigoFolha_, 1);
    linha->addWidget(incluiFolha_);
    linha->addWidget(excluiFolha_);
    layout->addLayout(linha);
    connect(incluiFolha_, &QPushButton::clicked, this, &TCad_CentroCusto::incluiCodigoFolha);
    connect(excluiFolha_, &QPushButton::clicked, this, &TCad_CentroCusto::excluiCodigoFolha);
    return pagina;
}

void TCad_CentroCusto::carregaDepartamentos(fb::Attachment* financeiro) {
    // The blank entry carries 0, the index the textChanged handler picks for an empty or unknown
    // number.
    departamentos_->addItem(QString(), 0);
    // With no finance attachment only the blank entry exists; a read that succeeds is kept in
    // listaDepartamentos_.
    if (financeiro) contexto().protegido([&] { listaDepartamentos_ = departamentosDoFinanceiro(*financeiro); });
    for (const Departamento& d : listaDepartamentos_) departamentos_->addItem(d.nome, d.depto);
}

QWidget* TCad_CentroCusto::primeiroCampo() const { return nome_; }

data::Registro TCad_CentroCusto::camposDigitados() const {
    data::Registro r = JanelaRegistro::camposDigitados();
    // Neither radio checked, as on a fresh insert, gives a null RESULTADO.
    r.define(QStringLiteral("RESULTADO"), resultadoSim_->isChecked()   ? QVariant(QStringLiteral("S"))
                                          : resultadoNao_->isChecked() ? QVariant(QStringLiteral("N"))
                                                                       : QVariant());
    // The first letter of the class text: "P - Produtivo" gives "P", the blank entry null.
    const QString classe = classe_->currentText().left(1);
    r.define(QStringLiteral("TIPO"), classe.isEmpty() ? QVariant() : QVariant(classe));
    return r;
}

QString TCad_CentroCusto::confereCampos(const data::Registro& campos) const {
    // A DATAMIN still held as text rather than a date is refused, with that text in the message.
    if (campos.valor(QStringLiteral("DATAMIN")).typeId() == QMetaType::QString)
        return QStringLiteral("Data Mínima inválida: ") + campos.texto(QStringLiteral("DATAMIN"));
    // Only the name, RESULTADO, CONTAS and TIPO are checked; the number is left unset so its check
    // is skipped, and the normalised copy is dropped, keeping only the message.
    costs::CentroCusto c;
    c.nome = campos.texto(QStringLiteral("NOME"));
    c.resultado = campos.texto(QStringLiteral("RESULTADO"));
    c.contas = campos.texto(QStringLiteral("CONTAS"));
    c.tipo = campos.texto(QStringLiteral("TIPO"));
    try {
        costs::normalizaParaGravar(c);
    } catch (const data::RegraViolada& e) {
        return e.mensagem();
    }
    return {};
}

void TCad_CentroCusto::registroMostrado() {
    const data::Registro& r = modelo().atual();
    const QString resultado = r.texto(QStringLiteral("RESULTADO"));
    // Auto-exclusive buttons cannot both be cleared, so exclusivity is lifted while a record with
    // no RESULTADO unchecks both.
    resultadoSim_->setAutoExclusive(false);
    resultadoNao_->setAutoExclusive(false);
    resultadoSim_->setChecked(resultado == u"S");
    resultadoNao_->setChecked(resultado == u"N");
    resultadoSim_->setAutoExclusive(true);
    resultadoNao_->setAutoExclusive(true);
    const QString tipo = r.texto(QStringLiteral("TIPO"));
    int i = 0;
    // Picks the entry whose text starts with the stored TIPO: "X" gives index 3; an empty or
    // unknown TIPO keeps the blank entry 0.
    for (int k = 1; k < kClasses.size(); ++k)
        if (!tipo.isEmpty() && kClasses[k].startsWith(tipo)) i = k;
    classe_->setCurrentIndex(i);
    // Every record shown refreshes the grid selection and the payroll list.
    recarregaGrade();
    recarregaCodigosFolha();
}

void TCad_CentroCusto::estadoMudou(ui::EstadoRegistro estado) {
    const bool editando = estado != ui::EstadoRegistro::Navegando;
    resultadoSim_->setEnabled(editando);
    resultadoNao_->setEnabled(editando);
    classe_->setEnabled(editando);
    departamentos_->setEnabled(editando);
    // The grid is off while editing so a click cannot jump to another record mid-edit.
    grade_->setEnabled(!editando);
    // A new record starts with no RESULTADO and the blank class, whatever the last record showed.
    if (estado == ui::EstadoRegistro::Incluindo) {
        resultadoSim_->setAutoExclusive(false);
        resultadoNao_->setAutoExclusive(false);
        resultadoSim_->setChecked(false);
        resultadoNao_->setChecked(false);
        resultadoSim_->setAutoExclusive(true);
        resultadoNao_->setAutoExclusive(true);
        classe_->setCurrentIndex(0);
    }
    // Payroll codes belong to a stored centre: none while one is being typed.
    const bool pode = !editando && modelo().temRegistro();
    const auto& d = contexto().direitos;
    const bool admin = contexto().dados.administrador();
    // Given pode, an administrator may add and delete codes whatever the window's rights; others
    // need its insert or delete right.
    incluiFolha_->setEnabled(pode && (admin || d.podeIncluir()));
    excluiFolha_->setEnabled(pode && (admin || d.podeExcluir()));
    novoCodigoFolha_->setEnabled(pode && (admin || d.podeIncluir()));
}

void TCad_CentroCusto::recarregaGrade() {
    // Built only from kColunasGrade names; before any title click the empty column matches none,
    // so the grid is in CENTROCUSTO order.
    const QString ordem = clausulaOrdem(ordem_, kColunasGrade, QStringLiteral("ORDER BY CENTROCUSTO ASC"));
    contexto().protegido([&] {
        fb::Attachment& att = contexto().dados.contabil();
        fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(att, tx,
                         QStringLiteral("SELECT CENTROCUSTO, NOME, RESULTADO, CONTAS, TIPO, DATAMIN FROM CENTROCUSTO ") + ordem);
        fb::ResultSet rs = st.executeQuery();
        // Blocks the grid's signals while rows are rebuilt and the current centre's row is
        // selected.
        QSignalBlocker b(grade_);
        grade_->setRowCount(0);
        const auto chave = modelo().chaveAtual();
        while (rs.next()) {
            const int linha = grade_->rowCount();
            grade_->insertRow(linha);
            const auto data = rs.getDate("DATAMIN");
            const QStringList celulas{rs.text("CENTROCUSTO"), rs.text("NOME"), rs.text("RESULTADO"), rs.text("CONTAS"),
                                      rs.text("TIPO"), data ? data->toString(QStringLiteral("dd/MM/yyyy")) : QString()};
            for (int c = 0; c < celulas.size(); ++c) grade_->setItem(linha, c, new QTableWidgetItem(celulas[c]));
            // Selects the row of the record being shown, when it is listed.
            if (chave && rs.getInt("CENTROCUSTO") == *chave) grade_->selectRow(linha);
        }
    });
    grade_->resizeColumnsToContents();
}

void TCad_CentroCusto::ordenaPorColuna(int coluna) {
    // Ignores sections outside the known columns.
    if (coluna < 0 || coluna >= kColunasGrade.size()) return;
    ordem_ = alternaOrdem(ordem_, kColunasGrade[coluna]);
    recarregaGrade();
}

void TCad_CentroCusto::recarregaCodigosFolha() {
    // Cleared first, so with no current record the list stays empty.
    codigosFolha_->clear();
    const auto chave = modelo().chaveAtual();
    if (!chave) return;
    contexto().protegido([&] {
        for (const CodigoExterno& c : codigosExternos(contexto().dados.contabil(), int(*chave))) {
            auto* item = new QListWidgetItem(c.externo, codigosFolha_);
            item->setData(Qt::UserRole, c.id);
        }
    });
}

void TCad_CentroCusto::incluiCodigoFolha() {
    const auto chave = modelo().chaveAtual();
    // Re-checks the enabled state so the add runs only when estadoMudou allowed it.
    if (!chave || !incluiFolha_->isEnabled()) return;
    // The typed code is cleared only when the add went through, so a refused code stays for
    // correction; the list is reloaded either way.
    if (contexto().protegido([&] { incluiCodigoExterno(contexto().dados.contabil(), int(*chave), novoCodigoFolha_->text()); }))
        novoCodigoFolha_->clear();
    recarregaCodigosFolha();
}

void TCad_CentroCusto::excluiCodigoFolha() {
    QListWidgetItem* item = codigosFolha_->currentItem();
    if (!item || !excluiFolha_->isEnabled()) return;
    // Nothing is deleted unless the warning question is answered yes.
    if (!contexto().mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    // The row id stored with the item by recarregaCodigosFolha.
    const int id = item->data(Qt::UserRole).toInt();
    contexto().protegido([&] { excluiCodigoExterno(contexto().dados.contabil(), id); });
    recarregaCodigosFolha();
}

// F3: the general search window in its cost-centre mode (names containing the text); the
// window moves to the centre chosen there, and stays where it was when the search is cancelled.
void TCad_CentroCusto::buscaPeloNome() {
    // Ignored while a record is being typed or inserted.
    if (estado() != ui::EstadoRegistro::Navegando) return;
    if (const auto escolhido = ui::consulta::consultaCentroCustoGeral(contexto(), this)) vaiPara(*escolhido);
}

// Reads the creation stamp (USER1, DATAUSER1) and the edit stamp (USER2, DATAUSER2) of the current
// record and shows AutoriaDoCentro's text, read through the fatura attachment, as a warning when
// it sets aviso.
void TCad_CentroCusto::mostraAuditoria() {
    if (!modelo().temRegistro()) return;
    const data::Registro& r = modelo().atual();
    contexto().protegido([&] {
        const MensagemAutoria m = AutoriaDoCentro(contexto().dados.fatura(), r.inteiro(QStringLiteral("USER1")),
                                                  r.valor(QStringLiteral("DATAUSER1")).toDateTime(),
                                                  r.inteiro(QStringLiteral("USER2")),
                                                  r.valor(QStringLiteral("DATAUSER2")).toDateTime());
        contexto().mensagens.show(m.aviso ? data::MessageService::Kind::Warning : data::MessageService::Kind::Information, m.texto);
    });
}

bool TCad_CentroCusto::apagaRegistro(qint64 chave) {
    fb::Attachment& att = contexto().dados.contabil();
    // A transaction of its own on the accounting attachment; when exclui throws, commit is not
    // reached and the exception leaves this method instead of a return value.
    fb::Transaction tx(att);
    costs::CentrosDeCusto(att, tx, contexto().dados.usuarioEmUso()).exclui(int(chave));
    tx.commit();
    // True is returned only after the commit.
    return true;
}

}  // namespace costs
