#pragma once

#include "reports/razao.h"
#include "reports/ui/filtro_livros.h"
#include "ui/janela_filtro.h"

class QCheckBox;
class QComboBox;

namespace fb { class Attachment; }

namespace reports {

// TFiltroRazao: the ledger filter ("Livro Razão"). With "Excel" the spreadsheet is written
// where the user chooses (asked before the run); a failure to write it is reported.
class TFiltroRazao : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroRazao(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    FiltroRazao filtro(const ui::ValoresFiltro& valores) const;
    // Where the spreadsheet goes; the default asks with a save dialog ("" = cancelled).
    void definePerguntaPlanilha(std::function<QString()> pergunta) { perguntaPlanilha_ = std::move(pergunta); }
    // The finance database the spreadsheet's "CPR" and "Mov. Bancário" columns are read from
    // (nullptr: none, the columns stay empty).
    void defineFinanceiro(std::function<fb::Attachment*()> financeiro) { financeiro_ = std::move(financeiro); }

protected:
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                 const std::atomic_bool& cancelado) override;

private:
    QString mascara_;
    QCheckBox* destacar_ = nullptr;
    QCheckBox* semMovimento_ = nullptr;
    QCheckBox* excel_ = nullptr;
    QComboBox* numerar_ = nullptr;
    FaixaContasJanela contas_;
    std::function<QString()> perguntaPlanilha_;
    std::function<fb::Attachment*()> financeiro_;
    mutable std::optional<FiltroRazao> pedido_;
    mutable QString planilha_;
};

}  // namespace reports
