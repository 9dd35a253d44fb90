#pragma once

#include <vector>

#include "ledger/frases_contabil.h"
#include "ledger/ui/janela_tabela.h"

class QLineEdit;

namespace ledger {

// "Cadastro de Frases": the phrases pasted into histories with F1, code and phrase above a
// grid of all phrases in code order.
class TCad_Frases : public JanelaTabela {
    Q_OBJECT
public:
    TCad_Frases(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QLineEdit* codigo() const { return codigo_; }
    QLineEdit* frase() const { return frase_; }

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
    QLineEdit* frase_ = nullptr;
};

}  // namespace ledger
