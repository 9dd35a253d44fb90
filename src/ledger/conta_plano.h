#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace data { class Registro; }

namespace ledger {

// One account of PLANOCONTAS as the rules see it (the text blobs FUNCAO and FUNCIONAMENTO
// are written by the window itself and play no part in any rule).
struct ContaPlano {
    std::optional<int> codigoContabil;  // reduced code; empty until the server assigns it
    QString contas;                     // account code, digits only
    QString nome;
    QString tipo;                       // "S" takes postings, "N" does not
    QString tipoConta;                  // "01".."05", "09"
    QString codigo;                     // referential code (PLANOREFERENCIA)
    QString codigoEcf;
    std::optional<int> folha;
    QDate dataInicial;
    QDate dataFinal;

    static ContaPlano deRegistro(const data::Registro& linha);
};

}  // namespace ledger
