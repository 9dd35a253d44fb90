#pragma once

#include <vector>

#include "ledger/frases_contabil.h"
#include "ledger/ui/janela_codigo_texto.h"

namespace ledger {

// "Cadastro de Frases": the phrases pasted into histories with F1, code and phrase above a
// grid of all phrases in code order.
class TCad_Frases : public JanelaCodigoTexto {
    Q_OBJECT
public:
    TCad_Frases(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QLineEdit* frase() const { return texto(); }

protected:
    std::vector<QStringList> leLinhas() override;
    QStringList grava(bool inclusao, int linha) override;
    void apaga(int linha) override;
};

}  // namespace ledger
