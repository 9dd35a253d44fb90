/*
 * Exercises `CentrosDeCusto` over a scratch accounting database, built on an attachment, an open
 * transaction and the acting user's code. Rule failures surface as `data::RegraViolada`, and
 * `mensagemDe` turns them into the message text (empty when the call passes). The tests cover
 * numbering and field checks on insert, the minimum-date refusals for posting and editing, the
 * mapping from finance department to centre, the payroll-visibility flag, and the delete that
 * posting lines block.
 */
#include <gtest/gtest.h>

#include <functional>

#include "costs/centros_de_custo.h"
#include "costs/regras_centro.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "support/temp_database.h"

using costs::CentroCusto;
using costs::CentrosDeCusto;

namespace {

// Other exception types are not caught and fail the test.
QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const data::RegraViolada& e) {
        return e.mensagem();
    }
    return {};
}

// Only number, name and minimum date are set; every other field keeps `CentroCusto`'s defaults.
CentroCusto centro(std::optional<int> numero, const QString& nome, const QDate& dataMin = {}) {
    CentroCusto c;
    c.numero = numero;
    c.nome = nome;
    c.dataMin = dataMin;
    return c;
}

}  // namespace

TEST(CentrosDeCusto, ChecksBeforeEveryPost) {
    testing_support::TempDatabase db{"contabil"};
    fb::Transaction tx(db.att());
    CentrosDeCusto cc(db.att(), tx, 5);
    EXPECT_EQ(cc.inclui(centro(10, "ADMINISTRAÇÃO")), 10);
    // With no number given, the generator's next value is used; after the explicit 10 that is 11.
    EXPECT_EQ(cc.inclui(centro(std::nullopt, "PRODUÇÃO")), 11);  // the generator moved past 10
    // A duplicate number is refused with the existing centre's number and name.
    EXPECT_EQ(mensagemDe([&] { cc.inclui(centro(10, "OUTRO")); }), "Centro de Custo já cadastrado: 10 - ADMINISTRAÇÃO");

    struct Caso { CentroCusto c; bool aceito; };
    CentroCusto resultado = centro(20, "A");
    resultado.resultado = "x";
    CentroCusto classe = centro(21, "B");
    classe.tipo = "p";
    CentroCusto classeRuim = centro(22, "C");
    classeRuim.tipo = "Z";
    // Refused are number 0, a blank name, a 41-character name, `resultado` "x" and `tipo` "Z";
    // `tipo` "p" is accepted.
    for (const Caso& c : {Caso{centro(0, "ZERO"), false}, Caso{centro(23, " "), false},
                          Caso{centro(24, QString(41, u'N')), false}, Caso{resultado, false}, Caso{classe, true},
                          Caso{classeRuim, false}}) {
        EXPECT_EQ(mensagemDe([&] { cc.inclui(c.c); }).isEmpty(), c.aceito) << c.c.nome.toStdString();
    }
    // The accepted lower-case `tipo` is stored upper-cased.
    EXPECT_EQ(cc.porNumero(21)->tipo, "P");

    CentroCusto adm = *cc.porNumero(10);
    adm.dataMin = QDate(2024, 2, 1);
    // `altera` saves the new minimum date.
    cc.altera(adm);
    EXPECT_EQ(cc.porNumero(10)->dataMin, QDate(2024, 2, 1));
}

