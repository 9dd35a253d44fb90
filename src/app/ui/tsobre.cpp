/*
 * The About dialog. It shows the product, version and maker lines, the company text it is given,
 * and a read-only grid with one row per database from linhasBancos. A colour field re-converts its
 * text on every change into a notation label and a colour sample. Fechar does not close at once:
 * fecha starts a timer that shrinks the dialog step by step and accepts it at the end.
 */
#include "app/ui/tsobre.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/bancos_sobre.h"
#include "app/dados_fabricante.h"
#include "contabil_version.h"
#include "data/session/cores_empresa.h"

namespace app {

TSobre::TSobre(const data::TSGBD* sgbd, const QString& empresa, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sobre"));
    auto* layout = new QVBoxLayout(this);
    auto* produto = new QLabel(QStringLiteral("Sistema Contábil"), this);
    QFont f = produto->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    produto->setFont(f);
    layout->addWidget(produto);
    layout->addWidget(new QLabel(QStringLiteral("Versão: ") + QStringLiteral(CONTABIL_VERSION), this));
    layout->addWidget(new QLabel(fabricante::kAvisoLegal, this));
    layout->addWidget(new QLabel(QStringLiteral("Comentários: ") + fabricante::kComentarios, this));
    layout->addWidget(new QLabel(fabricante::kRotulo + QStringLiteral(" - ") + fabricante::kEnderecoWeb + QStringLiteral(" - ") +
                                     fabricante::kEmail,
                                 this));
    auto* labelEmpresa = new QLabel(empresa, this);
    labelEmpresa->setObjectName(QStringLiteral("LabelEmpresa"));
    layout->addWidget(labelEmpresa);

    // The grid starts with zero rows. One row is appended per database entry, and with a null sgbd
    // the grid stays empty.
    grade_ = new QTableWidget(0, 3, this);
    grade_->setObjectName(QStringLiteral("GradeBancos"));
    grade_->setHorizontalHeaderLabels({QStringLiteral("Banco de Dados"), QStringLiteral("Localização"), QStringLiteral("Estado")});
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    if (sgbd) {
        for (const app::LinhaBanco& l : app::linhasBancos(*sgbd)) {
            const int r = grade_->rowCount();
            grade_->insertRow(r);
            grade_->setItem(r, 0, new QTableWidgetItem(l.banco));
            grade_->setItem(r, 1, new QTableWidgetItem(l.localizacao));
            grade_->setItem(r, 2, new QTableWidgetItem(l.estado));
        }
    }
    grade_->resizeColumnsToContents();
    layout->addWidget(grade_);

    auto* cores = new QGridLayout;
    cores->addWidget(new QLabel(QStringLiteral("Cor (RGB):"), this), 0, 0);
    corRgb_ = new QLineEdit(this);
    corRgb_->setObjectName(QStringLiteral("EditCor"));
    // Input is capped at six characters. Whether the text is valid is decided by
    // data::converteCorRgb alone.
    corRgb_->setMaxLength(6);
    cores->addWidget(corRgb_, 0, 1);
    amostra_ = new QLabel(this);
    amostra_->setFixedSize(40, 20);
    amostra_->setAutoFillBackground(true);
    cores->addWidget(amostra_, 0, 2);
    notacao_ = new QLabel(this);
    notacao_->setObjectName(QStringLiteral("LabelNotacao"));
    cores->addWidget(notacao_, 0, 3);
    layout->addLayout(cores);
    connect(corRgb_, &QLineEdit::textChanged, this, &TSobre::converteCor);

    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BotaoFechar"));
    layout->addWidget(fechar, 0, Qt::AlignRight);
    connect(fechar, &QPushButton::clicked, this, &TSobre::fecha);
}

void TSobre::converteCor() {
    const auto cor = data::converteCorRgb(corRgb_->text());
    if (!cor) {
        notacao_->clear();
        // Text that does not convert clears both the notation and the sample, so no stale colour
        // remains.
        amostra_->setStyleSheet({});
        return;
    }
    notacao_->setText(cor->notacao);
    // The value is written as six hexadecimal digits padded with zeros. For example, 255 becomes
    // "#0000ff".
    amostra_->setStyleSheet(QStringLiteral("background-color: #%1;").arg(cor->rgb, 6, 16, QChar(u'0')));
}

// The box folds up in 10-pixel steps before it closes.
void TSobre::fecha() {
    // The timer is a child of the dialog, so it is deleted with it. Each tick runs every 10
    // milliseconds.
    auto* passo = new QTimer(this);
    passo->setInterval(10);
    // Dropping the minimum height lets resize take the dialog below its layout's usual height.
    setMinimumHeight(0);
    connect(passo, &QTimer::timeout, this, [this, passo] {
        // Shrinking stops at 20 pixels or less. For example, from 300 pixels, 28 ticks bring it to
        // 20, and the next tick stops the timer and accepts.
        if (height() <= 20) {
            passo->stop();
            accept();
            return;
        }
        resize(width(), height() - 10);
    });
    passo->start();
}

}  // namespace app
