#pragma once

#include <QWidget>

#include "ui/contexto_janela.h"

class QLineEdit;

namespace ui { class GradeDados; class ModeloDados; }

namespace ledger {

// The "Folha Pagto" page: payroll items mapped to a debit and a credit account, each shown
// with the account's name. Accounts are checked before anything is written.
class FolhaPagamento : public QWidget {
    Q_OBJECT
public:
    FolhaPagamento(const ui::ContextoJanela& contexto, QWidget* parent = nullptr);

    void abre();
    void fecha();
    // Adds a mapping row; false (with the message shown) when an account is refused.
    bool inclui(const QString& item, const QString& debito, const QString& credito);
    // Changes the debit or credit account of a row.
    bool alteraConta(int linha, const QString& campo, const QString& conta);

    ui::ModeloDados* modelo() const { return modelo_; }

private:
    // The refusal of an account ("" accepted).
    QString recusa(const QString& conta);

    const ui::ContextoJanela& contexto_;
    ui::GradeDados* grade_ = nullptr;
    ui::ModeloDados* modelo_ = nullptr;
    QLineEdit* item_ = nullptr;
    QLineEdit* debito_ = nullptr;
    QLineEdit* credito_ = nullptr;
};

}  // namespace ledger
