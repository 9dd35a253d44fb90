/*
 * Builds the journal book's filter window. It relabels the base date fields, hides the interval
 * row and defaults the period to the whole current year. It adds the book number, the numbering
 * choice and grouping. confereFiltro validates a FiltroDiario and keeps it in pedido_.
 * montaRelatorio uses only that kept request, together with the city read through leEmpresaTermo
 * for the company's CODIGO.
 */
#include "admin/quadro_da_empresa.h"
#include "reports/ui/filtro_diario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "data/session/dados.h"
#include "reports/parametros_livros.h"
#include "reports/relatorio_diario.h"
#include "reports/rotulo_centros.h"
#include "reports/termo.h"
#include "reports/ui/filtro_livros.h"

namespace reports {

TFiltroDiario::TFiltroDiario(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Livro Diário"), std::move(contexto), {.paginaInicial = true, .centrosCusto = true, .todosCentros = true},
                   parent) {
    setObjectName(QStringLiteral("TFiltroDiario"));
    QFormLayout* area = areaFiltros();
    // The journal's period is typed as "Data Inicial" and "Data Final", a year at first.
    if (auto* rotulo = qobject_cast<QLabel*>(area->labelForField(dataInicial()))) rotulo->setText(QStringLiteral("Data Inicial"));
    if (auto* rotulo = qobject_cast<QLabel*>(area->labelForField(dataFinal()))) rotulo->setText(QStringLiteral("Data Final"));
    // The interval row is hidden because the period is chosen only through the two dates.
    area->setRowVisible(intervalo(), false);
    const int ano = QDate::currentDate().year();
    dataInicial()->setDate(QDate(ano, 1, 1));
    dataFinal()->setDate(QDate(ano, 12, 31));
    livro_ = new QLineEdit(this);
    livro_->setObjectName(QStringLiteral("NumeroDiario"));
    // The mask allows up to three digits; the default book is "001".
    livro_->setInputMask(QStringLiteral("999"));
    livro_->setText(QStringLiteral("001"));
    area->addRow(QStringLiteral("Número Diário"), livro_);
    numerar_ = escolhaSimNao(this, QStringLiteral("NumerarLancam"), true);
    area->addRow(QStringLiteral(" Numerar Lançamentos "), numerar_);
    agrupar_ = new QCheckBox(QStringLiteral("Agrupar"), this);
    agrupar_->setObjectName(QStringLiteral("Agrupar"));
    agrupar_->setChecked(true);
    area->addRow(QString(), agrupar_);
    carregaCentrosCusto();
}

FiltroDiario TFiltroDiario::filtro(const ui::ValoresFiltro& v) const {
    FiltroDiario f;
    f.de = v.de;
    f.ate = v.ate;
    f.centros = v.centros;
    f.paginaInicial = v.paginaInicial;
    // Blank or partial input makes toInt return 0, which is raised to 1. The number is zero-padded
    // to three digits: "7" becomes "007", and "0" becomes "001".
    const int livro = livro_->text().trimmed().toInt();
    f.numeroLivro = QStringLiteral("%1").arg(livro < 1 ? 1 : livro, 3, 10, QChar(u'0'));
    // Index 0 is "Sim", meaning the postings are numbered.
    f.numerar = numerar_->currentIndex() == 0;
    f.agrupar = agrupar_->isChecked();
    return f;
}

QString TFiltroDiario::confereFiltro(const ui::ValoresFiltro& v) const {
    pedido_.reset();
    if (QString base = JanelaFiltro::confereFiltro(v); !base.isEmpty()) return base;
    FiltroDiario f = filtro(v);
    if (QString erro = validaFiltroDiario(f); !erro.isEmpty()) return erro;
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroDiario::montaRelatorio(const ui::ValoresFiltro&, const std::atomic_bool& cancelado) {
    // Nothing is built without the request kept by a successful confereFiltro.
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    const QString cidade = leEmpresaTermo(ctx.dados.fatura(),
                                          static_cast<int>(ctx.dados.empresa().inteiro(QStringLiteral("CODIGO")).value_or(1)))
                               .cidade;
    return relatorioDiario(fonteDiario(ctx.dados.contabil(), *pedido_, cidade, par.mascara()), *pedido_,
                           admin::quadroDaSessao(ctx.dados), rotuloCentros(ctx.dados.contabil(), pedido_->centros));
}

}  // namespace reports
