/*
 * A dialog with three hidden password fields. Alterar passes them to login::alteraSenha for the
 * user it was built with. A non-empty returned text is shown as an error and the dialog stays open
 * with its fields kept; an empty one closes the dialog as accepted.
 */
#include "login/ui/taltera_senha.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "login/altera_senha.h"
#include "data/messages/message_service.h"

// The stay-on-top flag keeps the dialog above the program's other windows.
TAlteraSenha::TAlteraSenha(fb::Attachment& fatura, int usuario, data::MessageService& mensagens, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), fatura_(fatura), usuario_(usuario), mensagens_(mensagens) {
    setWindowTitle(QStringLiteral("   Alterar Senha"));
    auto* form = new QFormLayout(this);
    SenhaAntiga = new QLineEdit(this);
    NovaSenha = new QLineEdit(this);
    Confirmacao = new QLineEdit(this);
    for (QLineEdit* e : {SenhaAntiga, NovaSenha, Confirmacao}) e->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Digite a Senha Antiga"), SenhaAntiga);
    form->addRow(QStringLiteral("Digite a Nova Senha"), NovaSenha);
    form->addRow(QStringLiteral("Confirme a Nova Senha"), Confirmacao);
    Alterar = new QPushButton(QStringLiteral("Alterar"), this);
    form->addRow(Alterar);
    connect(Alterar, &QPushButton::clicked, this, &TAlteraSenha::altera);
}

void TAlteraSenha::altera() {
    // The returned text is the reason for a refusal; empty means the password was changed.
    const QString erro =
        login::alteraSenha(fatura_, usuario_, SenhaAntiga->text(), NovaSenha->text(), Confirmacao->text());
    if (!erro.isEmpty()) {
        mensagens_.show(data::MessageService::Kind::Error, erro);
        return;
    }
    accept();
}
