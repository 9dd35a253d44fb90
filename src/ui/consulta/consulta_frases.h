#pragma once

#include <QString>

class QWidget;

namespace ui { struct ContextoJanela; }

namespace ui::consulta {

// "Listagem de Frases": the ready-made phrases, searched by code. Whenever the window closes
// the phrase of the current row is put on the clipboard (also on "&Cancela"); on "&Ok" the
// caller pastes it, and Frase() gives it directly.
class TConsultaFrases {
public:
    TConsultaFrases(const ContextoJanela& contexto, QWidget* pai);

    int ShowModal();
    const QString& Frase() const { return frase_; }

private:
    const ContextoJanela& contexto_;
    QWidget* pai_;
    QString frase_;
};

}  // namespace ui::consulta
