#pragma once

#include <QWidget>
#include <memory>

#include "data/mascara_contabil.h"
#include "ledger/lancamentos_inconsistentes.h"
#include "ui/contexto_janela.h"

class QDateEdit;
class QPushButton;
class QTableView;

namespace fb { class Attachment; }

namespace ledger {

class ModeloInconsistentes;

// "Ajuste em Lançamentos Inconsistêntes": the postings of a period that have no line or a
// line without a value, and "Corrigir", which deletes each of them once (lines with the
// header, finance links released) and says how many. Without the filter the grid shows every
// posting with its lines, read as it scrolls.
class TCad_Inconsistentes : public QWidget {
    Q_OBJECT
public:
    // `financeiro`: where the finance links of deleted postings are released (none: nothing).
    TCad_Inconsistentes(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);
    ~TCad_Inconsistentes() override;

    QDateEdit* de() const { return de_; }
    QDateEdit* ate() const { return ate_; }
    QTableView* grade() const { return grade_; }
    QPushButton* corrigir() const { return corrigir_; }

    void aplicaFiltro();
    void cancelaFiltro();
    // "Corrigir": returns what was done (also shown to the user); nullopt when it failed.
    std::optional<ResultadoCorrecao> corrige();

private:
    PeriodoInconsistentes periodo() const;
    LancamentosInconsistentes regras() const;
    void abre(const std::optional<PeriodoInconsistentes>& periodo);

    ui::ContextoJanela contexto_;
    fb::Attachment* financeiro_;
    data::MascaraContabil mascara_;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
    QPushButton* corrigir_ = nullptr;
    QTableView* grade_ = nullptr;
    ModeloInconsistentes* modelo_ = nullptr;
};

}  // namespace ledger
