/*
 * Builds the posting listing's filter window. It relabels the date and centre rows, adds
 * "Agrupar", and can carry an extra ledger filter handed over by the posting review page.
 * exibeComFiltro applies that filter and its dates, shows the window modally, then drops the
 * filter so later openings list without it. confereFiltro builds and validates a
 * FiltroListaLancamentos into pedido_, which montaRelatorio alone uses.
 */
#include "admin/quadro_da_empresa.h"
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
    : JanelaFiltro(QStringLiteral("Listagem de Lançamentos"), std::move(contexto), {.centrosCusto = true, .todosCentros = true}, parent) {
    setObjectName(QStringLiteral("TFiltroLancamento"));
    QFormLayout* area = areaFiltros();
    if (auto* rotulo = qobject_cast<QLabel*>(area->labelForField(dataInicial()))) rotulo->setText(QStringLiteral("Inicial"));
    if (auto* rotulo = qobject_cast<QLabel*>(area->labelForField(dataFinal()))) rotulo->setText(QStringLiteral("Final"));
    if (auto* rotulo = qobject_cast<QLabel*>(area->labelForField(centrosCusto())))
        rotulo->setText(QStringLiteral(" Centro de Custos "));
    agrupar_ = new QCheckBox(QStringLiteral("Agrupar"), this);
    agrupar_->setObjectName(QStringLiteral("Agrupar"));
    agrupar_->setChecked(true);
    area->addRow(QString(), agrupar_);
    carregaCentrosCusto();
}

// It flips the tick of every centre in the base window's centre list.
void TFiltroLancamento::inverteSelecao() { centrosCusto()->inverte(); }

void TFiltroLancamento::defineFiltroDaListagem(const ledger::FiltroLancamentos& filtro) {
    extra_ = filtro;
    // The dates are copied into the window's fields, so they remain after limpaFiltroDaListagem,
    // which resets only extra_.
    dataInicial()->setDate(filtro.de);
    dataFinal()->setDate(filtro.ate);
}

void TFiltroLancamento::exibeComFiltro(const ledger::FiltroLancamentos& filtro) {
    defineFiltroDaListagem(filtro);
    // exec() blocks until the window closes, so the filter is cleared only after this showing has
    // ended.
    exec();
    limpaFiltroDaListagem();
}

FiltroListaLancamentos TFiltroLancamento::filtro(const ui::ValoresFiltro& v) const {
    FiltroListaLancamentos f;
    f.inicial = v.de;
    f.final_ = v.ate;
    // Ticking every centre by hand still lists only those centres' lines; the box lists every
    // line, those without a centre too.
    f.centros = v.centros;
    f.agrupar = agrupar_->isChecked();
    // extra_ is empty unless a filter was set from the review page.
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
    // Only the request kept by a successful confereFiltro is built.
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    return relatorioListaLancamentos(fonteListaLancamentos(ctx.dados.contabil(), *pedido_, par.mascara()), *pedido_,
                                     admin::quadroDaSessao(ctx.dados), rotuloCentros(ctx.dados.contabil(), pedido_->centros));
}

}  // namespace reports
