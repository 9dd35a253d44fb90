#pragma once

#include <QDialog>

namespace data { class MessageService; }
class QLineEdit;
class QPushButton;
namespace fb { class Attachment; }

// The password change of the logged-in user: a small window above the others, centred on
// the main window.
class TAlteraSenha : public QDialog {
    Q_OBJECT
public:
    TAlteraSenha(fb::Attachment& fatura, int usuario, data::MessageService& mensagens, QWidget* parent = nullptr);

    QLineEdit* SenhaAntiga = nullptr;
    QLineEdit* NovaSenha = nullptr;
    QLineEdit* Confirmacao = nullptr;
    QPushButton* Alterar = nullptr;

private:
    void altera();

    fb::Attachment& fatura_;
    int usuario_;
    data::MessageService& mensagens_;
};
