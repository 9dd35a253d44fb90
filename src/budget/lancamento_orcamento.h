#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/money/money.h"

namespace fb { class Attachment; }

namespace budget {

// A budget row of the finance module (ORCAMENTO of the finance database) as the budget entry
// window ("Lançamento do Orçamento") types it.
struct LinhaOrcamentoFinanceiro {
    int indice = 0;                 // INDICE, assigned by the server
    std::optional<int> ano;         // ANO
    std::optional<int> depto;       // DEPTO
    std::optional<int> custos;      // CUSTOS: the nature of operation
    std::optional<money::Money> orcamento;
    std::optional<int> planoContasId;  // PLANOCONTAS_ID
};

// Who writes: the user, the workstation's address and the program's version tag.
struct AutorOrcamento {
    int usuario = 0;
    QString ip, versao;
};

// The message that refuses a row ("" accepts it): a year of four digits and a nature are
// required; the nature and the department (when given) must exist.
QString confereLinhaOrcamento(fb::Attachment& financeiro, const LinhaOrcamentoFinanceiro& linha);

namespace lancamento_orcamento {

// The rows of a year, by year (descending) and nature, as the entry window lists them.
std::vector<LinhaOrcamentoFinanceiro> doAno(fb::Attachment& financeiro, int ano);
// Insert with the creator's stamps (USER1, DATA1, DATAUSER1, IP, VERSAO); returns INDICE.
// Throws data::RegraViolada with the refusal.
int inclui(fb::Attachment& financeiro, const LinhaOrcamentoFinanceiro& linha, const AutorOrcamento& autor);
// Change with the editor's stamps (USER2, DATA2, DATAUSER2, IP1, VERSAO1).
void altera(fb::Attachment& financeiro, const LinhaOrcamentoFinanceiro& linha, const AutorOrcamento& autor);
void exclui(fb::Attachment& financeiro, int indice);

}  // namespace lancamento_orcamento

}  // namespace budget
