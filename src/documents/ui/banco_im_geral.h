#pragma once

#include <QWidget>
#include <functional>

#include "ui/contexto_janela.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace fb { class Attachment; }

namespace documents {

class TBancoImagens;

// The general archive ("Arquivo Digital"): the image bank by category (ARQUIVO) and code
// (TIPO). "Buscar" lists by both, by one of them, or everything when both are empty ("%" in
// the code: a pattern); a new document takes the chosen category and code.
class TBancoIMGeral : public QWidget {
    Q_OBJECT
public:
    TBancoIMGeral(ui::ContextoJanela contexto, std::function<fb::Attachment*()> imagens, QWidget* parent = nullptr);

    // Reloads the category list (the distinct ARQUIVO values).
    void abre();
    void buscar();

    QComboBox* categoria() const { return categoria_; }
    QLineEdit* codigo() const { return codigo_; }
    TBancoImagens* painel() const { return painel_; }

private:
    QComboBox* categoria_ = nullptr;
    QLineEdit* codigo_ = nullptr;
    TBancoImagens* painel_ = nullptr;
};

}  // namespace documents
