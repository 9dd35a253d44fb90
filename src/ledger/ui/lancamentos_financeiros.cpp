/*
 * Shows the supplier titles of a ledger account, read from the finance database: a filter bar
 * (date kind, date range, optional payment account), a grid of the instalments, a totals line and
 * a grid of advances shown only when there are some. mostraConta() stores the accounts, clears
 * everything and refills it from leTitulosDaConta(); the "Aplicar Filtro" button runs it again
 * with the accounts last stored. financeiro_ is called to reach the connection; without it nothing
 * is read. fecha() empties both grids.
 */
#include "ledger/ui/lancamentos_financeiros.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "ledger/titulos_da_conta.h"
#include "data/session/dados.h"

namespace ledger {

namespace {

// A read-only grid that selects whole rows, with alternating row colours.
QTableWidget* novaTabela(QWidget* pai, const QStringList& titulos) {
    auto* t = new QTableWidget(0, int(titulos.size()), pai);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setAlternatingRowColors(true);
    return t;
}

// Numbers and amounts are right-aligned when `valor` is set.
QTableWidgetItem* celulaFinanceira(const QString& texto, bool valor = false) {
    auto* i = new QTableWidgetItem(texto);
    if (valor) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// An invalid date, such as the payment date of an unpaid instalment, shows as an empty cell.
QString textoDataFinanceira(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

LancamentosFinanceiros::LancamentosFinanceiros(const ui::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent), contexto_(contexto) {
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* tipo = new QGroupBox(QStringLiteral(" Tipo de Dada do Filtro "), this);
    auto* linhaTipo = new QHBoxLayout(tipo);
    emissao_ = new QRadioButton(QStringLiteral("Emissão"), tipo);
    vencimento_ = new QRadioButton(QStringLiteral("Vencimento"), tipo);
    emissao_->setChecked(true);
    linhaTipo->addWidget(emissao_);
    linhaTipo->addWidget(vencimento_);
    topo->addWidget(tipo);
    const QDate hoje = QDate::currentDate();
    // The range starts on the first day of the current month and ends today: on the 17th it covers
    // the 1st to the 17th.
    de_ = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    ate_ = new QDateEdit(hoje, this);
    for (QDateEdit* d : {de_, ate_}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    topo->addWidget(new QLabel(QStringLiteral("De"), this));
    topo->addWidget(de_);
    topo->addWidget(new QLabel(QStringLiteral("Até"), this));
    topo->addWidget(ate_);
    todas_ = new QCheckBox(QStringLiteral("Todas as Contas"), this);
    todas_->setChecked(true);
    contaBaixa_ = new QLineEdit(this);
    // The validator limits the payment account to integers from 1 to the int maximum.
    contaBaixa_->setValidator(new QIntValidator(1, 2147483647, contaBaixa_));
    contaBaixa_->setEnabled(false);
    contaBaixa_->setToolTip(QStringLiteral("Conta da baixa"));
    // The payment account is typed only while "Todas as Contas" is unticked.
    connect(todas_, &QCheckBox::toggled, contaBaixa_, [this](bool t) { contaBaixa_->setEnabled(!t); });
    topo->addWidget(todas_);
    topo->addWidget(contaBaixa_);
    auto* aplicar = new QPushButton(QStringLiteral("Aplicar Filtro"), this);
    topo->addWidget(aplicar);
    topo->addStretch(1);
    layout->addLayout(topo);
    titulos_ = novaTabela(this, {QStringLiteral("Titulo"), QStringLiteral("Documento"), QStringLiteral("Emissão"),
                                 QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Baixa"),
                                 QStringLiteral("Valor Pago")});
    layout->addWidget(titulos_, 3);
    totais_ = new QLabel(this);
    totais_->setObjectName(QStringLiteral("Totais"));
    layout->addWidget(totais_);
    adiantamentos_ = novaTabela(this, {QStringLiteral("Movimento"), QStringLiteral("Data"), QStringLiteral("Valor")});
    adiantamentos_->setVisible(false);
    layout->addWidget(adiantamentos_, 1);
    // The button filters again the accounts of the last mostraConta() call; before any call
    // contas_ is empty and the panel stays empty.
    connect(aplicar, &QPushButton::clicked, this, [this] { mostraConta(contas_); });
}

void LancamentosFinanceiros::mostraConta(const QString& contas) {
    // The accounts are stored before any check, so a later "Aplicar Filtro" uses them even when
    // nothing is read now.
    contas_ = contas;
    titulos_->setRowCount(0);
    adiantamentos_->setRowCount(0);
    adiantamentos_->setVisible(false);
    totais_->clear();
    // Without a connection, or with blank accounts, the panel stays cleared.
    if (!financeiro_ || contas.trimmed().isEmpty()) return;
    // The flag picks due dates when "Vencimento" is ticked, otherwise issue dates; the payment
    // account starts unset.
    ledger::FiltroTitulos f{contas.trimmed(), vencimento_->isChecked(), de_->date(), ate_->date(), std::nullopt};
    // The payment account applies only with "Todas as Contas" unticked and text in the input;
    // otherwise every payment account is listed.
    if (!todas_->isChecked() && !contaBaixa_->text().isEmpty()) f.contaBaixa = contaBaixa_->text().toInt();
    ledger::TitulosDaConta r;
    // When protegido reports a failure the panel stays cleared.
    if (!contexto_.protegido([&] { r = ledger::leTitulosDaConta(*financeiro_(), f); })) return;
    if (!r.fornecedor) return;  // no supplier carries the account
    for (const ledger::ParcelaTitulo& p : r.parcelas) {
        const int l = titulos_->rowCount();
        titulos_->insertRow(l);
        titulos_->setItem(l, 0, celulaFinanceira(QString::number(p.titulo), true));
        titulos_->setItem(l, 1, celulaFinanceira(p.documento));
        titulos_->setItem(l, 2, celulaFinanceira(textoDataFinanceira(p.emissao)));
        titulos_->setItem(l, 3, celulaFinanceira(textoDataFinanceira(p.vencimento)));
        titulos_->setItem(l, 4, celulaFinanceira(p.valor.format(), true));
        titulos_->setItem(l, 5, celulaFinanceira(textoDataFinanceira(p.baixa)));
        // The paid amount is shown only for an instalment with a valid payment date.
        titulos_->setItem(l, 6, celulaFinanceira(p.baixa.isValid() ? p.pago.format() : QString(), true));
    }
    totais_->setText(QStringLiteral("Total de Titulos: %1    Total em Aberto: %2    Total Pago: %3")
                         .arg(r.totalTitulos.format(), r.totalEmAberto.format(), r.totalPago.format()));
    for (const ledger::AdiantamentoFornecedor& a : r.adiantamentos) {
        const int l = adiantamentos_->rowCount();
        adiantamentos_->insertRow(l);
        adiantamentos_->setItem(l, 0, celulaFinanceira(QString::number(a.numero), true));
        adiantamentos_->setItem(l, 1, celulaFinanceira(textoDataFinanceira(a.data)));
        adiantamentos_->setItem(l, 2, celulaFinanceira(a.valor.format(), true));
    }
    // The advances grid appears only when it has at least one row.
    adiantamentos_->setVisible(adiantamentos_->rowCount() > 0);
}

void LancamentosFinanceiros::fecha() {
    // Only the grids are emptied; the totals line and the stored accounts keep their values.
    titulos_->setRowCount(0);
    adiantamentos_->setRowCount(0);
}

}  // namespace ledger
