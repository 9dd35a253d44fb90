#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "costs/cost_centre_selection.h"
#include "data/money/money.h"

namespace fb { class Attachment; }

// "Analise de Balanço Vertical": the balance of every account of the chart (its subtree summed)
// at the end of three consecutive years, each against the account of the level above.
namespace reports {

struct FiltroAnaliseVertical {
    int anoInicial = 0;  // "Ano Inicial"; the report covers it and the two years after
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();
    std::optional<QString> contaDe, contaAte;  // none: "Todo Plano de Contas"
    bool mostrarSemMovimento = false;  // " Contas sem Movimento "
    bool quebraPagina = true;          // "Quebra de Página"
    bool zebrar = false;               // " Zebrar Papel "
    // The years: 31/12 of each.
    int ano(int i) const { return anoInicial + i; }
    QDate dia(int i) const { return QDate(ano(i), 12, 31); }
};

// Message for an unusable filter (a year out of range, nothing ticked, a range inverted).
QString validaFiltroAnaliseVertical(const FiltroAnaliseVertical& f);

// One year's sums of an account's own lines: before 31/12, debits and credits on 31/12, and the
// balance at the end of that day (debit positive).
struct SomaAno {
    money::Money anterior, debito, credito;
    money::Money saldo() const { return anterior + debito - credito; }
    bool semMovimento() const { return anterior.isZero() && debito.isZero() && credito.isZero(); }
};
struct SomaContaAnos {
    int codigo = 0;
    std::array<SomaAno, 3> anos;
};

struct LinhaAnaliseVertical {
    int codigo = 0;
    QString contas, nome;
    int nivel = 0;                     // 1..5, by the code's length (1, 2, 3, 5, other)
    std::array<SomaAno, 3> anos;       // the subtree's sums
    std::array<money::Money, 3> saldo;  // as printed: the sign changed for groups 2 and 3
    std::array<QString, 3> percentual;  // against the level above ("100,00%"/"0,00%" at level 1)
    bool visivel = false;
};

struct AnaliseVertical {
    FiltroAnaliseVertical filtro;
    std::vector<LinhaAnaliseVertical> linhas;  // every account of the range, CONTAS order
};

// The level of a code of L characters: 1, 2, 3 for L = 1, 2, 3; 4 for L = 5; 5 otherwise.
int nivelAnalise(int tamanhoConta);
// balance / base × 100 rounded to two decimals in its shortest form with "%" ("50%", "33,33%",
// "12,5%"); "0,00%" when the base is zero.
QString percentualAnalise(money::Money saldo, money::Money base);

struct ContaAnalise {
    int codigo;
    QString contas, nome;
};
// From the chart (CONTAS order) and the per-account sums (no database).
AnaliseVertical montaAnaliseVertical(const std::vector<ContaAnalise>& plano, const std::vector<SomaContaAnos>& somas,
                                     const FiltroAnaliseVertical& filtro);
// Reads the chart and the sums (the monthly balances up to each November with the December lines
// when every centre is taken, else one pass over the lines) in one read-only transaction.
// Throws std::invalid_argument with the filter's message, fb::FbError on database errors.
AnaliseVertical montaAnaliseVertical(fb::Attachment& contabil, const FiltroAnaliseVertical& filtro);

}  // namespace reports
