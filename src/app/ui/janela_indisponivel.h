#pragma once

#include <QWidget>

namespace app {

// The child window shown for a menu item whose window this version does not have yet.
class JanelaIndisponivel : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTexto = QStringLiteral("Esta janela ainda não está disponível nesta versão.");
    JanelaIndisponivel(const QString& titulo, QWidget* parent = nullptr);
};

}  // namespace app
