/*
 * Builds the annual trial-balance filter window. Besides a year, grade, yes/no choices, a page
 * break and the account range, it has its own cost-centre range: for each of the first and last
 * centre, a number field kept in step with a list, an F1 search, and an "all" box that disables
 * both bounds. confereFiltro validates a FiltroBalanceteAnual into pedido_ and, when user.ini asks
 * for text export, requires the target file name. montaRelatorio builds the balance, writes that
 * file and records the outcome, which relatorioPronto then shows. A second window offers two years
 * and a signatures box.
 */
#include "admin/quadro_da_empresa.h"
#include "reports/ui/filtro_balancete_anual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <stdexcept>

#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_balancete_anual.h"
#include "reports/rotulo_centros.h"
#include "reports/ui/filtro_balancete_dois_periodos.h"
#include "ui/centros_custo_filtro.h"
#include "ui/consulta/consultas.h"
#include "ui/edit_mascarado.h"

namespace reports {

TFiltroBalanceteAnual::TFiltroBalanceteAnual(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Balancete de Verificação Anual"), std::move(contexto),
                   {.datas = false, .paginaInicial = true}, parent) {
    setObjectName(QStringLiteral("TFiltroBalanceteAnual"));
    mascara_ = this->contexto().dados.LerParametro(QStringLiteral("mascaracontabil")).trimmed();
    // An empty or blank "mascaracontabil" falls back to kMascaraPadrao.
    if (mascara_.isEmpty()) mascara_ = kMascaraPadrao;
    QFormLayout* area = areaFiltros();
    ano_ = listaDeAnos(this, QStringLiteral("Ano"), QDate::currentDate().year());
    // insertRow(0) puts the year above the rows the base window has already placed.
    area->insertRow(0, QStringLiteral("Ano"), ano_);
    grau_ = new QComboBox(this);
    grau_->setObjectName(QStringLiteral("Grau"));
    grau_->addItems({QStringLiteral("Grau 3"), QStringLiteral("Grau 4"), QStringLiteral("Grau 5")});
    // filtro casts the index to GrauDoisPeriodos, so the three items must follow that enum's
    // order.
    grau_->setCurrentIndex(static_cast<int>(GrauDoisPeriodos::Grau5));
    area->addRow(QStringLiteral("Grau do Balancete"), grau_);
    zebrar_ = escolhaSimNao(this, QStringLiteral("Zebrar"), false);
    area->addRow(QStringLiteral(" Zebrar Papel "), zebrar_);
    semMovimento_ = escolhaSimNao(this, QStringLiteral("SemMovimento"), false);
    area->addRow(QStringLiteral(" Contas sem Movimento "), semMovimento_);
    quebra_ = new QCheckBox(QStringLiteral("Quebra de Página"), this);
    quebra_->setObjectName(QStringLiteral("QuebraPagina"));
    area->addRow(QString(), quebra_);
    contas_ = criaFaixaContas(this->contexto(), this, area, QStringLiteral("Todo Plano de Contas"), mascara_);

    // Builds its own centre range, because the base options here do not ask for cost centres.
    todosCentros_ = new QCheckBox(QStringLiteral("Todo os Centro de Custos"), this);
    todosCentros_->setObjectName(QStringLiteral("TodosCentros"));
    area->addRow(QString(), todosCentros_);
    std::vector<ui::CentroCusto> lidos;
    // The centres are read once, and both lists are filled from that one read.
    this->contexto().protegido([&] { lidos = ui::LeCentrosCusto(this->contexto().dados.contabil()); });
    const QString rotulos[] = {QStringLiteral("Centro Inicial"), QStringLiteral("Centro Final")};
    for (int i = 0; i < 2; ++i) {
        Centro& c = centros_[i];
        c.lista = new QComboBox(this);
        c.lista->setObjectName(QStringLiteral("w_Custos%1").arg(i + 1));
        // Each item's data is the centre number; findData, itemData and currentData all rely on
        // it.
        for (const ui::CentroCusto& cc : lidos) c.lista->addItem(ui::RotuloCentroCusto(cc), cc.numero);
        c.numero = new QLineEdit(this);
        c.numero->setObjectName(QStringLiteral("w_Custo%1").arg(i + 1));
        c.numero->setValidator(new QIntValidator(0, 999999999, c.numero));
        c.numero->setToolTip(QStringLiteral("F1 - Consulta"));
        c.numero->setMaximumWidth(70);
        c.numero->installEventFilter(this);
        auto* linha = new QHBoxLayout;
        linha->addWidget(c.numero);
        linha->addWidget(c.lista, 1);
        area->addRow(rotulos[i], linha);
        // The lambda captures a copy of the Centro, whose two pointers are all it needs.
        connect(c.lista, &QComboBox::activated, this, [c](int indice) {
            c.numero->setText(QString::number(c.lista->itemData(indice).toInt()));
        });
        connect(c.numero, &QLineEdit::editingFinished, this, [this, i] { centroDigitado(i); });
        // The first bound starts on the first centre and the last bound on the last one; for
        // example, with 8 centres that is index 0 and 7. With no centres both lists get -1 and the
        // number fields stay empty.
        const int indice = lidos.empty() ? -1 : (i == 0 ? 0 : c.lista->count() - 1);
        c.lista->setCurrentIndex(indice);
        if (indice >= 0) c.numero->setText(QString::number(c.lista->itemData(indice).toInt()));
    }
    // Connected before setChecked(true), so the toggle at start disables the centre inputs.
    connect(todosCentros_, &QCheckBox::toggled, this, [this](bool todos) {
        for (Centro& c : centros_) {
            c.lista->setEnabled(!todos);
            c.numero->setEnabled(!todos);
        }
    });
    todosCentros_->setChecked(true);
    consultaCentro_ = [this] { return ui::consulta::consultaCentroCusto(this->contexto(), this); };
}

void TFiltroBalanceteAnual::centroDigitado(int limite) {
    Centro& c = centros_[limite];
    // An empty field reads as 0, which only matches a centre numbered 0.
    const int indice = c.lista->findData(c.numero->text().trimmed().toInt());
    if (indice >= 0) c.lista->setCurrentIndex(indice);
    else if (c.lista->currentIndex() >= 0) c.numero->setText(QString::number(c.lista->currentData().toInt()));
}

bool TFiltroBalanceteAnual::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1)
        for (int i = 0; i < 2; ++i)
            if (objeto == centros_[i].numero) {
                // A chosen centre is written and checked through centroDigitado like a typed one.
                // The key is consumed even when nothing is chosen.
                if (const auto numero = consultaCentro_ ? consultaCentro_() : std::nullopt) {
                    centros_[i].numero->setText(QString::number(*numero));
                    centroDigitado(i);
                }
                return true;
            }
    return JanelaFiltro::eventFilter(objeto, evento);
}

