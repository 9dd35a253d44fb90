// The dynamic filter's parameters, the saved-report library's rights and checks, and the
// module-parameter browser, on real embedded databases.
#include <gtest/gtest.h>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/regra_recusada.h"
#include "sqlreports/parametros_dinamicos.h"
#include "sqlreports/parametros_sistema.h"
#include "sqlreports/relatorio_sql.h"
#include "support/temp_database.h"

using namespace sqlreports;

// `:data2` inside quotes and `:grupo1` after `--` are not counted, so only `data1` is reported.
// `:data10` and `:outro` are not filter names, so the last statement reports none.
TEST(ParametrosDinamicos, OnlyTheNamesTheStatementUsesShowAndBind) {
    const QStringList soData1 = parametrosUsados("select * from t where d >= :data1 and x = ':data2' -- :grupo1");
    EXPECT_EQ(soData1, QStringList{"data1"});
    const GruposDoFiltro g = gruposDoFiltro(soData1);
    EXPECT_TRUE(g.datas());
    EXPECT_TRUE(g.data1);
    EXPECT_FALSE(g.data2);
    EXPECT_FALSE(g.convenios() || g.procedimentos() || g.grupo || g.tipoAtendimento);
    EXPECT_TRUE(parametrosUsados("select * from t where d = :data10 or c = :outro").isEmpty());

    ValoresDoFiltro v;
    v.data1 = QDate(2024, 3, 1);
    v.data2 = QDate(2024, 3, 31);
    const QStringList ambas = parametrosUsados("select * from t where d between :DATA1 and :data2 and m = :medico1");
    // The names are matched without regard to case (`:DATA1`). The unset `medico1` adds no summary
    // line; only the date pair gives one.
    EXPECT_EQ(linhasDoResumo(v, gruposDoFiltro(ambas)), QStringList{"Data: 01/03/2024 até 31/03/2024"});
    // Parameter keys are upper case, and a parameter the statement uses but the filter leaves
    // unset is still present, with a null value.
    const QVariantMap p = valoresDosParametros(v, ambas);
    EXPECT_EQ(p.value("DATA1").toDate(), QDate(2024, 3, 1));
    EXPECT_TRUE(p.contains("MEDICO1"));
    EXPECT_TRUE(p.value("MEDICO1").isNull());

    // From 1 Jan to 31 Jan is 30 days, within a limit of 30. Ending on 1 Feb makes 31 days, so the
    // warning text is returned.
    EXPECT_FALSE(avisoDoLimite(QDate(2024, 1, 1), QDate(2024, 1, 31), 30).has_value());
    EXPECT_EQ(avisoDoLimite(QDate(2024, 1, 1), QDate(2024, 2, 1), 30).value_or(""),
              "Limite de Retirada do Relatório é maior que o limite imposto pelo CPD!\rLimite é de 30 dias");
    // An empty text falls back to the default, but "0" is taken as zero days.
    EXPECT_EQ(limiteDeDias(""), kLimiteDiasPadrao);
    EXPECT_EQ(limiteDeDias("0"), 0);
}

namespace {

// Builds rights with the given include, change and delete flags; the print flag is always "S"
// here.
data::DireitoAcesso direitos(const char* incluir, const char* alterar, const char* excluir) {
    return {1, 7, "RELATÓRIO DINÂMICO", incluir, alterar, excluir, "S", {}};
}

}  // namespace