TEST(CentrosDeCusto, MinimumDateUnknownCentreAndFinanceMapping) {
    testing_support::TempDatabase db{"contabil"};
    fb::Transaction tx(db.att());
    CentrosDeCusto cc(db.att(), tx, 1);
    CentroCusto adm = centro(10, "ADMINISTRAÇÃO", QDate(2024, 2, 1));
    adm.ccustoFin = 7;
    cc.inclui(adm);
    CentroCusto outro = centro(12, "OUTRO");
    outro.ccustoFin = 7;
    cc.inclui(outro);

    // A centre that does not exist is refused outright, before any date check.
    EXPECT_EQ(cc.recusaParaLancamento(99, QDate(2024, 3, 1)).value_or(""), "Centro de Custo não Cadastrado");
    // One day before the minimum date is refused; the message parts are joined with CR.
    EXPECT_EQ(cc.recusaParaLancamento(10, QDate(2024, 1, 31)).value_or("").toStdString(),
              "A data minima para utilização do Centro de Custo\rADMINISTRAÇÃO\resta estabelecidade para 01/02/2024\r"
              "favor utilizar outro centro de custos");
    // The minimum date itself is accepted, so the bound is inclusive.
    EXPECT_FALSE(cc.recusaParaLancamento(10, QDate(2024, 2, 1)).has_value());
    EXPECT_EQ(cc.recusaParaAlteracao(10, QDate(2024, 1, 31)).value_or("").toStdString(),
              "A data minima para alteração/exclusão do Centro de Custo\rADMINISTRAÇÃO\resta estabelecidade para "
              "01/02/2024\rImpossivel alteração/exclusão");
    // A centre with no minimum date accepts any date.
    EXPECT_FALSE(cc.recusaParaAlteracao(12, QDate(2000, 1, 1)).has_value());

    // Both 10 and 12 map to finance department 7, and the lookup returns 10.
    EXPECT_EQ(cc.centroDoDepartamento(7, costs::kCentroPadraoFinanceiro), 10);
    // An unmapped department gets the default passed in, which gives 999 here.
    EXPECT_EQ(cc.centroDoDepartamento(8, costs::kCentroPadraoFinanceiro), 999);
    EXPECT_EQ(cc.centroDoDepartamento(8, 1), 1);

    // Empty and other system names show the field; both spellings below hide it regardless of
    // case.
    EXPECT_TRUE(costs::campoRhVisivel("SANVORA"));
    EXPECT_TRUE(costs::campoRhVisivel(""));
    EXPECT_FALSE(costs::campoRhVisivel("rhsoft"));
    EXPECT_FALSE(costs::campoRhVisivel("RHSoft"));
}

TEST(CentrosDeCusto, DeleteIsRefusedWhilePostingLinesUseTheCentre) {
    testing_support::TempDatabase db{"contabil"};
    {
        fb::Transaction tx(db.att());
        CentrosDeCusto cc(db.att(), tx, 1);
        cc.inclui(centro(10, "USADO"));
        cc.inclui(centro(11, "LIVRE"));
        for (const char* sql :
             {"INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES (1, '11101001', 'Caixa', 'S', '01')",
              "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) VALUES (1, DATE '2024-03-05', 'x', 1, CURRENT_TIMESTAMP)",
              "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, DATA1) VALUES (1, 1, 'D', 5, 10, 1, CURRENT_TIMESTAMP)",
              "INSERT INTO CENTROCUSTOS_EXT (CENTROCUSTO, EXTERNO) VALUES (11, 'RH-11')"}) {
            fb::Statement st(db.att(), tx, sql);
            st.execute();
        }
        tx.commit();
    }
    fb::Transaction tx(db.att());
    CentrosDeCusto cc(db.att(), tx, 1);
    // Centre 10 is carried by a posting line, so its delete is refused and the centre stays.
    EXPECT_EQ(mensagemDe([&] { cc.exclui(10); }), "Não pode executar Comando SQL. Há objetos dependentes");
    EXPECT_TRUE(cc.porNumero(10).has_value());
    // Centre 11 is used only by an external-code mapping, which does not block the delete.
    cc.exclui(11);
    EXPECT_FALSE(cc.porNumero(11).has_value());
    fb::Statement mapa(db.att(), tx, "SELECT COUNT(*) AS N FROM CENTROCUSTOS_EXT");
    auto rs = mapa.executeQuery();
    ASSERT_TRUE(rs.next());
    // The delete also removed the centre's external mapping.
    EXPECT_EQ(rs.getInt("N").value_or(-1), 0);
}
