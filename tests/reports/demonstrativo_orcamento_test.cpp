// The budget-accountability statements on a small book with an accounting budget: the executed
// column against the trial balance, the budget year and its captions, the row rules, the
// differences and the budget proposal.
#include <gtest/gtest.h>

#include "livro_teste.h"
#include "report_engine/text_sink.h"
#include "reports/balancete.h"
#include "reports/demonstrativo_orcamento.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_demonstrativo_orcamento.h"
#include "support/temp_database.h"

using namespace reports;
using livro_teste::lancamento;
using money::Money;

namespace {

Money reais(double v) { return Money::fromDouble(v); }
Money dinheiroDe(const QVariant& v) { return v.value<money::Money>(); }

// Revenue 31101001 (18) collects 1.200 in 2024 (1.000 on centre 1, 200 without); expense
// 41101001 (23) spends 300 on centre 1; 2023 has a sale of 50. Budget of 31101001: 1.000 in
// 2024 (supplement 200, annulment 50), 700 in 2025, 999 in 2023; of 41101001: 300 + 200 in 2025
// and 250 in 2024; 41101002 (30) has a 2024 budget and no posting.
class DemonstrativoOrcamentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        livro_teste::conta(db.att(), 30, QStringLiteral("41101002"), QStringLiteral("MATERIAL"));
        livro_teste::centro(db.att(), 1, QStringLiteral("ADM"));
        lancamento(db.att(), 1, QDate(2023, 8, 1), "Venda", {{5, 'D', 50}, {18, 'C', 50}});
        lancamento(db.att(), 2, QDate(2024, 3, 1), "Venda", {{5, 'D', 1000, 1}, {18, 'C', 1000, 1}});
        lancamento(db.att(), 3, QDate(2024, 4, 1), "Venda", {{5, 'D', 200}, {18, 'C', 200}});
        lancamento(db.att(), 4, QDate(2024, 5, 1), "Luz", {{23, 'D', 300, 1}, {5, 'C', 300, 1}});
        orcamento(18, 2024, 1000, 200, 50);
        orcamento(18, 2025, 700);
        orcamento(18, 2023, 999);
        orcamento(23, 2025, 300);
        orcamento(23, 2025, 200);
        orcamento(23, 2024, 250);
        orcamento(30, 2024, 80);
    }
    void orcamento(int conta, int ano, double valor, double suplemento = 0, double anulacao = 0) {
        fb::Transaction tx(db.att());
        fb::Statement st(db.att(), tx,
                         QStringLiteral("INSERT INTO ORCAMENTO (CODIGO, ANO, VALOR, SUPLEMENTO, ANULACAO)"
                                        " VALUES (:C, :A, :V, :S, :N)"));
        st.bind("C", conta).bind("A", ano).bind("V", valor).bind("S", suplemento).bind("N", anulacao).execute();
        tx.commit();
    }
    FiltroOrcamento filtro(DemonstrativoOrcamento tipo) const {
        FiltroOrcamento f;
        f.tipo = tipo;
        f.de = QDate(2024, 1, 1);
        f.ate = QDate(2024, 12, 31);
        f.grau = GrauOrcamento::Todos;
        return f;
    }
    static const LinhaOrcamento& linha(const DemonstrativoOrcamentario& d, const char* contas) {
        for (const LinhaOrcamento& l : d.linhas)
            if (l.contas == QLatin1String(contas)) return l;
        static const LinhaOrcamento nenhuma;
        ADD_FAILURE() << "sem a conta " << contas;
        return nenhuma;
    }
    testing_support::TempDatabase db;
};

