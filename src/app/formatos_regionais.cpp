/*
 * Holds the fixed Portuguese day and month names behind the FormatosRegionais helpers and sets the
 * program-wide default locale. Each table is a function-local static built on its first call and
 * returned by reference, so every caller shares one list for the whole run. The header's inline
 * helpers index into these tables: a day by dayOfWeek() % 7 and a month by mes - 1.
 */
#include "app/formatos_regionais.h"

#include <QLocale>

namespace app {

const QStringList& FormatosRegionais::diasCurtos() {
    // Sunday sits at index 0 because QDate::dayOfWeek() gives 1 for Monday through 7 for Sunday,
    // and the helpers take it modulo 7. A Sunday gives 7 % 7 = 0, "Dom"; a Wednesday gives 3,
    // "Qua".
    static const QStringList d{QStringLiteral("Dom"), QStringLiteral("Seg"), QStringLiteral("Ter"), QStringLiteral("Qua"),
                               QStringLiteral("Qui"), QStringLiteral("Sex"), QStringLiteral("Sab")};
    return d;
}

const QStringList& FormatosRegionais::diasLongos() {
    static const QStringList d{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                               QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                               QStringLiteral("Sábado")};
    return d;
}

const QStringList& FormatosRegionais::mesesCurtos() {
    // Index 0 is January, so mesCurto(12) reads index 11, "Dez".
    static const QStringList m{QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                               QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                               QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    return m;
}

const QStringList& FormatosRegionais::mesesLongos() {
    static const QStringList m{QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return m;
}

void aplicaFormatosRegionais() {
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    brasil.setNumberOptions(QLocale::DefaultNumberOptions);
    // Only QLocale objects built after setDefault take these formats, so this must run before any
    // widget exists; main calls it right after creating the application.
    QLocale::setDefault(brasil);
}

}  // namespace app