FiltroBalanceteAnual TFiltroBalanceteAnual::filtro(const ui::ValoresFiltro& v) const {
    FiltroBalanceteAnual f;
    // The year comes from the item text, which listaDeAnos fills.
    f.ano = ano_->currentText().toInt();
    f.grau = static_cast<GrauDoisPeriodos>(grau_->currentIndex());
    f.paginaInicial = v.paginaInicial;
    f.zebrar = zebrar_->currentIndex() == 0;
    f.mostrarSemMovimento = semMovimento_->currentIndex() == 0;
    f.quebraPagina = quebra_->isChecked();
    if (!contas_.todos->isChecked()) {
        f.contaDe = contas_.de->valor();
        f.contaAte = contas_.ate->valor();
    }
    // Every centre is no restriction at all (a range would leave out the centres beyond it).
    if (!todosCentros_->isChecked())
        f.centros = costs::CostCentreSelection::range(centros_[0].numero->text().trimmed().toInt(),
                                                      centros_[1].numero->text().trimmed().toInt());
    return f;
}

QString TFiltroBalanceteAnual::confereFiltro(const ui::ValoresFiltro& v) const {
    pedido_.reset();
    // Cleared along with pedido_, so a failed check leaves no earlier export target behind.
    arquivoTexto_.clear();
    FiltroBalanceteAnual f = filtro(v);
    if (QString erro = validaFiltroBalanceteAnual(f); !erro.isEmpty()) return erro;
    const data::IniFile& ini = contexto().dados.userIni();
    // Export is on only when the trimmed "exportatxt" value is exactly "1". Then an empty
    // "balancete" entry blocks the run with this message.
    if (ini.value(QStringLiteral("main"), QStringLiteral("exportatxt")).trimmed() == u"1") {
        arquivoTexto_ = ini.value(QStringLiteral("main"), QStringLiteral("balancete")).trimmed();
        if (arquivoTexto_.isEmpty())
            return QStringLiteral("Informe em user.ini, seção main, o arquivo \"balancete\" da exportação em texto.");
    }
    pedido_ = f;
    return {};
}

