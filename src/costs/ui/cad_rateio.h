#pragma once

#include <vector>

#include "costs/rateio.h"
#include "data/mascara_contabil.h"
#include "ui/janela_tabela.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace costs {

// "Cadastro de Rateio": the chart of accounts above (read only: accounts are edited in the
// chart's own window) and, below, the apportionment rows of the selected account, edited
// through the inputs and stored under that account.
class TCad_Rateio : public ui::JanelaTabela {
    Q_OBJECT
public:
    TCad_Rateio(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QTableWidget* gradePlano() const { return gradePlano_; }
    QLineEdit* custos() const { return custos_; }
    QLineEdit* depto() const { return depto_; }
    QLineEdit* taxa() const { return taxa_; }
    QComboBox* tipo() const { return tipo_; }
    QLabel* nomeCentro() const { return nomeCentro_; }
    // The reduced code of the selected account (0: none).
    int contaSelecionada() const;
    // Selects the chart row and shows its apportionment rows.
    void selecionaConta(int linhaDoPlano);
    // The centre typed in "Custos" is checked as soon as it is left: its name, or the error.
    bool confereCentro();

protected:
    QStringList titulos() const override;
    std::vector<QStringList> leLinhas() override;
    void mostraLinha(int linha) override;
    void abreCampos(bool editavel) override;
    QWidget* primeiroCampo() const override;
    QStringList grava(bool inclusao, int linha) override;
    void apaga(int linha) override;
    bool perguntaAntesDeExcluir() const override { return false; }

private:
    void carregaPlano();
    LinhaRateio digitada(int linha) const;

    data::MascaraContabil mascara_;
    std::vector<rateio::ContaDoPlano> plano_;
    std::vector<LinhaRateio> linhas_;
    QTableWidget* gradePlano_ = nullptr;
    QLineEdit* custos_ = nullptr;
    QLineEdit* depto_ = nullptr;
    QLineEdit* taxa_ = nullptr;
    QComboBox* tipo_ = nullptr;
    QLabel* nomeCentro_ = nullptr;
};

// The rate as typed ("12,5" or "12.5"); nullopt for an empty text; throws data::RegraViolada
// for text that is not a number.
std::optional<double> taxaDigitada(const QString& texto);
QString textoDaTaxa(const std::optional<double>& taxa);

}  // namespace costs
