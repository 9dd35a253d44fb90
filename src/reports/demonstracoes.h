#pragma once

#include <QString>

#include "data/money/money.h"
#include "reports/balancete.h"

namespace fb { class Attachment; }

// The balance sheet ("Balanço Patrimonial") and the income statement ("Demonstrativo de
// Resultado"): the trial balance's rows under their own account range, grade and columns.
namespace reports {

// The title each report prints.
QString tituloDoRelatorio(ModoBalancete modo);

// The filter the report really runs: the statements take neither the simulated closing nor an
// account range (they choose their own groups), and only the income statement leaves out the
// closing postings.
FiltroBalancete filtroDoRelatorio(const FiltroBalancete& filtro);

// The grade (maximum code length, 0: none): the trial balance's mapping; the balance sheet
// "Grau 3"/"Grau 4"/"Grau 5" → 3/4/5 and every other item 0, whatever the mask; the income
// statement has none.
int grauDoRelatorio(const FiltroBalancete& filtro, const QString& mascara);

// Whether the account belongs to the report: every account for the trial balance, groups 1 and
// 2 for the balance sheet, the result groups for the income statement.
bool contaNoRelatorio(const FiltroBalancete& filtro, const QString& contas);

// The client entity's income statement prints the codes of 5 characters or fewer even without
// balance or movement.
bool sempreImpressaNoRelatorio(const FiltroBalancete& filtro, int tamanhoConta);

// Adds an account's own balance (debit positive) to the balance sheet's check.
void somaEquilibrio(Balancete& b, const QString& contas, money::Money saldo);

// The income statement's groups from the module parameters numeroIniContResultado,
// numeroFinalContResultado and GrupoFinalFechamento, each taken only as one digit (any other
// value is ignored): the range ini..final when ini is a digit above 0 and final is not below it;
// both never stored: their defaults "3".."4" (group 6 for the client entity); otherwise the
// default group alone ("3", or "6" for the client entity); "3".."6" whenever
// GrupoFinalFechamento is "6".
GruposResultado gruposResultado(const QString& numeroIni, const QString& numeroFinal,
                                const QString& grupoFinalFechamento, bool varianteEntidade);

// The parameters the statements read: the result groups and whether the current company is the
// client entity of the variant (its CNPJ, digits only, equal to the module parameter
// CnpjEntidadeResultado6; an empty parameter matches nobody).
struct ParametrosDemonstracao {
    GruposResultado grupos;
    bool varianteEntidade = false;
};
ParametrosDemonstracao lerParametrosDemonstracao(fb::Attachment& fatura, const QString& cnpjEmpresa);
bool ehEntidadeVariante(const QString& cnpjEmpresa, const QString& cnpjParametro);

// The statement's filter from a trial-balance filter and the parameters.
FiltroBalancete filtroDemonstracao(FiltroBalancete filtro, ModoBalancete modo, const ParametrosDemonstracao& par);

}  // namespace reports
