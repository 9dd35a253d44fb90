#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace costs {

// One cost centre of CENTROCUSTO as its rules see it (the apportionment drivers and the other
// columns are kept as the window stores them; no rule reads them).
struct CentroCusto {
    std::optional<int> numero;     // CENTROCUSTO; empty until the server assigns it
    QString nome;                  // NOME, up to 40 characters
    QString resultado;             // "S", "N" or empty
    QString contas;                // free code, up to 8 characters
    QString tipo;                  // "A", "P", "X" or empty
    std::optional<int> ccustoFin;  // finance department DEPARTAMENTO.DEPTO
    QString ccustoRh;
    QDate dataMin;                 // no posting before it may use the centre
};

}  // namespace costs
