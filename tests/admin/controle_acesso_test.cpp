// Rights per user and module: grants without duplicates, copies and profiles, and the
// operator's own "Controle de Acesso" row gating every command.
#include <gtest/gtest.h>

#include "admin/controle_acesso.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "support/qt_print.h"
#include "support/temp_database.h"
#include "support/regra_recusada.h"

using namespace admin;
using testing_support::executa;

using testing_support::regraRecusada;

namespace {

// Runs the query and flattens it for comparison: each value is trimmed, columns are joined by
// commas and rows by '|', and no rows gives an empty string.
QString linhas(fb::Attachment& att, const QString& sql) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx, sql);
    auto rs = st.executeQuery();
    QStringList saida;
    while (rs.next()) {
        QStringList campos;
        for (int i = 0; i < rs.columnCount(); ++i) campos << rs.text(i).trimmed();
        saida << campos.join(u',');
    }
    return saida.join(u'|');
}

// A Controle de Acesso right whose three letters are include, alter and exclude. The tests below
// show that each missing letter blocks the commands that need it.
data::DireitoAcesso direitoDoControle(const char* i, const char* a, const char* e) {
    return {0, 5, kModuloControleAcesso, i, a, e, "N", "N"};
}

class ControleAcessoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four users and two modules that differ in RELATORIO; concede gives IMPRIMIR S to the 'F'
        // module and N to the '0' one.
        for (int c : {1, 5, 7, 9}) executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (:C, 'U')", {{"C", c}});
        executa(fatura.att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO) VALUES ('Lançamentos', 'F')");
        executa(fatura.att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO) VALUES ('Mapear Menu', '0')");
    }
    QString direitos(int usuario) {
        return linhas(fatura.att(), QStringLiteral("SELECT PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR FROM ACESSOSCONTABIL "
                                                   "WHERE OPERADOR = %1 ORDER BY PROGRAMA").arg(usuario));
    }
    testing_support::TempDatabase fatura{"fatura"};
};

}  // namespace

TEST_F(ControleAcessoTest, ConcedeSoVisualizacaoSemDuplicar) {
    // With an empty right for the session, every command in this test goes through.
    ControleAcesso admin(fatura.att(), 1, {});
    EXPECT_EQ(admin.concede(7, {"Lançamentos", "Mapear Menu"}), 2);
    // Names are trimmed before the duplicate check, so the padded "Mapear Menu" grants nothing and
    // the count is 0.
    EXPECT_EQ(admin.concede(7, {"Lançamentos", "  Mapear Menu  "}), 0);
    EXPECT_EQ(direitos(7), "Lançamentos,N,N,N,S|Mapear Menu,N,N,N,N");
    // Every granted row is stamped with the acting operator, 1, in USER1.
    EXPECT_EQ(linhas(fatura.att(), "SELECT DISTINCT USER1 FROM ACESSOSCONTABIL"), "1");
    EXPECT_EQ(regraRecusada([&] { admin.concede(0, {"Lançamentos"}); }), kSelecioneUsuarioParaAtribuir);

    admin.defineFlags(7, "Lançamentos", {true, true, false, false}, true);
    // defineAcessoTotal(7, false) leaves both rows with N in the three edit flags, whatever
    // defineFlags had set, while IMPRIMIR keeps its value.
    admin.defineAcessoTotal(7, false);
    EXPECT_EQ(direitos(7), "Lançamentos,N,N,N,S|Mapear Menu,N,N,N,N");
    admin.defineAcessoTotal(7, true);
    // After full access, retiraExclusao turns EXCLUIR back to N on every row of user 7.
    admin.retiraExclusao(7);
    EXPECT_EQ(direitos(7), "Lançamentos,S,S,N,S|Mapear Menu,S,S,N,N");
    admin.retira(7, "Mapear Menu");
    EXPECT_EQ(direitos(7), "Lançamentos,S,S,N,S");
}

