/*
 * Tests for the period trial balance montaBalancete builds over February 2024 on a book with one
 * opening entry and three February entries under different centres. They check the subtree sums
 * and the grand and group totals, the simulated closing, and which rows are visible by grade and
 * by the no-movement option. They also cover centre and account-range filters, zebra striping, and
 * the printed report with its CSV export.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "livro_teste.h"
#include "report_engine/report_export.h"
#include "report_engine/text_sink.h"
#include "reports/balancete.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_balancete.h"
#include "support/temp_database.h"

using namespace reports;
using livro_teste::lancamento;

namespace {

// Before February: 11101001 D 100 / 21101001 C 100 (no centre). In February: 11101001 D 50 /
// 31101001 C 50 (centre 1), 41101001 D 20 / 11101002 C 20 (centre 7), 11101001 D 30 /
// 21101001 C 30 (centre 3).
class BalanceteTest : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        // Ids 5, 6, 13, 18 and 23 are 11101001, 11101002, 21101001, 31101001 and 41101001; amounts
        // are whole units, read as cents below (100 becomes 10000).
        lancamento(db.att(), 1, QDate(2023, 12, 15), "Abertura", {{5, 'D', 100}, {13, 'C', 100}});
        lancamento(db.att(), 2, QDate(2024, 2, 5), "Venda", {{5, 'D', 50, 1}, {18, 'C', 50, 1}});
        lancamento(db.att(), 3, QDate(2024, 2, 10), "Luz", {{23, 'D', 20, 7}, {6, 'C', 20, 7}});
        lancamento(db.att(), 4, QDate(2024, 2, 20), "Compra", {{5, 'D', 30, 3}, {13, 'C', 30, 3}});
    }
    FiltroBalancete fevereiro() const {
        FiltroBalancete f;
        f.de = QDate(2024, 2, 1);
        f.ate = QDate(2024, 2, 29);
        return f;
    }
    // Throws with the code when no row matches, so a missing account fails the test instead of
    // returning a dangling reference.
    static const LinhaBalancete& linha(const Balancete& b, const char* contas) {
        for (const LinhaBalancete& l : b.linhas)
            if (l.contas == QLatin1String(contas)) return l;
        throw std::runtime_error(contas);
    }
    // Collects the codes of visible rows in report order, so the grade cases compare both
    // membership and sequence.
    static QStringList visiveis(const Balancete& b) {
        QStringList v;
        for (const LinhaBalancete& l : b.linhas)
            if (l.visivel) v << l.contas;
        return v;
    }
    testing_support::TempDatabase db;
};

TEST_F(BalanceteTest, SaldosSomamASubarvoreETotalGeral) {
    Balancete b = montaBalancete(db.att(), fevereiro(), kMascaraPadrao);
    struct Caso { const char* contas; qint64 anterior, debito, credito, saldo; };
    // The December opening becomes the anterior column. For 11101001: 100 opening plus 50 + 30 of
    // February debits gives 180, stored as 18000. Credits are negative in saldo, so group 2 ends
    // at -100 - 30 = -13000. Group 5 has no entries and stays at zero.
    const Caso casos[] = {
        {"1", 10000, 8000, 2000, 16000},     {"11101", 10000, 8000, 2000, 16000},
        {"11101001", 10000, 8000, 0, 18000}, {"11101002", 0, 0, 2000, -2000},
        {"2", -10000, 0, 3000, -13000},      {"3", 0, 0, 5000, -5000},
        {"41101001", 0, 2000, 0, 2000},      {"5", 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const LinhaBalancete& l = linha(b, c.contas);
        EXPECT_EQ(l.anterior.cents(), c.anterior) << c.contas;
        EXPECT_EQ(l.debito.cents(), c.debito) << c.contas;
        EXPECT_EQ(l.credito.cents(), c.credito) << c.contas;
        EXPECT_EQ(l.saldo().cents(), c.saldo) << c.contas;
    }
    // The grand total covers groups 1 to 5, so the opening balances cancel to zero and February
    // debits equal credits: 50 + 20 + 30 = 100.
    EXPECT_EQ(b.totalAnterior.cents(), 0);
    EXPECT_EQ(b.totalDebito.cents(), 10000);
    EXPECT_EQ(b.totalCredito.cents(), 10000);
    EXPECT_EQ(b.totalFinal().cents(), 0);
    // The group figures net only February's movement, not the opening: assets are 80 - 20 = 60,
    // liabilities -30, revenue -50 and expenses 20.
    EXPECT_EQ(b.grupos.ativo.cents(), 6000);
    EXPECT_EQ(b.grupos.passivo.cents(), -3000);
    EXPECT_EQ(b.grupos.receitas.cents(), -5000);
    EXPECT_EQ(b.grupos.despesas.cents(), 2000);
    // The closing nets revenue 50 against expense 20, giving 30 with a credit letter; its debit
    // and credit columns are the expense and the revenue.
    EXPECT_EQ(b.fechamento.resultado.formatDC(), "30,00C");
    EXPECT_EQ(b.fechamento.debito.format(), "20,00");
    EXPECT_EQ(b.fechamento.credito.format(), "50,00");
    EXPECT_EQ(b.fechamento.saldo.formatDC(), "30,00C");
}

TEST_F(BalanceteTest, LinhasVisiveisPorGrauFechamentoEContasSemMovimento) {
    struct Caso { GrauBalancete grau; bool simulado; bool semMovimento; QStringList esperadas; };
    const QStringList movimento = {"1", "11", "111", "11101", "11101001", "11101002", "2", "21", "211", "21101",
                                   "21101001", "3", "31", "311", "31101", "31101001", "4", "41", "411", "41101",
                                   "41101001"};
    // The no-movement list adds 11102 after 11101002 and the empty chain 5 to 51101. It has no
    // eight-character empty accounts.
    QStringList comZeradas = movimento;
    comZeradas.insert(6, "11102");
    comZeradas << "5" << "51" << "511" << "51101";
    const Caso casos[] = {
        {GrauBalancete::Grau6, false, false, movimento},
        {GrauBalancete::Todos, false, false, movimento},
        {GrauBalancete::Grau3, false, false, {"1", "11", "111", "2", "21", "211", "3", "31", "311", "4", "41", "411"}},
        {GrauBalancete::Grau4, false, false, {"1", "11", "111", "2", "21", "211", "3", "31", "311", "4", "41", "411"}},
        {GrauBalancete::Grau5, false, false,
         {"1", "11", "111", "11101", "2", "21", "211", "21101", "3", "31", "311", "31101", "4", "41", "411", "41101"}},
        {GrauBalancete::Grau6, true, false,
         {"1", "11", "111", "11101", "11101001", "11101002", "2", "21", "211", "21101", "21101001"}},
        {GrauBalancete::Grau6, false, true, comZeradas},
    };
    for (const Caso& c : casos) {
        FiltroBalancete f = fevereiro();
        f.grau = c.grau;
        f.simularFechamento = c.simulado;
        f.mostrarSemMovimento = c.semMovimento;
        EXPECT_EQ(visiveis(montaBalancete(db.att(), f, kMascaraPadrao)), c.esperadas)
            << int(c.grau) << " sim=" << c.simulado << " semMov=" << c.semMovimento;
    }
}

TEST_F(BalanceteTest, CentrosDeCustoRestringemMovimentoEAbertura) {
    FiltroBalancete f = fevereiro();
    f.centros = costs::CostCentreSelection::list({1});
    Balancete b = montaBalancete(db.att(), f, kMascaraPadrao);
    // A ticked list takes only its centres: the opening without a centre and centre 3 are out.
    EXPECT_EQ(linha(b, "11101001").anterior.cents(), 0);
    EXPECT_EQ(linha(b, "11101001").debito.cents(), 5000);
    EXPECT_EQ(linha(b, "11101002").credito.cents(), 0);
    // Centre 1 keeps only the sale, so group 3 shows -50, while group 2's opening and centre 3
    // purchase both drop out and leave zero.
    EXPECT_EQ(linha(b, "3").saldo().cents(), -5000);
    EXPECT_EQ(linha(b, "2").saldo().cents(), 0);

    f.centros = costs::CostCentreSelection::list({});
    EXPECT_EQ(validaFiltroBalancete(f), costs::CostCentreSelection::nothingSelectedMessage());
    // An empty list fails validation with the shared message, and building with it throws.
    EXPECT_THROW(montaBalancete(db.att(), f, kMascaraPadrao), std::invalid_argument);
}

TEST_F(BalanceteTest, FaixaDeContasETotalGeralDoGrupo) {
    FiltroBalancete f = fevereiro();
    f.contaDe = QStringLiteral("2");
    f.contaAte = QStringLiteral("29999999");
    Balancete b = montaBalancete(db.att(), f, kMascaraPadrao);
    EXPECT_EQ(b.linhas.front().contas, "2");
    // The range keeps rows from "2" through 21101001, and the grand totals shrink to group 2:
    // opening -100, credits 30.
    EXPECT_EQ(b.linhas.back().contas, "21101001");
    EXPECT_EQ(b.totalAnterior.cents(), -10000);
    EXPECT_EQ(b.totalCredito.cents(), 3000);
    f.contaDe = QStringLiteral("3");
    f.contaAte = QStringLiteral("2");
    // A reversed range is caught by validation.
    EXPECT_EQ(validaFiltroBalancete(f), "A conta inicial é posterior à conta final.");
}

TEST_F(BalanceteTest, ZebraAlternaAsLinhasImpressasForaDoPrimeiroNivel) {
    FiltroBalancete f = fevereiro();
    f.zebrar = true;
    Balancete b = montaBalancete(db.att(), f, kMascaraPadrao);
    // Striping starts unset on the first visible row below group level. Hidden rows do not flip
    // the expected value, and group rows neither get striped nor advance the alternation.
    bool esperada = false;
    for (const LinhaBalancete& l : b.linhas) {
        if (!l.visivel) continue;
        if (l.contas.size() == 1) {
            EXPECT_FALSE(l.listrada) << l.contas.toStdString();  // group rows stay grey
            continue;
        }
        EXPECT_EQ(l.listrada, esperada) << l.contas.toStdString();
        esperada = !esperada;
    }
}

TEST_F(BalanceteTest, RelatorioImpressoECsv) {
    FiltroBalancete f = fevereiro();
    // The first page takes the given number, and the simulated closing adds the result line
    // checked on the last page.
    f.paginaInicial = 7;
    f.simularFechamento = true;
    ParametrosLivros par;
    par.nomeContador = QStringLiteral("MARIA DA SILVA");
    par.crcContador = QStringLiteral("BA-012345/O");
    par.nomeResultado = QStringLiteral("RESULTADO DO EXERCICIO");
    report_engine::PageFrameInfo quadro;
    quadro.razaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    Balancete b = montaBalancete(db.att(), f, kMascaraPadrao);
    report_engine::Report rel = relatorioBalancete(b, par, quadro, QStringLiteral("Todos"));
    auto paginas = report_engine::renderText(rel);
    ASSERT_FALSE(paginas.empty());
    EXPECT_EQ(paginas.front().number, 7);
    const QString texto = paginas.back().plainText();
    EXPECT_TRUE(texto.contains("Total Geral")) << texto.toStdString();
    // The closing line shows the configured result name with opening 0, expense 20, revenue 50,
    // then the result and balance both 30 with a credit letter.
    EXPECT_TRUE(texto.contains("RESULTADO DO EXERCICIO | 0,00 | 20,00 | 50,00 | 30,00C | 30,00C")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("MARIA DA SILVA"));
    EXPECT_TRUE(texto.contains("CRC: BA-012345/O"));
    // The row for 11101001 shows opening 100D, debits 80, credits 0, the period result 80D and the
    // balance 180D.
    EXPECT_TRUE(paginas.front().plainText().contains("1.1.1.01.001 | CONTA 11101001 | 100,00D | 80,00 | 0,00 | 80,00D | 180,00D"))
        << paginas.front().plainText().toStdString();

    QTemporaryDir dir;
    const QString csv = dir.filePath("b.csv");
    report_engine::exportReport(rel, csv);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.value(0),
              "CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;RESULTADO;RESULTADO_DC;SALDO;SALDO_DC");
    // The CSV splits each signed amount into a magnitude and a separate D/C column, after the
    // numeric id, code and name.
    EXPECT_TRUE(linhas.contains("5;11101001;CONTA 11101001;100,00;D;80,00;0,00;80,00;D;180,00;D"));
    // Group 1's result is 80 - 20 = 60D on top of its 100D opening, giving 160D; 211 grows from
    // 100C by a credit of 30 to 130C.
    EXPECT_TRUE(linhas.contains("1;1;CONTA 1;100,00;D;80,00;20,00;60,00;D;160,00;D"));
    EXPECT_TRUE(linhas.contains("11;211;CONTA 211;100,00;C;0,00;30,00;30,00;C;130,00;C"));
    // One row per printed line: the simulated closing hides groups 3 to 5.
    EXPECT_EQ(linhas.size(), 1 + 11);
}

}  // namespace
