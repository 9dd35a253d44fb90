#pragma once

#include "ledger/fechamento_exercicio.h"

namespace reports {

// The year-end closing's balances from the trial balance's own reading (the same grouped pass,
// the monthly balances where they serve), so both always add the same lines.
ledger::LeitorSomas leitorSomasDoBalancete();

}  // namespace reports
