#include "ledger/ui/cad_frases.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QTableWidget>

#include "data/session/dados.h"
#include "ui/marca_campos.h"

namespace ledger {

TCad_Frases::TCad_Frases(ui::ContextoJanela contexto, QWidget* parent) : JanelaTabela(std::move(contexto), parent) {
    setWindowTitle(QStringLiteral("Cadastro de Frases"));
    acao(QStringLiteral("VaiPara"))->setShortcut(QKeySequence(Qt::Key_F2));
    auto* layout = new QFormLayout(areaCampos());
    codigo_ = new QLineEdit(areaCampos());
    codigo_->setObjectName(QStringLiteral("w_CODIGO"));
    codigo_->setMaxLength(5);
    frase_ = new QLineEdit(areaCampos());
    frase_->setObjectName(QStringLiteral("w_FRASE"));
    frase_->setMaxLength(200);
    layout->addRow(QStringLiteral("Codigo"), codigo_);
    layout->addRow(QStringLiteral("Frase"), frase_);
    // Enter moves on to the phrase, and from the phrase saves.
    connect(codigo_, &QLineEdit::returnPressed, frase_, qOverload<>(&QWidget::setFocus));
    ui::campos::marca(areaCampos(), this->contexto().dados.contabil(), QStringLiteral("FRASESCONTABIL"));
    ui::campos::marcaGrade(grade(), this->contexto().dados.contabil(), QStringLiteral("FRASESCONTABIL"),
                           {QStringLiteral("CODIGO"), QStringLiteral("FRASE")});
    recarrega();
}

QStringList TCad_Frases::titulos() const { return {QStringLiteral("Codigo"), QStringLiteral("Frase")}; }

std::vector<QStringList> TCad_Frases::leLinhas() {
    std::vector<QStringList> r;
    for (const auto& f : frases::lista(contexto().dados.contabil())) r.push_back({f.codigo, f.frase});
    return r;
}

void TCad_Frases::mostraLinha(int i) {
    codigo_->setText(i >= 0 ? linha(i).value(0) : QString());
    frase_->setText(i >= 0 ? linha(i).value(1) : QString());
}

void TCad_Frases::abreCampos(bool editavel) {
    codigo_->setReadOnly(!editavel);
    frase_->setReadOnly(!editavel);
}

QWidget* TCad_Frases::primeiroCampo() const { return codigo_; }

QStringList TCad_Frases::grava(bool inclusao, int i) {
    const frases::Frase f{codigo_->text(), frase_->text()};
    const int usuario = contexto().dados.usuarioEmUso();
    if (inclusao) frases::inclui(contexto().dados.contabil(), f, usuario);
    else frases::altera(contexto().dados.contabil(), linha(i).value(0), f, usuario);
    return {frases::localiza(contexto().dados.contabil(), f.codigo).value_or(frases::Frase{}).codigo};
}

void TCad_Frases::apaga(int i) { frases::exclui(contexto().dados.contabil(), linha(i).value(0)); }

}  // namespace ledger
