#pragma once

#include "reports/termo.h"
#include "ui/janela_filtro.h"

class QComboBox;
class QLineEdit;

namespace reports {

// TFiltroTermo: the opening or closing term of a bound book. The caption the menu sets
// ("Termo de Abertura" / "Termo de Encerramento") decides which term is printed; the
// accountant's name, CRC and CPF come from the module parameters each time the window shows.
class TFiltroTermo : public ui::JanelaFiltro {
    Q_OBJECT
public:
    TFiltroTermo(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    // The term as the inputs hold it (GUI thread).
    DadosTermo dados() const;

protected:
    void showEvent(QShowEvent* evento) override;
    QString confereFiltro(const ui::ValoresFiltro& valores) const override;
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& valores,
                                                 const std::atomic_bool& cancelado) override;

private:
    void preencheContador();

    QComboBox* tipoLivro_ = nullptr;
    QLineEdit* livro_ = nullptr;
    QLineEdit* paginaInicial_ = nullptr;
    QLineEdit* paginaFinal_ = nullptr;
    QLineEdit* contador_ = nullptr;
    QLineEdit* crc_ = nullptr;
    QLineEdit* cpf_ = nullptr;
    QLineEdit* data_ = nullptr;
    mutable std::optional<DadosTermo> pedido_;
};

}  // namespace reports
