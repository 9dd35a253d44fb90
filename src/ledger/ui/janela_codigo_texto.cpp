/*
 * Builds the form of a table with one code and one text: two single-line inputs in the base
 * window's field area, one per Campo, with the inputs and the grid marked with the table's column
 * information. mostraLinha copies the first two values of a row into the inputs, and abreCampos
 * switches both between editable and read-only together.
 */
#include "ledger/ui/janela_codigo_texto.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTableWidget>

#include "data/session/dados.h"
#include "ui/marca_campos.h"

namespace ledger {

namespace {

// The object name ties the input to its column, and setMaxLength caps typing at the column's size.
QLineEdit* novoCampo(const JanelaCodigoTexto::Campo& campo, QWidget* area, QFormLayout* layout) {
    auto* e = new QLineEdit(area);
    e->setObjectName(QStringLiteral("w_") + campo.coluna);
    e->setMaxLength(campo.tamanho);
    layout->addRow(campo.rotulo, e);
    return e;
}

}  // namespace

JanelaCodigoTexto::JanelaCodigoTexto(ui::ContextoJanela contexto, const QString& tabela, const Campo& codigo,
                                     const Campo& texto, QWidget* parent)
    : JanelaTabela(std::move(contexto), parent), titulos_{codigo.rotulo, texto.rotulo} {
    auto* layout = new QFormLayout(areaCampos());
    codigo_ = novoCampo(codigo, areaCampos(), layout);
    texto_ = novoCampo(texto, areaCampos(), layout);
    // Enter in the code input only moves the focus to the text input; it saves nothing.
    connect(codigo_, &QLineEdit::returnPressed, texto_, qOverload<>(&QWidget::setFocus));
    ui::campos::marca(areaCampos(), this->contexto().dados.contabil(), tabela);
    ui::campos::marcaGrade(grade(), this->contexto().dados.contabil(), tabela, {codigo.coluna, texto.coluna});
}

QStringList JanelaCodigoTexto::titulos() const { return titulos_; }

void JanelaCodigoTexto::mostraLinha(int i) {
    // A negative index (no row, or a record being included) empties both inputs; value() gives an
    // empty string for a row with fewer values.
    codigo_->setText(i >= 0 ? linha(i).value(0) : QString());
    texto_->setText(i >= 0 ? linha(i).value(1) : QString());
}

void JanelaCodigoTexto::abreCampos(bool editavel) {
    codigo_->setReadOnly(!editavel);
    texto_->setReadOnly(!editavel);
}

QWidget* JanelaCodigoTexto::primeiroCampo() const { return codigo_; }

}  // namespace ledger
