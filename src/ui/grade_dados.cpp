/*
 * Holds the colour rules shared by the data grids: CorNaTela turns a stored colour into a screen
 * colour, the delegate colours each cell by its record number and selection, and GradeDados sets
 * up a single-row, read-only table with that delegate and a tinted header. Change errors go to an
 * installed handler or to the warning log.
 */
#include "ui/grade_dados.h"

#include <QHeaderView>
#include <QPainter>

#include "ui/apresentacao.h"
#include "ui/modelo_dados.h"

namespace ui {

QColor CorNaTela(const data::Cor& cor, const QPalette& paleta, bool texto) {
    // A colour flagged as the system highlight follows the palette: its highlighted-text role for
    // text, its highlight role otherwise.
    if (cor.destaqueDoSistema) return paleta.color(texto ? QPalette::HighlightedText : QPalette::Highlight);
    return QColor::fromRgb(QRgb(cor.rgb));
}

PintaGradeDelegate::PintaGradeDelegate(const data::CoresInterface& cores, QObject* parent)
    : QStyledItemDelegate(parent), cores_(cores) {}

void PintaGradeDelegate::aplicaCores(QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    const bool destacada = opcao.state.testAnyFlags(QStyle::State_Selected | QStyle::State_HasFocus);
    // Record numbers start at 1, so model row 0 is record 1 for the odd/even colouring.
    const ui::CoresCelula c = ui::CorDaCelula(indice.row() + 1, destacada, cores_);
    opcao.backgroundBrush = CorNaTela(c.fundo, opcao.palette, false);
    const QColor texto = c.textoDestaqueDoSistema ? opcao.palette.color(QPalette::HighlightedText)
                                                  : CorNaTela(c.texto, opcao.palette, true);
    opcao.palette.setColor(QPalette::Text, texto);
    // Text and highlight roles get the cell's own colours so a selected cell is drawn with no
    // extra style colouring.
    opcao.palette.setColor(QPalette::HighlightedText, texto);
    opcao.palette.setColor(QPalette::Highlight, opcao.backgroundBrush.color());
}

void PintaGradeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    QStyleOptionViewItem o = opcao;
    initStyleOption(&o, indice);
    aplicaCores(o, indice);
    painter->fillRect(o.rect, o.backgroundBrush);
    // The background above already marks a selected or focused cell; the style adds nothing.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    QStyledItemDelegate::paint(painter, o, indice);
}

GradeDados::GradeDados(const data::CoresInterface& cores, QWidget* parent) : QTableView(parent), cores_(cores) {
    setItemDelegate(new PintaGradeDelegate(cores_, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The header colour is read once here; later colour changes do not restyle it.
    horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }")
                                          .arg(CorNaTela(cores_.corDBGridTit, palette(), false).name()));
}

void GradeDados::setModelo(ModeloDados* modelo) {
    modelo_ = modelo;
    setModel(modelo);
}

void GradeDados::trata(const std::exception& e) const {
    // Without a handler the error is only logged as a warning.
    if (trataErro_) trataErro_(e);
    else qWarning("%s", e.what());
}

}  // namespace ui
