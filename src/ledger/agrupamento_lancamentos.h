#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "data/money/money.h"
#include "ledger/manutencao_lancamentos.h"

namespace fb { class Attachment; }

namespace ledger {

// "Lançamentos e Quantidade Contas Modimentadas": a row per posting of the period.
struct ResumoLancamento {
    int numero = 0;
    QDate data;
    int quantidade = 0;
    money::Money valor;
};
std::vector<ResumoLancamento> resumoDoPeriodo(fb::Attachment& contabil, const QDate& de, const QDate& ate);

// "Seleção de Lançamentos": the lines of the period.
struct LinhaAgrupavel {
    int sequencia = 0;
    int numero = 0;
    std::optional<int> lote;
    QDate data;
    int codigoContabil = 0;
    QString contas, nome;
    QString tipo;
    money::Money valor;
    QString importado;
    std::optional<int> ccusto;
    QString historico, historicoLinha;
};
std::vector<LinhaAgrupavel> linhasDoPeriodo(fb::Attachment& contabil, const QDate& de, const QDate& ate);

struct TotaisSelecao {
    money::Money debitos, creditos;
};
// "Totalizar Seleção": debits are the "D" lines, credits all the others.
TotaisSelecao totalizaSelecao(const std::vector<LinhaAgrupavel>& selecionadas);
// The message that refuses grouping these totals, "" when they can be grouped.
QString recusaDosTotais(const TotaisSelecao& totais);

// "Agrupar Lançamentos": the selected lines become one balanced posting of kind "Agrupado"
// with the date and history of the first selected line's posting, and their postings are
// deleted. Every source posting is checked first (lock date, cost-centre lock) and must be
// selected whole; the new posting is written and the sources deleted in one transaction, so
// nothing is counted twice. Finance rows linked to a source then point at the new posting.
struct ResultadoAgrupamento {
    int numero = 0;                 // the new posting
    std::vector<QString> avisos;    // finance links that could not be moved
};
class AgrupamentoLancamentos {
public:
    AgrupamentoLancamentos(fb::Attachment& contabil, ContextoManutencao contexto);
    // Raises LancamentoRecusado with the message when the selection cannot be grouped.
    ResultadoAgrupamento agrupa(const std::vector<int>& sequencias);

private:
    fb::Attachment& att_;
    ContextoManutencao ctx_;
};

}  // namespace ledger
