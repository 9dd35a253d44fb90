// The cost-centre rules that need no window: authorship text, grid order, payroll codes.
#include <gtest/gtest.h>

#include "costs/autoria_centro.h"
#include "costs/mapeamento_folha.h"
#include "costs/ordem_grade.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "support/temp_database.h"

using namespace costs;

TEST(AutoriaCentro, TextosDaInclusaoEDaAlteracao) {
    const QDateTime d1(QDate(2024, 3, 5), QTime(8, 30, 0));
    const QDateTime d2(QDate(2024, 4, 6), QTime(17, 0, 5));
    // With inclusion data only, two labels are produced and no warning is raised.
    auto m = TextoAutoria(QString("MARIA"), d1, std::nullopt, {});
    EXPECT_FALSE(m.aviso);
    EXPECT_EQ(m.texto, "Responsável pela Inclusão:MARIA\rData da Inclusão:05/03/2024 08:30:00");
    // The first label's capitalisation differs between the two forms, and each form is checked
    // exactly.
    m = TextoAutoria(QString("MARIA"), d1, QString("JOSE"), d2);
    EXPECT_EQ(m.texto, "Responsável pela inclusão:MARIA\rData da Inclusão:05/03/2024 08:30:00\r"
                       "Responsável pela Ult. Alteração:JOSE\rData da Alteração:06/04/2024 17:00:05");
    // Without an inclusion author the warning text replaces everything, even though the alteration
    // is known.
    m = TextoAutoria(std::nullopt, d1, QString("JOSE"), d2);
    EXPECT_TRUE(m.aviso);
    EXPECT_EQ(m.texto, "Nenhuma informação Disponivel");
}

TEST(AutoriaCentro, NomesVemDosUsuariosDoBancoPrincipal) {
    testing_support::TempDatabase fatura{"fatura"};
    {
        fb::Transaction tx(fatura.att());
        fb::Statement st(fatura.att(), tx, "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (5, 'MARIA')");
        st.execute();
        tx.commit();
    }
    const QDateTime d(QDate(2024, 1, 2), QTime(9, 0));
    // The inclusion author's code 5 is resolved to a name through USUARIOS of the main database.
    EXPECT_EQ(AutoriaDoCentro(fatura.att(), 5, d, std::nullopt, {}).texto,
              "Responsável pela Inclusão:MARIA\rData da Inclusão:02/01/2024 09:00:00");
    // An unknown user code gives the warning, as does an absent one.
    EXPECT_TRUE(AutoriaDoCentro(fatura.att(), 77, d, std::nullopt, {}).aviso);
    EXPECT_TRUE(AutoriaDoCentro(fatura.att(), std::nullopt, d, std::nullopt, {}).aviso);
}

TEST(OrdemGrade, CadaCliqueInverteESoColunasDaGrade) {
    OrdemGrade o{"CENTROCUSTO", true};
    // Moving to a new column yields DESC here; a second call on the same column flips it.
    o = alternaOrdem(o, "NOME");
    EXPECT_EQ(clausulaOrdem(o, {"CENTROCUSTO", "NOME"}, "PADRAO"), "ORDER BY NOME DESC");
    o = alternaOrdem(o, "NOME");
    EXPECT_EQ(clausulaOrdem(o, {"CENTROCUSTO", "NOME"}, "PADRAO"), "ORDER BY NOME ASC");
    // A column name that is not exactly one of the grid's falls back to the given default clause.
    EXPECT_EQ(clausulaOrdem({"NOME; DELETE FROM CENTROCUSTO", true}, {"NOME"}, "PADRAO"), "PADRAO");
}

TEST(MapeamentoFolha, VariosCodigosNumCentroEExternoObrigatorio) {
    testing_support::TempDatabase contabil{"contabil"};
    // An external code made only of spaces is refused, as is one of 21 characters.
    EXPECT_THROW(incluiCodigoExterno(contabil.att(), 3, "  "), data::RegraViolada);
    EXPECT_THROW(incluiCodigoExterno(contabil.att(), 3, QString(21, '9')), data::RegraViolada);
    const int a = incluiCodigoExterno(contabil.att(), 3, "RH-B");
    const int b = incluiCodigoExterno(contabil.att(), 3, "RH-A");
    incluiCodigoExterno(contabil.att(), 4, "RH-C");
    EXPECT_NE(a, b);
    // The list comes back sorted by the external code, so "RH-A" precedes "RH-B" although it was
    // inserted later.
    auto lista = codigosExternos(contabil.att(), 3);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].externo, "RH-A");
    EXPECT_EQ(lista[1].id, a);
    // Deleting by id returns true when a row went away.
    EXPECT_TRUE(excluiCodigoExterno(contabil.att(), a));
    EXPECT_EQ(codigosExternos(contabil.att(), 3).size(), 1u);
}
