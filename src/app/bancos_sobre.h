#pragma once

#include <QString>
#include <vector>

namespace data { class TSGBD; }

namespace app {

// One row of the about box's database grid.
struct LinhaBanco {
    QString banco;        // "Faturamento", "Almoxarifado", ...
    QString localizacao;  // the connection's location ("" when the workstation does not use it)
    QString estado;       // "Ativo" while connected, "" otherwise
};

// The seven databases in the grid's order, with their state in the connection module.
std::vector<LinhaBanco> linhasBancos(const data::TSGBD& sgbd);

}  // namespace app