TEST_F(ControleAcessoTest, SemODireitoDaJanelaNadaMuda) {
    executa(fatura.att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR) "
                          "VALUES (9, 'Lançamentos', 'S', 'S', 'S', 'S')");
    ControleAcesso soVe(fatura.att(), 5, direitoDoControle("N", "N", "N"));
    const QString semIncluir = kSemPermissaoControle.arg("incluir");
    // Granting, setting flags and copying need the include letter, full access needs alter, and
    // removing one or all rows needs exclude. Each refusal names the missing right, and the checks
    // after show that nothing was written.
    EXPECT_EQ(regraRecusada([&] { soVe.concede(5, {"Lançamentos"}); }), semIncluir);
    EXPECT_EQ(regraRecusada([&] { soVe.defineFlags(5, "Mapear Menu", {true, true, true, true}, true); }), semIncluir);
    EXPECT_EQ(regraRecusada([&] { soVe.copia(9, "5"); }), semIncluir);
    EXPECT_EQ(regraRecusada([&] { soVe.defineAcessoTotal(9, true); }), kSemPermissaoControle.arg("alterar"));
    EXPECT_EQ(regraRecusada([&] { soVe.retira(9, "Lançamentos"); }), kSemPermissaoControle.arg("excluir"));
    EXPECT_EQ(regraRecusada([&] { soVe.apagaTodos(9); }), kSemPermissaoControle.arg("excluir"));
    EXPECT_EQ(direitos(5), "");
    EXPECT_EQ(direitos(9), "Lançamentos,S,S,S,S");

    // Include alone grants but cannot widen a right already held.
    ControleAcesso inclui(fatura.att(), 5, direitoDoControle("S", "N", "N"));
    // With include alone, a new grant to user 7 works, but setting flags on it needs alter.
    EXPECT_EQ(inclui.concede(7, {"Lançamentos"}), 1);
    EXPECT_EQ(regraRecusada([&] { inclui.defineFlags(7, "Lançamentos", {true, false, false, false}, true); }),
              kSemPermissaoControle.arg("alterar"));
}

TEST_F(ControleAcessoTest, CopiaEPerfilNaoDuplicamENaoHerdamChaves) {
    executa(fatura.att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, USER1) "
                          "VALUES (5, 'Lançamentos', 'S', 'S', 'N', 'S', 3)");
    executa(fatura.att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, USER1) "
                          "VALUES (5, 'Balancete Mensal', 'N', 'N', 'N', 'S', 3)");
    executa(fatura.att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR) "
                          "VALUES (9, 'Lançamentos', 'N', 'N', 'N', 'N')");
    ControleAcesso admin(fatura.att(), 1, {});
    // An empty destination and the source itself both copy nothing.
    EXPECT_EQ(admin.copia(5, ""), 0);
    EXPECT_EQ(admin.copia(5, "5"), 0);
    // A destination that is not a plain code is refused and echoed in the message.
    EXPECT_EQ(regraRecusada([&] { admin.copia(5, "9 or 1=1"); }), kCodigoDestinoInvalido.arg("9 or 1=1"));
    EXPECT_EQ(regraRecusada([&] { admin.copia(5, "44"); }), kUsuarioDestinoInexistente.arg(44));
    // Blanks around the code are dropped. Only Balancete Mensal is new for user 9, so the count is
    // 1, and a repeat copies 0.
    EXPECT_EQ(admin.copia(5, " 9 "), 1);
    EXPECT_EQ(admin.copia(5, "9"), 0);
    // User 9's own Lançamentos row keeps its N flags instead of taking user 5's.
    EXPECT_EQ(direitos(9), "Balancete Mensal,N,N,N,S|Lançamentos,N,N,N,N");
    // The copied row gets the acting operator 1 in USER1 instead of the source's 3, and the four
    // rows keep four distinct ACESSO values.
    EXPECT_EQ(linhas(fatura.att(), "SELECT USER1 FROM ACESSOSCONTABIL WHERE OPERADOR = 9 AND PROGRAMA = 'Balancete Mensal'"), "1");
    EXPECT_EQ(linhas(fatura.att(), "SELECT COUNT(DISTINCT ACESSO) FROM ACESSOSCONTABIL"), "4");

    const int perfil = admin.criaPerfil("Contador");
    // The repeated "Lançamentos" is granted once, so the count is 2.
    EXPECT_EQ(admin.concedeAoPerfil(perfil, {"Lançamentos", "Mapear Menu", "Lançamentos"}), 2);
    EXPECT_EQ(admin.perfis().size(), 1u);
    EXPECT_EQ(admin.direitosDoPerfil(perfil).size(), 2u);
    // Applying the profile adds only what user 9 lacks, Mapear Menu, so 1 and then 0. That row
    // arrives with include, alter and exclude set to S, while Lançamentos keeps its N flags.
    EXPECT_EQ(admin.aplicaPerfil(perfil, 9), 1);
    EXPECT_EQ(admin.aplicaPerfil(perfil, 9), 0);
    EXPECT_EQ(direitos(9), "Balancete Mensal,N,N,N,S|Lançamentos,N,N,N,N|Mapear Menu,S,S,S,N");
}
