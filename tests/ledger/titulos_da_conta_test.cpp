// The supplier titles of an account: found through the supplier carrying the account's code,
// filtered by issue or due date and settlement account, with the three totals and the
// advance payments.
#include <gtest/gtest.h>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/titulos_da_conta.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

namespace {

using testing_support::executa;

}  // namespace

TEST(TitulosDaConta, TotaisFiltrosEAdiantamentos) {
    TempDatabase fin{"financeiro"};
    auto& f = fin.att();
    executa(f, "INSERT INTO CADASTRO (FORNECEDOR, NOME, CONTABILX1) VALUES (7, 'Papelaria', '21101001')");
    // Title 1 (issued in March): a parcel settled from account 3 with a discount, one open.
    executa(f, "INSERT INTO CPR1 (NUMEROCPR, TIPO, CLIFOR, DOCUMENTO, EMISSAO) VALUES (1, 'P', 7, 'NF 10', '2026-03-05')");
    executa(f, "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, VENCIMENTO, DATABAIXA, DESCONTOPARCELA, CONTABAIXA) "
               "VALUES (1, 1, 100.00, '2026-04-05', '2026-04-03', 2.50, 3)");
    executa(f, "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, VENCIMENTO) VALUES (2, 1, 100.00, '2026-05-05')");
    // A receivable of the same register and a payable of March 31st's last day.
    executa(f, "INSERT INTO CPR1 (NUMEROCPR, TIPO, CLIFOR, EMISSAO) VALUES (2, 'R', 7, '2026-03-10')");
    executa(f, "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, VENCIMENTO) VALUES (3, 2, 999.00, '2026-03-20')");
    executa(f, "INSERT INTO CPR1 (NUMEROCPR, TIPO, CLIFOR, EMISSAO) VALUES (3, 'P', 7, '2026-03-31')");
    executa(f, "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, VENCIMENTO) VALUES (4, 3, 50.00, '2026-04-30')");
    executa(f, "INSERT INTO MOVIMEN (NUMERO, DATA1, VALOR, PAGANTEC, CODPORTADOR) VALUES (20, '2026-03-15', 80, 'S', 7)");
    executa(f, "INSERT INTO MOVIMEN (NUMERO, DATA1, VALOR, PAGANTEC, CODPORTADOR) VALUES (21, '2026-03-16', 90, 'N', 7)");

    ledger::FiltroTitulos filtro{"21101001", false, QDate(2026, 3, 1), QDate(2026, 3, 31), std::nullopt};
    auto r = ledger::leTitulosDaConta(f, filtro);
    ASSERT_EQ(r.fornecedor, 7);
    EXPECT_EQ(r.parcelas.size(), 3u);
    EXPECT_EQ(r.totalTitulos.format(), "250,00");
    EXPECT_EQ(r.totalEmAberto.format(), "150,00");
    EXPECT_EQ(r.totalPago.format(), "97,50");
    ASSERT_EQ(r.adiantamentos.size(), 1u);
    EXPECT_EQ(r.adiantamentos[0].numero, 20);

    filtro.contaBaixa = 3;
    EXPECT_EQ(ledger::leTitulosDaConta(f, filtro).parcelas.size(), 1u);
    filtro.contaBaixa.reset();
    filtro.porVencimento = true;  // due in March: none of the payables
    EXPECT_TRUE(ledger::leTitulosDaConta(f, filtro).parcelas.empty());

    filtro.contas = "11101001";  // no supplier carries this account
    r = ledger::leTitulosDaConta(f, filtro);
    EXPECT_FALSE(r.fornecedor);
    EXPECT_TRUE(r.parcelas.empty());
}
