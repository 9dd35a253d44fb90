#pragma once

#include <QCheckBox>

namespace reports {

// A tick box of a filter window, named so that its tests and the field information find it.
inline QCheckBox* caixaDeOpcao(QWidget* pai, const QString& nome, const QString& texto, bool marcada) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setChecked(marcada);
    return c;
}

}  // namespace reports
