// Rules of the classification, phrase and institution tables over a real embedded database.
#include <gtest/gtest.h>

#include <functional>

#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "ledger/classificacao_contas.h"
#include "ledger/frases_contabil.h"
#include "ledger/instituicoes_responsaveis.h"
#include "support/temp_database.h"
#include "support/regra_recusada.h"

using namespace ledger;
using classificacao::Classe;

using testing_support::executa;

using testing_support::regraRecusada;

namespace {

}  // namespace

// Each case breaks one field of the valid first one. The first case also shows the normalising:
// the dots leave the account, the description is trimmed, and type and operation are upper-cased.
TEST(Classificacao, ConfereNormalizaERecusa) {
    struct Caso {
        Classe entrada;
        QString erro;
        QString contasGravada;
    };
    const std::vector<Caso> casos = {
        {{"1.1.2.01.001", " IRRF ", "d", "p"}, "", "11201001"},
        {{"", "IRRF", "D", "P"}, classificacao::kSemConta, ""},
        {{"1234567890123456", "IRRF", "D", "P"}, classificacao::kContaLonga, ""},
        {{"11201001", "  ", "D", "P"}, classificacao::kSemDescricao, ""},
        {{"11201001", QString(101, 'x'), "D", "P"}, classificacao::kDescricaoLonga, ""},
        {{"11201001", "IRRF", "X", "P"}, classificacao::kTipoInvalido, ""},
        {{"11201001", "IRRF", "", "PR"}, classificacao::kOperacaoLonga, ""},
    };
    // `c` is a copy because `ConfereClasse` changes its argument in place; the expected values are
    // then checked on that changed copy.
    for (Caso c : casos) {
        EXPECT_EQ(classificacao::ConfereClasse(c.entrada), c.erro) << c.entrada.descricao.toStdString();
        if (c.erro.isEmpty()) {
            EXPECT_EQ(c.entrada.contas, c.contasGravada);
            EXPECT_EQ(c.entrada.descricao, "IRRF");
            EXPECT_EQ(c.entrada.tipo, "D");
            EXPECT_EQ(c.entrada.operacao, "P");
        }
    }
}

TEST(Classificacao, LinhasIdentificadasPelaContaDescricaoETipo) {
    testing_support::TempDatabase db{"contabil"};
    // Only '11201001' is in the chart, so only those rows get an account name from `lista`.
    executa(db.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                      "VALUES (1, '11201001', 'IRRF a recuperar', 'S', '01')");
    const Classe debito{"11201001", "IRRF", "D", "P"};
    const Classe credito{"11201001", "IRRF", "C", "P"};
    classificacao::inclui(db.att(), debito);
    classificacao::inclui(db.att(), credito);
    classificacao::inclui(db.att(), {"99999999", "DESCONTO", "C", "R"});  // not in the chart: accepted
    // An exact copy would make one action change both rows.
    EXPECT_EQ(regraRecusada([&] { classificacao::inclui(db.att(), debito); }), classificacao::jaCadastrada(debito));

    // `altera` finds the row by its old conta, descrição and tipo values and writes the new ones;
    // here the credit row's operation goes from P to R.
    classificacao::altera(db.att(), credito, {"11201001", "IRRF", "C", "R"});
    const auto linhas = classificacao::lista(db.att());
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].classe.descricao, "DESCONTO");  // ordered by item name
    EXPECT_EQ(linhas[0].nomeDaConta, "");
    EXPECT_EQ(linhas[1].classe, (Classe{"11201001", "IRRF", "C", "R"}));
    EXPECT_EQ(linhas[2].classe, debito);  // the other row is untouched
    EXPECT_EQ(linhas[2].nomeDaConta, "IRRF a recuperar");

    // Changing a row into another existing one is refused; so is a change of a vanished row.
    EXPECT_EQ(regraRecusada([&] { classificacao::altera(db.att(), debito, {"11201001", "IRRF", "C", "P"}); }),
              classificacao::jaCadastrada({"11201001", "IRRF", "C", "P"}));
    // A row that no longer exists is refused with some non-empty message; the exact text is not
    // checked.
    EXPECT_FALSE(regraRecusada([&] { classificacao::altera(db.att(), {"1", "X", "D", ""}, {"1", "Y", "D", ""}); }).isEmpty());

    // The finance import reads one operation's rows.
    const auto pagar = classificacao::daOperacao(db.att(), "P");
    ASSERT_EQ(pagar.size(), 1u);
    EXPECT_EQ(pagar[0], debito);

    // `exclui` reports success, and two rows remain.
    EXPECT_TRUE(classificacao::exclui(db.att(), debito));
    EXPECT_EQ(classificacao::lista(db.att()).size(), 2u);
}

TEST(Frases, ConfereCodigoEFrase) {
    // Limits as tested: a code of 6 characters is too long, a phrase of 201 characters is too
    // long, and blank code or phrase counts as missing.
    const std::vector<std::pair<frases::Frase, QString>> casos = {
        {{"A1", "Pagamento"}, ""},
        {{"   ", "Pagamento"}, frases::kSemCodigo},
        {{"ABCDEF", "Pagamento"}, frases::kCodigoLongo},
        {{"A1", "  "}, frases::kSemFrase},
        {{"A1", QString(201, 'x')}, frases::kFraseLonga},
    };
    for (const auto& [frase, erro] : casos) EXPECT_EQ(frases::ConfereFrase(frase), erro) << frase.codigo.toStdString();
}

TEST(InstituicoesResponsaveis, CodigoDeDoisCaracteresEChaveUnica) {
    testing_support::TempDatabase db{"contabil"};
    // A code of 3 characters is refused, and so is an empty name; both are refused by rule before
    // any write.
    EXPECT_EQ(regraRecusada([&] { irace::inclui(db.att(), {"123", "Junta"}); }), irace::kCodigoLongo);
    EXPECT_EQ(regraRecusada([&] { irace::inclui(db.att(), {"1", ""}); }), irace::kSemNome);
    irace::inclui(db.att(), {"02", "Cartório"});
    // " 01 " is stored trimmed, so the next "01" is a duplicate. That duplicate is caught by the
    // database key as `fb::FbError`, not as a rule refusal.
    irace::inclui(db.att(), {" 01 ", "Junta Comercial"});
    EXPECT_THROW(irace::inclui(db.att(), {"01", "Outra"}), fb::FbError);
    // `altera` takes the old code, so "02" becomes "03" with a new name.
    irace::altera(db.att(), "02", {"03", "Cartório de Registro"});
    const auto lista = irace::lista(db.att());
    ASSERT_EQ(lista.size(), 2u);
    // The list comes ordered by code: "01" before "03".
    EXPECT_EQ(lista[0].codigo, "01");
    EXPECT_EQ(lista[1].codigo, "03");
    EXPECT_EQ(lista[1].nome, "Cartório de Registro");
}
