#pragma once

#include <QDialog>

class QLineEdit;

namespace app {

// The key dialog asked at start when config.ini is enciphered without its key.
class TImputBoxMask : public QDialog {
    Q_OBJECT
public:
    explicit TImputBoxMask(QWidget* parent = nullptr);
    QString chave() const;
    // Shows the dialog; nullopt when it was closed without "&Ok".
    static std::optional<QByteArray> pergunta(QWidget* parent = nullptr);

private:
    QLineEdit* EditChave;
};

}  // namespace app
