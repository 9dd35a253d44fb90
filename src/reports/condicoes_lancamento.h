#pragma once

#include <QDate>
#include <optional>

#include "costs/cost_centre_selection.h"
#include "data/condicao_sql.h"

// Conditions over posting lines for the server procedures that take one as SQL text
// (BALANCETEGERAL's period and opening conditions, BALANCETE1's cost centres). They have nothing
// to bind: their text holds only fixed words, ISO date literals (which the server reads the same
// way whatever its date style) and integers. Columns are qualified by table (LANCACONTABIL1 /
// LANCACONTABIL2), as the procedures read the two tables under their own names.
namespace reports {

// "(1=1)": every line.
data::CondicaoSql todasAsLinhas();
// Postings dated from..to, both days included. Throws std::invalid_argument on an invalid
// date or from > to (the caller validates what the user typed before asking).
data::CondicaoSql lancamentosDoPeriodo(const QDate& de, const QDate& ate);
// Postings dated on or before the day.
data::CondicaoSql lancamentosAte(const QDate& dia);
// Leaves out year-end closing postings (ENCERRAMENTO = 'S').
data::CondicaoSql semEncerramento();
// Whether a ticked list of cost centres also takes the lines without one. The ledger always
// lists them; the posting listing, the journal, the trial balances and the statements take
// only the ticked centres (lines without one then come only with "all", or when centre 0
// itself is ticked).
enum class SemCentro { Inclui, Exclui };

// Lines of the selected cost centres (a line without a centre counts as 0); nullopt when
// nothing is selected, which the caller turns into CostCentreSelection's message.
std::optional<data::CondicaoSql> linhasDosCentros(const costs::CostCentreSelection& selecao,
                                                  SemCentro semCentro = SemCentro::Inclui);

}  // namespace reports
