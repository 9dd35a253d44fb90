#include "admin/quadro_da_empresa.h"
#include "reports/ui/filtro_razao.h"

#include <QCheckBox>
#include <memory>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>

#include "data/session/dados.h"
#include "reports/planilha_razao.h"
#include "reports/relatorio_razao.h"
#include "reports/mascara_contas.h"
#include "reports/rotulo_centros.h"
#include "ui/edit_mascarado.h"

namespace reports {

TFiltroRazao::TFiltroRazao(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Livro Razão"), std::move(contexto), {.paginaInicial = true, .centrosCusto = true, .todosCentros = true},
                   parent) {
    setObjectName(QStringLiteral("TFiltroRazao"));
    // A blank or missing mascaracontabil parameter falls back to kMascaraPadrao; the account range
    // uses this mask.
    mascara_ = this->contexto().dados.LerParametro(QStringLiteral("mascaracontabil")).trimmed();
    if (mascara_.isEmpty()) mascara_ = kMascaraPadrao;
    QFormLayout* area = areaFiltros();
    destacar_ = new QCheckBox(QStringLiteral("Destacar a Chave dos Lancamentos Importados"), this);
    destacar_->setObjectName(QStringLiteral("CheckBox1"));
    semMovimento_ = new QCheckBox(QStringLiteral("Mostrar Contas Sem Movimento"), this);
    semMovimento_->setObjectName(QStringLiteral("CheckBox2"));
    semMovimento_->setChecked(true);
    excel_ = new QCheckBox(QStringLiteral("Excel"), this);
    excel_->setObjectName(QStringLiteral("CheckBox3"));
    area->addRow(QString(), destacar_);
    area->addRow(QString(), semMovimento_);
    area->addRow(QString(), excel_);
    numerar_ = escolhaSimNao(this, QStringLiteral("NumerarLancam"), true);
    area->addRow(QStringLiteral(" Numerar Lançamentos "), numerar_);
    contas_ = criaFaixaContas(this->contexto(), this, area, QStringLiteral("Todo Plano de Contas"), mascara_);
    // The path prompt is kept in a std::function so it can be replaced. By default it is a save
    // dialog suggesting razao.xlsx.
    perguntaPlanilha_ = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Gravar a planilha do Razão"), QStringLiteral("razao.xlsx"),
                                            QStringLiteral("Planilha (*.xlsx)"));
    };
    carregaCentrosCusto();
}

FiltroRazao TFiltroRazao::filtro(const ui::ValoresFiltro& v) const {
    FiltroRazao f;
    f.de = v.de;
    f.ate = v.ate;
    f.centros = v.centros;
    f.paginaInicial = v.paginaInicial;
    f.destacarImportados = destacar_->isChecked();
    f.mostrarSemMovimento = semMovimento_->isChecked();
    f.numerar = numerar_->currentIndex() == 0;
    if (!contas_.todos->isChecked()) {
        f.contaDe = contas_.de->valor();
        f.contaAte = contas_.ate->valor();
    }
    return f;
}

QString TFiltroRazao::confereFiltro(const ui::ValoresFiltro& v) const {
    pedido_.reset();
    // Clearing the path first keeps a previous run's spreadsheet path from being reused after a
    // failed or unticked check.
    planilha_.clear();
    if (QString base = JanelaFiltro::confereFiltro(v); !base.isEmpty()) return base;
    FiltroRazao f = filtro(v);
    if (QString erro = validaFiltroRazao(f); !erro.isEmpty()) return erro;
    if (excel_->isChecked()) {
        // A cancelled dialog returns an empty string, which rejects the check and leaves pedido_
        // empty.
        planilha_ = perguntaPlanilha_ ? perguntaPlanilha_() : QString();
        if (planilha_.isEmpty()) return QStringLiteral("Informe onde gravar a planilha.");
    }
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroRazao::montaRelatorio(const ui::ValoresFiltro&, const std::atomic_bool& cancelado) {
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    // abre is a callable that opens a source. It is called once here for the spreadsheet and
    // handed to relatorioRazao for the report.
    auto abre = fonteRazao(ctx.dados.contabil(), *pedido_, par.mascara());
    if (!planilha_.isEmpty()) {
        // When there is no financeiro_ callable, or it returns null, the spreadsheet is written
        // with SemFinanceiro.
        fb::Attachment* financeiro = financeiro_ ? financeiro_() : nullptr;
        std::unique_ptr<DocumentosFinanceiros> documentos;
        if (financeiro) documentos = std::make_unique<DocumentosDoFinanceiro>(*financeiro);
        else documentos = std::make_unique<SemFinanceiro>();
        auto fonte = abre();
        // The spreadsheet is written in full before the report is built, with no cancellation
        // check between the two.
        gravaPlanilhaRazao(*fonte, planilha_, *documentos);
    }
    return relatorioRazao(abre, *pedido_, par, admin::quadroDaSessao(ctx.dados), rotuloCentros(ctx.dados.contabil(), pedido_->centros));
}

}  // namespace reports
