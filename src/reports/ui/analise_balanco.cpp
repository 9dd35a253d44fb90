/*
 * A table window over ANALISEBALANCO. Its overrides give ui::JanelaTabela the grid titles, the
 * rows, and the steps to show, open, save and delete a row. Grid columns 0 to 3 map onto four line
 * edits, and all reads and writes go through the analise_balanco functions on the accounting
 * attachment. A period row with three disabled buttons sits under the inputs.
 */
#include "reports/ui/analise_balanco.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "ui/marca_campos.h"

namespace reports {

namespace ab = analise_balanco;

namespace {

// Each input is named "w_" plus its column. A size of 0 leaves the default maximum length.
QLineEdit* campoDoIndice(QWidget* area, QFormLayout* layout, const QString& coluna, const QString& rotulo, int tamanho) {
    auto* e = new QLineEdit(area);
    e->setObjectName(QStringLiteral("w_") + coluna);
    if (tamanho > 0) e->setMaxLength(tamanho);
    layout->addRow(rotulo, e);
    return e;
}

}  // namespace

TAnaliseBalanco::TAnaliseBalanco(ui::ContextoJanela contexto, QWidget* parent) : JanelaTabela(std::move(contexto), parent) {
    setObjectName(QStringLiteral("TAnaliseBalanco"));
    setWindowTitle(QStringLiteral("Analise de Balanço"));
    auto* layout = new QFormLayout(areaCampos());
    // The key is never typed. ab::inclui returns it on insert, a change takes it from the grid
    // row, and abreCampos never reopens the input.
    indice_ = campoDoIndice(areaCampos(), layout, QStringLiteral("INDICE"), QStringLiteral("Indice"), 0);
    indice_->setReadOnly(true);
    descricao_ = campoDoIndice(areaCampos(), layout, QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Indice"), 200);
    formula_ = campoDoIndice(areaCampos(), layout, QStringLiteral("FORMULA"), QStringLiteral("Formula"), 100);
    valor_ = campoDoIndice(areaCampos(), layout, QStringLiteral("VALOR"), QStringLiteral("Valor"), 0);

    auto* periodo = new QWidget(areaCampos());
    auto* linha = new QHBoxLayout(periodo);
    linha->setContentsMargins(0, 0, 0, 0);
    de_ = new QDateEdit(QDate::currentDate(), periodo);
    ate_ = new QDateEdit(QDate::currentDate(), periodo);
    for (QDateEdit* d : {de_, ate_}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    de_->setObjectName(QStringLiteral("De"));
    ate_->setObjectName(QStringLiteral("Ate"));
    linha->addWidget(de_);
    linha->addWidget(ate_);
    // The buttons are created disabled with a tooltip, and nothing here connects them.
    for (const auto& [nome, texto] : {std::pair{"Calculo", "&Calculo"}, {"Tela", "&Tela"}, {"Impressora", "&Impressora"}}) {
        auto* b = new QPushButton(QString::fromUtf8(texto), periodo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("O cálculo dos índices ainda não está disponível."));
        linha->addWidget(b);
    }
    layout->addRow(QStringLiteral("De / Até"), periodo);
    // The inputs and the grid carry the table's columns for the field information.
    const QString tabela = QStringLiteral("ANALISEBALANCO");
    // Called after every input exists in areaCampos, so all of them are present when it runs.
    ui::campos::marca(areaCampos(), this->contexto().dados.contabil(), tabela);
    ui::campos::marcaGrade(grade(), this->contexto().dados.contabil(), tabela,
                           QStringList{QStringLiteral("INDICE"), QStringLiteral("DESCRICAO"), QStringLiteral("FORMULA"),
                                       QStringLiteral("VALOR")});
    // The grid is loaded last, once every input it fills exists.
    recarrega();
}

QStringList TAnaliseBalanco::titulos() const {
    return {QStringLiteral("Indice"), QStringLiteral("Descrição do Indice"), QStringLiteral("Formula"), QStringLiteral("Valor")};
}

std::vector<QStringList> TAnaliseBalanco::leLinhas() {
    std::vector<QStringList> r;
    for (const ab::Indice& i : ab::lista(contexto().dados.contabil()))
        r.push_back({QString::number(i.indice), i.descricao, i.formula, ab::formataValor(i.valor)});
    return r;
}

void TAnaliseBalanco::mostraLinha(int i) {
    // A negative row clears all four inputs.
    indice_->setText(i >= 0 ? linha(i).value(0) : QString());
    descricao_->setText(i >= 0 ? linha(i).value(1) : QString());
    formula_->setText(i >= 0 ? linha(i).value(2) : QString());
    valor_->setText(i >= 0 ? linha(i).value(3) : QString());
}

void TAnaliseBalanco::abreCampos(bool editavel) {
    for (QLineEdit* e : {descricao_, formula_, valor_}) e->setReadOnly(!editavel);
}

QWidget* TAnaliseBalanco::primeiroCampo() const { return descricao_; }

QStringList TAnaliseBalanco::grava(bool inclusao, int i) {
    bool ok = false;
    ab::Indice indice;
    indice.descricao = descricao_->text();
    indice.formula = formula_->text();
    // The value is parsed before any write. A bad value throws RegraViolada, so nothing reaches
    // the database.
    indice.valor = ab::leValor(valor_->text(), &ok);
    if (!ok) throw data::RegraViolada(ab::kValorInvalido);
    if (inclusao) {
        indice.indice = ab::inclui(contexto().dados.contabil(), indice);
    } else {
        indice.indice = linha(i).value(0).toInt();
        ab::altera(contexto().dados.contabil(), indice);
    }
    // Returns the key, either new or kept, as a one-element list.
    return {QString::number(indice.indice)};
}

// Deletes by the key in column 0 of the row.
void TAnaliseBalanco::apaga(int i) { ab::exclui(contexto().dados.contabil(), linha(i).value(0).toInt()); }

}  // namespace reports
