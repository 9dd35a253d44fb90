/*
 * Builds the common report filter window and runs a report from it. The constructor lays out the
 * inputs Opcoes asks for, then the buttons; executa reads the inputs on the GUI thread, lets
 * confereFiltro refuse them, builds the report on a worker through ExecutaComProgresso, calls
 * relatorioPronto and hands the result to saida_. Each step after the check runs inside
 * contexto_.protegido, so an exception stops the run and is reported there.
 */
#include "ui/janela_filtro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/common/intervalo.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "report_engine/ui/report_preview.h"
#include "report_engine/ui/report_printing.h"
#include "ui/campo_data.h"
#include "ui/execucao_longa.h"
#include "ui/lista_centros_custo.h"

namespace ui {

namespace {

// With autoDefault off, Enter in a filter field does not press one of these buttons.
QPushButton* novoBotao(const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

JanelaFiltro::JanelaFiltro(const QString& titulo, ContextoJanela contexto, Opcoes opcoes, QWidget* parent)
    : QDialog(parent), contexto_(std::move(contexto)), opcoes_(opcoes) {
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    filtros_ = new QFormLayout;
    layout->addLayout(filtros_);

    // The date fields and combo exist even when Opcoes hides them, so valores() and
    // intervaloEscolhido always have widgets to read.
    data1_ = novoCampoData(QStringLiteral("w_Data1"), this);
    data2_ = novoCampoData(QStringLiteral("w_Data2"), this);
    intervalo_ = new QComboBox(this);
    intervalo_->setObjectName(QStringLiteral("w_Intervalo"));
    intervalo_->addItems(data::ItensIntervalo());
    // No interval shows as chosen until the user picks one.
    intervalo_->setCurrentIndex(-1);
    connect(intervalo_, &QComboBox::activated, this, &JanelaFiltro::intervaloEscolhido);
    if (opcoes_.datas) {
        filtros_->addRow(QStringLiteral("De"), data1_);
        filtros_->addRow(QStringLiteral("Até"), data2_);
        filtros_->addRow(QStringLiteral("Intervalo"), intervalo_);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{data1_, data2_, intervalo_}) w->hide();
    }

    if (opcoes_.paginaInicial) {
        pagina_ = new QLineEdit(QStringLiteral("00001"), this);
        pagina_->setObjectName(QStringLiteral("w_PaginaInicial"));
        pagina_->setInputMask(QStringLiteral("99999"));
        pagina_->setText(QStringLiteral("00001"));
        filtros_->addRow(QStringLiteral("Página Inicial"), pagina_);
    }
    if (opcoes_.centrosCusto) {
        centros_ = new ListaCentrosCusto(this);
        if (opcoes_.todosCentros) {
            todosCentros_ = new QCheckBox(QStringLiteral("Todo os Centro de Custos"), this);
            todosCentros_->setObjectName(QStringLiteral("TodosCentros"));
            filtros_->addRow(QString(), todosCentros_);
            // Ticking disables the list and ticks every centre; unticking only re-enables it,
            // keeping those marks.
            connect(todosCentros_, &QCheckBox::toggled, this, [this](bool todos) {
                centros_->setEnabled(!todos);
                if (todos) centros_->marcaTodos(true);
            });
            // Set after the connection so the handler runs and the list starts disabled and fully
            // ticked.
            todosCentros_->setChecked(true);
        }
        filtros_->addRow(QStringLiteral("Centros de Custo"), centros_);
    }

    auto* botoes = new QHBoxLayout;
    auto* botaoTela = novoBotao(QStringLiteral("&Tela"), this);
    botaoImpressora_ = novoBotao(QStringLiteral("&Impressora"), this);
    auto* botaoFechar = novoBotao(QStringLiteral("&Fechar"), this);
    // Needs botaoImpressora_, created just above; defineDireitos applies it again later.
    aplicaDireitos();
    botoes->addWidget(botaoTela);
    botoes->addWidget(botaoImpressora_);
    botoes->addStretch();
    botoes->addWidget(botaoFechar);
    layout->addLayout(botoes);
    connect(botaoTela, &QPushButton::clicked, this, &JanelaFiltro::tela);
    connect(botaoImpressora_, &QPushButton::clicked, this, &JanelaFiltro::impressora);
    connect(botaoFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The default output: the print dialog for Impressora, otherwise a preview whose own printing
    // follows podeImprimir.
    saida_ = [this](const report_engine::Report& r, bool naImpressora) {
        if (naImpressora) report_engine::printReportWithDialog(r, this);
        else report_engine::previewReport(r, podeImprimir(), this);
    };
}

// The administrator may always print; anyone else needs the print right of the current rights row.
bool JanelaFiltro::podeImprimir() const { return contexto_.dados.administrador() || contexto_.direitos.podeImprimir(); }

void JanelaFiltro::defineDireitos(const data::DireitoAcesso& direitos) {
    contexto_.direitos = direitos;
    aplicaDireitos();
}

void JanelaFiltro::aplicaDireitos() { botaoImpressora_->setEnabled(podeImprimir()); }

void JanelaFiltro::carregaCentrosCusto() {
    if (!centros_) return;
    // If reading fails, carrega is not reached, the list keeps what it had and the error is
    // reported.
    contexto_.protegido([this] { centros_->carrega(LeCentrosCusto(contexto_.dados.contabil())); });
}

void JanelaFiltro::intervaloEscolhido(int indice) {
    if (indice < 0) return;
    data1_->setDate(data::InicioIntervalo(indice));
    data2_->setDate(data::FimIntervalo(indice));
}

ValoresFiltro JanelaFiltro::valores() const {
    ValoresFiltro v;
    v.de = data1_->date();
    v.ate = data2_->date();
    // Without the field, the default start page of 1 stays.
    if (pagina_) v.paginaInicial = report_engine::startPageFromField(pagina_->text());
    // With the "all" box, ticked means every centre whatever the marks; without it the list's own
    // selection is used, and no list leaves the default of all.
    if (todosCentros_)
        v.centros = todosCentros_->isChecked() ? costs::CostCentreSelection::all()
                                               : costs::CostCentreSelection::list(centros_->marcados());
    else if (centros_)
        v.centros = centros_->selecao();
    return v;
}

QString JanelaFiltro::confereFiltro(const ValoresFiltro& valores) const {
    // An empty cost-centre selection refuses the run.
    if (valores.centros.isNothing()) return costs::CostCentreSelection::nothingSelectedMessage();
    return {};
}

void JanelaFiltro::tela() { executa(false); }
void JanelaFiltro::impressora() { executa(true); }

void JanelaFiltro::executa(bool naImpressora) {
    // The button is disabled without the right, but impressora() is public, so the check is
    // repeated here.
    if (naImpressora && !podeImprimir()) return;
    const ValoresFiltro v = valores();
    const QString recusa = confereFiltro(v);
    if (!recusa.isEmpty()) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, recusa);
        return;
    }
    std::optional<report_engine::Report> relatorio;
    bool concluido = false;
    // An exception from the work is raised again by ExecutaComProgresso on this thread and caught
    // here, leaving concluido false.
    contexto_.protegido([&] {
        concluido = ExecutaComProgresso(this, QStringLiteral("Gerando o relatório..."),
                                        [&](const std::atomic_bool& cancelado) { relatorio = montaRelatorio(v, cancelado); });
    });
    // A cancelled run or an empty result stops here without output.
    if (!concluido || !relatorio) return;
    // Set after building, so the typed start page wins over whatever montaRelatorio put in the
    // layout.
    if (pagina_) relatorio->layout.startPage = v.paginaInicial;
    // If relatorioPronto throws, the report is neither shown nor printed.
    if (!contexto_.protegido([&] { relatorioPronto(); })) return;
    contexto_.protegido([&] { saida_(*relatorio, naImpressora); });
}

}  // namespace ui
