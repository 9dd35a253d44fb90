#pragma once

#include <QWidget>
#include <vector>

#include "messaging/correio_interno.h"
#include "ui/contexto_janela.h"

class QCheckBox;
class QPlainTextEdit;
class QTableWidget;

namespace messaging {

// "Mostra Mensagens Recebidas": the current user's received internal messages, the selected
// one's body as text (rich-text bodies read as plain text), a read column that marks or
// unmarks a message (only the recipient's own), and "Somente as não Lidas".
class TMostraMensagemCarta : public QWidget {
public:
    explicit TMostraMensagemCarta(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QTableWidget* grade() const { return grade_; }
    QPlainTextEdit* corpo() const { return corpo_; }
    QCheckBox* somenteNaoLidas() const { return somenteNaoLidas_; }
    void recarrega();

private:
    CorreioInterno correio() const;

    ui::ContextoJanela contexto_;
    std::vector<Carta> cartas_;
    bool carregando_ = false;
    QTableWidget* grade_ = nullptr;
    QPlainTextEdit* corpo_ = nullptr;
    QCheckBox* somenteNaoLidas_ = nullptr;
};

}  // namespace messaging
