/*
 * Builds the chart-of-accounts list page: a filter row (group radios, De/Até code range, apply,
 * cancel, print), an editable grid over ModeloListagemPlano, and a budget grid for the grid's
 * current row. Each edit in the grid reaches the writer callback given to the model, which reloads
 * that one account through PlanoDeContas, changes one field and saves it in its own transaction.
 * abre builds the SELECT from the applied range in filtroDe_/filtroAte_ and the order in
 * ordem_/descendente_, then selects the first row and reloads the budget. Typing in the range
 * boxes or picking a group changes nothing until "Aplicar Filtro" copies the boxes into the
 * applied range. The event filter turns F1 and the space bar into searches and a double-click on
 * "De" into the maintenance action.
 */
#include "ledger/ui/listagem_plano.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QToolButton>

#include "admin/lista_plano_contas.h"
#include "admin/quadro_da_empresa.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "ledger/conta_plano.h"
#include "ledger/exportacao_financeiro.h"
#include "ledger/plano_de_contas.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "ledger/ui/modelo_listagem_plano.h"
#include "report_engine/ui/report_preview.h"
#include "report_engine/ui/report_printing.h"
#include "ui/consulta/consultas.h"
#include "ui/grade_dados.h"

#include <QPrinter>

namespace ledger {

namespace {

using Kind = data::MessageService::Kind;

// Columns of the list; a title click orders by one of these and nothing else.
const QList<ui::ModeloDados::Coluna> kColunas{
    {QStringLiteral("CODIGOCONTABIL"), QStringLiteral("Resumido")},
    {QStringLiteral("CONTAS"), QStringLiteral("Codigo Contábil")},
    {QStringLiteral("NOME"), QStringLiteral("Descrição")},
    {QStringLiteral("CODIGO"), QStringLiteral("Cod. Referencial")},
    {QStringLiteral("CODIGOECF"), QStringLiteral("Cod. Referencial ECf")},
    {QStringLiteral("TIPOCONTA"), QStringLiteral("Tipo")},
    {QStringLiteral("DATAFINAL"), QStringLiteral("Final de Operação")},
    {QStringLiteral("TIPO"), QStringLiteral("Lanç.")},
    {QStringLiteral("OK"), QStringLiteral("OK")},
};

// TEMLANC is 1 when at least one LANCACONTABIL2 row uses the account and 0 otherwise; the model's
// OK column reads it. The text ends in a space so WHERE and ORDER BY clauses can be appended
// directly.
const QString kSelecaoPlano = QStringLiteral(
    "SELECT P.CODIGOCONTABIL, P.CONTAS, P.NOME, P.CODIGO, P.CODIGOECF, P.TIPOCONTA, P.DATAFINAL, P.TIPO, "
    "IIF(EXISTS(SELECT 1 FROM LANCACONTABIL2 L WHERE L.CODIGOCONTABIL = P.CODIGOCONTABIL), 1, 0) AS TEMLANC "
    "FROM PLANOCONTAS P ");

// The one rights check behind every edit path on this page: the session administrator, or the
// window's alter right.
bool podeAlterar(const ui::ContextoJanela& c) { return c.dados.administrador() || c.direitos.podeAlterar(); }

// The column of the referential code (CODIGO), whose value comes from the referential chart.
constexpr int kColunaReferencial = 3;

// The referential code's cell editor: the code and an ellipsis button that opens the search;
// F1 in the code does the same.
class EditorReferencial : public QWidget {
public:
    // The button takes no focus, so clicking it leaves focus in the text; focus given to the
    // editor goes to the text through the focus proxy. The filled background keeps the cell's
    // painted text from showing through. Codes are capped at 20 characters.
    explicit EditorReferencial(QWidget* pai) : QWidget(pai) {
        auto* linha = new QHBoxLayout(this);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(0);
        texto = new QLineEdit(this);
        texto->setFrame(false);
        texto->setMaxLength(20);
        botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("BuscaReferencial"));
        botao->setText(QStringLiteral("..."));
        botao->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(texto, 1);
        linha->addWidget(botao);
        setFocusProxy(texto);
        setAutoFillBackground(true);
    }
    QLineEdit* texto = nullptr;
    QToolButton* botao = nullptr;

protected:
    // F1 runs the same handler as a click on the ellipsis; every other key keeps its normal
    // handling.
    void keyPressEvent(QKeyEvent* evento) override {
        if (evento->key() == Qt::Key_F1) botao->click();
        else QWidget::keyPressEvent(evento);
    }
};

// The grid's painting, with the referential code edited through EditorReferencial.
class DelegadoReferencial : public ui::PintaGradeDelegate {
public:
    using Busca = std::function<std::optional<QString>(const QString& atual)>;
    // busca receives the code currently typed and returns the chosen code, or an empty optional
    // when nothing was chosen.
    DelegadoReferencial(const data::CoresInterface& cores, Busca busca, QObject* pai)
        : ui::PintaGradeDelegate(cores, pai), busca_(std::move(busca)) {}

