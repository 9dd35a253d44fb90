/*
 * Builds the filter window shared by the two-year trial balance and the two-year balance sheet;
 * the mode picks the title, the object name and whether an account range appears. confereFiltro
 * runs the base checks, gathers the widgets into a FiltroDoisPeriodos through filtro(), validates
 * it and keeps it in pedido_. montaRelatorio reads only that kept request, so it yields nothing
 * unless a successful check came first. It tests cancellation both before and after the balance is
 * assembled.
 */
#include "admin/quadro_da_empresa.h"
#include "reports/ui/filtro_balancete_dois_periodos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>

#include "data/session/dados.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_balancete_dois_periodos.h"
#include "reports/rotulo_centros.h"
#include "reports/ui/caixa_de_opcao.h"
#include "ui/edit_mascarado.h"

namespace reports {

// The list runs from kPrimeiroAnoDasListas to ultimoAnoDasListas() inclusive. If `ano` is not
// among the items, setCurrentText finds no match, and the first year, made current by the first
// addItem, stays selected.
QComboBox* listaDeAnos(QWidget* pai, const QString& nome, int ano) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    for (int a = kPrimeiroAnoDasListas; a <= ultimoAnoDasListas(); ++a) c->addItem(QString::number(a));
    c->setCurrentText(QString::number(ano));
    return c;
}

TFiltroBalancete2::TFiltroBalancete2(ui::ContextoJanela contexto, ModoDoisPeriodos modo, QWidget* parent)
    : JanelaFiltro(modo == ModoDoisPeriodos::Balancete ? QStringLiteral("Balancete 2 Periodos")
                                                       : QStringLiteral("Balanço Patrimonial em 2 Periodos"),
                   std::move(contexto), {.datas = false, .paginaInicial = true, .centrosCusto = true, .todosCentros = true},
                   parent),
      modo_(modo) {
    setObjectName(modo == ModoDoisPeriodos::Balancete ? QStringLiteral("TFiltroBalancete2")
                                                      : QStringLiteral("TFiltroBalancete3"));
    QFormLayout* area = areaFiltros();
    // Ano 1 starts on the previous year and Ano 2 on the current one, so the default compares the
    // last two calendar years.
    const int atual = QDate::currentDate().year();
    ano1_ = listaDeAnos(this, QStringLiteral("Ano1"), atual - 1);
    ano2_ = listaDeAnos(this, QStringLiteral("Ano2"), atual);
    // Rows 0 and 1 put the two years above the rows the base window already placed in the area.
    area->insertRow(0, QStringLiteral("Ano 1"), ano1_);
    area->insertRow(1, QStringLiteral("Ano 2"), ano2_);
    quebra_ = caixaDeOpcao(this, QStringLiteral("QuebraPagina"), QStringLiteral("Quebra de página"), true);
    // Kept as the window always had it; these reports take every posting of the years.
    auto* antes = caixaDeOpcao(this, QStringLiteral("EmissaoAntes"), QStringLiteral("Emissão antes do encerramento"), true);
    assinaturas_ = caixaDeOpcao(this, QStringLiteral("Assinaturas"), QStringLiteral("Assinaturas"), true);
    simular_ = caixaDeOpcao(this, QStringLiteral("SimularFechamento"), QStringLiteral("Simular Fechamento"), false);
    for (QCheckBox* c : {quebra_, antes, assinaturas_, simular_}) area->addRow(QString(), c);
    grau_ = new QComboBox(this);
    grau_->setObjectName(QStringLiteral("Grau"));
    grau_->addItems({QStringLiteral("Grau 3"), QStringLiteral("Grau 4"), QStringLiteral("Grau 5"), QStringLiteral("Todos")});
    grau_->setCurrentIndex(static_cast<int>(GrauDoisPeriodos::Todos));
    area->addRow(QStringLiteral("Grau do Balancete"), grau_);
    zebrar_ = escolhaSimNao(this, QStringLiteral("Zebrar"), false);
    area->addRow(QStringLiteral(" Zebrar Papel "), zebrar_);
    area->addRow(QStringLiteral(" Contas sem Movimento "), escolhaSimNao(this, QStringLiteral("SemMovimento"), false));
    // Only the Balancete mode gets an account range. In the balance-sheet mode contas_ keeps its
    // null pointers, and filtro() checks for that.
    if (modo_ == ModoDoisPeriodos::Balancete) {
        QString mascara = this->contexto().dados.LerParametro(QStringLiteral("mascaracontabil")).trimmed();
        // A blank or missing mascaracontabil parameter falls back to kMascaraPadrao.
        if (mascara.isEmpty()) mascara = kMascaraPadrao;
        contas_ = criaFaixaContas(this->contexto(), this, area, QStringLiteral("Todos"), mascara);
    }
    // The centres load after every row has been added.
    carregaCentrosCusto();
}

FiltroDoisPeriodos TFiltroBalancete2::filtro(const ui::ValoresFiltro& v) const {
    FiltroDoisPeriodos f;
    f.modo = modo_;
    f.ano1 = ano1_->currentText().toInt();
    f.ano2 = ano2_->currentText().toInt();
    f.centros = v.centros;
    f.paginaInicial = v.paginaInicial;
    f.grau = static_cast<GrauDoisPeriodos>(grau_->currentIndex());
    f.quebraPagina = quebra_->isChecked();
    f.assinaturas = assinaturas_->isChecked();
    f.simularFechamento = simular_->isChecked();
    // Index 0 of the escolhaSimNao combo is "Sim".
    f.zebrar = zebrar_->currentIndex() == 0;
    if (contas_.todos && !contas_.todos->isChecked()) {
        f.contaDe = contas_.de->valor();
        f.contaAte = contas_.ate->valor();
    }
    return f;
}

QString TFiltroBalancete2::confereFiltro(const ui::ValoresFiltro& v) const {
    // Clearing first means a failed check leaves no earlier request for montaRelatorio to build.
    pedido_.reset();
    if (QString base = JanelaFiltro::confereFiltro(v); !base.isEmpty()) return base;
    FiltroDoisPeriodos f = filtro(v);
    if (QString erro = validaFiltroDoisPeriodos(f); !erro.isEmpty()) return erro;
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroBalancete2::montaRelatorio(const ui::ValoresFiltro&,
                                                                       const std::atomic_bool& cancelado) {
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    const BalanceteDoisPeriodos b = montaBalanceteDoisPeriodos(ctx.dados.contabil(), *pedido_);
    // The second check drops the result when cancellation arrived during the possibly long
    // assembly of the balance.
    if (cancelado) return std::nullopt;
    // The centre label is built from the request's centres, not from the widgets as they stand
    // now.
    return relatorioBalanceteDoisPeriodos(b, par, admin::quadroDaSessao(ctx.dados), rotuloCentros(ctx.dados.contabil(), pedido_->centros));
}

}  // namespace reports
