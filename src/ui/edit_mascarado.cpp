/*
 * Ties a line edit to a MascaraEdicao, which converts between the stored value and the text shown
 * while typing.
 */
#include "ui/edit_mascarado.h"

namespace ui {

EditMascarado::EditMascarado(QWidget* parent) : QLineEdit(parent) {}

EditMascarado::EditMascarado(const QString& mascara, QWidget* parent) : QLineEdit(parent) { setMascara(mascara); }

void EditMascarado::setMascara(const QString& mascara) {
    // The value is read under the old mask and written back under the new one, so a mask change
    // keeps what was entered.
    const QString valorAtual = valor();
    mascara_ = MascaraEdicao(mascara);
    setInputMask(mascara_.mascaraQt());
    setValor(valorAtual);
}

QString EditMascarado::valor() const { return mascara_.valor(mascara_.vazia() ? text() : displayText()); }

void EditMascarado::setValor(const QString& valor) { setText(mascara_.formata(valor)); }

}  // namespace ui
