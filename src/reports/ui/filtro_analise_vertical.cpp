/*
 * Builds the vertical-analysis filter window, which adds a start-year list, a page-break box,
 * grade and yes/no choices, the account range and cost centres to the base filter area.
 * confereFiltro checks the base values, then builds a FiltroAnaliseVertical with filtro and
 * validates it, storing it in pedido_ only on success. montaRelatorio, which must come after that
 * check, builds the analysis from pedido_ and turns it into the report.
 */
#include "admin/quadro_da_empresa.h"
#include "reports/ui/filtro_analise_vertical.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

#include "data/session/dados.h"
#include "reports/mascara_contas.h"
#include "reports/parametros_livros.h"
#include "reports/relatorio_analise_vertical.h"
#include "reports/rotulo_centros.h"
#include "ui/edit_mascarado.h"

namespace reports {

TFiltroAnaliseVertical::TFiltroAnaliseVertical(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Balancete de Verificação"), std::move(contexto),
                   {.datas = false, .paginaInicial = true, .centrosCusto = true}, parent) {
    setObjectName(QStringLiteral("TFiltroAnaliseVertical"));
    mascara_ = this->contexto().dados.LerParametro(QStringLiteral("mascaracontabil")).trimmed();
    // An empty or blank "mascaracontabil" parameter falls back to kMascaraPadrao, so the account
    // editors always get a mask.
    if (mascara_.isEmpty()) mascara_ = kMascaraPadrao;
    QFormLayout* area = areaFiltros();
    // From 2005 to next year, so the current year can always be chosen.
    ano_ = new QComboBox(this);
    ano_->setObjectName(QStringLiteral("AnoInicial"));
    // With a current year of 2024, ultimo is 2025 and the list holds 2005 to 2025, which is 21
    // items.
    const int ultimo = QDate::currentDate().year() + 1;
    for (int a = 2005; a <= ultimo; ++a) ano_->addItem(QString::number(a), a);
    // With 21 items this picks index 17, which holds 2022. max keeps the index at 0 when there are
    // fewer than four items.
    ano_->setCurrentIndex(std::max(0, ano_->count() - 4));  // the last three whole years
    area->addRow(QStringLiteral("Ano Inicial"), ano_);
    quebra_ = new QCheckBox(QStringLiteral("Quebra de Página"), this);
    quebra_->setObjectName(QStringLiteral("QuebraPagina"));
    quebra_->setChecked(true);
    area->addRow(QString(), quebra_);
    grau_ = new QComboBox(this);
    grau_->setObjectName(QStringLiteral("Grau"));
    grau_->addItems({QStringLiteral("Grau 3"), QStringLiteral("Grau 4"), QStringLiteral("Grau 5")});
    area->addRow(QStringLiteral("Grau do Balancete"), grau_);
    // filtro reads index 0 of these yes/no lists as yes.
    zebrar_ = escolhaSimNao(this, QStringLiteral("Zebrar"), false);
    area->addRow(QStringLiteral(" Zebrar Papel "), zebrar_);
    semMovimento_ = escolhaSimNao(this, QStringLiteral("SemMovimento"), false);
    area->addRow(QStringLiteral(" Contas sem Movimento "), semMovimento_);
    contas_ = criaFaixaContas(this->contexto(), this, area, QStringLiteral("Todo Plano de Contas"), mascara_);
    carregaCentrosCusto();
}

// Reads the inputs directly; from v it takes only the cost centres.
FiltroAnaliseVertical TFiltroAnaliseVertical::filtro(const ui::ValoresFiltro& v) const {
    FiltroAnaliseVertical f;
    f.anoInicial = ano_->currentData().toInt();
    f.centros = v.centros;
    f.quebraPagina = quebra_->isChecked();
    f.zebrar = zebrar_->currentIndex() == 0;
    f.mostrarSemMovimento = semMovimento_->currentIndex() == 0;
    if (!contas_.todos->isChecked()) {
        f.contaDe = contas_.de->valor();
        f.contaAte = contas_.ate->valor();
    }
    return f;
}

QString TFiltroAnaliseVertical::confereFiltro(const ui::ValoresFiltro& v) const {
    // Cleared first, so that a failed check leaves no earlier request for montaRelatorio to build.
    pedido_.reset();
    if (QString base = JanelaFiltro::confereFiltro(v); !base.isEmpty()) return base;
    FiltroAnaliseVertical f = filtro(v);
    if (QString erro = validaFiltroAnaliseVertical(f); !erro.isEmpty()) return erro;
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroAnaliseVertical::montaRelatorio(const ui::ValoresFiltro&,
                                                                           const std::atomic_bool& cancelado) {
    // The cancel flag is checked before and after the costly build, so a cancelled run returns no
    // report.
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    AnaliseVertical a = montaAnaliseVertical(ctx.dados.contabil(), *pedido_);
    if (cancelado) return std::nullopt;
    // The cost-centre label is worked out from the centres saved in the request, not from the
    // current inputs.
    return relatorioAnaliseVertical(a, par.mascara(), admin::quadroDaSessao(ctx.dados), rotuloCentros(ctx.dados.contabil(), pedido_->centros));
}

}  // namespace reports
