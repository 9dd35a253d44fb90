#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "livro_teste.h"
#include "report_engine/report_export.h"
#include "report_engine/text_sink.h"
#include "reports/balancete.h"
#include "reports/demonstracoes.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_balancete.h"
#include "support/temp_database.h"

using namespace reports;
using livro_teste::lancamento;

namespace {

// Chart codes (livro_teste::planoPadrao): 5 = 11101001, 6 = 11101002, 13 = 21101001,
// 18 = 31101001, 23 = 41101001, 28 = 51101001 (the closing account).
// 2023: capital 11101001 D 500 / 21101001 C 500. 2024: a sale 11101001 D 1.000 / 31101001 C 1.000
// (centre 1), an expense 41101001 D 300 / 11101001 C 300 (centre 7).
class DemonstracoesTest : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        lancamento(db.att(), 1, QDate(2023, 5, 2), "Capital", {{5, 'D', 500}, {13, 'C', 500}});
        lancamento(db.att(), 2, QDate(2024, 3, 10), "Venda", {{5, 'D', 1000, 1}, {18, 'C', 1000, 1}});
        lancamento(db.att(), 3, QDate(2024, 6, 20), "Luz", {{23, 'D', 300, 7}, {5, 'C', 300, 7}});
    }
    // The closing as the year-end closing writes it (marked, against the closing account), then
    // the result carried from the closing account to equity.
    void fechaAno() {
        lancamento(db.att(), 10, QDate(2024, 12, 31), "Fechamento", {{18, 'D', 1000}, {28, 'C', 1000}}, "FCH31/12/24",
                   {}, true);
        lancamento(db.att(), 11, QDate(2024, 12, 31), "Fechamento", {{28, 'D', 300}, {23, 'C', 300}}, "FCH31/12/24",
                   {}, true);
    }
    void transfereResultado() {
        lancamento(db.att(), 12, QDate(2024, 12, 31), "Resultado", {{28, 'D', 700}, {13, 'C', 700}});
    }
    static FiltroBalancete ano2024(ModoBalancete modo, ParametrosDemonstracao par = {}) {
        FiltroBalancete f;
        f.de = QDate(2024, 1, 1);
        f.ate = QDate(2024, 12, 31);
        return filtroDemonstracao(f, modo, par);
    }
    static const LinhaBalancete* linha(const Balancete& b, const char* contas) {
        for (const LinhaBalancete& l : b.linhas)
            if (l.contas == QLatin1String(contas)) return &l;
        return nullptr;
    }
    static QStringList visiveis(const Balancete& b) {
        QStringList v;
        for (const LinhaBalancete& l : b.linhas)
            if (l.visivel) v << l.contas;
        return v;
    }
    Balancete monta(const FiltroBalancete& f) { return montaBalancete(db.att(), f, kMascaraPadrao); }
    testing_support::TempDatabase db;
};

// Whole months of every centre read the monthly balances; a centre list reads the lines: both
// must leave the closing postings out of the period only when asked.
TEST_F(DemonstracoesTest, ResultadoComESemLancamentosDeEncerramento) {
    fechaAno();
    struct Caso { bool antes; costs::CostCentreSelection centros; QDate ate; qint64 saldoReceita; };
    const auto todos = costs::CostCentreSelection::all();
    const auto lista = costs::CostCentreSelection::list({0, 1, 7});
    const Caso casos[] = {
        {true, todos, QDate(2024, 12, 31), -100000}, {false, todos, QDate(2024, 12, 31), 0},
        {true, lista, QDate(2024, 12, 31), -100000}, {false, lista, QDate(2024, 12, 31), 0},
        {true, todos, QDate(2024, 12, 30), -100000},  // not whole months: the lines
    };
    for (const Caso& c : casos) {
        FiltroBalancete f = ano2024(ModoBalancete::DemonstrativoResultado);
        f.antesEncerramento = c.antes;
        f.centros = c.centros;
        f.ate = c.ate;
        const Balancete b = monta(f);
        ASSERT_NE(linha(b, "31101001"), nullptr);
        EXPECT_EQ(linha(b, "31101001")->saldo().cents(), c.saldoReceita) << c.antes << " " << c.ate.toString().toStdString();
        EXPECT_EQ(linha(b, "3")->saldo().cents(), c.saldoReceita);
    }
    // The next year's statement starts from the closed balances whatever the option says.
    FiltroBalancete f = ano2024(ModoBalancete::DemonstrativoResultado);
    f.antesEncerramento = true;
    f.de = QDate(2025, 1, 1);
    f.ate = QDate(2025, 12, 31);
    EXPECT_EQ(linha(monta(f), "31101001")->anterior.cents(), 0);
}

