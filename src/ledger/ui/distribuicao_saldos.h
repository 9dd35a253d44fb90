#pragma once

#include <QWidget>

#include "ui/contexto_janela.h"

class QButtonGroup;
class QSpinBox;

namespace ui { class GradeDados; class ModeloDados; }

namespace ledger {

// The "Distribuição de Saldos" page: each account's debits and credits month by month in
// the chosen year.
class DistribuicaoSaldos : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Todos, Debitos, Creditos };

    DistribuicaoSaldos(const ui::ContextoJanela& contexto, QWidget* parent = nullptr);

    void abre();
    void fecha();
    void defineAno(int ano);
    void mostraTipo(Tipo tipo);

    ui::GradeDados* grade() const { return grade_; }
    ui::ModeloDados* modelo() const { return modelo_; }

private:
    const ui::ContextoJanela& contexto_;
    QSpinBox* ano_ = nullptr;
    QButtonGroup* tipos_ = nullptr;
    ui::GradeDados* grade_ = nullptr;
    ui::ModeloDados* modelo_ = nullptr;
};

}  // namespace ledger
