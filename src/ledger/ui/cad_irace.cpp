#include "ledger/ui/cad_irace.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTableWidget>

#include "data/session/dados.h"
#include "ui/marca_campos.h"

namespace ledger {

TCad_IRACE::TCad_IRACE(ui::ContextoJanela contexto, QWidget* parent) : JanelaTabela(std::move(contexto), parent) {
    setWindowTitle(QStringLiteral("Instituições Responsáveis pela Administração do Cadastro das Entidades"));
    auto* layout = new QFormLayout(areaCampos());
    codigo_ = new QLineEdit(areaCampos());
    codigo_->setObjectName(QStringLiteral("w_COD_ENT_REF"));
    codigo_->setMaxLength(2);
    nome_ = new QLineEdit(areaCampos());
    nome_->setObjectName(QStringLiteral("w_NOME"));
    nome_->setMaxLength(60);
    layout->addRow(QStringLiteral("Codigo"), codigo_);
    layout->addRow(QStringLiteral("Descrição"), nome_);
    connect(codigo_, &QLineEdit::returnPressed, nome_, qOverload<>(&QWidget::setFocus));
    ui::campos::marca(areaCampos(), this->contexto().dados.contabil(), QStringLiteral("SPED_IRACE"));
    ui::campos::marcaGrade(grade(), this->contexto().dados.contabil(), QStringLiteral("SPED_IRACE"),
                           {QStringLiteral("COD_ENT_REF"), QStringLiteral("NOME")});
    recarrega();
}

QStringList TCad_IRACE::titulos() const { return {QStringLiteral("Codigo"), QStringLiteral("Descrição")}; }

std::vector<QStringList> TCad_IRACE::leLinhas() {
    std::vector<QStringList> r;
    for (const auto& i : irace::lista(contexto().dados.contabil())) r.push_back({i.codigo, i.nome});
    return r;
}

void TCad_IRACE::mostraLinha(int i) {
    codigo_->setText(i >= 0 ? linha(i).value(0) : QString());
    nome_->setText(i >= 0 ? linha(i).value(1) : QString());
}

void TCad_IRACE::abreCampos(bool editavel) {
    codigo_->setReadOnly(!editavel);
    nome_->setReadOnly(!editavel);
}

QWidget* TCad_IRACE::primeiroCampo() const { return codigo_; }

QStringList TCad_IRACE::grava(bool inclusao, int i) {
    irace::Instituicao inst{codigo_->text(), nome_->text()};
    if (inclusao) irace::inclui(contexto().dados.contabil(), inst);
    else irace::altera(contexto().dados.contabil(), linha(i).value(0), inst);
    irace::ConfereInstituicao(inst);
    return {inst.codigo};
}

void TCad_IRACE::apaga(int i) { irace::exclui(contexto().dados.contabil(), linha(i).value(0)); }

}  // namespace ledger
