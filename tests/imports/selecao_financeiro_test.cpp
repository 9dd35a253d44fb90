/*
 * Checks the finance import filter: its starting value is the whole month before the given day,
 * and `validaFiltroFinanceiro` returns an empty string for a good filter or the message for the
 * first fault found.
 */
#include <gtest/gtest.h>

#include "imports/selecao_financeiro.h"

using namespace imports;

TEST(SelecaoFinanceiroTest, OpensOnThePreviousMonthAndRefusesAnImpossibleFilter) {
    // 15 Jan 2025 gives 1 Dec 2024 to 31 Dec 2024, so the previous month is found across a year
    // boundary.
    const FiltroFinanceiro janeiro = filtroInicialFinanceiro(QDate(2025, 1, 15));
    EXPECT_EQ(janeiro.de, QDate(2024, 12, 1));
    EXPECT_EQ(janeiro.ate, QDate(2024, 12, 31));
    EXPECT_EQ(validaFiltroFinanceiro(janeiro), "");

    struct Caso {
        std::function<void(FiltroFinanceiro&)> muda;
        const char* erro;
    };
    // Each case changes one thing in the valid January filter and names the exact message
    // expected.
    const Caso casos[] = {
        {[](FiltroFinanceiro& f) { f.ate = f.de.addDays(-1); }, "A data final é anterior à inicial."},
        {[](FiltroFinanceiro& f) { f.movimentos = f.transferencias = f.titulos = f.baixas = false; },
         "Escolha ao menos um tipo de registro a importar."},
        {[](FiltroFinanceiro& f) { f.deptoDe = 10; }, "Informe o centro de custo inicial e o final, ou marque Todos."},
        {[](FiltroFinanceiro& f) { f.deptoDe = 10; f.deptoAte = 5; }, "O centro de custo final é menor que o inicial."},
    };
    for (const Caso& c : casos) {
        // Copying `janeiro` for each case means only that case's change is present when the filter
        // is validated.
        FiltroFinanceiro f = janeiro;
        c.muda(f);
        EXPECT_EQ(validaFiltroFinanceiro(f), QString::fromUtf8(c.erro));
    }
}