std::optional<report_engine::Report> TFiltroBalanceteAnual::montaRelatorio(const ui::ValoresFiltro&,
                                                                           const std::atomic_bool& cancelado) {
    // Reset before the early return, so relatorioPronto never shows the outcome of an earlier run.
    erroTexto_.clear();
    textoGravado_ = false;
    if (!pedido_ || cancelado) return std::nullopt;
    const ui::ContextoJanela& ctx = contexto();
    const ParametrosLivros par = lerParametrosLivros(ctx.dados.fatura());
    const BalanceteAnual a = montaBalanceteAnual(ctx.dados.contabil(), *pedido_, par.mascara());
    if (cancelado) return std::nullopt;
    if (!arquivoTexto_.isEmpty()) {
        // Only std::runtime_error is caught here. When the write fails the report is still
        // returned, and the error is kept for relatorioPronto.
        try {
            gravaTextoBalanceteAnual(a, par.mascara(), arquivoTexto_);
            textoGravado_ = true;
        } catch (const std::runtime_error& e) {
            erroTexto_ = QString::fromStdString(e.what());
        }
    }
    return relatorioBalanceteAnual(a, par, admin::quadroDaSessao(ctx.dados), rotuloCentros(ctx.dados.contabil(), pedido_->centros));
}

void TFiltroBalanceteAnual::relatorioPronto() {
    // A write error is shown as a warning and takes precedence. Otherwise the information message
    // appears only when the file was written.
    if (!erroTexto_.isEmpty()) contexto().mensagens.show(data::MessageService::Kind::Warning, erroTexto_);
    else if (textoGravado_) contexto().mensagens.show(data::MessageService::Kind::Information, mensagemTextoBalanceteAnual());
}

TFiltroBalanceteVar::TFiltroBalanceteVar(ui::ContextoJanela contexto, QWidget* parent)
    : JanelaFiltro(QStringLiteral("Demonstrativos das Variações Patrimoniais"), std::move(contexto),
                   {.datas = false, .paginaInicial = true}, parent) {
    setObjectName(QStringLiteral("TFiltroBalanceteVar"));
    QFormLayout* area = areaFiltros();
    const int atual = QDate::currentDate().year();
    // The years default to the previous and the current year, and insertRow places them above the
    // base rows.
    area->insertRow(0, QStringLiteral("Ano 1"), listaDeAnos(this, QStringLiteral("Ano1"), atual - 1));
    area->insertRow(1, QStringLiteral("Ano 2"), listaDeAnos(this, QStringLiteral("Ano2"), atual));
    auto* assinaturas = new QCheckBox(QStringLiteral("Assinaturas"), this);
    assinaturas->setObjectName(QStringLiteral("Assinaturas"));
    assinaturas->setChecked(true);
    area->addRow(QString(), assinaturas);
}

QString TFiltroBalanceteVar::confereFiltro(const ui::ValoresFiltro&) const {
    return QStringLiteral("Este relatório ainda não está disponível.");
}

}  // namespace reports
