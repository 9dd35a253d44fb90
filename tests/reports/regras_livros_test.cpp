/*
 * Tests the books' pure rules without a database: trial-balance grade from a mask, line
 * visibility, group totals and the closing line, menu captions, account masking, ledger history
 * and balance text, the finance-column lookup through a recording fake, journal line history, and
 * the texts and page numbers of the terms. The table-driven tests stream each case's inputs when
 * an expectation fails, so a failure names its row.
 */
#include <gtest/gtest.h>

#include "reports/documentos_financeiros.h"
#include "reports/diario.h"
#include "reports/mascara_contas.h"
#include "reports/razao.h"
#include "reports/regras_balancete.h"
#include "reports/termo.h"

using namespace reports;

TEST(RegrasBalancete, GrauPelaMascara) {
    struct Caso { QString mascara; GrauBalancete item; int grau; };
    // A second mask that changes the grade for the same item: Grau3 gives 3 with kMascaraPadrao
    // but 4 with this one.
    const QString outra = QStringLiteral("0\\.9\\.99\\.999;0;_");
    const Caso casos[] = {
        {kMascaraPadrao, GrauBalancete::Grau3, 3}, {kMascaraPadrao, GrauBalancete::Grau4, 4},
        {kMascaraPadrao, GrauBalancete::Grau5, 5}, {kMascaraPadrao, GrauBalancete::Grau6, 0},
        {kMascaraPadrao, GrauBalancete::Grau7, 10}, {kMascaraPadrao, GrauBalancete::Todos, 10},
        {QString(), GrauBalancete::Grau6, 0},
        {outra, GrauBalancete::Grau3, 4}, {outra, GrauBalancete::Todos, 9},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(grauPara(c.mascara, c.item), c.grau) << c.mascara.toStdString() << " " << int(c.item);
}

TEST(RegrasBalancete, VisibilidadeDasLinhas) {
    struct Caso { const char* contas; int grau; bool z; bool simulado; bool mostrar; bool visivel; };
    const Caso casos[] = {
        {"11101001", 0, true, false, false, false},  // analytic without movement never prints
        {"11101001", 0, true, false, true, false},
        {"1", 3, false, false, false, true},
        {"11101", 4, false, false, false, false},    // Grau 4 admits up to 4 characters
        {"111", 4, false, false, false, true},
        {"11101", 5, false, false, false, true},
        {"11101001", 5, false, false, false, false},
        {"11101001", 0, false, false, false, true},
        {"3", 0, false, true, false, false},          // simulated closing hides groups 3 to 6
        {"41101001", 0, false, true, false, false},
        {"2", 0, false, true, false, true},
        {"21101001", 10, false, true, false, true},   // L < G with the simulated closing
        {"111", 0, true, false, true, true},          // shown without movement when asked
        {"111", 0, true, false, false, false},
        {"11101", 0, true, false, true, true},
        {"111", 3, true, false, true, true},
    };
    for (const Caso& c : casos) {
        const QString contas = QString::fromLatin1(c.contas);
        // The first argument is the code's length; the last is its first character, which the
        // simulated closing tests to hide groups.
        EXPECT_EQ(linhaBalanceteVisivel(int(contas.size()), c.grau, c.z, c.simulado, c.mostrar, contas[0]), c.visivel)
            << c.contas << " G=" << c.grau << " z=" << c.z << " sim=" << c.simulado << " mostrar=" << c.mostrar;
    }
}

TEST(RegrasBalancete, ResumoDosGruposELinhaDeFechamento) {
    TotaisGrupos g;
    // soma files each amount by the code's first digit. Here 1 feeds ativo, 3 feeds receitas and 4
    // feeds despesas.
    g.soma(QStringLiteral("11101001"), money::Money::fromCents(100000));
    g.soma(QStringLiteral("31101001"), money::Money::fromCents(-60000));
    g.soma(QStringLiteral("41101001"), money::Money::fromCents(20000));
    g.soma(QStringLiteral("41101"), money::Money::fromCents(99999));  // synthetic rows are not counted
    EXPECT_EQ(g.ativo.format(), "1.000,00");
    EXPECT_EQ(g.receitas.format(), "-600,00");
    EXPECT_EQ(g.despesas.format(), "200,00");
    // totalAtivo adds despesas to ativo: 1.000 + 200 = 1.200. totalPassivo is only receitas here,
    // since no group-2 amount was added.
    EXPECT_EQ(g.totalAtivo().format(), "1.200,00");
    EXPECT_EQ(g.totalPassivo().format(), "-600,00");

    // The result is receitas + despesas = -600 + 200 = -400, printed as 400,00C. Debit and credit
    // show the two amounts as positive magnitudes.
    LinhaFechamento f = linhaFechamento(g, money::Money(), money::Money());
    EXPECT_TRUE(f.mostrar);
    EXPECT_EQ(f.resultado.formatDC(), "400,00C");
    EXPECT_EQ(f.debito.format(), "200,00");
    EXPECT_EQ(f.credito.format(), "600,00");
    EXPECT_EQ(f.saldo.formatDC(), "400,00C");
    // With nothing summed, the closing line is not shown.
    EXPECT_FALSE(linhaFechamento(TotaisGrupos{}, money::Money(), money::Money()).mostrar);
}

TEST(RegrasBalancete, LegendaDadaPeloMenu) {
    EXPECT_EQ(legendaDoFiltroBalancete("Balancete Mensal"), std::optional<QString>("Balancete Mensal"));
    EXPECT_EQ(legendaDoFiltroBalancete("Balanço Patrimonial"), std::optional<QString>("Balanço Patrimonial"));
    // The menu's misspelt caption maps to the correctly spelt legend; unknown captions give
    // nullopt.
    EXPECT_EQ(legendaDoFiltroBalancete("Demostrativo de Resultado"), std::optional<QString>("Demonstrativo de Resultado"));
    EXPECT_EQ(legendaDoFiltroBalancete("&Relatório Distribuição do Rateio"), std::nullopt);
}

TEST(MascaraContas, CodigosDeCadaNivel) {
    // Dots fall after the first, second and third digits and after the fifth. Digits beyond the
    // eighth stay in the last group.
    EXPECT_EQ(mascaraConta("1"), "1");
    EXPECT_EQ(mascaraConta("111"), "1.1.1");
    EXPECT_EQ(mascaraConta("11101"), "1.1.1.01");
    EXPECT_EQ(mascaraConta("11101001"), "1.1.1.01.001");
    EXPECT_EQ(mascaraConta("1110100123"), "1.1.1.01.00123");
}

TEST(Razao, HistoricoESaldo) {
    // A blank line history falls back to the posting's, and a non-blank one replaces it. The
    // imported mark is added in parentheses only when highlighting is on, and a non-empty
    // reference adds ", protocolo".
    EXPECT_EQ(historicoRazao(" ", "Venda", "F123", "77", true), "Venda(F123), protocolo 77");
    EXPECT_EQ(historicoRazao(" ", "Venda", "F123", "77", false), "Venda, protocolo 77");
    EXPECT_EQ(historicoRazao("X", "Venda", "", "77", true), "X, protocolo 77");
    EXPECT_EQ(historicoRazao("", "Venda", "", "", true), "Venda");
    // Zero and positive balances print with D; negative ones print their magnitude with C.
    EXPECT_EQ(saldoRazao(money::Money()), "0,00D");
    EXPECT_EQ(saldoRazao(money::Money::fromCents(-20000)), "200,00C");
    EXPECT_EQ(saldoRazao(money::Money::fromCents(15000)), "150,00D");
}

namespace {
// Answers the finance questions from a fixed table, recording what was asked.
class FinanceiroFixo : public DocumentosFinanceiros {
public:
    std::optional<qint64> movimentoDoDocumento(qint64 n) override {
        perguntas << QStringLiteral("CPR%1").arg(n);
        // Only document 1234567 has a movement (555).
        return n == 1234567 ? std::optional<qint64>(555) : std::nullopt;
    }
    std::optional<qint64> documentoDoMovimento(qint64 n) override {
        perguntas << QStringLiteral("F%1").arg(n);
        // Only movement 123 has a document (9876543).
        return n == 123 ? std::optional<qint64>(9876543) : std::nullopt;
    }
    QStringList perguntas;
};
}  // namespace

TEST(Razao, SoCprOuFComDigitosBuscamNoFinanceiro) {
    struct Caso { const char* chave; const char* col8; const char* col9; const char* pergunta; };
    const Caso casos[] = {
        {"F123", "9876543", "F123", "F123"},
        {"CPR1234567", "CPR1234567", "555", "CPR1234567"},  // every digit, not six of them
        {"FCH31/12/23", "", "", nullptr},
        {"FOLHA01/24", "", "", nullptr},
        {"FLH_3", "", "", nullptr},
        {"C123", "", "", nullptr},
        {"", "", "", nullptr},
        {"F", "", "", nullptr},
    };
    for (const Caso& c : casos) {
        FinanceiroFixo f;
        auto [c8, c9] = colunasFinanceiras(QString::fromLatin1(c.chave), f);
        EXPECT_EQ(c8, QString::fromLatin1(c.col8)) << c.chave;
        EXPECT_EQ(c9, QString::fromLatin1(c.col9)) << c.chave;
        // value(0) is an empty string when no question was recorded.
        EXPECT_EQ(f.perguntas.value(0), c.pergunta ? QString::fromLatin1(c.pergunta) : QString()) << c.chave;
    }
    SemFinanceiro nada;
    // Without a finance database an F key still echoes in the movement column, and the CPR column
    // stays empty.
    EXPECT_EQ(colunasFinanceiras("F123", nada), std::make_pair(QString(), QStringLiteral("F123")));
}

TEST(Diario, HistoricoDaLinha) {
    // The first line falls back to the posting's history. A later line prints its own, and a blank
    // one prints nothing.
    EXPECT_EQ(historicoDiario(1, "", "Compra"), "Compra");
    EXPECT_EQ(historicoDiario(2, "Frete", "Compra"), "Frete");
    EXPECT_EQ(historicoDiario(3, " ", "Compra"), "");
    EXPECT_EQ(historicoDiario(1, "Própria", "Compra"), "Própria");
}

TEST(Termo, TextosEPagina) {
    EXPECT_EQ(textoTermo(TipoTermo::Abertura, 50, 99, 1),
              "Contém este livro diário (50) , páginas numeradas seguidamente pelo processo eletrônico de dados "
              "totalmente escrituradas de 50 a 99 e que servirá de Livro Diário de número 1 na forma do parágrafo "
              "1º(primeiro) , artigo 5º (Quinto) do decreto lei número 486/69.");
    EXPECT_TRUE(textoTermo(TipoTermo::Encerramento, 50, 99, 1).contains(" e que serviu de Livro Diário de número 1 "));
    DadosTermo d;
    d.primeiraPagina = 50;
    d.ultimaPagina = 99;
    // An opening term is printed on page 1 whatever primeiraPagina holds; a closing term is
    // printed on ultimaPagina.
    EXPECT_EQ(paginaDoTermo(d), 1);
    d.tipo = TipoTermo::Encerramento;
    EXPECT_EQ(paginaDoTermo(d), 99);
    EXPECT_EQ(localEData("SALVADOR", "BA", "31 de dezembro de 2024"), "SALVADOR - BA; 31 de dezembro de 2024");
    d.ultimaPagina = 49;
    // A last page below the first is reported as a message rather than an exception.
    EXPECT_EQ(validaTermo(d), "A página final é menor que a página inicial.");
    EXPECT_EQ(tipoTermoDaLegenda("Termo de Encerramento"), TipoTermo::Encerramento);
    EXPECT_EQ(tipoTermoDaLegenda("Termo de Abertura"), TipoTermo::Abertura);
}
