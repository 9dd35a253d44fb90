// The clean-up of postings left without lines or with a line without a value, on a real
// embedded database (and the finance database whose links a deleted posting releases).
#include <gtest/gtest.h>

#include "data/fb/fb_error.h"
#include "ledger/fixture_lancamentos.h"
#include "ledger/lancamentos_inconsistentes.h"
#include "reports/livro_teste.h"

using namespace ledger;
using fixture_lancamentos::conta;
using fixture_lancamentos::valor;
using testing_support::TempDatabase;
using testing_support::executa;

namespace {

constexpr int kEu = 7;
constexpr int kOutro = 8;

class LancamentosInconsistentesTest : public ::testing::Test {
protected:
    // This schema refuses a line without a value (VALOR NOT NULL, and the monthly balances
    // need one), so a header without lines is the inconsistency that can arise here.
    void SetUp() override { livro_teste::planoPadrao(contabil.att()); }

    // A header alone, created by `usuario` `minutos` minutes ago.
    void cabecalho(int numero, const QDate& data, int usuario, int minutos, const QString& importado = {}) {
        executa(contabil.att(),
                QStringLiteral("INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, IMPORTADO, USER1, DATA1) "
                               "VALUES (:N, :D, 'SEM LINHAS', :I, :U, DATEADD(-%1 MINUTE TO CURRENT_TIMESTAMP))")
                    .arg(minutos),
                {{"N", numero}, {"D", data}, {"I", importado.isEmpty() ? QVariant() : QVariant(importado)}, {"U", usuario}});
    }

    // March 2024: 10 a header alone, 11 a header alone, 12 balanced with a zero line (not
    // inconsistent), 14 a header another user saved a minute ago, 15 one they saved an hour
    // ago, 16 a header alone made from the bank movement 55. May: 13 a header alone.
    void fixture() {
        cabecalho(10, QDate(2024, 3, 5), kEu, 20);
        cabecalho(11, QDate(2024, 3, 6), kEu, 0);
        livro_teste::lancamento(contabil.att(), 12, QDate(2024, 3, 7), "Certo",
                                {{5, 'D', 10}, {18, 'C', 10}, {23, 'D', 0}});
        cabecalho(13, QDate(2024, 5, 2), kEu, 90);
        cabecalho(14, QDate(2024, 3, 8), kOutro, 1);
        cabecalho(15, QDate(2024, 3, 9), kOutro, 60);
        cabecalho(16, QDate(2024, 3, 10), kEu, 30, "F55");
        executa(financeiro.att(), "INSERT INTO MOVIMEN (NUMERO, TIPO, VALOR, LANCACONTABIL) VALUES (55, 'S', 50, 16)");
    }

    LancamentosInconsistentes regras() { return LancamentosInconsistentes(contabil.att(), kEu, &financeiro.att()); }

    const PeriodoInconsistentes marco{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    TempDatabase contabil{"contabil"};
    TempDatabase financeiro{"financeiro"};
};

}  // namespace

TEST_F(LancamentosInconsistentesTest, FindsAndPurgesEachInconsistentPostingOnceWithItsLinks) {
    fixture();
    const std::vector<LinhaInconsistente> linhas = regras().lista(marco);
    std::vector<int> numeros;
    for (const auto& l : linhas) numeros.push_back(l.numero);
    EXPECT_EQ(numeros, (std::vector<int>{10, 11, 15, 16}));
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_FALSE(linhas[0].codigoContabil.has_value());  // a header alone: one row, no line columns
    EXPECT_FALSE(linhas[0].valor.has_value());
    EXPECT_EQ(linhas[0].historico, "SEM LINHAS");
    EXPECT_EQ(linhas[0].data, QDate(2024, 3, 5));
    EXPECT_EQ(linhas[3].importado, "F55");

    const ResultadoCorrecao r = regras().corrige(marco);
    EXPECT_EQ(r.excluidos, 4);
    EXPECT_EQ(r.recentesMantidos, 1);
    EXPECT_TRUE(r.avisos.empty());
    EXPECT_EQ(r.mensagem(), QString::fromUtf8("Lançamentos inconsistentes excluídos: 4.\r1 lançamento(s) gravado(s) por "
                                              "outro usuário há menos de 10 minutos foram mantidos."));
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1 WHERE NUMERO IN (10, 11, 15, 16)"), 0);
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1 WHERE NUMERO IN (12, 13, 14)"), 3);
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = 12"), 3);
    EXPECT_FALSE(valor(financeiro.att(), "SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 55").isValid());

    // Nothing left to correct: nothing deleted.
    const ResultadoCorrecao segunda = regras().corrige(marco);
    EXPECT_EQ(segunda.excluidos, 0);
    EXPECT_TRUE(regras().numeros(marco).empty());
    // The user's own header counts at once, another user's only after a while.
    EXPECT_EQ(LancamentosInconsistentes(contabil.att(), kOutro).numeros(marco), std::vector<int>{14});
}

TEST_F(LancamentosInconsistentesTest, ARefusedDeleteStopsWithTheErrorAndDeletesNothing) {
    fixture();
    testing_support::ddl(contabil.att(), "CREATE EXCEPTION EXCLUSAO_RECUSADA 'exclusao recusada'");
    testing_support::ddl(contabil.att(),
                         "CREATE TRIGGER EXCLUSAO_RECUSADA_BD FOR LANCACONTABIL1 BEFORE DELETE AS BEGIN "
                         "IF (OLD.NUMERO = 15) THEN EXCEPTION EXCLUSAO_RECUSADA; END");
    EXPECT_THROW(regras().corrige(marco), fb::FbError);
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 7);
    EXPECT_EQ(valor(financeiro.att(), "SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 55").toInt(), 16);
}

TEST_F(LancamentosInconsistentesTest, WithoutTheFilterEveryPostingIsListedWithItsLines) {
    fixture();
    auto cursor = regras().abre(std::nullopt);
    std::vector<int> numeros;
    while (auto l = cursor->proxima()) numeros.push_back(l->numero);
    EXPECT_EQ(numeros, (std::vector<int>{10, 11, 12, 12, 12, 13, 14, 15, 16}));
}
