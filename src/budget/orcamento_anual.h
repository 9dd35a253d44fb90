#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/money/money.h"

namespace fb { class Attachment; }

namespace budget {

// One row of the annual page "Orçamento": a budget row of the year with its nature and the
// finance module's figures of that nature.
struct LinhaOrcamentoAnual {
    int indice = 0, custos = 0;
    QString contas, contabilx, nome;
    bool resumo = false;  // LISTAR = "S": drawn bold
    money::Money orcamento, empenhado, aPagar, executado, suplementacao, proposto;

    // "Sub-Total" = "à Pagar" + "Executado".
    money::Money subTotal() const { return aPagar + executado; }
    // "Saldo" = budget + supplements − committed − payable − executed.
    money::Money saldo() const { return orcamento + suplementacao - empenhado - aPagar - executado; }
};

// The totals under the grid: the budget of the revenue natures (codes starting with 3) and of
// the expense natures (4), and the year's committed, payable and executed amounts of every
// nature; "Saldo" as its hint reads: budget − committed − payable − executed.
struct TotaisOrcamentoAnual {
    money::Money receitas, despesas, empenhado, aPagar, executado;
    money::Money saldo() const { return receitas + despesas - empenhado - aPagar - executado; }
};

struct OrcamentoAnual {
    std::vector<LinhaOrcamentoAnual> linhas;
    TotaisOrcamentoAnual totais;
};

// The LIKE pattern of "Buscar": the trimmed text with its first blank made "%", between "%".
QString padraoDeBusca(const QString& texto);

// The year's budget rows (natures whose name or code holds `busca`, when given), ordered by
// CONTABILX or, with `ordemFinanceiro`, by CONTAS. In proposal mode the figures are not read.
OrcamentoAnual carregaOrcamentoAnual(fb::Attachment& financeiro, int ano, const QString& busca, bool ordemFinanceiro,
                                     bool proposta);

// The nature whose code is `codigo` with or without dots; nullopt when none is.
std::optional<int> naturezaPeloCodigo(fb::Attachment& financeiro, const QString& codigo);

// A transfer of budget between natures ("Realiza Transferência").
struct PedidoTransferencia {
    LinhaOrcamentoAnual origem;  // the current row (its nature and year's figures)
    int destino = 0;             // nature
    money::Money valor;
    int ano = 0;                 // the panel's year
    int anoDaPagina = 0;         // the page's year
    int usuario = 0;
    QDate hoje;
};

// What the transfer needs before the question: the message that refuses it (empty when it may
// go on) and the question to confirm it.
struct ConferenciaTransferencia {
    QString recusa;
    QString pergunta;
};
ConferenciaTransferencia confereTransferencia(fb::Attachment& financeiro, const PedidoTransferencia& pedido);

// Writes the two log rows (−valor on the origin's row, +valor on the destination's row of the
// transfer's year) in one transaction; answers the message to show ("Transferência Efetuada
// com Sucesso!", or why nothing was written).
QString realizaTransferencia(fb::Attachment& financeiro, const PedidoTransferencia& pedido);

// "Alterações do Orçamento" of a budget row, newest first.
struct AlteracaoOrcamento {
    int indice = 0;
    money::Money valor;
    int usuario = 0;
    QDate data;
    QString contaDestino;  // the other nature's code, or its number
    QString descricao;     // its name
};
std::vector<AlteracaoOrcamento> alteracoesDoOrcamento(fb::Attachment& financeiro, int indiceOrcamento);
// "Apagar Item".
void apagaAlteracao(fb::Attachment& financeiro, int indiceAlteracao);

}  // namespace budget
