/*
 * Builds the SPED adjustment page. It has a date range with preset intervals, a summary table of
 * the period's postings, a table of their lines, and a footer with the selection's totals and the
 * grouping buttons. filtra reloads both tables from the ledger database and keeps the lines in
 * linhasDoPeriodo_, whose order matches the rows of the lines table. selecionadas,
 * vaiParaLancamento and selecionaSequencias all depend on that row-to-index match. agrupa checks
 * the selection's totals, asks for confirmation, runs AgrupamentoLancamentos on the chosen
 * sequence keys, reloads the page and emits abrirLancamento for the resulting posting.
 */
#include "ledger/ui/pagina_ajustes_sped.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "data/common/intervalo.h"
#include "data/common/texto_plano.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/manutencao_da_janela.h"
#include "ui/campo_data.h"

namespace ledger {

using Kind = data::MessageService::Kind;

namespace {

// Builds a read-only table that selects whole rows. Both tables of the page are made here, and the
// column count is taken from the number of header titles.
QTableWidget* tabela(const QString& nome, const QStringList& titulos, QWidget* pai) {
    auto* t = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    return t;
}

// When a key is given it is stored under Qt::UserRole. The row's posting number or sequence can
// then be read back without parsing the shown text, as vaiParaLancamento and the double-click on a
// line do.
QTableWidgetItem* item(const QString& texto, const QVariant& chave = {}) {
    auto* i = new QTableWidgetItem(texto);
    if (chave.isValid()) i->setData(Qt::UserRole, chave);
    return i;
}

}  // namespace

PaginaAjustesSped::PaginaAjustesSped(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), financeiro_(financeiro) {
    setObjectName(QStringLiteral("PaginaAjustesSped"));
    auto* layout = new QVBoxLayout(this);
    auto* datas = new QGroupBox(QStringLiteral(" Intervalo de Data "), this);
    auto* layoutDatas = new QHBoxLayout(datas);
    de_ = ui::novoCampoData(QStringLiteral("w_Data1"), datas);
    ate_ = ui::novoCampoData(QStringLiteral("w_Data2"), datas);
    intervalo_ = new QComboBox(datas);
    intervalo_->addItems(data::ItensIntervalo());
    // No interval is preselected, so the date fields keep their own start values until the user
    // picks one. activated fires even when the same entry is chosen again, so picking it again
    // resets both dates.
    intervalo_->setCurrentIndex(-1);
    connect(intervalo_, &QComboBox::activated, this, [this](int i) {
        de_->setDate(data::InicioIntervalo(i));
        ate_->setDate(data::FimIntervalo(i));
    });
    auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), datas);
    filtrar->setAutoDefault(false);
    layoutDatas->addWidget(new QLabel(QStringLiteral("De"), datas));
    layoutDatas->addWidget(de_);
    layoutDatas->addWidget(new QLabel(QStringLiteral("Até"), datas));
    layoutDatas->addWidget(ate_);
    layoutDatas->addWidget(new QLabel(QStringLiteral("Intervalo"), datas));
    layoutDatas->addWidget(intervalo_);
    layoutDatas->addWidget(filtrar);
    layoutDatas->addStretch();
    layout->addWidget(datas);
    connect(filtrar, &QPushButton::clicked, this, &PaginaAjustesSped::filtra);

    auto* caixaResumo = new QGroupBox(QStringLiteral("Lançamentos e Quantidade Contas Modimentadas"), this);
    auto* layoutResumo = new QVBoxLayout(caixaResumo);
    resumo_ = tabela(QStringLiteral("Resumo"),
                     {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Quantidade Partidas"), QStringLiteral("Valor")},
                     caixaResumo);
    layoutResumo->addWidget(resumo_);
    // The stretch factors 1 here and 2 for the lines box give the lines table two thirds of the
    // spare height.
    layout->addWidget(caixaResumo, 1);
    // A double-click on a summary row jumps to that posting's first line in the lines table of
    // this page. It does not go to the entry page.
    connect(resumo_, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { vaiParaLancamento(linha); });

    auto* caixaLinhas = new QGroupBox(QStringLiteral("Seleção de Lançamentos"), this);
    auto* layoutLinhas = new QVBoxLayout(caixaLinhas);
    linhas_ = tabela(QStringLiteral("Linhas"),
                     {QStringLiteral("Sequência"), QStringLiteral("Número"), QStringLiteral("Lote"), QStringLiteral("Data"),
                      QStringLiteral("Resumido"), QStringLiteral("Cod. Contábil"), QStringLiteral("Descrição da Conta"),
                      QStringLiteral("Tipo"), QStringLiteral("Valor"), QStringLiteral("Importado"), QStringLiteral("C.Custo"),
                      QStringLiteral("Historico"), QStringLiteral("Histórico da Conta")},
                     caixaLinhas);
    linhas_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layoutLinhas->addWidget(linhas_);
    layout->addWidget(caixaLinhas, 2);
    connect(linhas_, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        // Column 1 carries the posting number under UserRole. An empty cell emits nothing.
        if (const QTableWidgetItem* i = linhas_->item(linha, 1)) emit abrirLancamento(i->data(Qt::UserRole).toInt());
    });

    auto* rodape = new QHBoxLayout;
    auto* totalizar = new QPushButton(QStringLiteral("Totalizar Seleção"), this);
    debitos_ = new QLabel(money::Money().format(), this);
    debitos_->setObjectName(QStringLiteral("TotalDebitos"));
    creditos_ = new QLabel(money::Money().format(), this);
    creditos_->setObjectName(QStringLiteral("TotalCreditos"));
    agrupar_ = new QPushButton(QStringLiteral("Agrupar Lançamentos"), this);
    agruparTodos_ = new QPushButton(QStringLiteral("Agrupar Todos"), this);
    rodape->addWidget(totalizar);
    rodape->addWidget(new QLabel(QStringLiteral("Total de Debitos"), this));
    rodape->addWidget(debitos_);
    rodape->addWidget(new QLabel(QStringLiteral("Total de Creditos"), this));
    rodape->addWidget(creditos_);
    rodape->addStretch();
    rodape->addWidget(agrupar_);
    rodape->addWidget(agruparTodos_);
    layout->addLayout(rodape);
    connect(totalizar, &QPushButton::clicked, this, &PaginaAjustesSped::totalizaSelecao);
    connect(agrupar_, &QPushButton::clicked, this, &PaginaAjustesSped::agrupa);
    connect(agruparTodos_, &QPushButton::clicked, this, &PaginaAjustesSped::agrupa);
    // Grouping both creates and removes postings, so a non-administrator needs the include right
    // and the delete right together. For example, a user who may include but not delete gets both
    // buttons disabled.
    const bool pode = contexto_.dados.administrador() ||
                      (contexto_.direitos.podeIncluir() && contexto_.direitos.podeExcluir());
    agrupar_->setEnabled(pode);
    agruparTodos_->setEnabled(pode);
}

