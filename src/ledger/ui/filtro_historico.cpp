/*
 * Builds the filter window for the history listing. Two radio buttons choose alphabetical or
 * numerical order, and the choice is copied into ordem_ whenever it changes. montaRelatorio passes
 * that order, together with the session's company header, to listagemHistoricos.
 */
#include "ledger/ui/filtro_historico.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/quadro_da_empresa.h"
#include "data/session/dados.h"

namespace ledger {

TFiltroHistorico::TFiltroHistorico(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Listagem de Historicos"), std::move(contexto), {.datas = false}, parent) {
    auto* grupo = new QGroupBox(QStringLiteral(" Ordenação "), this);
    auto* layout = new QVBoxLayout(grupo);
    alfabetica_ = new QRadioButton(QStringLiteral("Alfabetica "), grupo);
    numerica_ = new QRadioButton(QStringLiteral("Numerica"), grupo);
    alfabetica_->setChecked(true);
    layout->addWidget(alfabetica_);
    layout->addWidget(numerica_);
    areaFiltros()->addRow(grupo);
    // Only Alfabetica is watched: the two buttons share a group, so when it turns off, Numerica is
    // on.
    connect(alfabetica_, &QRadioButton::toggled, this, [this](bool marcada) {
        ordem_ = marcada ? OrdemHistoricos::Alfabetica : OrdemHistoricos::Numerica;
    });
}

// The filter values and the cancel flag are not consulted; only ordem_ shapes the listing.
std::optional<report_engine::Report> TFiltroHistorico::montaRelatorio(const ui::ValoresFiltro&, const std::atomic_bool&) {
    const data::Dados& dados = contexto().dados;
    return listagemHistoricos(dados.contabil(), ordem_,
                              admin::quadroDaSessao(dados));
}

}  // namespace ledger
