#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "data/money/money.h"

namespace fb { class Attachment; }

// The supplier titles of the finance module linked to an account: the supplier whose register
// row carries the account's code, its payable titles with their parcels in a period, and the
// movements it was paid in advance.
namespace ledger {

struct FiltroTitulos {
    QString contas;                   // the account's code (digits)
    bool porVencimento = false;       // false: by issue date ("Emissão")
    QDate de, ate;                    // both days included
    std::optional<int> contaBaixa;    // nullopt: "Todas as Contas"
};

struct ParcelaTitulo {
    int titulo = 0;
    QString documento;
    QDate emissao, vencimento, baixa;
    money::Money valor;   // the parcel
    money::Money pago;    // parcel − discount + surcharge, when settled
};

struct AdiantamentoFornecedor {
    int numero = 0;
    QDate data;
    money::Money valor;
};

struct TitulosDaConta {
    std::optional<int> fornecedor;  // nullopt: no supplier carries the account
    std::vector<ParcelaTitulo> parcelas;
    std::vector<AdiantamentoFornecedor> adiantamentos;
    money::Money totalTitulos, totalEmAberto, totalPago;
};

TitulosDaConta leTitulosDaConta(fb::Attachment& financeiro, const FiltroTitulos& filtro);

}  // namespace ledger