// The executed column of every statement is the trial balance of the same accounts, period and
// centres.
TEST_F(DemonstrativoOrcamentoTest, ExecutadoIgualAoBalancete) {
    for (const auto& centros : {costs::CostCentreSelection::all(), costs::CostCentreSelection::list({1})}) {
        FiltroBalancete fb;
        fb.de = QDate(2024, 2, 1);
        fb.ate = QDate(2024, 12, 31);
        fb.centros = centros;
        const Balancete b = montaBalancete(db.att(), fb, kMascaraPadrao);
        for (const MembroOrcamento& m : membrosOrcamento()) {
            FiltroOrcamento f = filtro(m.tipo);
            f.de = fb.de;
            f.centros = centros;
            const DemonstrativoOrcamentario d = montaDemonstrativoOrcamento(db.att(), f, kMascaraPadrao);
            ASSERT_FALSE(d.linhas.empty());
            int comparadas = 0;
            for (const LinhaBalancete& lb : b.linhas) {
                if (lb.contas[0] < m.grupoDe || lb.contas[0] > m.grupoAte) continue;
                const LinhaOrcamento& l = linha(d, lb.contas.toLatin1().constData());
                EXPECT_EQ(l.saldo(), lb.saldo()) << m.comando.toStdString() << " " << lb.contas.toStdString();
                EXPECT_EQ(l.anterior, lb.anterior);
                ++comparadas;
            }
            EXPECT_EQ(comparadas, static_cast<int>(d.linhas.size())) << m.comando.toStdString();
        }
    }
    // Opening balance and centres reach the statement: 2023's sale is the opening; centre 1 only
    // sees its own 1.000.
    FiltroOrcamento f = filtro(DemonstrativoOrcamento::ComparativoReceita);
    f.de = QDate(2024, 2, 1);
    EXPECT_EQ(linha(montaDemonstrativoOrcamento(db.att(), f, kMascaraPadrao), "31101001").saldo(), reais(-1250));
    f.centros = costs::CostCentreSelection::list({1});
    EXPECT_EQ(linha(montaDemonstrativoOrcamento(db.att(), f, kMascaraPadrao), "31101001").saldo(), reais(-1000));
}

