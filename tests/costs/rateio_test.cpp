// The apportionment rows in a scratch accounting database: order, the centre check, the
// required fields and the rate range, and rows kept under their own account.
#include <gtest/gtest.h>

#include "costs/rateio.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "support/temp_database.h"

using namespace costs;

namespace {

class RateioTest : public ::testing::Test {
protected:
    // Centres 1 to 3 are each committed separately so that `rateio::inclui`, which takes no
    // transaction, can see them.
    void SetUp() override {
        for (int c : {1, 2, 3}) {
            fb::Transaction tx(db.att());
            fb::Statement st(db.att(), tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, :N)"));
            st.bind("C", c).bind("N", QStringLiteral("CENTRO %1").arg(c)).execute();
            tx.commit();
        }
    }
    LinhaRateio linha(std::optional<int> custos, std::optional<int> depto, std::optional<double> taxa,
                      const QString& tipo = {}) {
        LinhaRateio l;
        l.custos = custos;
        l.depto = depto;
        l.taxa = taxa;
        l.tipo = tipo;
        return l;
    }
    // Always inserts under account 57 as user 5 and returns the rule message, or an empty string
    // when accepted.
    QString recusa(const LinhaRateio& l) {
        try {
            rateio::inclui(db.att(), 57, l, 5);
        } catch (const data::RegraViolada& e) {
            return e.mensagem();
        }
        return {};
    }
    // Scratch database of the default kind.
    testing_support::TempDatabase db;
};

TEST_F(RateioTest, LinhasDaContaDaMaiorTaxaParaAMenor) {
    rateio::inclui(db.att(), 57, linha(1, 10, 30), 5);
    rateio::inclui(db.att(), 57, linha(2, 10, 50, QStringLiteral("Horas Trab.")), 5);
    rateio::inclui(db.att(), 57, linha(3, 10, 20), 5);
    // The two rows share rate 20, so their order comes from insertion.
    rateio::inclui(db.att(), 57, linha(1, 11, 20), 5);  // same rate as centre 3: stays after it
    rateio::inclui(db.att(), 58, linha(1, 10, 99), 5);
    const auto linhas = rateio::daConta(db.att(), 57);
    ASSERT_EQ(linhas.size(), 4u);
    // Rates come back descending: 50, 30, 20, 20.
    EXPECT_EQ(*linhas[0].taxa, 50);
    EXPECT_EQ(linhas[0].nomeCentro, "CENTRO 2");
    EXPECT_EQ(linhas[0].tipo, "Horas Trab.");
    EXPECT_EQ(*linhas[1].taxa, 30);
    EXPECT_EQ(*linhas[2].custos, 3);
    EXPECT_EQ(*linhas[3].custos, 1);
    // The last argument of `inclui` is stored as the inserting user, together with a timestamp.
    EXPECT_EQ(linhas[0].user1, 5);
    EXPECT_TRUE(linhas[0].dataUser1.isValid());
    // An account with no rows gives an empty list, not an error.
    EXPECT_TRUE(rateio::daConta(db.att(), 59).empty());
    EXPECT_EQ(rateio::daConta(db.att(), 58).size(), 1u);  // each row under its own account only
}

TEST_F(RateioTest, RecusasAntesDeGravar) {
    struct Caso { LinhaRateio l; const char* erro; };
    const Caso casos[] = {
        {linha(9, 1, 10), "Centro de Custo não Cadastrado"},
        {linha(std::nullopt, 1, 10), "Campo 'Custos' deve possuir um valor"},
        {linha(1, std::nullopt, 10), "Campo 'Depto' deve possuir um valor"},
        {linha(1, 1, 100.01), "A taxa deve estar entre 0 e 100."},
        {linha(1, 1, -1), "A taxa deve estar entre 0 e 100."},
        {linha(1, 1, 10, QStringLiteral("Outro")), "Tipo de rateio inválido: Outro"},
    };
    for (const Caso& c : casos) EXPECT_EQ(recusa(c.l), QString::fromUtf8(c.erro));
    // None of the refused rows reached the table.
    EXPECT_TRUE(rateio::daConta(db.att(), 57).empty());
    // The rates of an account are not held to a total.
    EXPECT_EQ(recusa(linha(1, 1, 100)), "");
    EXPECT_EQ(recusa(linha(2, 1, 30, QStringLiteral("Nº de Funcionários"))), "");
    // A missing rate is accepted.
    EXPECT_EQ(recusa(linha(3, 1, std::nullopt)), "");
    EXPECT_EQ(rateio::daConta(db.att(), 57).size(), 3u);
}

TEST_F(RateioTest, AlteraEExclui) {
    // `inclui` returns the row's sequence, which `daConta` reports back.
    const int seq = rateio::inclui(db.att(), 57, linha(1, 10, 30), 5);
    LinhaRateio l = rateio::daConta(db.att(), 57).at(0);
    EXPECT_EQ(l.sequencia, seq);
    l.custos = 2;
    l.taxa = 45.5;
    // `altera` records user 7 as the changer and keeps the row's account.
    rateio::altera(db.att(), l, 7);
    l = rateio::daConta(db.att(), 57).at(0);
    EXPECT_EQ(*l.custos, 2);
    EXPECT_DOUBLE_EQ(*l.taxa, 45.5);
    EXPECT_EQ(l.user2, 7);
    EXPECT_EQ(l.codigoContabil, 57);
    l.custos = 9;
    // An unregistered centre is refused on change just as on insert.
    EXPECT_THROW(rateio::altera(db.att(), l, 7), data::RegraViolada);
    // Deleting by sequence leaves the account with no rows.
    rateio::exclui(db.att(), seq);
    EXPECT_TRUE(rateio::daConta(db.att(), 57).empty());
}

}  // namespace
