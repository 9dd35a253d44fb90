#pragma once

#include <QDialog>

#include "messaging/mensagens_curtas.h"
#include "ui/contexto_janela.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace messaging {

// "Envio de SMS": a short message to a mobile telephone, by WhatsApp when the gateway token
// (parameter tokenwhatappgw) is set, else by SMS. The user's SMS right (the user parameter
// SMS, "N" refuses) applies to both. The request runs off the GUI thread with the HTTPS
// timeout of the configuration.
class TSMS : public QDialog {
public:
    explicit TSMS(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QLineEdit* remetente() const { return remetente_; }
    QLineEdit* telefone() const { return telefone_; }
    QPlainTextEdit* mensagem() const { return mensagem_; }
    QListWidget* mensagensPadrao() const { return padrao_; }
    // "Enviar SMS/Whatsapp": answers what was shown (empty when nothing was sent).
    ResultadoMensagem envia();

private:
    ui::ContextoJanela contexto_;
    QLineEdit* remetente_ = nullptr;
    QLineEdit* telefone_ = nullptr;
    QPlainTextEdit* mensagem_ = nullptr;
    QListWidget* padrao_ = nullptr;
    QPushButton* enviar_ = nullptr;
};

}  // namespace messaging
