#pragma once

#include <QFrame>

class QLabel;

namespace login {

// A focusable panel used as a button on the login window: white, navy while it has the focus,
// with its caption; a click anywhere on it (panel, label or image) emits clicked().
class PainelFoco : public QFrame {
    Q_OBJECT
public:
    explicit PainelFoco(const QString& legenda, QWidget* parent = nullptr);
    QString legenda() const;

signals:
    void clicked();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void pinta(bool focado);
    QLabel* rotulo_;
};

}  // namespace login
