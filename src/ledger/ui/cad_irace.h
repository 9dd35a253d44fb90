#pragma once

#include "ledger/instituicoes_responsaveis.h"
#include "ledger/ui/janela_tabela.h"

class QLineEdit;

namespace ledger {

// "Instituições Responsáveis pela Administração do Cadastro das Entidades": the reference
// list of the digital bookkeeping, code and name.
class TCad_IRACE : public JanelaTabela {
    Q_OBJECT
public:
    TCad_IRACE(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QLineEdit* codigo() const { return codigo_; }
    QLineEdit* nome() const { return nome_; }

protected:
    QStringList titulos() const override;
    std::vector<QStringList> leLinhas() override;
    void mostraLinha(int linha) override;
    void abreCampos(bool editavel) override;
    QWidget* primeiroCampo() const override;
    QStringList grava(bool inclusao, int linha) override;
    void apaga(int linha) override;

private:
    QLineEdit* codigo_ = nullptr;
    QLineEdit* nome_ = nullptr;
};

}  // namespace ledger
