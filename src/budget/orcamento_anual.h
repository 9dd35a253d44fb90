#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "budget/naturezas.h"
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

// The search the proposal report ("Imprimir") takes to list the rows the page shows: the
// page's pattern without its outer "%" (the report adds them); empty without a search.
QString buscaDaProposta(const QString& texto);

// The year's budget rows (natures whose name or code holds `busca`, when given), ordered by
// CONTABILX or, with `ordemFinanceiro`, by CONTAS. In proposal mode the figures are not read.
OrcamentoAnual carregaOrcamentoAnual(fb::Attachment& financeiro, int ano, const QString& busca, bool ordemFinanceiro,
                                     bool proposta);

// The columns whose title sorts the grid ("Cód.", "Item Orçamento", "Orçamento"): a fixed
// list, the rows are sorted in memory.
enum class OrdemDaGrade { Codigo, Item, Orcamento };
// The order a click on the title of grid column `coluna` asks for; nullopt for the other columns.
std::optional<OrdemDaGrade> ordemDaColuna(int coluna);
// Sorts the rows by that column, ties kept in the order they came in.
void ordenaOrcamentoAnual(std::vector<LinhaOrcamentoAnual>& linhas, OrdemDaGrade ordem, bool decrescente);

// "Proposto" typed in the grid in proposal mode: an amount in the Brazilian form ("1.500,00"),
// or empty to clear it. `recusa` says why a text is not an amount.
struct PropostoDigitado {
    std::optional<money::Money> valor;
    QString recusa;
};
PropostoDigitado lePropostoDigitado(const QString& texto);
// Writes the typed "Proposto" of the budget row `indice` with the changer's stamps (USER2,
// DATA2) and commits; answers why nothing was written ("" when it was).
QString alteraProposto(fb::Attachment& financeiro, int indice, const QString& texto, int usuario);

// The natures the transfer may send budget to (list "Conta Destino"), by name.
std::vector<NaturezaOperacao> naturezasDeDestino(fb::Attachment& financeiro);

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
