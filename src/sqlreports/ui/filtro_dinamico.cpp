/*
 * A dialog that collects a report's filter: a date range, attendance kinds, a professional group,
 * an agreement range and a procedure code range. prepara must run before the dialog is shown. It
 * loads the lookup lists once and shows only the boxes and rows that the report uses, as decided
 * by gruposDoFiltro. Both output buttons go through confirma, which checks the visible dates
 * before accepting. The caller then reads the widgets into ValoresDoFiltro through valores.
 */
#include "sqlreports/ui/filtro_dinamico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/common/intervalo.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "sqlreports/consultas_clinicas.h"
#include "ui/consulta/consultas.h"
#include "ui/contexto_janela.h"

namespace sqlreports {

namespace filtro_dinamico_impl {

// The label is kept in the field's "rotulo" property so that mostraLinha can hide or show both
// together.
QWidget* linha(QFormLayout* f, const QString& rotulo, QWidget* campo) {
    auto* l = new QLabel(rotulo);
    f->addRow(l, campo);
    // The label goes with its input when the row is hidden.
    campo->setProperty("rotulo", QVariant::fromValue<QObject*>(l));
    return campo;
}

// A widget without the property yields a null cast, so only the widget itself changes.
void mostraLinha(QWidget* campo, bool visivel) {
    campo->setVisible(visivel);
    if (auto* l = qobject_cast<QWidget*>(campo->property("rotulo").value<QObject*>())) l->setVisible(visivel);
}

QLineEdit* campoData() {
    auto* e = new QLineEdit;
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    e->setMaximumWidth(110);
    return e;
}

// Text that is not a real day, such as 31/02 or a half-filled mask, gives an invalid QDate.
QDate dataDe(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

}  // namespace filtro_dinamico_impl

TFiltroDinamico::TFiltroDinamico(const ui::ContextoJanela& contexto, int limiteDias, QWidget* parent)
    : QDialog(parent), contexto_(contexto), fatura_(contexto.dados.fatura()), mensagens_(contexto.mensagens),
      limiteDias_(limiteDias) {
    using namespace filtro_dinamico_impl;
    setObjectName(QStringLiteral("TFiltroDinamico"));
    auto* raiz = new QVBoxLayout(this);

    caixaDatas_ = new QGroupBox(QStringLiteral(" Intervalo de Data "));
    auto* fd = new QFormLayout(caixaDatas_);
    data1_ = campoData();
    data1_->setObjectName(QStringLiteral("data1"));
    data2_ = campoData();
    data2_->setObjectName(QStringLiteral("data2"));
    intervalo_ = new QComboBox;
    intervalo_->addItems(data::ItensIntervalo());
    // The combo starts with no interval selected. Because activated is emitted even when the same
    // item is picked again, choosing an interval a second time resets both dates.
    intervalo_->setCurrentIndex(-1);
    linha(fd, QStringLiteral("De..."), data1_);
    linhaData2_ = linha(fd, QStringLiteral("Ate..."), data2_);
    linha(fd, QStringLiteral("Intervalo"), intervalo_);
    connect(intervalo_, &QComboBox::activated, this, [this](int i) {
        data1_->setText(data::InicioIntervalo(i).toString(QStringLiteral("dd/MM/yyyy")));
        data2_->setText(data::FimIntervalo(i).toString(QStringLiteral("dd/MM/yyyy")));
    });
    // The day-limit warning is checked whenever editing of the first date is finished.
    connect(data1_, &QLineEdit::editingFinished, this, &TFiltroDinamico::conferePrimeiraData);
    raiz->addWidget(caixaDatas_);

    caixaAtendimento_ = new QGroupBox(QStringLiteral(" Tipo de Atendimento "));
    atendimentos_ = new QListWidget;
    atendimentos_->setFlow(QListView::TopToBottom);
    atendimentos_->setWrapping(true);
    atendimentos_->setResizeMode(QListView::Adjust);
    (new QVBoxLayout(caixaAtendimento_))->addWidget(atendimentos_);
    raiz->addWidget(caixaAtendimento_);

    caixaGrupo_ = new QGroupBox(QStringLiteral(" Grupo Profissional "));
    auto* lg = new QHBoxLayout(caixaGrupo_);
    usaGrupo_ = new QCheckBox;
    usaGrupo_->setVisible(false);
    grupo_ = new QComboBox;
    lg->addWidget(usaGrupo_);
    lg->addWidget(grupo_, 1);
    raiz->addWidget(caixaGrupo_);

    caixaConvenio_ = new QGroupBox(QStringLiteral(" Convênio "));
    auto* fc = new QFormLayout(caixaConvenio_);
    convenio1_ = new QComboBox;
    convenio1_->setEditable(true);
    convenio2_ = new QComboBox;
    convenio2_->setEditable(true);
    linha(fc, QStringLiteral("De..."), convenio1_);
    linhaConvenio2_ = linha(fc, QStringLiteral("Ate..."), convenio2_);
    for (QComboBox* c : {convenio1_, convenio2_}) {
        c->setToolTip(QStringLiteral("F1 - Convênio"));
        // The filter is installed on both the combo and its line edit, so F1 is caught wherever
        // the focus is.
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    raiz->addWidget(caixaConvenio_);

    caixaProcedimento_ = new QGroupBox(QStringLiteral(" Procedimento "));
    auto* fp = new QFormLayout(caixaProcedimento_);
    // By default the two codes span every 8-digit procedure code.
    amb1_ = new QLineEdit(QStringLiteral("00000000"));
    amb1_->setInputMask(QStringLiteral("99999999;_"));
    amb2_ = new QLineEdit(QStringLiteral("99999999"));
    amb2_->setInputMask(QStringLiteral("99999999;_"));
    linha(fp, QStringLiteral("De..."), amb1_);
    linhaAmb2_ = linha(fp, QStringLiteral("Ate..."), amb2_);
    raiz->addWidget(caixaProcedimento_);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* tela = new QPushButton(QStringLiteral("&Tela"));
    auto* impressora = new QPushButton(QStringLiteral("&Impressora"));
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"));
    tela->setDefault(true);
    botoes->addWidget(tela);
    botoes->addWidget(impressora);
    botoes->addWidget(fechar);
    raiz->addLayout(botoes);
    // Both output buttons go to the same slot, and this slot does not record which one was
    // pressed.
    connect(tela, &QPushButton::clicked, this, &TFiltroDinamico::confirma);
    connect(impressora, &QPushButton::clicked, this, &TFiltroDinamico::confirma);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

// The lists are loaded only once per dialog. Each item keeps its code as data, and agreements show
// as "name - code".
void TFiltroDinamico::carregaConsultas() {
    if (consultasLidas_) return;
    consultasLidas_ = true;
    for (const auto& [codigo, nome] : gruposProfissionais(fatura_)) grupo_->addItem(nome, codigo);
    for (const auto& [codigo, nome] : convenios(fatura_)) {
        convenio1_->addItem(nome + QStringLiteral(" - ") + codigo, codigo);
        convenio2_->addItem(nome + QStringLiteral(" - ") + codigo, codigo);
    }
    for (const auto& [codigo, nome] : tiposAtendimento(fatura_)) {
        auto* item = new QListWidgetItem(nome, atendimentos_);
        item->setData(Qt::UserRole, codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Each group's box and each optional second row are shown or hidden from the fields the statement
// uses. adjustSize then shrinks the dialog to what remains visible.
void TFiltroDinamico::prepara(const QString& relatorio, const QStringList& usados) {
    using namespace filtro_dinamico_impl;
    setWindowTitle(relatorio);
    carregaConsultas();
    grupos_ = gruposDoFiltro(usados);
    caixaDatas_->setVisible(grupos_.datas());
    mostraLinha(data1_, grupos_.data1);
    mostraLinha(linhaData2_, grupos_.data2);
    caixaGrupo_->setVisible(grupos_.grupo);
    caixaConvenio_->setVisible(grupos_.convenios());
    mostraLinha(convenio1_, grupos_.convenio1);
    mostraLinha(linhaConvenio2_, grupos_.convenio2);
    caixaProcedimento_->setVisible(grupos_.procedimentos());
    mostraLinha(amb1_, grupos_.codigoAmb1);
    mostraLinha(linhaAmb2_, grupos_.codigoAmb2);
    caixaAtendimento_->setVisible(grupos_.tipoAtendimento);
    adjustSize();
}

// An agreement's text that matches an item gives that item's code, so "X - 12" gives "12". Text
// that matches no item is taken, trimmed, as the code itself.
ValoresDoFiltro TFiltroDinamico::valores() const {
    using namespace filtro_dinamico_impl;
    ValoresDoFiltro v;
    v.data1 = dataDe(data1_);
    v.data2 = dataDe(data2_);
    v.grupo = grupo_->currentData().toString();
    v.nomeGrupo = grupo_->currentText();
    auto codigo = [](const QComboBox* c) {
        const int i = c->findText(c->currentText());
        return i >= 0 ? c->itemData(i).toString() : c->currentText().trimmed();
    };
    v.convenio1 = codigo(convenio1_);
    v.convenio2 = codigo(convenio2_);
    v.codigoAmb1 = amb1_->text();
    v.codigoAmb2 = amb2_->text();
    for (int i = 0; i < atendimentos_->count(); ++i)
        if (atendimentos_->item(i)->checkState() == Qt::Checked)
            v.tiposAtendimento << atendimentos_->item(i)->data(Qt::UserRole).toString();
    return v;
}

// F1 on either agreement field opens the lookup and consumes the key. All other events pass on
// unchanged.
bool TFiltroDinamico::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1)
        for (QComboBox* c : {convenio1_, convenio2_})
            if (objeto == c || objeto == c->lineEdit()) {
                buscaConvenio(c);
                return true;
            }
    return QDialog::eventFilter(objeto, evento);
}

// Nothing changes when protegido returns false or no agreement is chosen. A chosen code that is in
// the list selects its item; any other code is written into the editor.
void TFiltroDinamico::buscaConvenio(QComboBox* campo) {
    // Without the clinical suite's table there is nothing to look up (the list is empty too).
    if (campo->count() == 0) return;
    std::optional<QString> escolhido;
    if (!contexto_.protegido([&] { escolhido = ui::consulta::consultaConvenio(contexto_, this); }) || !escolhido)
        return;
    const int i = campo->findData(*escolhido);
    if (i >= 0) campo->setCurrentIndex(i);
    else campo->setEditText(*escolhido);
}

// The warning depends on both dates and the day limit given to the constructor.
void TFiltroDinamico::conferePrimeiraData() {
    using namespace filtro_dinamico_impl;
    if (auto aviso = avisoDoLimite(dataDe(data1_), dataDe(data2_), limiteDias_))
        mensagens_.show(data::MessageService::Kind::Warning, *aviso);
}

// Only the dates that the report uses must be valid. Hidden date rows are not checked.
void TFiltroDinamico::confirma() {
    using namespace filtro_dinamico_impl;
    if ((grupos_.data1 && !dataDe(data1_).isValid()) || (grupos_.data2 && !dataDe(data2_).isValid())) {
        mensagens_.show(data::MessageService::Kind::Error, QStringLiteral("Informe uma data válida."));
        return;
    }
    accept();
}

}  // namespace sqlreports
