// Budget rows typed in "Lançamento do Orçamento": checks, stamps and the rows of a year.
#include <gtest/gtest.h>

#include "budget/lancamento_orcamento.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "support/temp_database.h"

using namespace budget;
using testing_support::executa;

TEST(LancamentoOrcamento, ConfereGravaECarimba) {
    testing_support::TempDatabase fin{"financeiro"};
    executa(fin.att(), "INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME) VALUES (5, '1.1', 'MATERIAL')");
    executa(fin.att(), "INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (2, 'OBRA')");
    const AutorOrcamento autor{7, "10.0.0.5", "Contabil-1.0"};
    // Returns the message of the RegraViolada thrown by inclui, or an empty string when the row
    // was accepted.
    auto recusa = [&](LinhaOrcamentoFinanceiro l) {
        try {
            lancamento_orcamento::inclui(fin.att(), l, autor);
        } catch (const data::RegraViolada& e) {
            return e.mensagem();
        }
        return QString();
    };
    LinhaOrcamentoFinanceiro l;
    l.custos = 5;
    // Checks run in order: year, then nature, then department. Each case makes the previous field
    // valid, so exactly one refusal applies at a time.
    EXPECT_EQ(recusa(l), "Informe o ano com quatro dígitos.");
    l.ano = 2025;
    l.custos = 99;
    EXPECT_EQ(recusa(l), "Natureza de Operação não Cadastrada");
    l.custos = 5;
    l.depto = 3;
    EXPECT_EQ(recusa(l), "Departamento não Cadastrado");
    // None of the refused rows was written.
    EXPECT_TRUE(lancamento_orcamento::doAno(fin.att(), 2025).empty());

    l.depto = 2;
    l.orcamento = money::Money::fromDouble(1234.5);
    const int indice = lancamento_orcamento::inclui(fin.att(), l, autor);
    EXPECT_GT(indice, 0);
    auto linhas = lancamento_orcamento::doAno(fin.att(), 2025);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].indice, indice);
    EXPECT_EQ(*linhas[0].orcamento, money::Money::fromDouble(1234.5));
    linhas[0].orcamento = money::Money::fromDouble(10);
    // The change is stamped with a second author. The reads below show USER2, IP1 and VERSAO1 set
    // to it, while USER1, IP and VERSAO keep the first author.
    lancamento_orcamento::altera(fin.att(), linhas[0], {8, "10.0.0.6", "Contabil-1.1"});

    fb::Transaction tx(fin.att(), fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fin.att(), tx, QStringLiteral("SELECT USER1, IP, VERSAO, USER2, IP1, VERSAO1, ORCAMENTO FROM ORCAMENTO"));
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.getInt(0), 7);
    EXPECT_EQ(rs.text(1), "10.0.0.5");
    EXPECT_EQ(rs.text(2), "Contabil-1.0");
    EXPECT_EQ(rs.getInt(3), 8);
    EXPECT_EQ(rs.text(4), "10.0.0.6");
    EXPECT_EQ(rs.text(5), "Contabil-1.1");
    EXPECT_EQ(rs.getDouble(6), 10.0);
    // The read transaction is ended before exclui runs.
    tx.commit();
    lancamento_orcamento::exclui(fin.att(), indice);
    EXPECT_TRUE(lancamento_orcamento::doAno(fin.att(), 2025).empty());
}
