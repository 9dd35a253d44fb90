/*
 * Edits the CLASSE rows on the JanelaTabela frame. leLinhas fills classes_ in the same order as
 * the grid's rows, so one row index picks both the cells and the Classe behind them. mostraLinha,
 * grava, apaga and correspondeAoCodigo all index classes_ by that row. The code column is shown
 * through the accounting mask read from the session parameters.
 */
#include "ledger/ui/cad_classe.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTableWidget>

#include "data/session/dados.h"
#include "ui/edit_mascarado.h"
#include "ui/marca_campos.h"

namespace ledger {

TCad_Classe::TCad_Classe(ui::ContextoJanela contexto, QWidget* parent) : JanelaTabela(std::move(contexto), parent) {
    setWindowTitle(QStringLiteral("Classificação do Plano de Contas"));
    acao(QStringLiteral("VaiPara"))->setText(QStringLiteral("Busca pelo Codigo - F6"));
    const QString textoMascara = this->contexto().dados.LerParametro(QStringLiteral("mascaracontabil"));
    // An empty mascaracontabil parameter falls back to MascaraContabil::kPadrao, and the mask is
    // set before the code field is built from its text.
    mascara_ = data::MascaraContabil::deTexto(textoMascara.isEmpty() ? data::MascaraContabil::kPadrao : textoMascara);
    auto* layout = new QFormLayout(areaCampos());
    conta_ = new ui::EditMascarado(mascara_.texto(), areaCampos());
    conta_->setObjectName(QStringLiteral("w_CONTAS"));
    descricao_ = new QLineEdit(areaCampos());
    descricao_->setObjectName(QStringLiteral("w_DESCRICAO"));
    descricao_->setMaxLength(100);
    tipo_ = new QComboBox(areaCampos());
    tipo_->setObjectName(QStringLiteral("w_TIPO"));
    // The empty first item lets a row have no type; mostraLinha selects the stored value by its
    // text.
    tipo_->addItems({QString(), QStringLiteral("D"), QStringLiteral("C")});
    operacao_ = new QLineEdit(areaCampos());
    operacao_->setObjectName(QStringLiteral("w_OPERACAO"));
    operacao_->setMaxLength(1);
    layout->addRow(QStringLiteral("Codigo"), conta_);
    layout->addRow(QStringLiteral("Descrição"), descricao_);
    layout->addRow(QStringLiteral("Tipo"), tipo_);
    layout->addRow(QStringLiteral("Operação"), operacao_);
    // Enter moves on from the code to the description, and from the description to the type.
    connect(conta_, &QLineEdit::returnPressed, descricao_, qOverload<>(&QWidget::setFocus));
    connect(descricao_, &QLineEdit::returnPressed, tipo_, qOverload<>(&QWidget::setFocus));
    fb::Attachment& contabil = this->contexto().dados.contabil();
    // Field information for the edit fields and the grid columns comes from the CLASSE table, with
    // the chart's NOME for the last column.
    ui::campos::marca(areaCampos(), contabil, QStringLiteral("CLASSE"));
    ui::campos::marcaGrade(grade(), contabil, QStringLiteral("CLASSE"),
                           {QStringLiteral("CONTAS"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO"),
                            QStringLiteral("OPERACAO"), QStringLiteral("PLANOCONTAS.NOME")});
    // Rows are loaded only after the mask and every field exist, since celulas and mostraLinha use
    // them.
    recarrega();
}

QStringList TCad_Classe::titulos() const {
    return {QStringLiteral("Contas"), QStringLiteral("Descrição"), QStringLiteral("Tipo"), QStringLiteral("Operação"),
            QStringLiteral("Plano Contas")};
}

QStringList TCad_Classe::celulas(const classificacao::Classe& c, const QString& nomeDaConta) const {
    return {mascara_.formata(c.contas), c.descricao, c.tipo, c.operacao, nomeDaConta};
}

std::vector<QStringList> TCad_Classe::leLinhas() {
    classes_.clear();
    std::vector<QStringList> r;
    for (const auto& l : classificacao::lista(contexto().dados.contabil())) {
        classes_.push_back(l.classe);
        r.push_back(celulas(l.classe, l.nomeDaConta));
    }
    return r;
}

void TCad_Classe::mostraLinha(int i) {
    // A negative row means no row, so an empty Classe clears every field; a row beyond classes_
    // makes at() throw.
    const classificacao::Classe c = i >= 0 ? classes_.at(size_t(i)) : classificacao::Classe{};
    conta_->setValor(c.contas);
    descricao_->setText(c.descricao);
    tipo_->setCurrentText(c.tipo);
    operacao_->setText(c.operacao);
}

void TCad_Classe::abreCampos(bool editavel) {
    conta_->setReadOnly(!editavel);
    descricao_->setReadOnly(!editavel);
    tipo_->setEnabled(editavel);
    operacao_->setReadOnly(!editavel);
}

QWidget* TCad_Classe::primeiroCampo() const { return conta_; }

classificacao::Classe TCad_Classe::digitada() const {
    return {conta_->valor(), descricao_->text(), tipo_->currentText(), operacao_->text()};
}

QStringList TCad_Classe::grava(bool inclusao, int i) {
    classificacao::Classe c = digitada();
    if (inclusao) classificacao::inclui(contexto().dados.contabil(), c);
    else classificacao::altera(contexto().dados.contabil(), classes_.at(size_t(i)), c);
    classificacao::ConfereClasse(c);  // the stored form, to find the row again
    // Only the first colunasChave() cells are returned: the formatted code, the description and
    // the type.
    return celulas(c, {}).mid(0, colunasChave());
}

void TCad_Classe::apaga(int i) { classificacao::exclui(contexto().dados.contabil(), classes_.at(size_t(i))); }

bool TCad_Classe::correspondeAoCodigo(int i, const QString& resposta) const {
    // The answer is reduced by somenteDigitos before it is compared with the stored, unformatted
    // code.
    return classes_.at(size_t(i)).contas == data::MascaraContabil::somenteDigitos(resposta);
}

}  // namespace ledger
