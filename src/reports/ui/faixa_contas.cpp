/*
 * Keeps two account bounds, the first and the last, in step across three inputs each: the masked
 * code editor, the chart list and the short code. All six inputs read one account list, contas(),
 * and each change goes through posiciona, which writes all three inputs of a bound from one index
 * into that list. The "all" box disables the inputs and moves the bounds to the chart's ends.
 * recarrega reopens the lists and repositions both bounds. de() and ate() hand the bounds to the
 * filter windows, or nullopt while the box is ticked.
 */
#include "reports/ui/faixa_contas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "data/session/dados.h"
#include "ui/consulta/consultas.h"
#include "ui/edit_mascarado.h"

namespace reports {

FaixaContas::FaixaContas(const ui::ContextoJanela& contexto, const QString& rotuloTodos, const QString& mascara,
                         QWidget* parent)
    : QWidget(parent), contexto_(contexto) {
    setObjectName(QStringLiteral("FaixaContas"));
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    todos_ = new QCheckBox(rotuloTodos, this);
    todos_->setObjectName(QStringLiteral("w_Todos"));
    grade->addWidget(todos_, 0, 0, 1, 4);
    const QString rotulos[] = {QStringLiteral("Conta Inicial"), QStringLiteral("Conta Final")};
    for (int i = 0; i < 2; ++i) {
        Limite& l = limites_[i];
        l.codigo = new ui::EditMascarado(mascara, this);
        l.codigo->setObjectName(QStringLiteral("edConta%1").arg(i + 1));
        l.codigo->setToolTip(QStringLiteral("F1 - Consulta"));
        // The filter lets eventFilter catch F1 on the code editor before the editor itself sees
        // the key.
        l.codigo->installEventFilter(this);
        l.lista = new QComboBox(this);
        l.lista->setObjectName(QStringLiteral("w_Contas%1").arg(i + 1));
        // A list item's index equals the account's index in contas(), because preencheListas adds
        // one item per account in order. posiciona relies on this to use one index for the list
        // and the vector.
        l.lista->setMinimumContentsLength(30);
        l.lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l.resumido = new QLineEdit(this);
        l.resumido->setObjectName(QStringLiteral("w_resumo%1").arg(i + 1));
        l.resumido->setValidator(new QIntValidator(0, 999999999, l.resumido));
        l.resumido->setMaximumWidth(70);
        grade->addWidget(new QLabel(rotulos[i], this), i + 1, 0);
        grade->addWidget(l.codigo, i + 1, 1);
        grade->addWidget(l.lista, i + 1, 2);
        grade->addWidget(l.resumido, i + 1, 3);
        // Each lambda captures i, so one handler serves both bounds: 0 is the first account, 1 the
        // last.
        connect(l.lista, &QComboBox::activated, this, [this, i](int indice) { posiciona(i, indice); });
        connect(l.codigo, &QLineEdit::editingFinished, this, [this, i] { codigoDigitado(i); });
        connect(l.resumido, &QLineEdit::editingFinished, this, [this, i] { resumidoDigitado(i); });
    }
    grade->setColumnStretch(2, 1);
    connect(todos_, &QCheckBox::toggled, this, &FaixaContas::todosAlterado);
    // Holds the default F1 search; defineConsulta can replace it.
    consulta_ = [this] { return ui::consulta::consultaConta(contexto_, this); };
    todos_->setChecked(true);
    todosAlterado(true);
    // Runs last, once every input and the box exist, because filling the lists repositions both
    // bounds through posiciona.
    recarrega();
}

void FaixaContas::showEvent(QShowEvent* evento) {
    // Reloads only while the box is ticked, because preencheListas repositions both bounds and
    // would overwrite a range the user typed.
    if (todos_->isChecked()) recarrega();
    QWidget::showEvent(evento);
}

void FaixaContas::recarrega() {
    contexto_.protegido([this] {
        // Opening the table and filling the lists both run inside contexto_.protegido, so the
        // lists are only rebuilt after the table has been opened in that same call.
        listas_.AbreTabelaContas(contexto_.dados.contabil());
        preencheListas();
    });
}

void FaixaContas::preencheListas() {
    for (Limite& l : limites_) {
        l.lista->clear();
        for (const ContaDaLista& c : contas())
            l.lista->addItem(l.codigo->mascara().formata(c.contas) + QStringLiteral(" - ") + c.nome.trimmed());
    }
    // The "from" list starts on its first account, the "to" list on its last.
    posiciona(0, listas_.Contas1.atual());
    posiciona(1, listas_.Contas2.atual());
}

void FaixaContas::posiciona(int limite, int indice) {
    Limite& l = limites_[limite];
    // An index outside the list, such as -1, clears all three inputs and sets the bound to none.
    // valor then returns an empty code for that bound.
    if (indice < 0 || indice >= static_cast<int>(contas().size())) {
        l.indice = -1;
        l.codigo->setValor(QString());
        l.resumido->clear();
        l.lista->setCurrentIndex(-1);
        return;
    }
    l.indice = indice;
    const ContaDaLista& c = contas()[static_cast<std::size_t>(indice)];
    l.codigo->setValor(c.contas);
    l.resumido->setText(QString::number(c.codigo));
    l.lista->setCurrentIndex(indice);
}

void FaixaContas::codigoDigitado(int limite) {
    Limite& l = limites_[limite];
    const QString valor = l.codigo->valor();
    for (std::size_t k = 0; k < contas().size(); ++k)
        if (contas()[k].contas == valor) return posiciona(limite, static_cast<int>(k));
    // On an unknown code, restores the account the bound held. If it held none (-1), the inputs
    // are cleared instead.
    posiciona(limite, l.indice);
}

void FaixaContas::resumidoDigitado(int limite) {
    Limite& l = limites_[limite];
    bool ok = false;
    // An empty or non-numeric entry fails toInt, so ok stays false and the search is skipped; the
    // bound falls back to the account it held.
    const int codigo = l.resumido->text().trimmed().toInt(&ok);
    if (ok)
        for (std::size_t k = 0; k < contas().size(); ++k)
            if (contas()[k].codigo == codigo) return posiciona(limite, static_cast<int>(k));
    posiciona(limite, l.indice);
}

void FaixaContas::todosAlterado(bool todos) {
    for (Limite& l : limites_)
        for (QWidget* w : std::initializer_list<QWidget*>{l.codigo, l.lista, l.resumido}) w->setEnabled(!todos);
    // With the box ticked and, for example, 120 accounts, the bounds become index 0 and 119. With
    // an empty chart they are left as they were.
    if (todos && !contas().empty()) {
        posiciona(0, 0);
        posiciona(1, static_cast<int>(contas().size()) - 1);
    }
}

std::optional<QString> FaixaContas::valor(int limite) const {
    // Only the box decides; it returns what the code editor holds and ignores the list and the
    // short code.
    if (todos_->isChecked()) return std::nullopt;
    return limites_[limite].codigo->valor();
}

std::optional<QString> FaixaContas::de() const { return valor(0); }
std::optional<QString> FaixaContas::ate() const { return valor(1); }

bool FaixaContas::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        for (int i = 0; i < 2; ++i) {
            if (objeto != limites_[i].codigo) continue;
            // A chosen code goes through codigoDigitado just like a typed one, so an unknown code
            // is refused there.
            if (const auto escolhida = consulta_ ? consulta_() : std::nullopt) {
                limites_[i].codigo->setValor(*escolhida);
                codigoDigitado(i);
            }
            // The F1 press is consumed even when the search returns nothing, so the key never
            // reaches the editor.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace reports