    // createEditor is const, but commitData and closeEditor are signals of the delegate, so they
    // are emitted through a non-const pointer. Using the delegate as the connection's context ends
    // the connection when the delegate goes. commitData comes first so setModelData copies the
    // chosen code into the model before closeEditor lets the view drop the editor. An empty choice
    // leaves the editor open with its text untouched.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new EditorReferencial(pai);
        auto* self = const_cast<DelegadoReferencial*>(this);
        QObject::connect(editor->botao, &QToolButton::clicked, self, [self, editor] {
            const auto escolhido = self->busca_(editor->texto->text());
            if (!escolhido) return;
            editor->texto->setText(*escolhido);
            emit self->commitData(editor);
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        });
        return editor;
    }
    // The stored code is trimmed before it is shown, so padding in the database does not appear in
    // the editor.
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        static_cast<EditorReferencial*>(editor)->texto->setText(indice.data(Qt::EditRole).toString().trimmed());
    }
    // The typed code is trimmed before it is written, so spaces around it never reach the model.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        modelo->setData(indice, static_cast<EditorReferencial*>(editor)->texto->text().trimmed(), Qt::EditRole);
    }
    // The editor covers exactly the cell's rectangle.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opcao, const QModelIndex&) const override {
        editor->setGeometry(opcao.rect);
    }

private:
    Busca busca_;
};

}  // namespace

