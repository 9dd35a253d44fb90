/*
 * Exercises the company setup code against a temporary database: the fixed parameter lists,
 * SemeadorParametros filling EMPRESACONFIG from them, and IncParametro creating, correcting or
 * retiring one row. Seeding adds missing rows and refills NULL values but keeps values the user
 * set, and a seeder without the edit right stops at its first correction. The company checks cover
 * the accounting lock date, with its fallback to company 1, and gravaEmpresa saving by CODIGO.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "admin/gravacao_empresa.h"
#include "admin/lista_parametros.h"
#include "admin/semeador_parametros.h"
#include "admin/trava_contabil.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "support/temp_database.h"

using admin::SemeadorParametros;

namespace {

using testing_support::executa;

// Returns the first column of the first row, "<null>" for an SQL NULL and "<nenhuma>" when there
// is no row, so the checks can tell the three apart.
QString textoDaConsulta(fb::Attachment& att, const QString& sql) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx, sql);
    auto rs = st.executeQuery();
    return rs.next() ? (rs.isNull(0) ? QString("<null>") : rs.text(0)) : QString("<nenhuma>");
}

// Code 1 with the edit flag set; user 7 further down has it false.
admin::QuemSemeia administrador() { return {1, true, "10.0.0.1", "Contabil-1.0"}; }

}  // namespace

TEST(ParametrosEmpresa, ListsHoldTheirRowsWithUniqueNames) {
    // 79 common and 50 accounting entries make 129, and the set of upper-cased names also has 129
    // members, so no name repeats in or across the lists, even ignoring case.
    EXPECT_EQ(admin::listaComum().size(), 79u);
    const auto contabil = admin::listaContabil("BA");
    EXPECT_EQ(contabil.size(), 50u);
    QSet<QString> nomes;
    for (const auto& lista : {admin::listaComum(), contabil})
        for (const auto& p : lista) nomes.insert(p.nome.toUpper());
    EXPECT_EQ(nomes.size(), 129);
}

TEST(ParametrosEmpresa, SeedingCreatesOnceAndNeverOverwritesValues) {
    testing_support::TempDatabase fatura{"fatura"};
    SemeadorParametros semeador(fatura.att(), "contabil", administrador());
    // The state passed on the first run fills UFCONTADOR.
    const auto primeira = semeador.recupera("BA");
    ASSERT_TRUE(primeira.concluida) << primeira.mensagem.toStdString();
    EXPECT_EQ(primeira.criados, 129);
    EXPECT_TRUE(primeira.mensagem.startsWith("Parametros Gerados com sucesso!\n129 itens criados,\nInicio: "));
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'MASCARACONTABIL' AND SISTEMA = 'CONTABIL'"),
              "0\\.9\\.9\\.99\\.999;0;_");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'UFCONTADOR'"), "BA");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'NOMECONTADOR'"), "");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT DESCRICAO FROM EMPRESACONFIG WHERE PARAMETRO = 'ORCAMENTO'"),
              "Utilizar Planejamento Orçamentário (config -> orcamento=1)\"");

    // The user's value stays; a NULL value receives the default.
    executa(fatura.att(), "UPDATE EMPRESACONFIG SET VALOR = 'N' WHERE PARAMETRO = 'IMPORTARCHEQUE'");
    executa(fatura.att(), "UPDATE EMPRESACONFIG SET VALOR = NULL WHERE PARAMETRO = 'CONTADEFECHAMENTO'");
    // The second run passes SP, yet UFCONTADOR stays BA because existing values are kept. Only the
    // NULL CONTADEFECHAMENTO is refilled from its default.
    const auto segunda = semeador.recupera("SP");
    EXPECT_EQ(segunda.criados, 0);
    EXPECT_TRUE(segunda.mensagem.contains("\n0 itens criados,\n"));
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'IMPORTARCHEQUE'"), "N");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'CONTADEFECHAMENTO'"), "51101001");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'UFCONTADOR'"), "BA");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT COUNT(*) FROM EMPRESACONFIG"), "129");
    // Exactly one row has USER2 set after the second run, matching the single refilled value.
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT COUNT(*) FROM EMPRESACONFIG WHERE USER2 IS NOT NULL"), "1");
}

TEST(ParametrosEmpresa, IncParametroRetiresCutsAndCorrects) {
    testing_support::TempDatabase fatura{"fatura"};
    SemeadorParametros s(fatura.att(), "CONTABIL", administrador());
    // IncParametro returns true here when it creates or deletes a row and false for no change or a
    // correction. Retiring a name with no row therefore returns false and inserts nothing.
    EXPECT_FALSE(s.IncParametro("Velho", "Retirado", "Geral", admin::kRetirar));
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT COUNT(*) FROM EMPRESACONFIG"), "0");

    const QString grupoLongo = "Grupo com vinte e oito letras";  // 29 characters
    const QString descricaoLonga(160, u'd');
    // The 29-character group is stored cut to 20, and the value is empty.
    EXPECT_TRUE(s.IncParametro(descricaoLonga, "Longo", grupoLongo, ""));
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT GRUPO FROM EMPRESACONFIG WHERE PARAMETRO = 'LONGO'"), grupoLongo.left(20));
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'LONGO'"), "");
    // A second run finds nothing to correct: the cut texts are what is stored.
    EXPECT_FALSE(s.IncParametro(descricaoLonga, "Longo", grupoLongo, ""));
    // Without a correction, USER2 is never set on this row.
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT USER2 FROM EMPRESACONFIG WHERE PARAMETRO = 'LONGO'"), "<null>");
    // A changed description is corrected.
    EXPECT_FALSE(s.IncParametro("Nova descrição", "longo", grupoLongo, ""));
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT DESCRICAO FROM EMPRESACONFIG WHERE PARAMETRO = 'LONGO'"), "Nova descrição");
    // Retiring an existing row deletes it and counts.
    EXPECT_TRUE(s.IncParametro("x", "Longo", "g", admin::kRetirar));
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT COUNT(*) FROM EMPRESACONFIG"), "0");
}

TEST(ParametrosEmpresa, AUserWithoutTheEditRightCreatesButStopsAtTheFirstCorrection) {
    testing_support::TempDatabase fatura{"fatura"};
    SemeadorParametros semDireito(fatura.att(), "CONTABIL", {7, false, "", ""});
    // Without the edit right, a missing row can still be created.
    EXPECT_TRUE(semDireito.IncParametro("Descrição", "Um", "G", "S"));
    executa(fatura.att(), "UPDATE EMPRESACONFIG SET VALOR = NULL");
    const std::vector<std::vector<admin::ParametroPadrao>> listas = {
        {{"Descrição", "Um", "G", "S"}, {"Outro", "Dois", "G", "N"}}};
    // recupera goes through the list in order and stops at "Um", whose NULL value would need a
    // correction. The value stays NULL, and "Dois", which comes after it, is never created.
    const auto r = semDireito.recupera(listas);
    EXPECT_FALSE(r.concluida);
    EXPECT_EQ(r.mensagem, "Usuário não tem acesso para editar.");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'UM'"), "<null>");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT COUNT(*) FROM EMPRESACONFIG WHERE PARAMETRO = 'DOIS'"), "0");
}

TEST(Empresa, LockDateAndSaveKeyedByCode) {
    testing_support::TempDatabase fatura{"fatura"};
    executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, APELIDO, UF, CORRELATORIO, TRAVACONTABIL) "
                          "VALUES (1, 'GRUPO X LTDA', 'MATRIZ', 'SP', '255', DATE '2024-01-31')");
    executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, APELIDO, UF) VALUES (2, 'GRUPO X LTDA', 'FILIAL', 'SP')");

    // A date equal to the lock date is refused; the message gives the date as day/month/year, with
    // a carriage return before its second sentence.
    EXPECT_EQ(admin::verificaTravaContabil(fatura.att(), 1, QDate(2024, 1, 31)).value_or(""),
              "Impossível inserir/alterar/excluir lançamento com data inferior a 31/01/2024\rDefinido em Cadastro da Empresa");
    // One day later passes, and company 2 has no lock at all.
    EXPECT_FALSE(admin::verificaTravaContabil(fatura.att(), 1, QDate(2024, 2, 1)).has_value());
    EXPECT_FALSE(admin::verificaTravaContabil(fatura.att(), 2, QDate(2020, 1, 1)).has_value());
    EXPECT_TRUE(admin::verificaTravaContabil(fatura.att(), 9, QDate(2020, 1, 1)).has_value());  // falls back to 1

    data::Registro filial;
    filial.define("CODIGO", 2);
    filial.define("APELIDO", "FILIAL NORTE");
    // Only CODIGO, APELIDO and UF are set, and the UF text "ba- BAHIA" is saved as "BA".
    filial.define("UF", "ba- BAHIA");
    admin::aplicaCoresRelatorio(filial, 0, 0);
    const data::Registro gravada = admin::gravaEmpresa(fatura.att(), filial);
    EXPECT_EQ(gravada.texto("APELIDO"), "FILIAL NORTE");
    EXPECT_EQ(gravada.texto("UF"), "BA");
    // Both companies share the same RAZAOSOCIAL, so row 1 being untouched shows the save was keyed
    // by CODIGO.
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT APELIDO FROM EMPRESAS WHERE CODIGO = 1"), "MATRIZ");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT UF FROM EMPRESAS WHERE CODIGO = 1"), "SP");

    data::Registro matriz;
    matriz.define("CODIGO", 1);
    admin::aplicaCoresRelatorio(matriz, 0, 16777215);
    admin::gravaEmpresa(fatura.att(), matriz);
    // With 0 as the first colour, CORRELATORIO keeps its stored 255, while the second value goes
    // to CORRELATORIO1.
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT CORRELATORIO FROM EMPRESAS WHERE CODIGO = 1"), "255");
    EXPECT_EQ(textoDaConsulta(fatura.att(), "SELECT CORRELATORIO1 FROM EMPRESAS WHERE CODIGO = 1"), "16777215");

    data::Registro inexistente;
    inexistente.define("CODIGO", 5);
    // A code with no company row is refused instead of inserted.
    EXPECT_THROW(admin::gravaEmpresa(fatura.att(), inexistente), data::RegraViolada);
}