TEST_F(DemonstracoesTest, DemonstrativoListaOsGruposDeResultadoSemGrau) {
    FiltroBalancete f = ano2024(ModoBalancete::DemonstrativoResultado);
    f.grau = GrauBalancete::Grau3;  // no grade limit on the income statement
    EXPECT_EQ(visiveis(monta(f)),
              QStringList({"3", "31", "311", "31101", "31101001", "4", "41", "411", "41101", "41101001"}));
    // Groups 3 to 6 when the closing group is "6": the closing group 5 comes in.
    f = ano2024(ModoBalancete::DemonstrativoResultado, {gruposResultado("3", "4", "6", false), false});
    f.mostrarSemMovimento = true;
    const Balancete b = monta(f);
    EXPECT_NE(linha(b, "51101"), nullptr);
    EXPECT_EQ(linha(b, "2"), nullptr);
    // The client entity prints its short codes even without movement.
    f = ano2024(ModoBalancete::DemonstrativoResultado, {gruposResultado("3", "5", "5", true), true});
    EXPECT_EQ(visiveis(monta(f)), QStringList({"3", "31", "311", "31101", "31101001", "4", "41", "411", "41101",
                                               "41101001", "5", "51", "511", "51101"}));
}

TEST_F(DemonstracoesTest, BalancoListaGruposUmEDoisPorGrauECentros) {
    struct Caso { GrauBalancete grau; QStringList esperadas; };
    const Caso casos[] = {
        {GrauBalancete::Grau6, {"1", "11", "111", "11101", "11101001", "2", "21", "211", "21101", "21101001"}},
        {GrauBalancete::Todos, {"1", "11", "111", "11101", "11101001", "2", "21", "211", "21101", "21101001"}},
        {GrauBalancete::Grau3, {"1", "11", "111", "2", "21", "211"}},
        {GrauBalancete::Grau4, {"1", "11", "111", "2", "21", "211"}},
        {GrauBalancete::Grau5, {"1", "11", "111", "11101", "2", "21", "211", "21101"}},
    };
    for (const Caso& c : casos) {
        FiltroBalancete f = ano2024(ModoBalancete::BalancoPatrimonial);
        f.grau = c.grau;
        EXPECT_EQ(visiveis(monta(f)), c.esperadas) << int(c.grau);
    }
    // The simulated closing and an account range do not apply to the statements.
    FiltroBalancete f = ano2024(ModoBalancete::BalancoPatrimonial);
    f.simularFechamento = true;
    f.contaDe = QStringLiteral("3");
    f.contaAte = QStringLiteral("4");
    f = filtroDoRelatorio(f);
    EXPECT_EQ(visiveis(monta(f)).size(), 10);
    // With centre 1 the opening and the movement are both of centre 1 only: as in the trial balance,
    // a ticked list leaves out the lines without a centre (here the opening capital).
    f = ano2024(ModoBalancete::BalancoPatrimonial);
    f.centros = costs::CostCentreSelection::list({1});
    const Balancete b = monta(f);
    EXPECT_EQ(linha(b, "11101001")->anterior.cents(), 0);
    EXPECT_EQ(linha(b, "11101001")->saldo().cents(), 100000);
}

// Assets = liabilities and equity + the result not yet carried: before the close (open result
// accounts), after it (the closing account) and, once carried, with nothing left open.
TEST_F(DemonstracoesTest, BalancoFechaAntesEDepoisDoEncerramento) {
    auto confere = [this](qint64 resultadoAberto) {
        const Balancete b = monta(ano2024(ModoBalancete::BalancoPatrimonial));
        EXPECT_EQ(b.ativo.cents(), 120000);
        EXPECT_EQ(b.resultadoAberto.cents(), resultadoAberto);
        EXPECT_EQ(b.ativo, b.passivo + b.resultadoAberto);
        // "Total Geral" of groups 1 and 2 is what is still to be carried to equity.
        EXPECT_EQ(b.totalFinal(), b.resultadoAberto);
    };
    confere(70000);
    fechaAno();
    confere(70000);
    transfereResultado();
    confere(0);
    EXPECT_EQ(monta(ano2024(ModoBalancete::BalancoPatrimonial)).passivo.cents(), 120000);
}

