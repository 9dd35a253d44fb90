#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "budget/naturezas.h"
#include "data/money/money.h"

namespace fb { class Attachment; }

namespace budget {

// The period "Calcular" reads: a month of a year, or the whole year in annual mode.
struct PeriodoPlanejamento {
    QDate de, ate;
};
PeriodoPlanejamento periodoDoPlanejamento(int mes, int ano, bool anual);

// The planning grid ("Utilizado" and "Orçado") as numbers: one row per nature, the column
// "Total" (index 0) and one column per department (none with a global budget). An empty cell
// (nullopt) is one the user or a sheet left blank.
class GradePlanejamento {
public:
    GradePlanejamento() = default;
    GradePlanejamento(std::vector<NaturezaOperacao> naturezas, std::vector<Departamento> departamentos, bool global);

    const std::vector<NaturezaOperacao>& naturezas() const { return naturezas_; }
    const std::vector<Departamento>& departamentos() const { return departamentos_; }
    bool global() const { return global_; }
    int linhas() const { return int(naturezas_.size()); }
    // Value columns: "Total" and the departments.
    int colunas() const { return 1 + int(departamentos_.size()); }

    std::optional<money::Money> valor(int linha, int coluna) const { return valores_[size_t(linha)][size_t(coluna)]; }
    void poe(int linha, int coluna, std::optional<money::Money> v) { valores_[size_t(linha)][size_t(coluna)] = v; }
    // Every value cell back to 0.
    void zera();

    // The row of a nature and the column of a department; -1 when absent (a global budget puts
    // every department in the "Total" column).
    int linhaDaNatureza(int custos) const { return porNatureza_.value(custos, -1); }
    int colunaDoDepartamento(int depto) const;
    // The columns a department's value goes to: the departments', or "Total" when global.
    std::vector<int> colunasDeValor() const;

    // "Utilizado": each row takes its own value plus those of the following rows whose code
    // starts with its code (text prefix), as they were before the pass.
    void somaPorPrefixo();
    // "Orçado": three passes by the first 5, 3 and 1 characters of the code (see the .cpp).
    void somaPorNiveis();
    // "Total" = the sum of the departments (not with a global budget).
    void totaliza();

private:
    std::vector<NaturezaOperacao> naturezas_;
    std::vector<Departamento> departamentos_;
    bool global_ = false;
    std::vector<std::vector<std::optional<money::Money>>> valores_;
    QHash<int, int> porNatureza_, porDepartamento_;
};

// The grid of the natures and departments of the finance database, all zeros.
GradePlanejamento gradeDoFinanceiro(fb::Attachment& financeiro, bool global);

// "Calcular" on "Utilizado": the movements of the period (entries add, exits subtract), then
// the open payables (subtract) and receivables (add) due in the period outside summary natures,
// rolled up by prefix, with the totals. Grouped reads; natures or departments outside the grid
// are left out.
void calculaUtilizado(fb::Attachment& financeiro, GradePlanejamento& grade, const PeriodoPlanejamento& periodo);
// "Calcular" on "Orçado": the budget stored for the year (and month, unless annual) outside
// summary natures, rolled up by levels, with the totals.
void calculaOrcado(fb::Attachment& financeiro, GradePlanejamento& grade, int ano, std::optional<int> mes);

// What "Gerar Orçamento" did: rows added, rows changed, and the "Valor Nulo" message of each
// empty cell skipped.
struct ResultadoGeracao {
    int incluidas = 0, alteradas = 0;
    QStringList nulos;
};
// The message of an empty cell ("Departamento: ..." first unless global).
QString mensagemValorNulo(const QString& departamento, const QString& natureza, bool global);
// Stores the grid as the budget of the year and month (nullopt: annual rows, MES empty), in one
// transaction: a cell other than 0 without a stored row adds one; a stored row whose amount
// differs at two decimals is changed; summary natures are skipped.
ResultadoGeracao geraOrcamento(fb::Attachment& financeiro, const GradePlanejamento& grade, int ano,
                               std::optional<int> mes, int usuario);

}  // namespace budget
