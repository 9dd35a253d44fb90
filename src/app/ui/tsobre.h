#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
namespace data { class TSGBD; }

namespace app {

// The about box: product and version, the maker's contact data, the current company, the
// databases with their location and state, and a colour converter.
class TSobre : public QDialog {
    Q_OBJECT
public:
    TSobre(const data::TSGBD* sgbd, const QString& empresa, QWidget* parent = nullptr);
    QTableWidget* gradeBancos() const { return grade_; }

private:
    void converteCor();
    void fecha();

    QTableWidget* grade_ = nullptr;
    QLineEdit* corRgb_ = nullptr;
    QLabel* amostra_ = nullptr;
    QLabel* notacao_ = nullptr;
};

}  // namespace app
