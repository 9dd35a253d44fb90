/*
 * A modal key prompt with a masked field and an "&Ok" button that accepts it. pergunta runs the
 * dialog and returns the typed key as Latin-1 bytes.
 */
#include "app/ui/timput_box_mask.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace app {

TImputBoxMask::TImputBoxMask(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Entre com a Chave"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Digite a Chave"), this));
    EditChave = new QLineEdit(this);
    EditChave->setEchoMode(QLineEdit::Password);
    layout->addWidget(EditChave);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    // As the default button, Enter pressed in the key field accepts the dialog too.
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString TImputBoxMask::chave() const { return EditChave->text(); }

std::optional<QByteArray> TImputBoxMask::pergunta(QWidget* parent) {
    TImputBoxMask dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // An accepted dialog with an empty field still returns a value, an empty byte array, rather
    // than nullopt.
    return dialog.chave().toLatin1();
}

}  // namespace app
