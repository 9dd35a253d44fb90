#pragma once

#include <QString>

#include "reports/balancete_dois_periodos.h"

namespace cli {

class Contexto;

// The options of the trial-balance variants, each checked with one Portuguese line on error.
int anoObrigatorio(const Contexto& ctx, const QString& opcao);                  // --ano / --ano1 / --ano2 AAAA
reports::GrauDoisPeriodos grauVariantesDe(const Contexto& ctx, reports::GrauDoisPeriodos padrao);  // --grau 3|4|5|todos

}  // namespace cli
