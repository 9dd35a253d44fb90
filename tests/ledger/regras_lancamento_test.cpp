/*
 * Checks the stateless posting rules in regras and the origin-marker parser MarcaOrigem, with no
 * database involved. Each check runs inside recusa and is compared against the expected refusal
 * text, where "" stands for an accepted call. Most tests are tables of cases that run the same
 * assertions, so a new case needs only one row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ledger/fixture_lancamentos.h"
#include "ledger/marca_origem.h"
#include "ledger/regras_lancamento.h"

using namespace ledger;
using fixture_lancamentos::recusa;

namespace {

}  // namespace

TEST(RegrasLancamento, LockDateRefusesTheDayItselfAndAcceptsTheNext) {
    const QDate trava(2023, 12, 31);
    using regras::Operacao;
    // The lock date itself is refused and the next day passes. Only inclusion or alteration adds
    // the line pointing to the company register.
    EXPECT_EQ(recusa([&] { regras::verificaTravaContabil(QDate(2023, 12, 31), trava, Operacao::InclusaoOuAlteracao); }),
              "Impossível inserir/alterar/excluir lançamento com data inferior a 31/12/2023\r"
              "Definido em Cadastro da Empresa");
    EXPECT_EQ(recusa([&] { regras::verificaTravaContabil(QDate(2023, 6, 1), trava, Operacao::ExclusaoDoLancamento); }),
              "Impossível inserir/alterar/excluir lançamento com data inferior a 31/12/2023");
    EXPECT_EQ(recusa([&] { regras::verificaTravaContabil(QDate(2024, 1, 1), trava, Operacao::InclusaoOuAlteracao); }), "");
    // With no lock date configured, no date is refused.
    EXPECT_EQ(recusa([&] { regras::verificaTravaContabil(QDate(2000, 1, 1), std::nullopt, Operacao::InclusaoOuAlteracao); }), "");
}

TEST(RegrasLancamento, AccountAndCostCentreMessages) {
    const ContaCadastrada grupo{1, "1", "ATIVO", "N", std::nullopt};
    const ContaCadastrada encerrada{18, "31101001", "RECEITA", "S", QDate(2014, 12, 31)};
    // Cost centre 2 "UTI" may be used from 2024-02-01 on. The day before is refused and that day
    // itself is accepted.
    const CentroCadastrado uti{2, "UTI", QDate(2024, 2, 1), 20};
    struct Caso {
        std::function<void()> verificacao;
        QString mensagem;
    } casos[] = {
        {[] { regras::verificaConta(std::nullopt, QDate(2024, 1, 1), true, true); }, "Conta Contábil não Cadastrada"},
        {[&] { regras::verificaConta(grupo, QDate(2024, 1, 1), true, true); }, "Conta Contábil não Permite Lançamento"},
        {[&] { regras::verificaConta(grupo, QDate(2024, 1, 1), false, false); }, ""},
        {[&] { regras::verificaConta(encerrada, QDate(2015, 1, 2), true, true); },
         "Conta Contábil não Permite Lançamento posterior a 31/12/2014"},
        {[&] { regras::verificaConta(encerrada, QDate(2014, 12, 31), true, true); }, ""},
        {[] { regras::verificaCentroCusto(std::nullopt, QDate(2024, 1, 1), true); }, "Centro de Custo não Cadastrado"},
        {[&] { regras::verificaCentroCusto(uti, QDate(2024, 1, 31), true); },
         "A data minima para utilização do Centro de Custo\rUTI\resta estabelecidade para 01/02/2024\r"
         "favor utilizar outro centro de custos"},
        {[&] { regras::verificaCentroCusto(uti, QDate(2024, 2, 1), true); }, ""},
        {[&] { regras::verificaTravaCentroCusto(uti, QDate(2024, 1, 31)); },
         "A data minima para alteração/exclusão do Centro de Custo\rUTI\resta estabelecidade para 01/02/2024\r"
         "Impossivel alteração/exclusão"},
        {[] { regras::verificaLado("X"); }, "Valores possiveis D-Debito ou C-Credito"},
        {[] { regras::verificaLado("d"); }, "Valores possiveis D-Debito ou C-Credito"},
        {[] { regras::verificaLado("C"); }, ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(recusa(c.verificacao), c.mensagem);
}

TEST(RegrasLancamento, ProposedLineBalancesThePosting) {
    struct Caso {
        qint64 diferenca;
        const char* tipo;
        qint64 valor;
    } casos[] = {
        {0, "D", 0},            // empty posting: a debit of 0,00
        {10000, "C", 10000},    // after a debit of 100,00
        {4000, "C", 4000},      // debits 100,00, credits 60,00
        {-5000, "D", 5000},     // after a credit of 50,00
    };
    for (const Caso& c : casos) {
        // The proposed line cancels the difference. A positive 100,00 gives a credit of 100,00, a
        // negative 50,00 gives a debit of 50,00, and zero gives a debit of 0,00.
        const LinhaLancamento l = regras::propoeLinha(money::Money::fromCents(c.diferenca));
        EXPECT_EQ(l.tipo, c.tipo);
        EXPECT_EQ(l.valor.cents(), c.valor);
        EXPECT_EQ(l.historico, " ");
    }
}

TEST(RegrasLancamento, UnbalancedPostingHoldsOnlyItsLastChanger) {
    const Saldos desequilibrado{money::Money::fromCents(10000), money::Money(), money::Money::fromCents(10000)};
    // A posting left unbalanced blocks only the user recorded as its last changer (7 leaving as
    // 7). Another user, or a posting with all-zero balances, may leave.
    EXPECT_FALSE(regras::podeDeixarLancamento(desequilibrado, 7, 7));
    EXPECT_TRUE(regras::podeDeixarLancamento(desequilibrado, 7, 8));
    EXPECT_TRUE(regras::podeDeixarLancamento(Saldos{}, 7, 7));
}

TEST(MarcaOrigem, OnlyPrefixPlusDigitsCarriesAFinanceNumber) {
    using T = MarcaOrigem::Tipo;
    struct Caso {
        const char* marca;
        T tipo;
        std::optional<qint64> numero;
    } casos[] = {
        {"", T::Nenhuma, {}},
        {"F55", T::Movimento, 55},
        {"F123456789", T::Movimento, 123456789},  // longer than the old fixed positions
        {"CPR77", T::Titulo, 77},
        {"CPR1234567890", T::Titulo, 1234567890},
        {"P901", T::Baixa, 901},
        {"FOLHA012024", T::Folha, {}},
        {"FLH_12_2024", T::Folha, {}},
        {"FCH31/12/23", T::Fechamento, {}},
        {"ATD5512", T::Faturamento, {}},
        {"F12CONS0124", T::Outra, {}},  // stock consumption
        {"F", T::Outra, {}},
        {"CPRX", T::Outra, {}},
    };
    for (const Caso& c : casos) {
        // Only a known prefix followed by digits alone yields a number, with no fixed length.
        // "F12CONS0124" and a bare prefix fall to Outra, and payroll, closing and billing marks
        // are typed without a number.
        const MarcaOrigem m = MarcaOrigem::analisa(QString::fromLatin1(c.marca));
        EXPECT_EQ(m.tipo(), c.tipo) << c.marca;
        EXPECT_EQ(m.numero(), c.numero) << c.marca;
    }
}
