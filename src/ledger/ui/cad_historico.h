#pragma once

#include "ui/janela_registro.h"

class QPlainTextEdit;

namespace ledger {

// "Cadastro de Historicos Padrão": the standard histories, one at a time, with the text's
// undo, cut, copy and paste.
class TCad_Historico : public ui::JanelaRegistro {
    Q_OBJECT
public:
    TCad_Historico(ui::ContextoJanela contexto, QWidget* parent = nullptr);

    QPlainTextEdit* texto() const { return texto_; }

protected:
    QString confereCampos(const data::Registro& campos) const override;
    void registroMostrado() override;

private:
    void criaBarraDeTexto();

    QPlainTextEdit* texto_ = nullptr;
};

}  // namespace ledger
