#pragma once

#include <QString>
#include <vector>

namespace fb { class Attachment; }

namespace costs {

// A department of the finance module (DEPARTAMENTO), the choice behind a centre's CCUSTOFIN.
struct Departamento {
    int depto = 0;
    QString nome;
};

// The departments in name order.
std::vector<Departamento> departamentosDoFinanceiro(fb::Attachment& financeiro);

}  // namespace costs