// The order of nomes gives the button ids 0 to 4. Those ids are cast straight to GrupoListagem in
// the idClicked handler, and escolheGrupo finds the button again with int(grupo). The list's order
// must therefore match that enum's values.
ListagemPlano::ListagemPlano(const ui::ContextoJanela& contexto, const data::MascaraContabil& mascara, QWidget* parent)
    : QWidget(parent), contexto_(contexto), mascara_(mascara) {
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* caixa = new QGroupBox(QStringLiteral("Filtrar por Grupo de Contas"), this);
    auto* linhaGrupos = new QHBoxLayout(caixa);
    grupos_ = new QButtonGroup(this);
    const QStringList nomes{QStringLiteral("Ativo"), QStringLiteral("Passivo"), QStringLiteral("Receita"),
                            QStringLiteral("Despesas"), QStringLiteral("Tudo")};
    for (int i = 0; i < nomes.size(); ++i) {
        auto* r = new QRadioButton(nomes[i], caixa);
        grupos_->addButton(r, i);
        linhaGrupos->addWidget(r);
    }
    topo->addWidget(caixa);
    // One validator serves both range boxes. It accepts the empty text and up to 13 digits and
    // nothing else.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,13}")), this);
    de_ = new QLineEdit(this);
    de_->setObjectName(QStringLiteral("De"));
    ate_ = new QLineEdit(this);
    ate_->setObjectName(QStringLiteral("Ate"));
    for (QLineEdit* e : {de_, ate_}) {
        // Routes the boxes' keys and double-clicks through eventFilter. There, F1 opens the
        // account search and a double-click on "De" runs the maintenance action.
        e->installEventFilter(this);
        e->setValidator(digitos);
        // Both boxes are fixed to the width of 13 digit characters plus 16 pixels of padding, so
        // each fits the longest code the validator allows.
        e->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999999999999")) + 16);
        e->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999999999999")) + 16);
    }
    topo->addWidget(new QLabel(QStringLiteral("De"), this));
    topo->addWidget(de_);
    topo->addWidget(new QLabel(QStringLiteral("Até"), this));
    topo->addWidget(ate_);
    auto* aplicar = new QPushButton(QStringLiteral("Aplicar Filtro"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar Filtro"), this);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    direto_ = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    topo->addWidget(aplicar);
    topo->addWidget(cancelar);
    topo->addStretch(1);
    topo->addWidget(imprimir);
    topo->addWidget(direto_);
    layout->addLayout(topo);
    exportar_ = new QPushButton(QStringLiteral("Exportar Receita e Despesas para o Financeiro"), this);
    // The button stays hidden until defineFinanceiro supplies a finance connection. Without the
    // include right it is shown disabled.
    exportar_->setVisible(false);
    exportar_->setEnabled(contexto_.dados.administrador() || contexto_.direitos.podeIncluir());
    auto* linhaExportar = new QHBoxLayout;
    linhaExportar->addStretch(1);
    linhaExportar->addWidget(exportar_);
    layout->addLayout(linhaExportar);
    connect(exportar_, &QPushButton::clicked, this, &ListagemPlano::exportaParaFinanceiro);
    imprimir->setEnabled(contexto_.dados.administrador() || contexto_.direitos.podeImprimir());

    auto* divisor = new QSplitter(Qt::Vertical, this);
    // Runs once for each changed cell. A RegraViolada raised by the chart's rules, or for an
    // account code no longer found, is shown to the user. Any other exception goes to the window's
    // error handler when one is set. A field name not listed below changes nothing on the account,
    // but altera still runs on it.
    modelo_ = new ModeloListagemPlano(
        contexto_.dados.contabil(),
        [this](int codigo, const QString& campo, const QVariant& valor) {
            try {
                fb::Attachment& att = contexto_.dados.contabil();
                fb::Transaction tx(att);
                ledger::PlanoDeContas plano(att, tx, mascara_, contexto_.dados.usuarioEmUso());
                auto conta = plano.porCodigoContabil(codigo);
                if (!conta) throw data::RegraViolada(QStringLiteral("Registro não Encontrado!"));
                const QString texto = valor.toString().trimmed();
                // CONTAS passes through MascaraContabil::somenteDigitos before it is stored; every
                // other text field is stored trimmed, as typed.
                if (campo == u"CONTAS") conta->contas = data::MascaraContabil::somenteDigitos(texto);
                else if (campo == u"NOME") conta->nome = texto;
                else if (campo == u"CODIGO") conta->codigo = texto;
                else if (campo == u"CODIGOECF") conta->codigoEcf = texto;
                else if (campo == u"TIPOCONTA") conta->tipoConta = texto;
                else if (campo == u"TIPO") conta->tipo = texto;
                else if (campo == u"DATAFINAL") conta->dataFinal = valor.toDate();
                // altera applies the chart's checks; the commit is reached only when neither
                // lookup nor altera threw.
                plano.altera(*conta);
                tx.commit();
            } catch (const data::RegraViolada& e) {
                contexto_.mensagens.show(Kind::Error, e.mensagem());
            } catch (const std::exception& e) {
                if (contexto_.trataErro) contexto_.trataErro(e);
            }
        },
        this);
    modelo_->defineColunas(kColunas);
    grade_ = new ui::GradeDados(contexto_.dados.cores(), divisor);
    grade_->setObjectName(QStringLiteral("GradePlano"));
    grade_->setModelo(modelo_);
    grade_->defineTrataErro(contexto_.trataErro);
    // Editing starts on double-click, on the edit key or on typing, and only with the alter right;
    // without it the grid keeps GradeDados's own triggers.
    if (podeAlterar(contexto_))
        grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    grade_->verticalHeader()->hide();
    // The referential code is chosen from the referential chart: F1 or the space bar on the
    // cell, or the ellipsis button (and F1) while typing it.
    if (podeAlterar(contexto_)) {
        // With the alter right, the referential column gets its own editor, and the grid itself is
        // filtered so that F1 or space on that column opens the search.
        grade_->setItemDelegateForColumn(
            kColunaReferencial,
            new DelegadoReferencial(
                contexto_.dados.cores(),
                [this](const QString& atual) { return ui::consulta::consultaReferencial(contexto_, this, atual); },
                grade_));
        grade_->installEventFilter(this);
    }
    // Widths are given in average character widths, and each column is at least as wide as its
    // title plus 28 pixels. Example with a 7-pixel character: Descrição gets max(36*7+14,
    // title+28), which is 266 pixels unless its title is wider.
    const int letra = fontMetrics().averageCharWidth();
    const QList<int> larguras{8, 12, 36, 14, 14, 4, 12, 6, 3};
    const QFontMetrics titulo = grade_->horizontalHeader()->fontMetrics();
    for (int i = 0; i < larguras.size(); ++i)
        grade_->setColumnWidth(i, std::max(larguras[i] * letra + 14, titulo.horizontalAdvance(kColunas[i].titulo) + 28));
    // Only the description column stretches to fill the grid's leftover width.
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ListagemPlano::tituloClicado);
    connect(grade_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int linha) {
        emit abreConta(int(modelo_->linha(linha).inteiro(QStringLiteral("CODIGOCONTABIL")).value_or(0)));
    });
    // The reduced code is read only: a double-click on it opens the account on the first page.
    connect(grade_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        // Column 0 always opens the account. On other columns the account opens only for users who
        // cannot alter, because for the others a double-click starts editing. A missing code emits
        // 0.
        if (i.column() == 0 || !podeAlterar(contexto_))
            emit abreConta(int(modelo_->linha(i.row()).inteiro(QStringLiteral("CODIGOCONTABIL")).value_or(0)));
    });
    // Each change of current row reloads the budget grid for that row's account.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { carregaOrcamento(); });

    auto* baixo = new QWidget(divisor);
    auto* layoutBaixo = new QVBoxLayout(baixo);
    layoutBaixo->setContentsMargins(0, 0, 0, 0);
    auto* linhaOrc = new QHBoxLayout;
    linhaOrc->addWidget(new QLabel(QStringLiteral("Orçamento da conta"), baixo));
    linhaOrc->addStretch(1);
    auto* novoOrc = new QPushButton(QStringLiteral("Incluir Ano"), baixo);
    novoOrc->setEnabled(contexto_.dados.administrador() || contexto_.direitos.podeIncluir());
    linhaOrc->addWidget(novoOrc);
    layoutBaixo->addLayout(linhaOrc);
    // ORCAMENTO rows are keyed by INDICE; the four money columns are shown as money, and the grid
    // is editable only with the alter right.
    auto* orcamento = new ModeloValores(
        contexto_.dados.contabil(), QStringLiteral("ORCAMENTO"), QStringLiteral("INDICE"),
        {QStringLiteral("PROPOSTA"), QStringLiteral("VALOR"), QStringLiteral("SUPLEMENTO"), QStringLiteral("ANULACAO")},
        podeAlterar(contexto_), this);
    orcamento->trataErro = contexto_.trataErro;
    orcamento_ = orcamento;
    orcamento_->defineColunas({{QStringLiteral("ANO"), QStringLiteral("Ano")},
                               {QStringLiteral("PROPOSTA"), QStringLiteral("Proposta Orçamentária")},
                               {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                               {QStringLiteral("SUPLEMENTO"), QStringLiteral("Suplemento")},
                               {QStringLiteral("ANULACAO"), QStringLiteral("Anulação")}});
    gradeOrcamento_ = new ui::GradeDados(contexto_.dados.cores(), baixo);
    gradeOrcamento_->setObjectName(QStringLiteral("GradeOrcamento"));
    gradeOrcamento_->setModelo(orcamento_);
    gradeOrcamento_->verticalHeader()->hide();
    gradeOrcamento_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    if (podeAlterar(contexto_))
        gradeOrcamento_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed);
    layoutBaixo->addWidget(gradeOrcamento_);
    divisor->addWidget(grade_);
    divisor->addWidget(baixo);
    // The split gives the chart grid four parts of the height and the budget grid one.
    divisor->setStretchFactor(0, 4);
    divisor->setStretchFactor(1, 1);
    layout->addWidget(divisor, 1);

    connect(grupos_, &QButtonGroup::idClicked, this, [this](int id) { escolheGrupo(ledger::GrupoListagem(id)); });
    connect(aplicar, &QPushButton::clicked, this, &ListagemPlano::aplicaFiltro);
    connect(cancelar, &QPushButton::clicked, this, &ListagemPlano::cancelaFiltro);
    connect(imprimir, &QPushButton::clicked, this, &ListagemPlano::imprime);
    connect(novoOrc, &QPushButton::clicked, this, &ListagemPlano::incluiOrcamento);
    // The first group and its range are set in the boxes, but no rows load until abre runs.
    grupos_->button(0)->setChecked(true);
    escolheGrupo(ledger::GrupoListagem::Ativo);
}

