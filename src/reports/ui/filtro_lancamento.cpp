#include "reports/ui/filtro_lancamento.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

#include "data/session/dados.h"
#include "reports/parametros_livros.h"
#include "reports/relatorio_lista_lancamentos.h"
#include "reports/rotulo_centros.h"
#include "reports/ui/filtro_livros.h"
#include "ui/lista_centros_custo.h"

namespace reports {

TFiltroLancamento::TFiltroLancamento(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Listagem de Lançamentos"), std::move(contexto), {.centrosCusto = true}, parent) {
    setObjectName(QStringLiteral("TFiltroLancamento"));
    QFormLayout* area = areaFiltros();
    if (auto* rotulo = qobject_cast<QLabel*>(area->labelForField(dataInicial()))) rotulo->setText(QStringLiteral("Inicial"));
    if (auto* rotulo = qobject_cast<QLabel*>(area->labelForField(dataFinal()))) rotulo->setText(QStringLiteral("Final"));
    if (auto* rotulo = qobject_cast<QLabel*>(area->labelForField(centrosCusto())))
        rotulo->setText(QStringLiteral(" Centro de Custos "));
    todos_ = new QCheckBox(QStringLiteral("Todo os Centro de Custos"), this);
    todos_->setObjectName(QStringLiteral("TodosCentros"));
    agrupar_ = new QCheckBox(QStringLiteral("Agrupar"), this);
    agrupar_->setObjectName(QStringLiteral("Agrupar"));
    agrupar_->setChecked(true);
    area->addRow(QString(), todos_);
    area->addRow(QString(), agrupar_);
    centrosCusto()->setToolTip(QStringLiteral("Duplo click para inversão de seleção"));
    connect(centrosCusto(), &QListWidget::itemDoubleClicked, this, [this] { inverteSelecao(); });
    connect(todos_, &QCheckBox::toggled, this, &TFiltroLancamento::todosAlterado);
    carregaCentrosCusto();
    todos_->setChecked(true);
    todosAlterado(true);
}

void TFiltroLancamento::todosAlterado(bool todos) {
    centrosCusto()->setEnabled(!todos);
    if (todos) centrosCusto()->marcaTodos(true);
}

void TFiltroLancamento::inverteSelecao() {
    ui::ListaCentrosCusto* lista = centrosCusto();
    for (int i = 0; i < lista->count(); ++i) {
        QListWidgetItem* item = lista->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void TFiltroLancamento::defineFiltroDaListagem(const ledger::FiltroLancamentos& filtro) {
    extra_ = filtro;
    dataInicial()->setDate(filtro.de);
    dataFinal()->setDate(filtro.ate);
}

void TFiltroLancamento::exibeComFiltro(const ledger::FiltroLancamentos& filtro) {
    defineFiltroDaListagem(filtro);
    exec();
    limpaFiltroDaListagem();
}

FiltroListaLancamentos TFiltroLancamento::filtro(const ui::ValoresFiltro& v) const {
    FiltroListaLancamentos f;
    f.inicial = v.de;
    f.final_ = v.ate;
    // Ticking every centre by hand still lists only those centres' lines (and the lines
    // without one); the box lists every line.
    f.centros = todos_->isChecked() ? costs::CostCentreSelection::all() : costs::CostCentreSelection::list(centrosCusto()->marcados());
    f.agrupar = agrupar_->isChecked();
    f.extra = extra_;
    return f;
}

QString TFiltroLancamento::confereFiltro(const ui::ValoresFiltro& v) const {
    pedido_.reset();
    FiltroListaLancamentos f = filtro(v);
    if (QString erro = validaFiltroListaLancamentos(f); !erro.isEmpty()) return erro;
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroLancamento::montaRelatorio(const ui::ValoresFiltro&, const std::atomic_bool& cancelado) {
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    return relatorioListaLancamentos(fonteListaLancamentos(ctx.dados.contabil(), *pedido_, par.mascara()), *pedido_,
                                     quadroDaSessao(ctx), rotuloCentros(ctx.dados.contabil(), pedido_->centros));
}

}  // namespace reports
