/*
 * A window that plans the finance budget as a grid of natures by departments, held twice:
 * grades_[0] holds the used values and grades_[1] the stored budget, each mirrored into its own
 * QTableWidget. mostraGrade rewrites a table from its grid with preenchendo_ set, and
 * celulaEditada carries user edits back only while that flag is clear, so the grids stay the
 * source of the values. Calcular refills the grid of the page shown, while Exportar, Importar and
 * Gerar Orçamento use grades_[0] only. For the profile named by PerfilOrcamentoAnual the
 * constructor shows PaginaOrcamentoAnual instead and never builds the grids.
 */
#include "budget/ui/cad_depto_custo.h"

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "budget/cores_planejamento.h"
#include "budget/planilha_planejamento.h"
#include "budget/ui/lanc_orcamento.h"
#include "budget/ui/pagina_orcamento_anual.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "ui/marca_campos.h"

namespace budget {

using money::Money;

namespace {

// A selected year that is not among those from anosDoPlanejamento leaves the first item current,
// since a non-editable QComboBox ignores text it does not hold.
QComboBox* listaDeAnosDoPlanejamento(QWidget* pai, const QString& nome, int selecionado) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    for (int a : anosDoPlanejamento(QDate::currentDate().year())) c->addItem(QString::number(a));
    c->setCurrentText(QString::number(selecionado));
    return c;
}

// Index 0 is the first month, so callers add 1 to the index to get the month number.
QComboBox* listaDeMeses(QWidget* pai, const QString& nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(mesesDoAno());
    c->setCurrentIndex(QDate::currentDate().month() - 1);
    return c;
}

QPushButton* botaoPlanejamento(QWidget* pai, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(texto);
    return b;
}

// An absent value shows as an empty cell; commas in the plain text become dots, which
// celulaEditada accepts by retrying with the dots turned into commas.
QString textoDoValor(const std::optional<Money>& v) { return v ? v->plain().replace(u',', u'.') : QString(); }

// Spreadsheet letters for a 1-based column: 1 → A, 26 → Z, 28 → AB (27 % 26 gives B, then c = 1
// gives A); zero gives an empty string.
QString letrasDaColuna(int coluna) {
    QString s;
    for (int c = coluna; c > 0; c = (c - 1) / 26) s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

}  // namespace

TCad_DeptoCusto::TCad_DeptoCusto(ui::ContextoJanela contexto, fb::Attachment* financeiro, AutorOrcamento estacao,
                                 QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), financeiro_(financeiro), estacao_(std::move(estacao)) {
    setWindowTitle(QStringLiteral("Planejamento de Custos por Departamento"));
    setObjectName(QStringLiteral("TCad_DeptoCusto"));
    // Each switch is on only when the parameter's trimmed text is exactly S; anual_ hides the
    // month pickers and global_ goes to gradeDoFinanceiro.
    anual_ = contexto_.dados.LerParametro(QStringLiteral("OrcamentoAnual")).trimmed() == u"S";
    global_ = contexto_.dados.LerParametro(QStringLiteral("OrcamentoGlobal")).trimmed() == u"S";
    auto* layout = new QVBoxLayout(this);
    auto* paineis = new QHBoxLayout;
    // criaPainelGerar must run before the rights check and the profile branch below, because it
    // creates anoGerar_, mesGerar_ and gerar_.
    paineis->addWidget(criaPainelGerar());
    painelHistorico_ = criaPainelHistorico();
    paineis->addWidget(painelHistorico_);
    layout->addLayout(paineis);
    paginas_ = new QTabWidget(this);
    const QString titulos[] = {QStringLiteral("Utilizado"), QStringLiteral("Orçado")};
    for (int p = 0; p < 2; ++p) {
        tabelas_[p] = new QTableWidget(this);
        tabelas_[p]->setObjectName(titulos[p]);
        tabelas_[p]->verticalHeader()->hide();
        tabelas_[p]->horizontalHeader()->hide();
        paginas_->addTab(tabelas_[p], titulos[p]);
        connect(tabelas_[p], &QTableWidget::cellChanged, this, [this](int l, int c) { celulaEditada(l, c); });
    }
    layout->addWidget(paginas_, 1);
    // Generating needs administrator status or the right to include or alter; gerarOrcamento
    // checks this flag again.
    gerar_->setEnabled(contexto_.dados.administrador() || contexto_.direitos.podeIncluir() ||
                       contexto_.direitos.podeAlterar());
    // One company profile (a setting, PerfilOrcamentoAnual) keeps the annual budget page in
    // place of the planning.
    const QString perfil = contexto_.dados.LerParametro(QStringLiteral("PerfilEmpresa")).trimmed();
    // The isEmpty test keeps an unset company profile from matching an unset PerfilOrcamentoAnual.
    if (!perfil.isEmpty() && perfil == contexto_.dados.LerParametro(QStringLiteral("PerfilOrcamentoAnual")).trimmed()) {
        paginaAnual_ = new PaginaOrcamentoAnual(contexto_, financeiro_, [this] { return anoGerar_->currentText().toInt(); },
                                                estacao_, paginas_);
        paginas_->addTab(paginaAnual_, QStringLiteral("Orçamento"));
        paginas_->setTabVisible(0, false);
        paginas_->setTabVisible(1, false);
        paginas_->setCurrentWidget(paginaAnual_);
        painelHistorico_->hide();
        gerar_->hide();
        mesGerar_->hide();  // the page is of a whole year
        findChild<QLabel*>(QStringLiteral("RotuloMesGerar"))->hide();
        connect(anoGerar_, &QComboBox::currentTextChanged, paginaAnual_, &PaginaOrcamentoAnual::recarrega);
        paginaAnual_->recarrega();
        // Returning here skips montaGrades, so in this profile both grids stay empty.
        return;
    }
    montaGrades();
}

QWidget* TCad_DeptoCusto::criaPainelGerar() {
    auto* painel = new QGroupBox(QStringLiteral("Gerar Novo Orçamento"), this);
    auto* l = new QHBoxLayout(painel);
    const int atual = QDate::currentDate().year();
    anoGerar_ = listaDeAnosDoPlanejamento(painel, QStringLiteral("AnoGerar"), atual);
    mesGerar_ = listaDeMeses(painel, QStringLiteral("MesGerar"));
    gerar_ = botaoPlanejamento(painel, QStringLiteral("Gerar Orçamento"));
    l->addWidget(new QLabel(QStringLiteral("Ano"), painel));
    l->addWidget(anoGerar_);
    auto* rotuloMes = new QLabel(QStringLiteral("Mês"), painel);
    rotuloMes->setObjectName(QStringLiteral("RotuloMesGerar"));
    l->addWidget(rotuloMes);
    l->addWidget(mesGerar_);
    l->addWidget(gerar_);
    QPushButton* lancamento = botaoPlanejamento(painel, QStringLiteral("Lançamento do Orçamento"));
    l->addWidget(lancamento);
    connect(lancamento, &QPushButton::clicked, this, &TCad_DeptoCusto::lancamentoDoOrcamento);
    mesGerar_->setVisible(!anual_);
    rotuloMes->setVisible(!anual_);
    connect(gerar_, &QPushButton::clicked, this, &TCad_DeptoCusto::gerarOrcamento);
    return painel;
}

QWidget* TCad_DeptoCusto::criaPainelHistorico() {
    auto* painel = new QGroupBox(QStringLiteral("Dados Historicos"), this);
    auto* l = new QHBoxLayout(painel);
    // History defaults to the year after the current one, while generating defaults to the current
    // year.
    anoHistorico_ = listaDeAnosDoPlanejamento(painel, QStringLiteral("AnoHistorico"), QDate::currentDate().year() + 1);
    mesHistorico_ = listaDeMeses(painel, QStringLiteral("MesHistorico"));
    l->addWidget(new QLabel(QStringLiteral("Ano"), painel));
    l->addWidget(anoHistorico_);
    auto* rotuloMes = new QLabel(QStringLiteral("Mês"), painel);
    l->addWidget(rotuloMes);
    l->addWidget(mesHistorico_);
    mesHistorico_->setVisible(!anual_);
    rotuloMes->setVisible(!anual_);
    for (const char* nome : {"Calcular", "Exportar", "Importar"}) {
        QPushButton* b = botaoPlanejamento(painel, QString::fromLatin1(nome));
        l->addWidget(b);
        if (qstrcmp(nome, "Calcular") == 0) connect(b, &QPushButton::clicked, this, &TCad_DeptoCusto::calcular);
        else if (qstrcmp(nome, "Exportar") == 0) connect(b, &QPushButton::clicked, this, &TCad_DeptoCusto::exportar);
        else connect(b, &QPushButton::clicked, this, &TCad_DeptoCusto::importar);
    }
    return painel;
}

// Built once: the natures and departments of the finance database, every value 0.
void TCad_DeptoCusto::montaGrades() {
    // Without a finance database the grids and tables stay empty.
    if (!financeiro_) return;
    contexto_.protegido([this] {
        grades_[0] = gradeDoFinanceiro(*financeiro_, global_);
        // The Orçado grid starts as a copy, so both pages share the same natures, departments and
        // zero values.
        grades_[1] = grades_[0];
    });
    mostraGrade(0);
    mostraGrade(1);
    // The fixed columns show the nature's columns; the values are the budget amounts.
    QStringList campos = {QString(), QStringLiteral("CONTAS"), QStringLiteral("A_NOME"), QStringLiteral("TIPOCUSTO"),
                          QString()};
    // campos lines up with the table's columns: the row-number column, Conta, name, Tipo, Total,
    // then one ORCAMENTO field per department.
    for (std::size_t k = 0; k < grades_[0].departamentos().size(); ++k) campos << QStringLiteral("ORCAMENTO.ORCAMENTO");
    for (QTableWidget* t : tabelas_) ui::campos::marcaGrade(t, *financeiro_, QStringLiteral("CUSTOS"), campos);
}

bool TCad_DeptoCusto::temFinanceiro() const {
    if (!financeiro_)
        contexto_.mensagens.show(data::MessageService::Kind::Error,
                                 QStringLiteral("O banco do Financeiro não está configurado."));
    return financeiro_ != nullptr;
}

void TCad_DeptoCusto::mostraGrade(int p) {
    const GradePlanejamento& g = grades_[p];
    QTableWidget* t = tabelas_[p];
    preenchendo_ = true;
    t->clear();
    // Two extra rows hold the column letters and the header, and four leading columns hold the row
    // number, Conta, name and Tipo before the value columns, which start with Total.
    t->setRowCount(g.linhas() + 2);
    t->setColumnCount(4 + g.colunas());
    auto fixa = [t](int l, int c, const QString& texto) {
        auto* item = new QTableWidgetItem(texto);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        t->setItem(l, c, item);
    };
    // Row 0 and column 0 echo the sheet's letters and row numbers: table column 1 is A, and table
    // row r + 2 is labelled r + 2 like the sheet row of that nature.
    for (int c = 1; c < t->columnCount(); ++c) fixa(0, c, letrasDaColuna(c));
    const QStringList cabecalho = {QStringLiteral("1"), QStringLiteral("Conta"), QStringLiteral("Natureza da Operação"),
                                   QStringLiteral("Tipo"), QStringLiteral("Total")};
    for (int c = 0; c < cabecalho.size(); ++c) fixa(1, c, cabecalho[c]);
    for (int k = 0; k < int(g.departamentos().size()); ++k) fixa(1, 5 + k, g.departamentos()[size_t(k)].nome);
    for (int r = 0; r < g.linhas(); ++r) {
        const NaturezaOperacao& n = g.naturezas()[size_t(r)];
        const CoresDaLinha cores = coresDaLinhaDoPlanejamento(n.contas, n.tipoCusto);
        fixa(r + 2, 0, QString::number(r + 2));
        fixa(r + 2, 1, n.contas);
        fixa(r + 2, 2, n.nome);
        fixa(r + 2, 3, n.tipoCusto);
        for (int c = 0; c < g.colunas(); ++c) t->setItem(r + 2, 4 + c, new QTableWidgetItem(textoDoValor(g.valor(r, c))));
        // Every cell from column 1 on already has an item here, so item() is non-null; column 0
        // keeps the default colours.
        for (int c = 1; c < t->columnCount(); ++c) {
            t->item(r + 2, c)->setBackground(cores.fundo);
            t->item(r + 2, c)->setForeground(cores.texto);
        }
    }
    preenchendo_ = false;
}

// A typed value goes into the grid's numbers: empty is an empty cell, anything else must be an
// amount ("1234.56", "1.234,56").
void TCad_DeptoCusto::celulaEditada(int linha, int coluna) {
    // Ignored while mostraGrade fills the table, and for the letter row, the header row and the
    // four fixed columns.
    if (preenchendo_ || linha < 2 || coluna < 4) return;
    const int p = sender() == tabelas_[1] ? 1 : 0;
    QTableWidgetItem* item = tabelas_[p]->item(linha, coluna);
    const QString texto = item ? item->text().trimmed() : QString();
    std::optional<Money> valor;
    if (!texto.isEmpty()) {
        valor = Money::parse(texto);
        // Turns every dot into a comma, so "1234.56" as written by textoDoValor is accepted.
        if (!valor) valor = Money::parse(QString(texto).replace(u'.', u','));
        if (!valor) {
            contexto_.mensagens.show(data::MessageService::Kind::Error,
                                     QStringLiteral("Valor inválido: %1").arg(texto));
            // The flag keeps the restore from coming back here as a new edit.
            preenchendo_ = true;
            item->setText(textoDoValor(grades_[p].valor(linha - 2, coluna - 4)));
            preenchendo_ = false;
            return;
        }
    }
    // Cell (5, 6) of the table is grid cell (3, 2), after removing the two header rows and four
    // fixed columns.
    grades_[p].poe(linha - 2, coluna - 4, valor);
}

void TCad_DeptoCusto::calcular() {
    if (!temFinanceiro()) return;
    const int p = paginas_->currentIndex() == 1 ? 1 : 0;
    const int ano = anoHistorico_->currentText().toInt();
    const int mes = mesHistorico_->currentIndex() + 1;
    // Utilizado takes a period built from month, year and anual_; Orçado takes the year and,
    // unless annual, the month. Only this page is redrawn.
    contexto_.protegido([&] {
        if (p == 0) calculaUtilizado(*financeiro_, grades_[0], periodoDoPlanejamento(mes, ano, anual_));
        else calculaOrcado(*financeiro_, grades_[1], ano, anual_ ? std::nullopt : std::optional<int>(mes));
    });
    mostraGrade(p);
}

void TCad_DeptoCusto::exportar() {
    // When escolhaArquivo_ is set it replaces the dialog, with true asking for a file to write; an
    // empty answer cancels.
    const QString arquivo = escolhaArquivo_ ? escolhaArquivo_(true)
                                            : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"),
                                                                           QStringLiteral("Orcamento.xlsx"),
                                                                           QStringLiteral("Arquivos Excel (*.xlsx)"));
    if (arquivo.isEmpty()) return;
    if (contexto_.protegido([&] { exportaPlanilha(grades_[0], arquivo); }))
        contexto_.mensagens.show(data::MessageService::Kind::Information, QStringLiteral("Processo concluido com sucesso!"));
}

