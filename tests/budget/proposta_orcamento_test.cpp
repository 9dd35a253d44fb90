// The budget proposal by nature ("Proposta Orçamentária") over a scratch finance database.
#include <gtest/gtest.h>

#include "budget/proposta_orcamento.h"
#include "report_engine/text_sink.h"
#include "support/temp_database.h"

using namespace budget;
using money::Money;
using testing_support::executa;

namespace {

class PropostaTest : public ::testing::Test {
protected:
    // Adds one nature whose CONTAS and CONTABILX both hold the undotted code, plus its 2025 budget
    // row with budgeted and proposed amounts.
    void natureza(int n, const char* contabilx, double orcamento, double proposto) {
        executa(fin.att(), QStringLiteral("INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, CONTABILX) VALUES (%1, '%2', 'N %2', '%2')")
                               .arg(n)
                               .arg(QLatin1String(contabilx)));
        executa(fin.att(), QStringLiteral("INSERT INTO ORCAMENTO (CUSTOS, ANO, ORCAMENTO, ORCAMENTO_PROPOSTO) VALUES "
                                          "(%1, 2025, %2, %3)")
                               .arg(n)
                               .arg(orcamento)
                               .arg(proposto));
    }
    // Looks a line up by undotted code. When it is missing, the test fails but keeps running on a
    // static empty line, so the returned reference never dangles.
    static const LinhaProposta& linha(const PropostaOrcamento& p, const char* contabilx) {
        for (const LinhaProposta& l : p.linhas)
            if (l.contabilx == QLatin1String(contabilx)) return l;
        static const LinhaProposta nenhuma;
        ADD_FAILURE() << contabilx;
        return nenhuma;
    }
    testing_support::TempDatabase fin{"financeiro"};
};

TEST(CodigoDaNatureza, PontosPorTamanho) {
    const struct { const char* de; const char* para; } casos[] = {
        {"3", "3"}, {"31", "3.1"}, {"311", "3.1.1"}, {"31101", "3.1.1.01"}, {"3110101", "3.1.1.01.01"},
        {"311010101", "3.1.1.01.01.01"}, {"3110", "3.1.1.0"}, {"311010", "3.1.1.01.0"}, {"", ""}};
    for (const auto& c : casos) EXPECT_EQ(codigoDaNatureza(c.de), QString::fromLatin1(c.para)) << c.de;
    EXPECT_TRUE(fonteDaNatureza(1).negrito);
    EXPECT_EQ(fonteDaNatureza(1).tamanho, 11);
    EXPECT_FALSE(fonteDaNatureza(7).negrito);
    EXPECT_EQ(fonteDaNatureza(7).tamanho, 8);
}

// Only leaf 3110101 has amounts (budget 80, proposal 100). Group "3" shows orcado 100 and
// executadoSubarvore 80, so its balance is 100 - 80 = 20.
TEST_F(PropostaTest, SomasDaSubarvoreEFiguras) {
    natureza(1, "3", 0, 0);
    natureza(2, "31", 0, 0);
    natureza(3, "311", 0, 0);
    natureza(4, "31101", 0, 0);
    natureza(5, "3110101", 80, 100);
    natureza(6, "32", 0, 0);
    natureza(7, "4", 0, 0);
    PropostaOrcamento p = montaPropostaOrcamento(fin.att(), 2025);
    const LinhaProposta& grupo = linha(p, "3");
    EXPECT_EQ(grupo.orcado, Money::fromDouble(100));
    EXPECT_EQ(grupo.executadoSubarvore, Money::fromDouble(80));
    EXPECT_EQ(grupo.saldoSubarvore(), Money::fromDouble(20));
    // 32 has nothing in its subtree and is hidden. 31101 prints because a descendant carries
    // amounts.
    EXPECT_FALSE(linha(p, "32").visivel);
    EXPECT_TRUE(linha(p, "4").visivel);  // a one-character group always prints
    EXPECT_TRUE(linha(p, "31101").visivel);

    // The year's commitments, open payables and exits reduce the balance.
    executa(fin.att(), "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (1, 'S', '2025-05-02')");
    executa(fin.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, VALOR) VALUES (1, 1, 5, 30)");
    // An exit with TRANSFBANCARIA set is not counted, so executado stays 30, not 1030.
    executa(fin.att(), "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1, TRANSFBANCARIA) VALUES (2, 'S', '2025-05-02', 9)");
    executa(fin.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, VALOR) VALUES (2, 2, 5, 1000)");
    // Only the STATUS 1 commitment counts toward empenhado. The STATUS 3 commitment of 500 is left
    // out.
    executa(fin.att(), "INSERT INTO EMPENHO (EMPENHO_ID, ORCAMENTO_ANO, STATUS) VALUES (1, 2025, 1)");
    executa(fin.att(), "INSERT INTO EMPENHO2 (EMPENHO_ID, CUSTOS_ID, VALOR) VALUES (1, 5, 5)");
    executa(fin.att(), "INSERT INTO EMPENHO (EMPENHO_ID, ORCAMENTO_ANO, STATUS) VALUES (2, 2025, 3)");
    executa(fin.att(), "INSERT INTO EMPENHO2 (EMPENHO_ID, CUSTOS_ID, VALOR) VALUES (2, 5, 500)");
    // The open payable of 7 in the 2025 competence becomes aPagar.
    executa(fin.att(), "INSERT INTO CPR1 (NUMEROCPR, TIPO, COMPETENCIA) VALUES (1, 'P', '2025-02-01')");
    executa(fin.att(), "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA) VALUES (1, 1, 7)");
    executa(fin.att(), "INSERT INTO CPR3 (INDICECPR2, NUMEROCPR, CUSTOS, VALOR) VALUES (1, 1, 5, 7)");
    p = montaPropostaOrcamento(fin.att(), 2025);
    const LinhaProposta& folha = linha(p, "3110101");
    EXPECT_EQ(folha.figuras.executado, Money::fromDouble(30));
    EXPECT_EQ(folha.figuras.empenhado, Money::fromDouble(5));
    EXPECT_EQ(folha.figuras.aPagar, Money::fromDouble(7));
    // The leaf's 80 - 30 - 5 - 7 = 38 reaches group "3" through the subtree.
    EXPECT_EQ(linha(p, "3").executadoSubarvore, Money::fromDouble(80 - 30 - 5 - 7));

    const auto paginas = report_engine::renderText(relatorioPropostaOrcamento(p, {}));
    ASSERT_FALSE(paginas.empty());
    EXPECT_TRUE(paginas[0].contains("3.1.1.01.01"));
    EXPECT_TRUE(paginas[0].contains("Proposta Orçamentária"));

    // The search keeps the natures whose name or code contains the text, bound as a value.
    EXPECT_EQ(montaPropostaOrcamento(fin.att(), 2025, "N 311").linhas.size(), 3u);
    // The quote is bound as a parameter, so it is searched for literally and simply finds nothing.
    EXPECT_TRUE(montaPropostaOrcamento(fin.att(), 2025, "O'Brien").linhas.empty());
    // Longer than any nature code: still a search, not a truncation error.
    EXPECT_TRUE(montaPropostaOrcamento(fin.att(), 2025, "material de escritorio e limpeza").linhas.empty());
}

}  // namespace