// Runs inside contexto_.protegido, so a failing query stops the refill at that step. Both tables
// are read for the same de..ate range.
void PaginaAjustesSped::filtra() {
    contexto_.protegido([this] {
        fb::Attachment& att = contexto_.dados.contabil();
        const auto resumo = resumoDoPeriodo(att, de_->date(), ate_->date());
        resumo_->setRowCount(static_cast<int>(resumo.size()));
        for (int i = 0; i < static_cast<int>(resumo.size()); ++i) {
            const ResumoLancamento& r = resumo[i];
            resumo_->setItem(i, 0, item(QString::number(r.numero), r.numero));
            resumo_->setItem(i, 1, item(r.data.toString(QStringLiteral("dd/MM/yyyy"))));
            resumo_->setItem(i, 2, item(QString::number(r.quantidade)));
            resumo_->setItem(i, 3, item(r.valor.format()));
        }
        linhasDoPeriodo_ = linhasDoPeriodo(att, de_->date(), ate_->date());
        // The selection is cleared before the row count changes, so no old selected row stays
        // pointed at a different entry of the new linhasDoPeriodo_.
        linhas_->clearSelection();
        linhas_->setRowCount(static_cast<int>(linhasDoPeriodo_.size()));
        for (int i = 0; i < static_cast<int>(linhasDoPeriodo_.size()); ++i) {
            const LinhaAgrupavel& l = linhasDoPeriodo_[i];
            linhas_->setItem(i, 0, item(QString::number(l.sequencia), l.sequencia));
            linhas_->setItem(i, 1, item(QString::number(l.numero), l.numero));
            // A posting with no lot, like a line with no cost center below, shows a blank cell
            // instead of a number.
            linhas_->setItem(i, 2, item(l.lote ? QString::number(*l.lote) : QString()));
            linhas_->setItem(i, 3, item(l.data.toString(QStringLiteral("dd/MM/yyyy"))));
            linhas_->setItem(i, 4, item(QString::number(l.codigoContabil)));
            linhas_->setItem(i, 5, item(l.contas));
            linhas_->setItem(i, 6, item(l.nome));
            linhas_->setItem(i, 7, item(l.tipo));
            linhas_->setItem(i, 8, item(l.valor.format()));
            linhas_->setItem(i, 9, item(l.importado));
            linhas_->setItem(i, 10, item(l.ccusto ? QString::number(*l.ccusto) : QString()));
            linhas_->setItem(i, 11, item(data::TextoPlano(l.historico, true)));
            linhas_->setItem(i, 12, item(l.historicoLinha.trimmed()));
        }
        // The old selection no longer applies to the reloaded rows, so both totals go back to
        // zero.
        debitos_->setText(money::Money().format());
        creditos_->setText(money::Money().format());
    });
}

