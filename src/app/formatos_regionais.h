#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace app {

// The regional formats of the whole run, the same on every machine: dates "dd/mm/yyyy",
// "," decimals and "." thousands, and these day and month names (not the system's pt-BR
// names, which differ: "sáb.", "ter.").
struct FormatosRegionais {
    static const QStringList& diasCurtos();   // "Dom" .. "Sab", Sunday first
    static const QStringList& diasLongos();   // "Domingo" .. "Sábado"
    static const QStringList& mesesCurtos();  // "Jan" .. "Dez"
    static const QStringList& mesesLongos();  // "Janeiro" .. "Dezembro"
    static QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
    static QString diaCurto(const QDate& d) { return diasCurtos().at(d.dayOfWeek() % 7); }
    static QString diaLongo(const QDate& d) { return diasLongos().at(d.dayOfWeek() % 7); }
    static QString mesCurto(int mes) { return mesesCurtos().at(mes - 1); }
    static QString mesLongo(int mes) { return mesesLongos().at(mes - 1); }
};

// Fixes the program's default locale to Portuguese (Brazil), so number and date widgets use
// "," decimals, "." thousands and day-first dates whatever the machine is set to.
void aplicaFormatosRegionais();

}  // namespace app