// The budget is the start date's year (and the next for the synthetic statements' second
// year), rolled up the chart; the year captions follow the years asked.
TEST_F(DemonstrativoOrcamentoTest, AnoDoOrcamentoELegendas) {
    const DemonstrativoOrcamentario d =
        montaDemonstrativoOrcamento(db.att(), filtro(DemonstrativoOrcamento::ReceitaSintetico), kMascaraPadrao);
    EXPECT_EQ(d.ano, 2024);
    EXPECT_EQ(linha(d, "31101001").orcamento, reais(1000));
    EXPECT_EQ(linha(d, "31101001").orcamento1, reais(700));
    EXPECT_EQ(linha(d, "3").orcamento, reais(1000));  // the subtree's budget
    EXPECT_EQ(linha(d, "3").orcamento1, reais(700));

    const auto paginas = report_engine::renderText(relatorioDemonstrativoOrcamento(d, {}, {}, "Todos"));
    ASSERT_FALSE(paginas.empty());
    const QString texto = paginas[0].plainText();
    EXPECT_TRUE(texto.contains("Exercicio 2024")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Exercicio 2025"));
    EXPECT_FALSE(texto.contains("2017"));
    EXPECT_TRUE(texto.contains("Demonstrativo Sintetico da Receita"));
    EXPECT_TRUE(texto.contains("1.250,00C"));  // 2023's sale stays in the opening

    FiltroOrcamento f = filtro(DemonstrativoOrcamento::DespesaSintetico);
    f.de = QDate(2025, 1, 1);
    f.ate = QDate(2025, 12, 31);
    const DemonstrativoOrcamentario d25 = montaDemonstrativoOrcamento(db.att(), f, kMascaraPadrao);
    EXPECT_EQ(linha(d25, "41101001").orcamento, reais(500));
    const QString t25 = report_engine::renderText(relatorioDemonstrativoOrcamento(d25, {}, {}, "Todos"))[0].plainText();
    EXPECT_TRUE(t25.contains("Exercicio 2025") && t25.contains("Exercicio 2026")) << t25.toStdString();
}

// A budget without postings prints with an executed figure without letter; rows without budget
// or movement do not print; the grade keeps codes shorter than it.
TEST_F(DemonstrativoOrcamentoTest, LinhasVisiveisEGrau) {
    DemonstrativoOrcamentario d =
        montaDemonstrativoOrcamento(db.att(), filtro(DemonstrativoOrcamento::ComparativoDespesa), kMascaraPadrao);
    const LinhaOrcamento& material = linha(d, "41101002");
    EXPECT_TRUE(material.visivel);
    EXPECT_EQ(material.orcamento, reais(80));
    EXPECT_TRUE(material.saldo().isZero());
    EXPECT_EQ(material.saldo().formatDC(), "0,00");

    FiltroOrcamento f = filtro(DemonstrativoOrcamento::ComparativoDespesa);
    f.grau = GrauOrcamento::Grau3;
    d = montaDemonstrativoOrcamento(db.att(), f, kMascaraPadrao);
    for (const LinhaOrcamento& l : d.linhas) EXPECT_EQ(l.visivel, l.contas.size() <= 2) << l.contas.toStdString();

    // The analytic statements take the trial balance alone: no budget, no grade.
    d = montaDemonstrativoOrcamento(db.att(), filtro(DemonstrativoOrcamento::DespesaAnalitico), kMascaraPadrao);
    EXPECT_TRUE(linha(d, "41101002").orcamento.isZero());
    EXPECT_FALSE(linha(d, "41101002").visivel);
    EXPECT_TRUE(linha(d, "41101001").visivel);
}

// The server routine for saved reports gives the statements' figures: the balances, the budget of
// the start date's year rolled up the chart (the year defaults to it) and the next year's.
TEST_F(DemonstrativoOrcamentoTest, ProcedimentoDoServidorDaOsMesmosNumeros) {
    const DemonstrativoOrcamentario d =
        montaDemonstrativoOrcamento(db.att(), filtro(DemonstrativoOrcamento::BalancoOrcamentario), kMascaraPadrao);
    fb::Transaction tx(db.att(), fb::Transaction::Mode::ReadOnly);
    fb::Statement st(db.att(), tx,
                     QStringLiteral("SELECT CONTAS, SALDO, ORCAMENTO, ORCAMENTO1, ANULACAO, PROPOSTA2 FROM BALANCETEGERALORC("
                                    "'(LANCACONTABIL1.DATA >= ''2024-01-01'' AND LANCACONTABIL1.DATA <= ''2024-12-31'')',"
                                    " DATE '2024-01-01') WHERE CONTAS STARTING WITH '3' OR CONTAS STARTING WITH '4'"));
    auto rs = st.executeQuery();
    int linhas = 0;
    while (rs.next()) {
        const LinhaOrcamento& l = linha(d, rs.text(0).trimmed().toLatin1().constData());
        EXPECT_EQ(rs.getMoney(1), l.saldo()) << l.contas.toStdString();
        EXPECT_EQ(rs.getMoney(2), l.orcamento) << l.contas.toStdString();
        EXPECT_EQ(rs.getMoney(3), l.orcamento1);
        EXPECT_EQ(rs.getMoney(4), l.anulacao);
        ++linhas;
    }
    EXPECT_EQ(linhas, static_cast<int>(d.linhas.size()));
}

TEST(DemonstrativoOrcamentoRegras, DiferencasEPercentuais) {
    struct Caso { double saldo, orcamento, receita, despesa; };
    const Caso casos[] = {{-1200, 1000, 200, 2200}, {-800, 1000, -200, 1800}, {1200, 1000, -200, -200}, {0, 500, 500, 500}};
    for (const Caso& c : casos) {
        EXPECT_EQ(diferencaReceita(reais(c.saldo), reais(c.orcamento)), reais(c.receita)) << c.saldo;
        EXPECT_EQ(diferencaDespesa(reais(c.saldo), reais(c.orcamento)), reais(c.despesa)) << c.saldo;
    }
    // The budget balance takes each group's own rule: a revenue collected above its budget
    // shows the excess, not budget plus collection.
    EXPECT_EQ(diferencaDaConta("31101001", reais(-1200), reais(1000)), reais(200));
    EXPECT_EQ(diferencaDaConta("41101001", reais(1200), reais(1000)), reais(-200));
    EXPECT_EQ(percentualDoSaldo(reais(-300), reais(-1200)), "25,00%");
    EXPECT_EQ(percentualDoSaldo(reais(-300), Money()), "0,00%");
    LinhaOrcamento l;
    l.orcamento = reais(1000);
    l.suplemento = reais(200);
    l.anulacao = reais(50);
    EXPECT_EQ(l.reformulado(), reais(1150));
}

TEST_F(DemonstrativoOrcamentoTest, ReformulacaoEBalancoNoRelatorio) {
    FiltroOrcamento f = filtro(DemonstrativoOrcamento::ReformulacaoReceita);
    DemonstrativoOrcamentario d = montaDemonstrativoOrcamento(db.att(), f, kMascaraPadrao);
    const auto colunas = colunasDoDemonstrativo(f.tipo, d.ano);
    const auto regs = registrosDoDemonstrativo(d, colunas, kMascaraPadrao, QColor());
    const report_engine::Record* conta = nullptr;
    for (const auto& r : regs)
        if (r.value("CONTAS").toString() == "31101001") conta = &r;
    ASSERT_TRUE(conta);
    EXPECT_EQ(dinheiroDe(conta->value("REFORMULADO")), reais(1150));
    EXPECT_EQ(conta->value("PERCENTUAL").toString(), "100,00%");
    EXPECT_EQ(dinheiroDe(regs.back().value("TOTAL_ORCAMENTO")), reais(1000));  // the row "3"

    f.tipo = DemonstrativoOrcamento::BalancoOrcamentario;
    d = montaDemonstrativoOrcamento(db.att(), f, kMascaraPadrao);
    for (const auto& r : registrosDoDemonstrativo(d, colunasDoDemonstrativo(f.tipo, d.ano), kMascaraPadrao, QColor())) {
        const QString contas = r.value("CONTAS").toString();
        if (contas == "31101001") {
            EXPECT_EQ(dinheiroDe(r.value("DIFERENCA")), reais(250));  // collected 1.250 (the opening included)
        } else if (contas == "41101001") {
            EXPECT_EQ(dinheiroDe(r.value("DIFERENCA")), reais(-50));
        }
    }
    EXPECT_EQ(linha(d, "3").orcamento, reais(1000));
    EXPECT_EQ(linha(d, "4").orcamento, reais(330));
}

TEST_F(DemonstrativoOrcamentoTest, PropostaOrcamentaria) {
    EXPECT_EQ(anoDaProposta(" 2025 "), 2025);
    EXPECT_FALSE(anoDaProposta("2025) OR (1=1"));
    EXPECT_FALSE(anoDaProposta("25"));

    FiltroPropostaOrcamento f;
    f.ano = 2025;
    f.grau = GrauOrcamento::Todos;
    DemonstrativoOrcamentario d = montaPropostaOrcamento(db.att(), f, kMascaraPadrao);
    EXPECT_EQ(linha(d, "41101001").proposto, reais(500));
    EXPECT_TRUE(linha(d, "41101001").visivel);
    // "Contas Zeradas" = "Não": the synthetic row has a budget (its subtree's) and no proposal.
    EXPECT_EQ(linha(d, "4").orcamento, reais(500));
    EXPECT_TRUE(linha(d, "4").proposto.isZero());
    EXPECT_FALSE(linha(d, "4").visivel);
    f.contasZeradas = true;
    d = montaPropostaOrcamento(db.att(), f, kMascaraPadrao);
    EXPECT_TRUE(linha(d, "4").visivel);
    EXPECT_FALSE(linha(d, "41101002").visivel);  // neither budget in 2025 nor movement

    const auto paginas = report_engine::renderText(relatorioPropostaOrcamento(d, {}, {}));
    ASSERT_FALSE(paginas.empty());
    EXPECT_TRUE(paginas[0].contains("Orçamento Proposto"));
    EXPECT_TRUE(paginas[0].contains("500,00"));
}

}  // namespace
