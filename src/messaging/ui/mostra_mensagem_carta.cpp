/*
 * Window that lists the current user's received internal messages and shows the selected one's
 * body. recarrega fills grade_ from correio().recebidas and keeps the Carta list in cartas_, so
 * grid row n and cartas_[n] are the same message. Selecting a row shows its body as text, and
 * ticking the LIDA column writes the read flag back through correio().marcaLida. carregando_ is
 * set while reloading, so the check boxes being created are not written back.
 */
#include "messaging/ui/mostra_mensagem_carta.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/session/dados.h"
#include "messaging/rtf_texto.h"

namespace messaging {

TMostraMensagemCarta::TMostraMensagemCarta(ui::ContextoJanela contexto, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)) {
    setWindowTitle(QStringLiteral("Mostra Mensagens Recebidas"));
    grade_ = new QTableWidget(0, 4, this);
    grade_->setHorizontalHeaderLabels({QStringLiteral("A_NOME"), QStringLiteral("ASSUNTO"), QStringLiteral("DATA1"),
                                       QStringLiteral("LIDA")});
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    corpo_ = new QPlainTextEdit(this);
    corpo_->setReadOnly(true);
    somenteNaoLidas_ = new QCheckBox(QStringLiteral("Somente as não Lidas"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar Quadro de Mensagens"), this);
    auto* barra = new QHBoxLayout;
    barra->addWidget(somenteNaoLidas_);
    barra->addStretch();
    barra->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grade_, 2);
    layout->addWidget(corpo_, 1);
    layout->addLayout(barra);

    // Toggling the filter reloads the list from the database with the new setting.
    connect(somenteNaoLidas_, &QCheckBox::toggled, this, [this] { recarrega(); });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // Only the new row is used; it is -1 when the grid is emptied, which clears the body.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha) {
        corpo_->setPlainText(linha >= 0 && linha < static_cast<int>(cartas_.size())
                                 ? textoDaMensagem(cartas_[static_cast<size_t>(linha)].mensagem)
                                 : QString());
    });
    connect(grade_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Filling the grid sets check states, which fires itemChanged; carregando_ makes those
        // calls return, and the other columns cannot be edited anyway.
        if (carregando_ || item->column() != 3) return;
        // The row indexes cartas_ because rows are inserted in the same order as the list.
        const int indice = cartas_.at(static_cast<size_t>(item->row())).indice;
        const bool lida = item->checkState() == Qt::Checked;
        contexto_.protegido([&] { correio().marcaLida(indice, lida); });
    });
    recarrega();
}

CorreioInterno TMostraMensagemCarta::correio() const {
    // A fresh CorreioInterno is built on each call, on the session's attachment and the user in
    // use at that moment.
    return CorreioInterno(contexto_.dados.fatura(), {contexto_.dados.usuarioEmUso(), {}, {}});
}

void TMostraMensagemCarta::recarrega() {
    carregando_ = true;
    // Rows are removed before the new list is read.
    grade_->setRowCount(0);
    contexto_.protegido([this] {
        cartas_ = correio().recebidas(somenteNaoLidas_->isChecked());
        for (const Carta& c : cartas_) {
            const int l = grade_->rowCount();
            grade_->insertRow(l);
            grade_->setItem(l, 0, new QTableWidgetItem(c.nomeOutro));
            grade_->setItem(l, 1, new QTableWidgetItem(c.assunto));
            grade_->setItem(l, 2, new QTableWidgetItem(c.data.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
            auto* lida = new QTableWidgetItem;
            lida->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            lida->setCheckState(c.lida ? Qt::Checked : Qt::Unchecked);
            grade_->setItem(l, 3, lida);
        }
    });
    grade_->setEnabled(!cartas_.empty());
    // Selecting the first cell shows its body through currentCellChanged; with no messages the
    // body is cleared instead.
    if (!cartas_.empty()) grade_->setCurrentCell(0, 0);
    else corpo_->clear();
    carregando_ = false;
}

}  // namespace messaging
