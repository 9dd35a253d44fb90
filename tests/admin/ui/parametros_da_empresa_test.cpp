// The parameter tab's list, search, rights and stamps.
#include <gtest/gtest.h>

#include <functional>

#include "admin/parametros_da_empresa.h"
#include "admin/semeador_parametros.h"
#include "data/regra_violada.h"
#include "data/session/cores_empresa.h"
#include "support/temp_database.h"

using namespace admin;

namespace {

// Collects the PARAMETRO column of each row, in list order, for comparing against expected names.
QStringList nomes(const std::vector<data::Registro>& linhas) {
    QStringList r;
    for (const auto& l : linhas) r << l.texto("PARAMETRO");
    return r;
}

class ParametrosDaEmpresa : public ::testing::Test {
protected:
    testing_support::TempDatabase fatura{"fatura"};
    // The admin has code 1 and the right flag set; its IP and version are the values the stamps
    // must carry.
    QuemSemeia admin{1, true, "10.0.0.9", "Contabil-1.0"};

    // Each test seeds the CONTABIL parameters with "BA" before listing.
    void SetUp() override { SemeadorParametros(fatura.att(), "CONTABIL", admin).recupera(QStringLiteral("BA")); }
    // Starts from a default FiltroParametros and lets the lambda change only the fields a case
    // needs.
    std::vector<data::Registro> lista(std::function<void(FiltroParametros&)> ajusta) {
        FiltroParametros f;
        ajusta(f);
        return listaParametros(fatura.att(), f);
    }
};

}  // namespace

TEST_F(ParametrosDaEmpresa, BuscaGrupoEOrdem) {
    // The name search ignores case: "masc" finds only MASCARACONTABIL.
    EXPECT_EQ(nomes(lista([](auto& f) { f.busca = "masc"; })), QStringList{"MASCARACONTABIL"});
    // TipoBusca::Descricao searches the descriptions instead; two match "tesoureiro".
    EXPECT_EQ(lista([](auto& f) { f.busca = "tesoureiro"; f.tipo = TipoBusca::Descricao; }).size(), 2u);
    // A quote in the search text is taken as a character to match, so it just finds nothing.
    EXPECT_TRUE(lista([](auto& f) { f.busca = "d'x"; }).empty());  // no SQL error
    // A typed wildcard keeps its meaning of "anything".
    EXPECT_EQ(lista([](auto& f) { f.busca = "%"; }).size(), 129u);
    // A group lists its names ascending by default; with ascendente false the order flips and
    // NOMETESOUREIRO comes first.
    EXPECT_EQ(nomes(lista([](auto& f) { f.grupo = "Tesoureiro"; })),
              QStringList({"DESCRICAOTESOUREIRO", "DOCUMENTOTESOUREIRO", "NOMETESOUREIRO"}));
    EXPECT_EQ(nomes(lista([](auto& f) { f.grupo = "Tesoureiro"; f.ascendente = false; })).first(), "NOMETESOUREIRO");
    // An order the grid does not have falls back to the name.
    EXPECT_EQ(nomes(lista([](auto& f) { f.grupo = "Tesoureiro"; f.ordem = "1; DROP TABLE X"; })).first(),
              "DESCRICAOTESOUREIRO");
    const QStringList arvore = arvoreDeGrupos(fatura.att(), "contabil");
    EXPECT_EQ(arvore.first(), "Todos");
    EXPECT_TRUE(arvore.contains("Tesoureiro"));
}

TEST_F(ParametrosDaEmpresa, GravacoesPedemODireitoECarimbam) {
    const auto linha = lista([](auto& f) { f.busca = "nometesoureiro"; }).at(0);
    const qint64 indice = *linha.inteiro("INDICE");
    data::Registro valor;
    valor.define("VALOR", "Ana");
    QuemSemeia semDireito{9, false, "10.0.0.8", "Contabil-1.0"};
    // Returns the RegraViolada message, or an empty string when nothing is thrown, so a write that
    // wrongly succeeds fails the comparison.
    auto recusa = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const data::RegraViolada& e) {
            return e.mensagem();
        }
        return {};
    };
    // User 9 lacks the right, so all three writes are refused; inclusion gives the same message as
    // editing.
    EXPECT_EQ(recusa([&] { alteraParametro(fatura.att(), indice, valor, semDireito); }), "Usuário não tem acesso para editar.");
    EXPECT_EQ(recusa([&] { excluiParametro(fatura.att(), indice, semDireito); }), "Usuário não tem acesso para excluir.");
    EXPECT_EQ(recusa([&] { incluiParametro(fatura.att(), "CONTABIL", valor, semDireito); }), "Usuário não tem acesso para editar.");

    // An alteration by the admin stamps USER2, IP1 and VERSAO1 with the admin's code, IP and
    // version.
    const data::Registro gravado = alteraParametro(fatura.att(), indice, valor, admin);
    EXPECT_EQ(gravado.texto("VALOR"), "Ana");
    EXPECT_EQ(gravado.inteiro("USER2"), 1);
    EXPECT_EQ(gravado.texto("IP1"), "10.0.0.9");
    EXPECT_EQ(gravado.texto("VERSAO1"), "Contabil-1.0");

    data::Registro novo;
    novo.define("PARAMETRO", "NovoParametro");
    novo.define("USER2", 99);  // audit columns are the stamps' own
    // The system "contabil" is stored as "CONTABIL"; USER1 takes the admin's code, and the
    // caller's USER2 of 99 is dropped, leaving it null.
    const data::Registro incluido = incluiParametro(fatura.att(), "contabil", novo, admin);
    EXPECT_EQ(incluido.texto("SISTEMA"), "CONTABIL");
    EXPECT_EQ(incluido.inteiro("USER1"), 1);
    EXPECT_TRUE(incluido.valor("USER2").isNull());
    // After deletion a search for the new name finds nothing.
    excluiParametro(fatura.att(), *incluido.inteiro("INDICE"), admin);
    EXPECT_TRUE(lista([](auto& f) { f.busca = "NovoParametro"; }).empty());
}

// A tick before any change waits; each textoMudou restarts the count, and only the eleventh tick
// after the last change filters and turns the search off.
TEST(BuscaAtrasada, FiltraDepoisDeOnzeTiquesEMostraTudoComTextoVazio) {
    using A = BuscaAtrasada::Acao;
    BuscaAtrasada b;
    EXPECT_EQ(b.tique("x"), A::Esperar);  // not started
    b.textoMudou();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b.tique("masc"), A::Esperar);
    b.textoMudou();  // typing restarts the count
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b.tique("masc"), A::Esperar);
    EXPECT_EQ(b.tique("masc"), A::Filtrar);
    EXPECT_FALSE(b.ativa());
    b.textoMudou();
    // Empty text does not wait the eleven ticks: the first tick shows everything.
    EXPECT_EQ(b.tique(""), A::MostrarTodos);  // within one tick
    EXPECT_FALSE(b.ativa());
}
