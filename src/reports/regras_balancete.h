#pragma once

#include <QString>
#include <optional>

#include "data/money/money.h"

namespace reports {

// The items of "Grau do Balancete", in order.
enum class GrauBalancete { Grau3 = 0, Grau4, Grau5, Grau6, Grau7, Todos };

// The grade as a maximum length of the structured code (0: no limit). With the default mask:
// Grau 3→3, 4→4, 5→5, 6→0, 7→10, Todos→10; with any other mask the item position plus 4.
int grauPara(const QString& mascara, GrauBalancete item);

// Whether a trial-balance row prints. L: length of CONTAS; grau: grauPara(); semMovimento:
// opening, debits and credits all zero; simulado: "Simular Fechamento"; mostrarSemMovimento:
// "Contas sem Movimento" = "Sim"; primeiroDigito: the account group.
bool linhaBalanceteVisivel(int L, int grau, bool semMovimento, bool simulado, bool mostrarSemMovimento,
                           QChar primeiroDigito);

// The period movement of each account group (assets, liabilities, revenues, expenses), summed
// over the analytic rows (codes longer than 7 characters) whether they print or not.
struct TotaisGrupos {
    money::Money ativo, passivo, receitas, despesas;
    void soma(const QString& contas, money::Money resultado);
    money::Money totalAtivo() const { return ativo + despesas; }     // "Total" on the assets side
    money::Money totalPassivo() const { return passivo + receitas; } // "Total" on the liabilities side
};

// The simulated closing line: the period's result carried into the result account.
struct LinhaFechamento {
    bool mostrar = false;   // false when revenues + expenses is zero
    money::Money anterior;         // revenue + expense opening balances (signed)
    money::Money debito;           // the expenses total
    money::Money credito;          // the revenues total with its sign changed
    money::Money resultado;        // revenues + expenses (signed: negative = credit, a profit)
    money::Money saldo;            // anterior + revenues + expenses (signed)
};
LinhaFechamento linhaFechamento(const TotaisGrupos& grupos, money::Money anteriorReceitas, money::Money anteriorDespesas);

// The caption a menu item gives the trial-balance filter (the caption picks the report);
// nullopt leaves the caption as it is ("Relatório Distribuição do Rateio" reruns whichever
// report the window last produced).
std::optional<QString> legendaDoFiltroBalancete(const QString& itemDoMenu);

}  // namespace reports
