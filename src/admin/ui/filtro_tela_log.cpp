/*
 * Builds the "Filtro Log de Usuário" dialog and turns its fields into the user-log report that
 * "&Tela" previews. The constructor creates the widgets, wires the interval combo to fill both
 * dates, and loads the module list once through carregaSistemas. On each click, relatorio() reads
 * the dates, times and module as they stand at that moment, so nothing is cached between previews.
 * The user code is fixed at construction and passed unchanged into every report.
 */
#include "admin/ui/filtro_tela_log.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>

#include "admin/lista_log_usuario.h"
#include "admin/quadro_da_empresa.h"
#include "data/common/intervalo.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/dados.h"
#include "report_engine/ui/report_preview.h"

namespace admin {

TFiltroTelaLog::TFiltroTelaLog(ui::ContextoJanela contexto, int usuario, QWidget* parent)
    : QDialog(parent), contexto_(std::move(contexto)), usuario_(usuario) {
    setWindowTitle(QStringLiteral("Filtro Log de Usuário"));
    intervalo_ = new QComboBox(this);
    // The blank first item makes index 0 mean "no named interval". That is why the handler skips i
    // <= 0 and shifts by one: choosing item 1 asks InicioIntervalo/FimIntervalo for interval 0.
    intervalo_->addItem(QString());
    intervalo_->addItems(data::ItensIntervalo());
    de_ = new QDateEdit(QDate::currentDate(), this);
    ate_ = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {de_, ate_}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    horaDe_ = new QTimeEdit(QTime(0, 0), this);
    // With 00:00 as the start and 23:59 as the end, a period built from the default times covers
    // both chosen days from start to end.
    horaAte_ = new QTimeEdit(QTime(23, 59), this);
    for (QTimeEdit* t : {horaDe_, horaAte_}) t->setDisplayFormat(QStringLiteral("HH:mm"));
    sistema_ = new QComboBox(this);
    auto* linhaDe = new QHBoxLayout;
    linhaDe->addWidget(de_);
    linhaDe->addWidget(horaDe_);
    auto* linhaAte = new QHBoxLayout;
    linhaAte->addWidget(ate_);
    linhaAte->addWidget(horaAte_);
    auto* tela = new QPushButton(QStringLiteral("&Tela"), this);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(tela);
    botoes->addWidget(fechar);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Data"), intervalo_);
    form->addRow(QStringLiteral("De"), linhaDe);
    form->addRow(QStringLiteral("Até"), linhaAte);
    form->addRow(QStringLiteral(" Sistema"), sistema_);
    form->addRow(botoes);
    connect(intervalo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 (a cleared combo) and the blank item leave the dates as the user set them.
        if (i <= 0) return;
        de_->setDate(data::InicioIntervalo(i - 1));
        ate_->setDate(data::FimIntervalo(i - 1));
    });
    connect(tela, &QPushButton::clicked, this,
            [this] { contexto_.protegido([this] { report_engine::previewReport(relatorio(), true, this); }); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    // This is the only call to carregaSistemas, so the module list reflects the database as it was
    // when the dialog opened.
    contexto_.protegido([this] { carregaSistemas(); });
}

void TFiltroTelaLog::carregaSistemas() {
    sistema_->clear();
    sistema_->addItem(QStringLiteral("Todos"));
    fb::Attachment& att = contexto_.dados.fatura();
    // Both statements run in this single transaction, so the catalog check and the module read see
    // the same database state.
    fb::Transaction tx(att);
    // The suite's module list lives in a table of the shared database that not every
    // installation has; without it only "Todos" is offered.
    fb::Statement existe(att, tx, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SISTEMA'"));
    if (!existe.executeQuery().next()) return;
    // UPPER makes the exclusion case-insensitive: a module stored as "Backup" is left out just
    // like "BACKUP".
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT NOME FROM SISTEMA WHERE UPPER(NOME) NOT IN ('UPDATE', 'MANUAL', 'BACKUP', "
                                    "'INSTALADOR', 'LANCADOR') ORDER BY 1 ASC"));
    auto rs = st.executeQuery();
    while (rs.next()) sistema_->addItem(rs.text(0));
}

report_engine::Report TFiltroTelaLog::relatorio() const {
    fb::Attachment& fatura = contexto_.dados.fatura();
    // Each date is joined with its own time. For example, De 01/03 00:00 and Até 05/03 23:59 give
    // a range from 01/03 00:00 to 05/03 23:59.
    return listaLogUsuario(fatura, usuario_, QDateTime(de_->date(), horaDe_->time()), QDateTime(ate_->date(), horaAte_->time()),
                           sistema_->currentText(), quadroDaSessao(contexto_.dados));
}

}  // namespace admin
