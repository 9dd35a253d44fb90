/*
 * A QFrame that acts as a button. It takes keyboard focus, recolours itself when the focus
 * changes, and emits clicked when the left button is released inside it.
 */
#include "login/ui/painel_foco.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace login {

PainelFoco::PainelFoco(const QString& legenda, QWidget* parent) : QFrame(parent), rotulo_(new QLabel(legenda, this)) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    rotulo_->setAlignment(Qt::AlignCenter);
    // Without this the label would receive the press and release over the caption, and the frame
    // would never emit clicked for them.
    rotulo_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(rotulo_);
    setMinimumHeight(36);
    pinta(false);
}

QString PainelFoco::legenda() const { return rotulo_->text(); }

void PainelFoco::pinta(bool focado) {
    QPalette p = palette();
    p.setColor(QPalette::Window, focado ? QColor(Qt::darkBlue) : QColor(Qt::white));
    p.setColor(QPalette::WindowText, focado ? QColor(Qt::white) : QColor(Qt::darkBlue));
    setPalette(p);
    // The label gets the same palette so its text colour follows the panel.
    rotulo_->setPalette(p);
}

void PainelFoco::focusInEvent(QFocusEvent* e) {
    pinta(true);
    QFrame::focusInEvent(e);
}

void PainelFoco::focusOutEvent(QFocusEvent* e) {
    pinta(false);
    QFrame::focusOutEvent(e);
}

void PainelFoco::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the panel, after dragging away, is not a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QFrame::mouseReleaseEvent(e);
}

}  // namespace login
