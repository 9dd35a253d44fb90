#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace sqlreports {

// The 24 parameter names the dynamic filter knows, in the order they are searched, lower
// case and without the ':'.
const QStringList& parametrosDoFiltro();

// The filter's names a statement uses, in that order. Only real parameters count: a name
// inside a string literal, a quoted identifier or a comment does not, nor ":data10" for
// ":data1".
QStringList parametrosUsados(const QString& sql);

// Which input groups the filter shows for the names a statement uses.
struct GruposDoFiltro {
    bool data1 = false, data2 = false;
    bool grupo = false;
    bool convenio1 = false, convenio2 = false;
    bool codigoAmb1 = false, codigoAmb2 = false;
    bool tipoAtendimento = false;

    bool datas() const { return data1 || data2; }
    bool convenios() const { return convenio1 || convenio2; }
    bool procedimentos() const { return codigoAmb1 || codigoAmb2; }
};
GruposDoFiltro gruposDoFiltro(const QStringList& usados);

// What the user chose in the filter.
struct ValoresDoFiltro {
    QDate data1, data2;
    QString grupo, nomeGrupo;          // professional group: code and name
    QString convenio1, convenio2;      // agreements: codes
    QString codigoAmb1 = QStringLiteral("00000000"), codigoAmb2 = QStringLiteral("99999999");
    QStringList tiposAtendimento;      // codes of the ticked kinds of attendance
};

// The value of every filter name the statement uses, by upper-case name: the chosen value
// for the names with an input (dates as dates, the ticked kinds of attendance as a text list
// "1,3"), NULL for the others, as the window leaves them.
QVariantMap valoresDosParametros(const ValoresDoFiltro& v, const QStringList& usados);

// The lines that summarise the choice in the printed title band.
QStringList linhasDoResumo(const ValoresDoFiltro& v, const GruposDoFiltro& g);

// The setting (module parameter) that limits the days between the two dates, and its default.
inline const QString kParametroLimiteDias = QStringLiteral("LimiteDiasRelatorioDinamico");
inline constexpr int kLimiteDiasPadrao = 366;
// The limit a parameter value gives: a positive number of days, the default when it is blank
// or unreadable, 0 (no limit) when it is "0".
int limiteDeDias(const QString& valorParametro);
// The warning when the span from `de` to `ate` exceeds the limit (0: no limit), else nothing.
std::optional<QString> avisoDoLimite(const QDate& de, const QDate& ate, int limiteDias);

}  // namespace sqlreports
