#pragma once

#include "reports/analise_balanco.h"
#include "ui/janela_tabela.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace reports {

// TAnaliseBalanco ("Analise de Balanço"): the ratios of ANALISEBALANCO in a grid, each edited in
// the inputs above it ("Incluir", "Alterar", "Excluir" by the rights of the menu item) and
// committed at once on the accounting database that holds the table. "&Calculo", "&Tela" and
// "&Impressora" stay disabled: how a formula is evaluated is not settled.
class TAnaliseBalanco : public ui::JanelaTabela {
    Q_OBJECT
public:
    TAnaliseBalanco(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QLineEdit* descricao() const { return descricao_; }
    QLineEdit* formula() const { return formula_; }
    QLineEdit* valor() const { return valor_; }

protected:
    QStringList titulos() const override;
    std::vector<QStringList> leLinhas() override;
    void mostraLinha(int linha) override;
    void abreCampos(bool editavel) override;
    QWidget* primeiroCampo() const override;
    QStringList grava(bool inclusao, int linha) override;
    void apaga(int linha) override;

private:
    QLineEdit* indice_ = nullptr;
    QLineEdit* descricao_ = nullptr;
    QLineEdit* formula_ = nullptr;
    QLineEdit* valor_ = nullptr;
    QDateEdit* de_ = nullptr;
    QDateEdit* ate_ = nullptr;
};

}  // namespace reports
