#pragma once

#include <QLineEdit>

#include "ui/mascara_edicao.h"

namespace ui {

// A line edit typed through an edit mask of the stored notation (see MascaraEdicao); its
// value is what the database keeps (the account code's digits only).
class EditMascarado : public QLineEdit {
    Q_OBJECT
public:
    explicit EditMascarado(QWidget* parent = nullptr);
    explicit EditMascarado(const QString& mascara, QWidget* parent = nullptr);

    void setMascara(const QString& mascara);
    const MascaraEdicao& mascara() const { return mascara_; }

    QString valor() const;
    void setValor(const QString& valor);

private:
    MascaraEdicao mascara_;
};

}  // namespace ui