// The group's range only fills the boxes; the list keeps its applied range until aplicaFiltro or
// cancelaFiltro runs.
void ListagemPlano::escolheGrupo(ledger::GrupoListagem grupo) {
    grupos_->button(int(grupo))->setChecked(true);
    const ledger::FaixaContas f = ledger::faixaDoGrupo(grupo, mascara_);
    de_->setText(f.de);
    ate_->setText(f.ate);
}

// With no applied range every account whose CONTAS sorts after '0' is listed; otherwise both
// bounds are bound as text. When only one box was filled, the other bound is the empty string.
void ListagemPlano::abre() {
    contexto_.protegido([this] {
        QVariantMap p;
        QString sql = kSelecaoPlano;
        if (filtroDe_.isEmpty() && filtroAte_.isEmpty()) sql += QStringLiteral("WHERE P.CONTAS > '0' ");
        else {
            sql += QStringLiteral("WHERE P.CONTAS BETWEEN :DE AND :ATE ");
            p.insert(QStringLiteral("DE"), filtroDe_);
            p.insert(QStringLiteral("ATE"), filtroAte_);
        }
        // ordem_ is only ever CONTAS or a campo taken from kColunas in tituloClicado, so the ORDER
        // BY always names a listed column.
        sql += QStringLiteral("ORDER BY P.") + ordem_ + (descendente_ ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        modelo_->carrega(sql, p);
    });
    // The first row becomes current at column 1. Because protegido has returned by then, this and
    // the budget reload also run when the query fails.
    if (modelo_->rowCount() > 0) grade_->setCurrentIndex(modelo_->index(0, 1));
    carregaOrcamento();
}

// Both grids keep their columns but show no rows, since neither query can return a row.
void ListagemPlano::fecha() {
    modelo_->carrega(kSelecaoPlano + QStringLiteral("WHERE 1 = 0"));
    orcamento_->carrega(QStringLiteral("SELECT INDICE, ANO, PROPOSTA, VALOR, SUPLEMENTO, ANULACAO FROM ORCAMENTO WHERE 1 = 0"));
}

// The boxes' trimmed texts become the applied range, and the list reloads at once.
void ListagemPlano::aplicaFiltro() {
    filtroDe_ = de_->text().trimmed();
    filtroAte_ = ate_->text().trimmed();
    abre();
}

// The applied range is cleared, so the list shows every account, even though the boxes are
// refilled with the Ativo range.
void ListagemPlano::cancelaFiltro() {
    filtroDe_.clear();
    filtroAte_.clear();
    escolheGrupo(ledger::GrupoListagem::Ativo);
    abre();
}

// A column index outside kColunas gives a default Coluna with an empty campo, so nothing happens.
// OK is computed, not read from a table column, so it is not sortable either. Example: Descrição
// clicked twice orders by NOME ascending and then descending; Tipo then orders by TIPOCONTA
// ascending.
void ListagemPlano::tituloClicado(int coluna) {
    const QString campo = kColunas.value(coluna).campo;
    if (campo.isEmpty() || campo == u"OK") return;
    // The same column again reverses the direction; another column starts ascending.
    descendente_ = campo == ordem_ ? !descendente_ : false;
    ordem_ = campo;
    abre();
}

// With no current row the budget is queried for code 0.
void ListagemPlano::carregaOrcamento() {
    const QModelIndex i = grade_->currentIndex();
    const qint64 codigo = i.isValid() ? modelo_->linha(i.row()).inteiro(QStringLiteral("CODIGOCONTABIL")).value_or(0) : 0;
    contexto_.protegido([&] {
        orcamento_->carrega(QStringLiteral("SELECT INDICE, ANO, PROPOSTA, VALOR, SUPLEMENTO, ANULACAO FROM ORCAMENTO "
                                           "WHERE CODIGO = :C ORDER BY ANO"),
                            {{QStringLiteral("C"), codigo}});
    });
}

// The new row is for the current calendar year, with its value set to 0 and its key taken from
// GEN_ORCAMENTO. The grid reloads afterwards so the row appears.
void ListagemPlano::incluiOrcamento() {
    const QModelIndex i = grade_->currentIndex();
    if (!i.isValid()) return;
    const qint64 codigo = modelo_->linha(i.row()).inteiro(QStringLiteral("CODIGOCONTABIL")).value_or(0);
    contexto_.protegido([&] {
        // A new row belongs to the account and covers the whole year (MES 0).
        contexto_.dados.ExecutaSQL(QStringLiteral("INSERT INTO ORCAMENTO (INDICE, CODIGO, ANO, MES, VALOR) "
                                                  "VALUES (GEN_ID(GEN_ORCAMENTO, 1), :C, :A, 0, 0)"),
                                   {{QStringLiteral("C"), codigo}, {QStringLiteral("A"), QDate::currentDate().year()}},
                                   &contexto_.dados.contabil());
    });
    carregaOrcamento();
}

// The chosen code goes through the model's setData, so it takes the same writer path and the same
// chart checks as a typed code. A cancelled search writes nothing.
void ListagemPlano::buscaReferencial() {
    const QModelIndex i = grade_->currentIndex();
    if (!i.isValid() || !podeAlterar(contexto_)) return;
    const QModelIndex celula = modelo_->index(i.row(), kColunaReferencial);
    const auto escolhido =
        ui::consulta::consultaReferencial(contexto_, this, modelo_->data(celula, Qt::EditRole).toString());
    // The chart's rules check the code on its way in, as when it is typed.
    if (escolhido) modelo_->setData(celula, *escolhido, Qt::EditRole);
}

// Only the grid and the two range boxes install this filter; for the grid, qobject_cast gives
// null, so only the first block applies to it. In the boxes, F1 is consumed even when the account
// search returns nothing, and the box's text stays as it was then.
bool ListagemPlano::eventFilter(QObject* objeto, QEvent* evento) {
    // Keys typed into a cell editor reach the grid only when the editor leaves them.
    if (objeto == grade_ && evento->type() == QEvent::KeyPress && grade_->currentIndex().column() == kColunaReferencial) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F1 || tecla == Qt::Key_Space) {
            buscaReferencial();
            return true;
        }
    }
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    if (campo && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        if (const auto contas = ui::consulta::consultaConta(contexto_, this)) campo->setText(*contas);
        return true;
    }
    if (campo == de_ && evento->type() == QEvent::MouseButtonDblClick) {
        aplicaManutencao();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The codes from the current row to the last row are collected; with no current row, every row is
// taken. Example: with 10 rows and row 7 current, rows 7, 8 and 9 give three codes. All changes
// share one transaction. When protegido reports a failure, nothing is shown and the list is not
// reloaded.
void ListagemPlano::aplicaManutencao() {
    if (!podeAlterar(contexto_) || modelo_->rowCount() == 0) return;
    if (!contexto_.mensagens.ask(Kind::Warning,
                                 QStringLiteral("Ajustar Permite Lançamentos e a data final das contas com código "
                                                "referencial, da linha atual até o fim da lista?")))
        return;
    const int inicio = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : 0;
    QList<int> codigos;
    for (int i = inicio; i < modelo_->rowCount(); ++i)
        codigos << int(modelo_->linha(i).inteiro(QStringLiteral("CODIGOCONTABIL")).value_or(0));
    ledger::PlanoDeContas::ResultadoManutencao r;
    const bool ok = contexto_.protegido([&] {
        fb::Attachment& att = contexto_.dados.contabil();
        fb::Transaction tx(att);
        ledger::PlanoDeContas plano(att, tx, mascara_, contexto_.dados.usuarioEmUso());
        r = plano.aplicaManutencao(codigos);
        tx.commit();
    });
    if (!ok) return;
    if (!r.recusadas.isEmpty())
        contexto_.mensagens.show(Kind::Warning, QStringLiteral("Contas não alteradas:\r") + r.recusadas.join(QStringLiteral("\r")));
    abre();
}

// The export button shows only while a non-empty function is set.
void ListagemPlano::defineFinanceiro(std::function<fb::Attachment*()> financeiro) {
    financeiro_ = std::move(financeiro);
    exportar_->setVisible(bool(financeiro_));
}

// The guards repeat the button's state, so a direct call still needs a connection and the include
// right. Two confirmations must both be accepted. The counts show afterwards, as a warning when
// any nature was refused.
void ListagemPlano::exportaParaFinanceiro() {
    if (!financeiro_ || !exportar_->isEnabled()) return;
    if (!contexto_.mensagens.ask(Kind::Information, ledger::kConfirmaExportacao)) return;
    if (!contexto_.mensagens.ask(Kind::Information, ledger::kConfirmaExportacaoDeNovo)) return;
    ledger::ResultadoExportacaoFinanceiro r;
    if (!contexto_.protegido([&] { r = ledger::exportaReceitasEDespesas(contexto_.dados.contabil(), *financeiro_()); }))
        return;
    QString texto = QStringLiteral("Naturezas incluídas: %1\rJá existentes: %2").arg(r.incluidas).arg(r.existentes);
    if (!r.recusadas.isEmpty()) texto += QStringLiteral("\rNão exportadas:\r") + r.recusadas.join(QStringLiteral("\r"));
    contexto_.mensagens.show(r.recusadas.isEmpty() ? Kind::Information : Kind::Warning, texto);
}

// Each bound uses the applied range when it is set, otherwise the box's current text. The report
// is striped when the RelatorioZebrado parameter, trimmed and upper-cased, is "S". With "Direto p/
// Impressora" it goes to a default QPrinter; otherwise the preview opens, and its flag is the
// admin-or-print right.
void ListagemPlano::imprime() {
    admin::FiltroPlano f;
    f.contaInicial = filtroDe_.isEmpty() ? de_->text().trimmed() : filtroDe_;
    f.contaFinal = filtroAte_.isEmpty() ? ate_->text().trimmed() : filtroAte_;
    f.zebrado = contexto_.dados.LerParametro(QStringLiteral("RelatorioZebrado")).trimmed().toUpper() == u"S";
    contexto_.protegido([&] {
        const report_engine::Report r = admin::listaPlanoContas(
            contexto_.dados.contabil(), mascara_, f,
            admin::quadroDaSessao(contexto_.dados));
        if (direto_->isChecked()) {
            QPrinter impressora;
            report_engine::printReport(r, impressora);
        } else {
            report_engine::previewReport(r, contexto_.dados.administrador() || contexto_.direitos.podeImprimir(), this);
        }
    });
}

}  // namespace ledger
