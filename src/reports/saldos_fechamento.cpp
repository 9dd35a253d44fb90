/*
 * Adapts the trial balance reading to the closing's LeitorSomas callback. Each call builds a
 * FiltroBalancete from its arguments and runs leSomasDoPeriodo on the caller's attachment and
 * transaction. It then copies each SomaConta's code, prior balance, debit and credit into a
 * SomaPeriodo.
 */
#include "reports/saldos_fechamento.h"

#include "reports/balancete.h"

namespace reports {

ledger::LeitorSomas leitorSomasDoBalancete() {
    return [](fb::Attachment& att, fb::Transaction& tx, const QDate& de, const QDate& ate,
              const std::optional<QList<int>>& centros, bool semEncerramento) {
        FiltroBalancete f;
        f.de = de;
        f.ate = ate;
        // No centre list (nullopt) selects every centre.
        f.centros = centros ? costs::CostCentreSelection::list(*centros) : costs::CostCentreSelection::all();
        f.semEncerramento = semEncerramento;
        std::vector<ledger::SomaPeriodo> somas;
        for (const SomaConta& s : leSomasDoPeriodo(att, tx, f)) somas.push_back({s.codigo, s.anterior, s.debito, s.credito});
        return somas;
    };
}

}  // namespace reports
