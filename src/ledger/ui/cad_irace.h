#pragma once

#include "ledger/instituicoes_responsaveis.h"
#include "ledger/ui/janela_codigo_texto.h"

namespace ledger {

// "Instituições Responsáveis pela Administração do Cadastro das Entidades": the reference
// list of the digital bookkeeping, code and name.
class TCad_IRACE : public JanelaCodigoTexto {
    Q_OBJECT
public:
    TCad_IRACE(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QLineEdit* nome() const { return texto(); }

protected:
    std::vector<QStringList> leLinhas() override;
    QStringList grava(bool inclusao, int linha) override;
    void apaga(int linha) override;
};

}  // namespace ledger
