#pragma once

#include <vector>

#include "budget/lancamento_orcamento.h"
#include "ui/janela_tabela.h"

class QLineEdit;

namespace budget {

// "Lançamento do Orçamento": the finance budget rows of one year, typed through the inputs
// above the grid; each change is written at once.
class TLancOrcamento : public ui::JanelaTabela {
    Q_OBJECT
public:
    TLancOrcamento(ui::ContextoJanela contexto, fb::Attachment& financeiro, int ano, AutorOrcamento autor,
                   QWidget* parent = nullptr);

    QLineEdit* campo(const char* coluna) const;
    // A new row with the nature and the year filled in, as the annual page starts one.
    // (Without a nature, 0, the new row has the year only.)
    void incluiNatureza(int custos);
    // Moves to the first row of the nature (stays where it is when the year has none).
    void posicionaNatureza(int custos);

protected:
    QStringList titulos() const override;
    std::vector<QStringList> leLinhas() override;
    void mostraLinha(int linha) override;
    void abreCampos(bool editavel) override;
    QWidget* primeiroCampo() const override;
    QStringList grava(bool inclusao, int linha) override;
    void apaga(int linha) override;

private:
    LinhaOrcamentoFinanceiro digitada(int linha) const;

    fb::Attachment& financeiro_;
    int ano_;
    AutorOrcamento autor_;
    std::vector<LinhaOrcamentoFinanceiro> linhas_;
    std::vector<QLineEdit*> campos_;
};

}  // namespace budget
