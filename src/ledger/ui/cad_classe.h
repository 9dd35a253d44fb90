#pragma once

#include <vector>

#include "data/mascara_contabil.h"
#include "ledger/classificacao_contas.h"
#include "ui/janela_tabela.h"

class QComboBox;
class QLineEdit;
namespace ui { class EditMascarado; }

namespace ledger {

// "Classificação do Plano de Contas": for each finance operation and tax or adjustment item,
// the account and side of the line the finance import writes; the grid shows the chart
// account's name beside each row.
class TCad_Classe : public ui::JanelaTabela {
    Q_OBJECT
public:
    TCad_Classe(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    ui::EditMascarado* conta() const { return conta_; }
    QLineEdit* descricao() const { return descricao_; }
    QComboBox* tipo() const { return tipo_; }
    QLineEdit* operacao() const { return operacao_; }

protected:
    QStringList titulos() const override;
    std::vector<QStringList> leLinhas() override;
    int colunasChave() const override { return 3; }
    void mostraLinha(int linha) override;
    void abreCampos(bool editavel) override;
    QWidget* primeiroCampo() const override;
    QStringList grava(bool inclusao, int linha) override;
    void apaga(int linha) override;
    QString perguntaExclusao() const override { return QStringLiteral("Deseja apagar o Registro?"); }
    QString textoPergunta() const override { return QStringLiteral("Codigo da Conta"); }
    bool correspondeAoCodigo(int linha, const QString& resposta) const override;

private:
    QStringList celulas(const classificacao::Classe& c, const QString& nomeDaConta) const;
    classificacao::Classe digitada() const;

    data::MascaraContabil mascara_;
    std::vector<classificacao::Classe> classes_;
    ui::EditMascarado* conta_ = nullptr;
    QLineEdit* descricao_ = nullptr;
    QComboBox* tipo_ = nullptr;
    QLineEdit* operacao_ = nullptr;
};

}  // namespace ledger