TEST(GruposResultado, ParametrosValidadosComoUmDigito) {
    struct Caso { const char *ini, *fim, *grupoFinal; bool variante; char de, ate; };
    const Caso casos[] = {
        {"3", "4", "5", false, '3', '4'},  {"3", "4", "6", false, '3', '6'},  {" 6 ", "6", "", true, '6', '6'},
        {"", "", "5", false, '3', '4'},    {"", "", "5", true, '6', '6'},     {"", "4", "5", false, '3', '3'},     {"0", "4", "5", false, '3', '3'},
        {"3' OR '1'='1", "4", "5", false, '3', '3'}, {"3", "x", "5", false, '3', '3'}, {"4", "3", "5", false, '3', '3'},
        {"33", "4", "5", false, '3', '3'}, {"3", "4", " 6", true, '3', '6'},
    };
    for (const Caso& c : casos) {
        const GruposResultado g = gruposResultado(c.ini, c.fim, c.grupoFinal, c.variante);
        EXPECT_EQ(g, (GruposResultado{QChar(c.de), QChar(c.ate)})) << c.ini << "|" << c.fim << "|" << c.grupoFinal;
    }
    EXPECT_TRUE(ehEntidadeVariante("12.345.678/0001-90", "12345678000190"));
    EXPECT_FALSE(ehEntidadeVariante("12.345.678/0001-90", ""));
    EXPECT_FALSE(ehEntidadeVariante("", ""));
    EXPECT_FALSE(ehEntidadeVariante("12.345.678/0001-91", "12345678000190"));
}

TEST_F(DemonstracoesTest, RelatoriosMostramSoSaldoEResultadoPedido) {
    fechaAno();
    ParametrosLivros par;
    report_engine::PageFrameInfo quadro;
    quadro.razaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    QTemporaryDir dir;
    auto csv = [&dir](const report_engine::Report& rel) {
        const QString arq = dir.filePath("d.csv");
        report_engine::exportReport(rel, arq);
        QFile f(arq);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    };

    FiltroBalancete f = ano2024(ModoBalancete::DemonstrativoResultado);
    f.antesEncerramento = true;
    f.colunaResultado = true;
    report_engine::Report rel = relatorioBalancete(monta(f), par, quadro, QStringLiteral("Todos"));
    QString texto = report_engine::renderText(rel).front().plainText();
    EXPECT_TRUE(texto.contains("Demonstrativo de Resultado")) << texto.toStdString();
    // "Resultado" is debits − credits without a letter.
    EXPECT_TRUE(texto.contains("3.1.1.01.001 | CONTA 31101001 | -1.000,00 | 1.000,00C")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Anterior"));
    EXPECT_FALSE(texto.contains("Ativo"));
    QStringList linhas = csv(rel);
    EXPECT_EQ(linhas.value(0),
              "CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;RESULTADO;RESULTADO_DC;SALDO;SALDO_DC");
    EXPECT_TRUE(linhas.contains("18;31101001;CONTA 31101001;0,00;;0,00;1000,00;1000,00;C;1000,00;C"))
        << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.size(), 1 + 10);

    f.colunaResultado = false;
    texto = report_engine::renderText(relatorioBalancete(monta(f), par, quadro, QStringLiteral("Todos"))).front().plainText();
    EXPECT_TRUE(texto.contains("3.1.1.01.001 | CONTA 31101001 | 1.000,00C")) << texto.toStdString();

    f = ano2024(ModoBalancete::BalancoPatrimonial);
    f.quebraPagina = false;
    rel = relatorioBalancete(monta(f), par, quadro, QStringLiteral("Todos"));
    const auto paginas = report_engine::renderText(rel);
    texto = paginas.front().plainText();
    EXPECT_TRUE(texto.contains("Balanço Patrimonial")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.1.1.01.001 | CONTA 11101001 | 1.200,00D")) << texto.toStdString();
    const QString fim = paginas.back().plainText();
    EXPECT_TRUE(fim.contains("Total do Ativo | 1.200,00")) << fim.toStdString();
    EXPECT_TRUE(fim.contains("Resultado não transferido ao Patrimônio Líquido | 700,00")) << fim.toStdString();
    linhas = csv(rel);
    EXPECT_EQ(linhas.size(), 1 + 10);
    EXPECT_TRUE(linhas.contains("5;11101001;CONTA 11101001;500,00;D;1000,00;300,00;700,00;D;1200,00;D"))
        << linhas.join('\n').toStdString();
}

}  // namespace