void TCad_DeptoCusto::importar() {
    if (!temFinanceiro()) return;
    const QString arquivo = escolhaArquivo_ ? escolhaArquivo_(false)
                                            : QFileDialog::getOpenFileName(this, QStringLiteral("Importar"), QString(),
                                                                           QStringLiteral("Arquivos Excel (*.xlsx)"));
    if (arquivo.isEmpty()) return;
    // Importing into a copy leaves grades_[0] unchanged when the import fails.
    GradePlanejamento lida = grades_[0];
    if (!contexto_.protegido([&] { importaPlanilha(lida, arquivo); })) return;
    grades_[0] = std::move(lida);
    mostraGrade(0);
    contexto_.mensagens.show(data::MessageService::Kind::Information, QStringLiteral("Importação concluida com sucesso!"));
}

void TCad_DeptoCusto::gerarOrcamento() {
    // The enabled check also stops direct calls made without the right to generate.
    if (!gerar_->isEnabled() || !temFinanceiro()) return;
    const int ano = anoGerar_->currentText().toInt();
    const std::optional<int> mes = anual_ ? std::nullopt : std::optional<int>(mesGerar_->currentIndex() + 1);
    ResultadoGeracao r;
    if (!contexto_.protegido([&] { r = geraOrcamento(*financeiro_, grades_[0], ano, mes, contexto_.dados.usuarioEmUso()); }))
        return;
    // Each entry of r.nulos is shown as its own message before the completion message.
    for (const QString& nulo : r.nulos) contexto_.mensagens.show(data::MessageService::Kind::Information, nulo);
    contexto_.mensagens.show(data::MessageService::Kind::Information, QStringLiteral("Geração de Orçamento Concluido com Exito"));
}

}  // namespace budget

namespace budget {

void TCad_DeptoCusto::lancamentoDoOrcamento() {
    if (!temFinanceiro()) return;
    AutorOrcamento autor = estacao_;
    autor.usuario = contexto_.dados.usuarioEmUso();
    auto* janela = new TLancOrcamento(contexto_, *financeiro_, anoGerar_->currentText().toInt(), autor, this);
    janela->setWindowFlag(Qt::Window);
    janela->setWindowModality(Qt::WindowModal);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // With the annual page shown, closing the entry window reloads it so new entries appear.
    if (paginaAnual_) connect(janela, &QObject::destroyed, paginaAnual_, &PaginaOrcamentoAnual::recarrega);
    janela->show();
}

}  // namespace budget