// The std::set removes duplicate row numbers and sorts them, so the result follows table order
// whatever order the user clicked in. Any row index past the end of linhasDoPeriodo_ is skipped.
std::vector<LinhaAgrupavel> PaginaAjustesSped::selecionadas() const {
    std::set<int> linhas;
    for (const QModelIndex& i : linhas_->selectionModel()->selectedRows()) linhas.insert(i.row());
    std::vector<LinhaAgrupavel> r;
    for (int i : linhas)
        if (i < static_cast<int>(linhasDoPeriodo_.size())) r.push_back(linhasDoPeriodo_[i]);
    return r;
}

// MultiSelection makes each selectRow add to the selection instead of replacing it.
// ExtendedSelection is restored afterwards for the user. Sequences outside the loaded period are
// ignored.
void PaginaAjustesSped::selecionaSequencias(const std::vector<int>& sequencias) {
    linhas_->clearSelection();
    linhas_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < static_cast<int>(linhasDoPeriodo_.size()); ++i)
        if (std::find(sequencias.begin(), sequencias.end(), linhasDoPeriodo_[i].sequencia) != sequencias.end())
            linhas_->selectRow(i);
    linhas_->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Totals are computed from the selected LinhaAgrupavel values, not from the formatted text in the
// cells.
void PaginaAjustesSped::totalizaSelecao() {
    const TotaisSelecao t = ledger::totalizaSelecao(selecionadas());
    debitos_->setText(t.debitos.format());
    creditos_->setText(t.creditos.format());
}

// Finds the first line whose posting number equals the summary row's key, scrolls it to the top
// and makes it current. With no match, the lines table is left as it was.
void PaginaAjustesSped::vaiParaLancamento(int linhaResumo) {
    const QTableWidgetItem* i = resumo_->item(linhaResumo, 0);
    if (!i) return;
    const int numero = i->data(Qt::UserRole).toInt();
    for (int l = 0; l < static_cast<int>(linhasDoPeriodo_.size()); ++l)
        if (linhasDoPeriodo_[l].numero == numero) {
            linhas_->scrollToItem(linhas_->item(l, 0), QAbstractItemView::PositionAtTop);
            linhas_->setCurrentCell(l, 0);
            return;
        }
}

// The footer is refreshed first so the user sees the totals the refusal refers to. A non-empty
// text from recusaDosTotais stops the grouping before any question is asked.
void PaginaAjustesSped::agrupa() {
    const std::vector<LinhaAgrupavel> escolhidas = selecionadas();
    totalizaSelecao();
    const QString recusa = recusaDosTotais(ledger::totalizaSelecao(escolhidas));
    if (!recusa.isEmpty()) {
        contexto_.mensagens.show(Kind::Error, recusa);
        return;
    }
    // The message uses \r as its line break.
    if (!contexto_.mensagens.ask(Kind::Warning,
                                 QStringLiteral("Este processo pode levar alguns minutos\re não deverá ser interrompido de "
                                                "nenhuma forma\rDeseja Realmente Agrupar Lançamento?")))
        return;
    // AgrupamentoLancamentos receives sequence keys, not row indexes, because filtra rebuilds the
    // rows.
    std::vector<int> sequencias;
    for (const LinhaAgrupavel& l : escolhidas) sequencias.push_back(l.sequencia);
    contexto_.protegido([&] {
        try {
            AgrupamentoLancamentos agrupamento(contexto_.dados.contabil(), contextoDaJanela(contexto_, financeiro_));
            const ResultadoAgrupamento r = agrupamento.agrupa(sequencias);
            // Warnings are shown before the reload. The grouped posting is then sent to the entry
            // page ahead of the success message. A LancamentoRecusado becomes an error message;
            // any other exception is left to contexto_.protegido.
            for (const QString& aviso : r.avisos) contexto_.mensagens.show(Kind::Warning, aviso);
            filtra();
            emit abrirLancamento(r.numero);
            contexto_.mensagens.show(Kind::Information, QStringLiteral("Agrupamento Realizado com Sucesso"));
        } catch (const ledger::LancamentoRecusado& e) {
            contexto_.mensagens.show(Kind::Error, e.mensagem());
        }
    });
}

}  // namespace ledger
