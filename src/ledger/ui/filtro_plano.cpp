/*
 * Builds the filter window for the chart-of-accounts listing. Two masked account fields and three
 * order buttons feed filtro. confereFiltro copies that filter into filtroDaExecucao_ before
 * running the base check, and montaRelatorio builds the listing from the copy with the session's
 * mask and company header.
 */
#include "ledger/ui/filtro_plano.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/quadro_da_empresa.h"
#include "data/session/dados.h"
#include "ui/edit_mascarado.h"

namespace ledger {

// A parameter that is empty or only spaces falls back to MascaraContabil::kPadrao; any other text
// is returned untrimmed.
QString textoMascaraDaSessao(const data::Dados& dados) {
    const QString m = dados.LerParametro(QStringLiteral("mascaracontabil"));
    return m.trimmed().isEmpty() ? data::MascaraContabil::kPadrao : m;
}

data::MascaraContabil mascaraDaSessao(const data::Dados& dados) { return data::MascaraContabil::deTexto(textoMascaraDaSessao(dados)); }

TFiltroPlano::TFiltroPlano(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Listagem de Plano de Contas"), std::move(contexto), {.datas = false}, parent) {
    // Both account fields use the session's mask text, so typed codes follow the chart's layout.
    const QString mascara = textoMascaraDaSessao(this->contexto().dados);
    conta1_ = new ui::EditMascarado(mascara, this);
    conta1_->setObjectName(QStringLiteral("ContaInicial"));
    conta2_ = new ui::EditMascarado(mascara, this);
    conta2_->setObjectName(QStringLiteral("ContaFinal"));
    areaFiltros()->addRow(QStringLiteral("Conta Inicial"), conta1_);
    areaFiltros()->addRow(QStringLiteral("Conta Final"), conta2_);
    auto* grupo = new QGroupBox(QStringLiteral(" Ordenação "), this);
    auto* layout = new QVBoxLayout(grupo);
    alfabetica_ = new QRadioButton(QStringLiteral("Alfabetica"), grupo);
    resumido_ = new QRadioButton(QStringLiteral("Cod. Resumido"), grupo);
    contabil_ = new QRadioButton(QStringLiteral("Contábil"), grupo);
    contabil_->setChecked(true);
    for (QRadioButton* r : {alfabetica_, resumido_, contabil_}) layout->addWidget(r);
    areaFiltros()->addRow(grupo);
}

admin::FiltroPlano TFiltroPlano::filtro() const {
    admin::FiltroPlano f;
    f.contaInicial = conta1_->valor();
    f.contaFinal = conta2_->valor();
    // Alfabetica takes precedence over Cod. Resumido. With neither checked, the order is Contábil,
    // the button checked by default.
    f.ordem = alfabetica_->isChecked() ? admin::OrdemPlano::Alfabetica
              : resumido_->isChecked() ? admin::OrdemPlano::CodResumido
                                       : admin::OrdemPlano::Contabil;
    // Zebra striping comes from the RelatorioZebrado parameter after trimming and upper-casing, so
    // " s " turns it on and anything other than S leaves it off.
    f.zebrado = contexto().dados.LerParametro(QStringLiteral("RelatorioZebrado")).trimmed().toUpper() == u"S";
    return f;
}

QString TFiltroPlano::confereFiltro(const ui::ValoresFiltro& valores) const {
    // Copying the filter here, on the GUI thread, lets montaRelatorio use it later without
    // touching the widgets.
    filtroDaExecucao_ = filtro();
    return JanelaFiltro::confereFiltro(valores);
}

std::optional<report_engine::Report> TFiltroPlano::montaRelatorio(const ui::ValoresFiltro&, const std::atomic_bool&) {
    const data::Dados& dados = contexto().dados;
    // The mask is read from the session again when the listing is built.
    return admin::listaPlanoContas(dados.contabil(), mascaraDaSessao(dados), filtroDaExecucao_,
                                   admin::quadroDaSessao(dados));
}

}  // namespace ledger