TEST(BibliotecaRelatorios, WritingFollowsTheBuildersRightsAndTheFieldChecks) {
    testing_support::TempDatabase fatura{"fatura"};
    BibliotecaRelatorios admin(fatura.att(), 1, {});
    RelatorioSql r;
    r.relatorio = "Caixa";
    r.script = "select 1 from rdb$database";
    r.indice = admin.grava(r);
    ASSERT_GT(r.indice, 0);

    BibliotecaRelatorios leitor(fatura.att(), 7, direitos("N", "N", "N"));
    RelatorioSql mudado = *leitor.carrega(r.indice);
    mudado.script = "select 2 from rdb$database";
    // `regraRecusada` returns the text of the refused rule, so the exact wording is checked.
    EXPECT_EQ(testing_support::regraRecusada([&] { leitor.grava(mudado); }), "Usuário sem permissão para alterar relatórios.");
    EXPECT_FALSE(testing_support::regraRecusada([&] { leitor.exclui(r.indice); }).isEmpty());
    RelatorioSql novo;
    novo.relatorio = "Outro";
    EXPECT_EQ(testing_support::regraRecusada([&] { leitor.grava(novo); }), "Usuário sem permissão para incluir relatórios.");
    // The refused writes left the stored script and the report count unchanged.
    EXPECT_EQ(admin.carrega(r.indice)->script, "select 1 from rdb$database");
    EXPECT_EQ(admin.lista().size(), 1u);

    // Include without change: a new report, but not a change of an existing one.
    BibliotecaRelatorios incluidor(fatura.att(), 7, direitos("S", "N", "N"));
    // The include right allows a new report but not saving changes to one that already exists.
    EXPECT_GT(incluidor.grava(novo), 0);
    EXPECT_FALSE(testing_support::regraRecusada([&] { incluidor.grava(mudado); }).isEmpty());

    CampoRelatorio c;
    c.indice = r.indice;
    c.campo = "N";
    c.alinhamento = "X";
    // The alignment must be C, D or E and the total flag S or N; the empty field list afterwards
    // shows that neither refused field was saved.
    EXPECT_EQ(testing_support::regraRecusada([&] { admin.gravaCampo(c); }),
              "Campo Alinhamento permite somente valores = \"C\", \"D\" ou \"E\"");
    c.alinhamento = "D";
    c.totaliza = "x";
    EXPECT_EQ(testing_support::regraRecusada([&] { admin.gravaCampo(c); }),
              "Campo Totaliza permite somente valores = \"S\" ou \"N\"");
    EXPECT_TRUE(admin.carrega(r.indice)->campos.empty());
    c.totaliza = "S";
    c.grupo = "12";
    const CampoRelatorio gravado = admin.gravaCampo(c);
    // The stored group is "1", not the "12" that was given.
    EXPECT_EQ(admin.carrega(r.indice)->campos.at(0).grupo, "1");
    EXPECT_GT(gravado.sequencia, 0);
    // The name lookup ignores the spaces around the name.
    EXPECT_EQ(admin.localizaPorNome(" Caixa ")->indice, r.indice);
}

TEST(ParametrosDoSistema, IncParametroKeepsTheUsersValueAndTheSearchTextIsOnlyText) {
    testing_support::TempDatabase fatura{"fatura"};
    // The system name, user 5 and IP are written to EMPRESACONFIG; the system name is stored in
    // upper case.
    ParametrosDoSistema p(fatura.att(), {5, "10.0.0.1", "Contabil-1.0"}, direitos("S", "S", "S"));
    p.defineSistema("ContabilRHSoft");
    p.IncParametro("Conta de salários", "ContaSalario", "RH", "25");
    auto lista = p.lista();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].valor, "25");
    {
        fb::Transaction tx(fatura.att());
        fb::Statement st(fatura.att(), tx, "SELECT SISTEMA, USER1, IP FROM EMPRESACONFIG");
        auto rs = st.executeQuery();
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.text(0), "CONTABILRHSOFT");
        EXPECT_EQ(rs.getInt(1), 5);
        EXPECT_EQ(rs.text(2), "10.0.0.1");
    }
    ParametroSistema mudado = lista[0];
    mudado.valor = "31";
    p.grava(mudado);
    // Including a key that already exists updates its description and type but keeps the value the
    // user set, here 31 instead of 25.
    p.IncParametro("Conta dos salários", "ContaSalario", "Folha", "25");
    lista = p.lista();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].valor, "31");
    EXPECT_EQ(lista[0].descricao, "Conta dos salários");
    EXPECT_EQ(p.tipos(), QStringList{"Folha"});
    // The type filter ignores case.
    EXPECT_EQ(p.lista("folha").size(), 1u);

    mudado = lista[0];
    mudado.valor.clear();
    p.grava(mudado);
    // Once the user's value is cleared, including the key again restores the given default, 25.
    p.IncParametro("Conta dos salários", "ContaSalario", "Folha", "25");
    EXPECT_EQ(p.lista()[0].valor, "25");

    p.IncParametro("Texto", "A'B%C", "Folha", "");
    // The quote and % in the search text are matched as plain characters, and the injection-like
    // text matches nothing.
    EXPECT_EQ(p.lista({}, "a'b%").size(), 1u);
    EXPECT_EQ(p.lista({}, "salario").size(), 1u);
    EXPECT_TRUE(p.lista({}, "' OR '1'='1").empty());

    ParametrosDoSistema semDireito(fatura.att(), {7, {}, {}}, direitos("N", "N", "N"));
    // The system name is given in lower case here and still selects the same parameters.
    semDireito.defineSistema("contabilrhsoft");
    EXPECT_FALSE(testing_support::regraRecusada([&] { semDireito.exclui(lista[0].indice); }).isEmpty());
    // Without rights the delete is refused, but listing still works and sees both parameters.
    EXPECT_EQ(semDireito.lista().size(), 2u);
}
