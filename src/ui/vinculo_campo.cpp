/*
 * Moves values between database fields and their input widgets by trying each supported widget
 * class in turn. le turns what was typed into a field value, escreve shows a field value, and
 * defineEditavel locks or opens the input. Check boxes use "S"/"N", and line edits carrying the
 * date property are read and written as day/month/year.
 */
#include "ui/vinculo_campo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include "data/fb/nullable.h"
#include "ui/edit_mascarado.h"

namespace ui::vinculo {

namespace {

// An input left empty writes NULL.
QVariant textoDigitado(const QString& texto) { return fb::toVariant(fb::nonEmpty(texto)); }

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// A date typed in a line edit marked as a date input: NULL when left blank (or only the
// mask's separators), an invalid date as typed text so that the database refuses it.
bool campoDeData(const QWidget* w) { return w->property(kPropriedadeData).toBool(); }

QVariant dataDigitada(const QString& texto) {
    QString limpo = texto;
    // Only separators, mask blanks and spaces are removed, and only to test for emptiness, so an
    // untouched "__/__/____" reads as NULL. Parsing still uses the typed text.
    limpo.remove(QLatin1Char('/')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (limpo.isEmpty()) return {};
    const QDate d = QDate::fromString(texto.trimmed(), kFormatoData);
    return d.isValid() ? QVariant(d) : QVariant(texto);
}

}  // namespace

QVariant le(const QWidget* w) {
    // The masked edit is tried first, so it is read by its stored value.
    if (auto* m = qobject_cast<const EditMascarado*>(w)) return textoDigitado(m->valor());
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return campoDeData(w) ? dataDigitada(e->text()) : textoDigitado(e->text());
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return textoDigitado(p->toPlainText());
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return textoDigitado(t->toPlainText());
    if (auto* c = qobject_cast<const QComboBox*>(w)) return textoDigitado(c->currentText());
    if (auto* c = qobject_cast<const QCheckBox*>(w)) return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto* s = qobject_cast<const QSpinBox*>(w)) return s->value();
    if (auto* d = qobject_cast<const QDoubleSpinBox*>(w)) return d->value();
    // QDateEdit derives from QDateTimeEdit, so it must be tested first to yield a QDate rather
    // than a QDateTime.
    if (auto* d = qobject_cast<const QDateEdit*>(w)) return d->date();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w)) return d->dateTime();
    // An unsupported widget reads as an invalid QVariant.
    return {};
}

void escreve(QWidget* w, const QVariant& v) {
    const QString texto = v.isNull() ? QString() : v.toString();
    if (auto* m = qobject_cast<EditMascarado*>(w)) m->setValor(texto.trimmed());
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(campoDeData(w) && !v.isNull() ? v.toDate().toString(kFormatoData) : texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(texto);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(texto);
    else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(texto.trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0);
    else if (auto* s = qobject_cast<QSpinBox*>(w)) s->setValue(v.toInt());
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) d->setValue(v.toDouble());
    else if (auto* d = qobject_cast<QDateEdit*>(w)) d->setDate(v.toDate());
    else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) d->setDateTime(v.toDateTime());
}

void defineEditavel(QWidget* w, bool editavel) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(!editavel);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(!editavel);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setReadOnly(!editavel);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) s->setReadOnly(!editavel);
    else w->setEnabled(editavel);
}

}  // namespace ui::vinculo
