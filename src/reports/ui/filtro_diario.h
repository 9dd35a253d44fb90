/*
 * Declares the journal book's filter window, which keeps the request checked by confereFiltro for
 * montaRelatorio to build.
 */
#pragma once

#include "reports/diario.h"
#include "ui/janela_filtro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace reports {

// TFiltroDiario: the journal book's filter ("Livro Diário").
class TFiltroDiario : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroDiario(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    FiltroDiario filtro(const ui::ValoresFiltro& valores) const;

protected:
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                 const std::atomic_bool& cancelado) override;

private:
    QLineEdit* livro_ = nullptr;
    QComboBox* numerar_ = nullptr;
    QCheckBox* agrupar_ = nullptr;
    // It is mutable so the const confereFiltro can store the request; it stays empty after a
    // failed check.
    mutable std::optional<FiltroDiario> pedido_;
};

}  // namespace reports
