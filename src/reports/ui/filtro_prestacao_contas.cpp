/*
 * Provides two filter windows. One serves every budget-accountability statement and is shaped by
 * the member record from membroOrcamento: its title, object name, whether a grade list appears and
 * its default grade. The other is the budget proposal filter, with a year, a grade and a
 * zero-accounts choice. Both follow the same order: confereFiltro runs the base checks and keeps a
 * validated request in pedido_. montaRelatorio then builds only from that request, checking
 * cancellation before and after assembly.
 */
#include "admin/quadro_da_empresa.h"
#include "reports/ui/filtro_prestacao_contas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>

#include "data/session/dados.h"
#include "reports/mascara_contas.h"
#include "reports/parametros_livros.h"
#include "reports/relatorio_demonstrativo_orcamento.h"
#include "reports/rotulo_centros.h"
#include "reports/ui/filtro_livros.h"

namespace reports {

namespace {

// The item order matches GrauOrcamento, so the enum and the index convert into each other by a
// plain cast.
QComboBox* listaDeGraus(QWidget* pai, GrauOrcamento padrao) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("Grau"));
    c->addItems({QStringLiteral("Grau 3"), QStringLiteral("Grau 4"), QStringLiteral("Grau 5"), QStringLiteral("Todos")});
    c->setCurrentIndex(static_cast<int>(padrao));
    return c;
}

// Every option box of these statements starts ticked.
QCheckBox* marcaPrestacao(QWidget* pai, const QString& nome, const QString& texto) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setChecked(true);
    return c;
}

QString mascaraDaPrestacao(const ui::ContextoJanela& ctx) {
    const QString m = ctx.dados.LerParametro(QStringLiteral("mascaracontabil")).trimmed();
    return m.isEmpty() ? kMascaraPadrao : m;
}

}  // namespace

TFiltroDemonstrativoOrcamento::TFiltroDemonstrativoOrcamento(ui::ContextoJanela contexto, DemonstrativoOrcamento tipo,
                                                             QWidget* parent)
    : JanelaFiltro(membroOrcamento(tipo).legenda, std::move(contexto),
                   {.datas = true, .paginaInicial = true, .centrosCusto = true, .todosCentros = true}, parent),
      tipo_(tipo) {
    const MembroOrcamento& m = membroOrcamento(tipo);
    setObjectName(m.classeFiltro);
    QFormLayout* area = areaFiltros();
    quebra_ = marcaPrestacao(this, QStringLiteral("QuebraPagina"), QStringLiteral("Quebra de página"));
    // Kept as the window always had it: these statements take every posting of the period.
    auto* antes = marcaPrestacao(this, QStringLiteral("EmissaoAntes"), QStringLiteral("Emissão antes do encerramento"));
    assinaturas_ = marcaPrestacao(this, QStringLiteral("Assinaturas"), QStringLiteral("Assinaturas"));
    for (QCheckBox* c : {quebra_, antes, assinaturas_}) area->addRow(QString(), c);
    // Analytic members get no grade list; grau_ then stays null.
    if (!m.analitico) {
        grau_ = listaDeGraus(this, m.grauPadrao);
        area->addRow(QStringLiteral("Grau do Balancete"), grau_);
    }
    zebrar_ = escolhaSimNao(this, QStringLiteral("Zebrar"), false);
    area->addRow(QStringLiteral(" Zebrar Papel "), zebrar_);
    area->addRow(QStringLiteral(" Contas sem Movimento "), escolhaSimNao(this, QStringLiteral("SemMovimento"), false));
    carregaCentrosCusto();
}

FiltroOrcamento TFiltroDemonstrativoOrcamento::filtro(const ui::ValoresFiltro& v) const {
    FiltroOrcamento f;
    f.tipo = tipo_;
    f.de = v.de;
    f.ate = v.ate;
    f.centros = v.centros;
    f.paginaInicial = v.paginaInicial;
    f.grau = grau_ ? static_cast<GrauOrcamento>(grau_->currentIndex()) : GrauOrcamento::Todos;
    f.quebraPagina = quebra_->isChecked();
    f.assinaturas = assinaturas_->isChecked();
    // Index 0 of the combo is "Sim".
    f.zebrar = zebrar_->currentIndex() == 0;
    return f;
}

QString TFiltroDemonstrativoOrcamento::confereFiltro(const ui::ValoresFiltro& v) const {
    pedido_.reset();
    if (QString base = JanelaFiltro::confereFiltro(v); !base.isEmpty()) return base;
    const FiltroOrcamento f = filtro(v);
    if (QString erro = validaFiltroOrcamento(f); !erro.isEmpty()) return erro;
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroDemonstrativoOrcamento::montaRelatorio(const ui::ValoresFiltro&,
                                                                                   const std::atomic_bool& cancelado) {
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    const DemonstrativoOrcamentario d = montaDemonstrativoOrcamento(ctx.dados.contabil(), *pedido_, par.mascara());
    if (cancelado) return std::nullopt;
    return relatorioDemonstrativoOrcamento(d, par, admin::quadroDaSessao(ctx.dados), rotuloCentros(ctx.dados.contabil(), pedido_->centros));
}

TFiltroPropostaOrc::TFiltroPropostaOrc(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Proposta Orçamentária"), std::move(contexto), {.datas = false}, parent) {
    setObjectName(QStringLiteral("TFiltroPropostaOrc"));
    QFormLayout* area = areaFiltros();
    // The year defaults to next year. The length limit of 4 only caps the typing; anoDaProposta
    // decides whether the text is a valid year.
    ano_ = new QLineEdit(QString::number(QDate::currentDate().year() + 1), this);
    ano_->setObjectName(QStringLiteral("Ano"));
    ano_->setMaxLength(4);
    area->addRow(QStringLiteral("Ano"), ano_);
    grau_ = listaDeGraus(this, GrauOrcamento::Grau4);
    area->addRow(QStringLiteral("Grau do Balancete"), grau_);
    contasZeradas_ = escolhaSimNao(this, QStringLiteral("ContasZeradas"), false);
    area->addRow(QStringLiteral("Contas Zeradas"), contasZeradas_);
}

QString TFiltroPropostaOrc::confereFiltro(const ui::ValoresFiltro& v) const {
    pedido_.reset();
    if (QString base = JanelaFiltro::confereFiltro(v); !base.isEmpty()) return base;
    // An empty result from anoDaProposta rejects the input, and pedido_ stays empty.
    const auto ano = anoDaProposta(ano_->text());
    if (!ano) return QStringLiteral("Informe o ano com quatro dígitos.");
    FiltroPropostaOrcamento f;
    f.ano = *ano;
    f.grau = static_cast<GrauOrcamento>(grau_->currentIndex());
    f.contasZeradas = contasZeradas_->currentIndex() == 0;
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroPropostaOrc::montaRelatorio(const ui::ValoresFiltro&,
                                                                        const std::atomic_bool& cancelado) {
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    // The proposal is assembled with the mascaracontabil parameter (kMascaraPadrao when blank),
    // not with the mask of the books' parameters.
    const DemonstrativoOrcamentario d = montaPropostaOrcamento(ctx.dados.contabil(), *pedido_, mascaraDaPrestacao(ctx));
    if (cancelado) return std::nullopt;
    // The proposal report receives no centre label.
    return relatorioPropostaOrcamento(d, par, admin::quadroDaSessao(ctx.dados));
}

}  // namespace reports
