/*
 * Builds a titled child widget that holds only a centred, word-wrapped label showing kTexto.
 */
#include "app/ui/janela_indisponivel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace app {

JanelaIndisponivel::JanelaIndisponivel(const QString& titulo, QWidget* parent) : QWidget(parent) {
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    auto* texto = new QLabel(kTexto, this);
    // The object name lets the label be found with findChild.
    texto->setObjectName(QStringLiteral("LabelIndisponivel"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    layout->addWidget(texto);
}

}  // namespace app
