/*
 * Turns an index of the report filter's interval combo into start and end dates relative to a
 * given day. The anonymous enum numbers the combo positions in the same order as ItensIntervalo's
 * list, so the two must change together.
 */
#include "data/common/intervalo.h"

namespace data {

namespace {
enum Intervalo { Hoje = 0, Ontem, Ultimos7Dias, MesAtual, UltimoMes, Ultimos30Dias };

QDate primeiroDoMes(const QDate& d) { return QDate(d.year(), d.month(), 1); }
}  // namespace

const QStringList& ItensIntervalo() {
    static const QStringList itens = {QStringLiteral("Hoje"),           QStringLiteral("Ontem"),
                                      QStringLiteral("Ultimos 7 dias"), QStringLiteral("Mês atual"),
                                      QStringLiteral("Ultimo Mês"),     QStringLiteral("Ultimos 30 dias")};
    return itens;
}

QDate InicioIntervalo(int indice, const QDate& hoje) {
    switch (indice) {
    case Ontem: return hoje.addDays(-1);
    case Ultimos7Dias: return hoje.addDays(-7);
    case MesAtual: return primeiroDoMes(hoje);
    // Previous calendar month: from day 15 of month M, the first of M minus one month is day 1 of
    // M-1. FimIntervalo's day before the first of M is the last day of M-1, so the range covers
    // that whole month whatever its length.
    case UltimoMes: return primeiroDoMes(hoje).addMonths(-1);
    case Ultimos30Dias: return hoje.addDays(-30);
    default: return hoje;
    }
}

// Only Ontem and UltimoMes end before hoje; every other interval, and any unknown index, ends on
// hoje.
QDate FimIntervalo(int indice, const QDate& hoje) {
    switch (indice) {
    case Ontem: return hoje.addDays(-1);
    case UltimoMes: return primeiroDoMes(hoje).addDays(-1);
    default: return hoje;
    }
}

}  // namespace data
