/*
 * Builds the trial-balance filter window, whose caption picks what is produced: trial balance,
 * balance sheet or income statement. The constructor adds option boxes, the grade list, yes/no
 * choices, the account range and cost centres. modo() maps the caption to a ModoBalancete, or
 * falls back to modoSemLegenda_, which TFiltroCotas sets to the trial balance. confereFiltro
 * validates a FiltroBalancete into pedido_. montaRelatorio converts it for the statements with
 * filtroDemonstracao, then builds the report.
 */
#include "admin/quadro_da_empresa.h"
#include "reports/ui/filtro_balancete.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>

#include "data/session/dados.h"
#include "reports/demonstracoes.h"
#include "reports/relatorio_balancete.h"
#include "reports/mascara_contas.h"
#include "reports/rotulo_centros.h"
#include "reports/ui/caixa_de_opcao.h"
#include "ui/edit_mascarado.h"

namespace reports {

TFiltroBalancete::TFiltroBalancete(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Balancete de Verificação"), std::move(contexto),
                   {.paginaInicial = true, .centrosCusto = true, .todosCentros = true}, parent) {
    setObjectName(QStringLiteral("TFiltroBalancete"));
    mascara_ = this->contexto().dados.LerParametro(QStringLiteral("mascaracontabil")).trimmed();
    // An empty or blank "mascaracontabil" falls back to kMascaraPadrao.
    if (mascara_.isEmpty()) mascara_ = kMascaraPadrao;
    QFormLayout* area = areaFiltros();
    quebra_ = caixaDeOpcao(this, QStringLiteral("QuebraPagina"), QStringLiteral("Quebra de página"), true);
    assinaturas_ = caixaDeOpcao(this, QStringLiteral("Assinaturas"), QStringLiteral("Assinaturas"), true);
    simular_ = caixaDeOpcao(this, QStringLiteral("SimularFechamento"), QStringLiteral("Simular Fechamento"), false);
    area->addRow(QString(), quebra_);
    area->addRow(QString(), assinaturas_);
    area->addRow(QString(), simular_);
    criaOpcoesDemonstracao();
    grau_ = new QComboBox(this);
    grau_->setObjectName(QStringLiteral("Grau"));
    grau_->addItems({QStringLiteral("Grau 3"), QStringLiteral("Grau 4"), QStringLiteral("Grau 5"), QStringLiteral("Grau 6"),
                     QStringLiteral("Grau 7"), QStringLiteral("Todos")});
    // filtro casts the list index straight to GrauBalancete, so the items must stay in that enum's
    // order.
    grau_->setCurrentIndex(static_cast<int>(GrauBalancete::Grau6));
    area->addRow(QStringLiteral("Grau do Balancete"), grau_);
    zebrar_ = escolhaSimNao(this, QStringLiteral("Zebrar"), false);
    area->addRow(QStringLiteral(" Zebrar Papel "), zebrar_);
    semMovimento_ = escolhaSimNao(this, QStringLiteral("SemMovimento"), false);
    area->addRow(QStringLiteral(" Contas sem Movimento "), semMovimento_);
    contas_ = criaFaixaContas(this->contexto(), this, area, QStringLiteral("Todos"), mascara_);
    carregaCentrosCusto();
}

std::optional<ModoBalancete> TFiltroBalancete::modo() const {
    const QString t = windowTitle();
    if (t == u"Balancete Mensal") return ModoBalancete::Balancete;
    if (t == u"Balanço Patrimonial") return ModoBalancete::BalancoPatrimonial;
    if (t == u"Demonstrativo de Resultado") return ModoBalancete::DemonstrativoResultado;
    // Any other caption, such as the initial "Balancete de Verificação", yields modoSemLegenda_,
    // which stays nullopt unless defineModoSemLegenda has set it.
    return modoSemLegenda_;
}

FiltroBalancete TFiltroBalancete::filtro(const ui::ValoresFiltro& v) const {
    FiltroBalancete f;
    // Falls back to the trial balance when no mode applies. confereFiltro stops before this call
    // in that case, but filtro is public.
    f.modo = modo().value_or(ModoBalancete::Balancete);
    f.de = v.de;
    f.ate = v.ate;
    f.centros = v.centros;
    f.paginaInicial = v.paginaInicial;
    f.grau = static_cast<GrauBalancete>(grau_->currentIndex());
    f.quebraPagina = quebra_->isChecked();
    f.assinaturas = assinaturas_->isChecked();
    f.simularFechamento = simular_->isChecked();
    f.zebrar = zebrar_->currentIndex() == 0;
    f.mostrarSemMovimento = semMovimento_->currentIndex() == 0;
    if (!contas_.todos->isChecked()) {
        f.contaDe = contas_.de->valor();
        f.contaAte = contas_.ate->valor();
    }
    // The statement boxes are read whether or not they are shown.
    aplicaOpcoesDemonstracao(f);
    return f;
}

void TFiltroBalancete::criaOpcoesDemonstracao() {
    antesEncerramento_ =
        caixaDeOpcao(this, QStringLiteral("AntesEncerramento"), QStringLiteral("Emissão antes do encerramento"), true);
    colunaResultado_ = caixaDeOpcao(this, QStringLiteral("ColunaResultado"), QStringLiteral("Mostrar Coluna Resultado"), false);
    areaFiltros()->addRow(QString(), antesEncerramento_);
    areaFiltros()->addRow(QString(), colunaResultado_);
    // Sets the visibility of "Emissão antes do encerramento" for the caption present when the box
    // is created.
    mostraOpcoesDoModo();
}

void TFiltroBalancete::mostraOpcoesDoModo() {
    // The null check covers calls made before criaOpcoesDemonstracao has created the box.
    if (antesEncerramento_) antesEncerramento_->setVisible(modo() == ModoBalancete::DemonstrativoResultado);
}

void TFiltroBalancete::changeEvent(QEvent* evento) {
    JanelaFiltro::changeEvent(evento);
    // The menu sets the caption after construction, so each caption change shows or hides the
    // income-statement box again.
    if (evento->type() == QEvent::WindowTitleChange) mostraOpcoesDoModo();
}

void TFiltroBalancete::aplicaOpcoesDemonstracao(FiltroBalancete& f) const {
    f.antesEncerramento = antesEncerramento_->isChecked();
    f.colunaResultado = colunaResultado_->isChecked();
}

QString TFiltroBalancete::confereFiltro(const ui::ValoresFiltro& v) const {
    pedido_.reset();
    if (QString base = JanelaFiltro::confereFiltro(v); !base.isEmpty()) return base;
    // Returns no error and leaves pedido_ empty, so montaRelatorio produces nothing for a window
    // with no mode.
    if (!modo()) return {};  // the initial caption: nothing to produce
    FiltroBalancete f = filtro(v);
    if (QString erro = validaFiltroBalancete(f); !erro.isEmpty()) return erro;
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroBalancete::montaRelatorio(const ui::ValoresFiltro&, const std::atomic_bool& cancelado) {
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    const report_engine::PageFrameInfo quadro = admin::quadroDaSessao(ctx.dados);
    // Works on a copy, so the statement conversion does not change the checked request that
    // pedido_ holds.
    FiltroBalancete f = *pedido_;
    if (f.modo != ModoBalancete::Balancete)
        f = filtroDemonstracao(f, f.modo, lerParametrosDemonstracao(ctx.dados.fatura(), quadro.cnpj));
    Balancete b = montaBalancete(ctx.dados.contabil(), f, par.mascara());
    // A cancel during the build drops the result before it is formatted.
    if (cancelado) return std::nullopt;
    return relatorioBalancete(b, par, quadro, rotuloCentros(ctx.dados.contabil(), f.centros));
}

TFiltroCotas::TFiltroCotas(ui::ContextoJanela contexto, QWidget* parent) : TFiltroBalancete(std::move(contexto), parent) {
    setObjectName(QStringLiteral("TFiltroCotas"));
    // With this set, the initial caption produces the trial balance instead of nothing, while the
    // three named captions still pick their own reports.
    defineModoSemLegenda(ModoBalancete::Balancete);
}

}  // namespace reports
