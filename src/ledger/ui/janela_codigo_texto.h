#pragma once

#include "ui/janela_tabela.h"

class QLineEdit;

namespace ledger {

// A reference table of a code and one text (the phrases, the registry institutions): both
// inputs above the grid of every row, the grid titled with their captions; Enter on the code
// moves on to the text. The inputs and the grid carry the marks of `tabela`'s columns. A subclass reads and writes the rows and calls recarrega() at the
// end of its constructor.
class JanelaCodigoTexto : public ui::JanelaTabela {
    Q_OBJECT
public:
    struct Campo {
        QString coluna;  // the input is named "w_" + coluna
        QString rotulo;
        int tamanho;
    };
    JanelaCodigoTexto(ui::ContextoJanela contexto, const QString& tabela, const Campo& codigo, const Campo& texto,
                      QWidget* parent = nullptr);

    QLineEdit* codigo() const { return codigo_; }

protected:
    QLineEdit* texto() const { return texto_; }

    QStringList titulos() const override;
    void mostraLinha(int linha) override;
    void abreCampos(bool editavel) override;
    QWidget* primeiroCampo() const override;

private:
    QLineEdit* codigo_ = nullptr;
    QLineEdit* texto_ = nullptr;
    QStringList titulos_;
};

}  // namespace ledger
