#pragma once

#include <QWidget>
#include <functional>

#include "ui/contexto_janela.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace fb { class Attachment; }

namespace ledger {

// The "Lançamentos Financeiros" page: the payable titles of the supplier that carries the
// shown account, with their totals, and the supplier's advance payments.
class LancamentosFinanceiros : public QWidget {
    Q_OBJECT
public:
    LancamentosFinanceiros(const ui::ContextoJanela& contexto, QWidget* parent = nullptr);

    void defineFinanceiro(std::function<fb::Attachment*()> financeiro) { financeiro_ = std::move(financeiro); }
    // Reads the titles of the account with this code (digits).
    void mostraConta(const QString& contas);
    void fecha();

    QTableWidget* titulos() const { return titulos_; }
    QTableWidget* adiantamentos() const { return adiantamentos_; }
    QLabel* totais() const { return totais_; }
    QDateEdit* de() const { return de_; }
    QDateEdit* ate() const { return ate_; }

private:
    const ui::ContextoJanela& contexto_;
    std::function<fb::Attachment*()> financeiro_;
    QString contas_;
    QRadioButton* emissao_ = nullptr;
    QRadioButton* vencimento_ = nullptr;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
    QCheckBox* todas_ = nullptr;
    QLineEdit* contaBaixa_ = nullptr;
    QLabel* totais_ = nullptr;
    QTableWidget* titulos_ = nullptr;
    QTableWidget* adiantamentos_ = nullptr;
};

}  // namespace ledger
