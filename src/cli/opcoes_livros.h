#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "costs/cost_centre_selection.h"
#include "reports/regras_balancete.h"

namespace cli {

class Contexto;

// The options the book commands share, each checked with one Portuguese line on error.
QDate dataObrigatoria(const Contexto& ctx, const QString& opcao);          // --de / --ate DD/MM/AAAA
costs::CostCentreSelection centrosDe(const Contexto& ctx);                        // --centros N,N,...
int paginaInicialDe(const Contexto& ctx);                                  // --pagina-inicial N
std::optional<QString> contaDe(const Contexto& ctx, const QString& opcao); // --conta-de / --conta-ate
reports::GrauBalancete grauDe(const Contexto& ctx);                         // --grau 3..7|todos
QString saidaObrigatoria(const Contexto& ctx);                             // --saida ARQ.pdf|.xlsx|.csv
// Refuses any argument that is not one of the options (taking a value) or flags (without).
void aceitaSo(const Contexto& ctx, const QStringList& comValor, const QStringList& semValor = {},
              int palavrasIniciais = 0);

}  // namespace cli
