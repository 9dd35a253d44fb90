#pragma once

#include <QString>
#include <QVariant>

namespace sqlreports {

// The format a field row's MASCARA stands for: the keywords INTEIRO, MOEDA, DATA, HORA,
// DATAHORA and NUMERO (any case) give their pattern, any other text is used unchanged.
QString resolveFormato(const QString& mascara);

// A number through a display pattern in the Brazilian form ("#,##0.00" → 1.234,56; text
// around the digits, such as "R$ ", is kept). An empty pattern prints the number plainly.
QString formataNumero(double valor, const QString& padrao);
// A date or moment through a pattern of the form "dd/mm/yyyy hh:nn" ("nn" minutes).
QString formataMomento(const QDateTime& momento, const QString& padrao);
// A text through an edit mask ("000\.000;0;_"): the characters fill the mask's places in
// order and its literals are put in between. An empty mask leaves the text as is.
QString aplicaMascaraEdicao(const QString& texto, const QString& mascara);

// A result value as the report and the grid show it: numbers (integers, scaled numerics,
// floating) with the display format, dates and times with the date format, other values as
// text through the edit mask. A null value is empty text.
QString formataValor(const QVariant& valor, const QString& mascara);
bool valorNumerico(const QVariant& valor);

}  // namespace sqlreports
