#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "costs/cost_centre_selection.h"
#include "data/money/money.h"
#include "reports/regras_balancete.h"

namespace fb { class Attachment; }

namespace reports {

// The two reports that set two calendar years side by side: the trial balance
// ("Balancete 2 Periodos") and the balance sheet of groups 1 and 2 ("Balanço Patrimonial
// Comparado").
enum class ModoDoisPeriodos { Balancete, BalancoComparado };

// The items of their "Grau do Balancete", in order.
enum class GrauDoisPeriodos { Grau3 = 0, Grau4, Grau5, Todos };
// Grau 3/4/5 → 3/4/5, Todos → 0 (no limit); a row is within the grade when its code is
// shorter than the grade.
int grauDoisPeriodos(GrauDoisPeriodos item);

struct FiltroDoisPeriodos {
    ModoDoisPeriodos modo = ModoDoisPeriodos::Balancete;
    int ano1 = 0, ano2 = 0;
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();
    GrauDoisPeriodos grau = GrauDoisPeriodos::Todos;
    std::optional<QString> contaDe, contaAte;  // the trial balance's range; none: "Todos"
    bool simularFechamento = false;
    bool quebraPagina = true;
    bool zebrar = false;
    bool assinaturas = true;
    int paginaInicial = 1;
};

// The figures of one year of one account (its subtree's sums).
struct AnoConta {
    money::Money anterior, debito, credito;
    money::Money saldo() const { return anterior + debito - credito; }
    bool semMovimento() const { return anterior.isZero() && debito.isZero() && credito.isZero(); }
};

struct LinhaDoisPeriodos {
    int codigo = 0;
    QString contas, nome, tipo;
    std::array<AnoConta, 2> anos;
    bool visivel = false;
    bool listrada = false;
};

struct BalanceteDoisPeriodos {
    FiltroDoisPeriodos filtro;
    int grau = 0;
    std::vector<LinhaDoisPeriodos> linhas;  // the accounts of the range, in CONTAS order
    std::array<TotaisGrupos, 2> grupos;
    std::array<LinhaFechamento, 2> fechamento;
    std::array<AnoConta, 2> total;          // "Total Geral": the one-character rows
};

// The message that refuses the filter ("" accepts it): years of four digits, the account
// range, at least one cost centre.
QString validaFiltroDoisPeriodos(const FiltroDoisPeriodos& filtro);

// Each year is the trial balance of 1 January to 31 December of that year, read by the trial
// balance's own grouped pass (from the monthly balances when every centre is taken) and rolled
// up the chart. A ticked cost-centre list restricts the movement and the opening of both years
// to those centres. Throws std::invalid_argument with the message of an unusable filter.
BalanceteDoisPeriodos montaBalanceteDoisPeriodos(fb::Attachment& contabil, const FiltroDoisPeriodos& filtro);

// Visibility: hidden when both years are all zero; with "Simular Fechamento" groups 3 to 6 are
// hidden; otherwise shown within the grade.
bool linhaDoisPeriodosVisivel(const LinhaDoisPeriodos& linha, int grau, bool simulado);

// The first year a year list offers and the last (the current year + 1).
constexpr int kPrimeiroAnoDasListas = 2005;
int ultimoAnoDasListas();

}  // namespace reports
