// The trial-balance variants on a small book of two years: the two-period trial balance, the
// comparative balance sheet and the annual trial balance with its text export.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <stdexcept>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "livro_teste.h"
#include "report_engine/report_export.h"
#include "report_engine/text_sink.h"
#include "reports/balancete_anual.h"
#include "reports/balancete_dois_periodos.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_balancete_anual.h"
#include "reports/relatorio_balancete_dois_periodos.h"
#include "support/temp_database.h"

using namespace reports;
using livro_teste::lancamento;

namespace {

// 2023: 11101001 D 100 / 21101001 C 100 (no centre); 11101001 D 40 / 31101001 C 40 (centre 1).
// 2024: 11102001 D 70 / 31101001 C 70 (centre 7) — 11102001 moves only in 2024;
//       41101001 D 25 / 11101001 C 25 (centre 1). 29999999 (group 2) D 5 / 11101002 C 5 in 2024.
class VariantesTest : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        // Adds account id 29 (29999999) to group 2 and names centres 1 and 7; id 8 is 11102001,
        // used only in 2024.
        livro_teste::conta(db.att(), 29, QStringLiteral("29999999"), QStringLiteral("AJUSTES"));
        livro_teste::centro(db.att(), 1, QStringLiteral("ADM"));
        livro_teste::centro(db.att(), 7, QStringLiteral("OBRA"));
        lancamento(db.att(), 1, QDate(2023, 1, 10), "Abertura", {{5, 'D', 100}, {13, 'C', 100}});
        lancamento(db.att(), 2, QDate(2023, 6, 1), "Venda", {{5, 'D', 40, 1}, {18, 'C', 40, 1}});
        lancamento(db.att(), 3, QDate(2024, 3, 1), "Obra", {{8, 'D', 70, 7}, {18, 'C', 70, 7}});
        lancamento(db.att(), 4, QDate(2024, 4, 1), "Luz", {{23, 'D', 25, 1}, {5, 'C', 25, 1}});
        lancamento(db.att(), 5, QDate(2024, 5, 1), "Ajuste", {{29, 'D', 5}, {6, 'C', 5}});
    }
    // Builds a 2023/2024 filter in the given mode; each test starts from it.
    FiltroDoisPeriodos doisAnos(ModoDoisPeriodos modo = ModoDoisPeriodos::Balancete) const {
        FiltroDoisPeriodos f;
        f.modo = modo;
        f.ano1 = 2023;
        f.ano2 = 2024;
        return f;
    }
    // Returns null instead of throwing, so tests can assert a row's presence with ASSERT_TRUE.
    static const LinhaDoisPeriodos* linha(const BalanceteDoisPeriodos& b, const char* contas) {
        for (const LinhaDoisPeriodos& l : b.linhas)
            if (l.contas == QLatin1String(contas)) return &l;
        return nullptr;
    }
    static QStringList visiveis(const BalanceteDoisPeriodos& b) {
        QStringList r;
        for (const LinhaDoisPeriodos& l : b.linhas)
            if (l.visivel) r << l.contas;
        return r;
    }
    testing_support::TempDatabase db;
};

TEST_F(VariantesTest, DoisPeriodosMostraOSegundoAnoEEncadeiaOsSaldos) {
    const BalanceteDoisPeriodos b = montaBalanceteDoisPeriodos(db.att(), doisAnos());
    const LinhaDoisPeriodos* obra = linha(b, "11102001");
    ASSERT_TRUE(obra);
    EXPECT_TRUE(obra->visivel);  // it moves only in the second year
    EXPECT_TRUE(obra->anos[0].semMovimento());
    EXPECT_EQ(obra->anos[1].debito.cents(), 7000);

    const LinhaDoisPeriodos* caixa = linha(b, "11101001");
    ASSERT_TRUE(caixa);
    // 2023 closes at 100 + 40 = 140, which becomes the 2024 opening; the 25 paid for electricity
    // is the 2024 credit.
    EXPECT_EQ(caixa->anos[0].saldo().cents(), 14000);
    EXPECT_EQ(caixa->anos[1].anterior, caixa->anos[0].saldo());
    EXPECT_EQ(caixa->anos[1].credito.cents(), 2500);
    // Group 1 in 2024: 140 + 70 for the work less the 25 expense and the 5 adjustment credited to
    // 11101002.
    EXPECT_EQ(linha(b, "1")->anos[1].saldo().cents(), 14000 + 7000 - 2500 - 500);
    EXPECT_EQ(b.total[1].anterior.cents(), 0);  // groups 1 to 5 add up to zero
    EXPECT_FALSE(linha(b, "51101001")->visivel);  // no movement in either year

    // The year captions are the typed years; the balances carry their letters.
    report_engine::PageFrameInfo quadro;
    // Passes empty parameters and an empty page frame; the report still carries the year captions
    // and title.
    const auto paginas = report_engine::renderText(relatorioBalanceteDoisPeriodos(b, {}, quadro, "Todos"));
    ASSERT_FALSE(paginas.empty());
    EXPECT_TRUE(paginas[0].contains("Ano 2023"));
    EXPECT_TRUE(paginas[0].contains("Ano 2024"));
    EXPECT_FALSE(paginas[0].contains("Ano 2017"));
    EXPECT_TRUE(paginas[0].contains("Balancete de Verificação 2 Periodos"));
    EXPECT_TRUE(paginas[0].plainText().contains("140,00D")) << paginas[0].plainText().toStdString();
}

TEST_F(VariantesTest, GrauEFaixaDeContas) {
    FiltroDoisPeriodos f = doisAnos();
    struct Caso {
        GrauDoisPeriodos grau;
        int maior;  // longest code listed
    };
    for (const Caso& c : {Caso{GrauDoisPeriodos::Grau3, 2}, Caso{GrauDoisPeriodos::Grau4, 3},
                          Caso{GrauDoisPeriodos::Grau5, 3}, Caso{GrauDoisPeriodos::Todos, 8}}) {
        f.grau = c.grau;
        int maior = 0;
        for (const QString& contas : visiveis(montaBalanceteDoisPeriodos(db.att(), f)))
            maior = std::max(maior, static_cast<int>(contas.size()));
        EXPECT_EQ(maior, c.maior) << int(c.grau);
    }
    f.grau = GrauDoisPeriodos::Todos;
    f.contaDe = QStringLiteral("3");
    f.contaAte = QStringLiteral("39999999");
    // Range 3 to 39999999 yields group 3's chain down to its only analytic account.
    EXPECT_EQ(visiveis(montaBalanceteDoisPeriodos(db.att(), f)),
              (QStringList{"3", "31", "311", "31101", "31101001"}));
    f.contaDe = QStringLiteral("4");
    EXPECT_EQ(validaFiltroDoisPeriodos(f), "A conta inicial é posterior à conta final.");
    f = doisAnos();
    // A two-digit year fails validation, and building with it throws std::invalid_argument.
    f.ano2 = 24;
    EXPECT_EQ(validaFiltroDoisPeriodos(f), "Informe o Ano 2 com quatro dígitos.");
    EXPECT_THROW(montaBalanceteDoisPeriodos(db.att(), f), std::invalid_argument);
}

TEST_F(VariantesTest, CentrosEscolhidosRestringemOsDoisAnos) {
    FiltroDoisPeriodos f = doisAnos();
    f.centros = costs::CostCentreSelection::list({1});
    const BalanceteDoisPeriodos b = montaBalanceteDoisPeriodos(db.att(), f);
    const LinhaDoisPeriodos* caixa = linha(b, "11101001");
    // Centre 1 in 2023 keeps only the 40 sale, which carries into the 2024 opening, and 2024 still
    // has the 25 expense.
    EXPECT_EQ(caixa->anos[0].debito.cents(), 4000);  // the opening without a centre is out
    EXPECT_EQ(caixa->anos[1].anterior.cents(), 4000);
    EXPECT_EQ(caixa->anos[1].credito.cents(), 2500);
    EXPECT_FALSE(linha(b, "11102001")->visivel);  // centre 7 only

    f.centros = costs::CostCentreSelection::list({});
    EXPECT_EQ(validaFiltroDoisPeriodos(f), costs::CostCentreSelection::nothingSelectedMessage());
}

TEST_F(VariantesTest, ComparadoTemSoOsGruposUmEDois) {
    const BalanceteDoisPeriodos b = montaBalanceteDoisPeriodos(db.att(), doisAnos(ModoDoisPeriodos::BalancoComparado));
    // The comparative mode drops every row outside groups 1 and 2.
    for (const LinhaDoisPeriodos& l : b.linhas) EXPECT_TRUE(l.contas.startsWith('1') || l.contas.startsWith('2')) << l.contas.toStdString();
    ASSERT_TRUE(linha(b, "29999999"));
    EXPECT_TRUE(linha(b, "29999999")->visivel);
    // Group 2 at the end of 2024: the -100 opening credit plus the 5 adjustment debited to
    // 29999999.
    EXPECT_EQ(linha(b, "2")->anos[1].saldo().cents(), -10000 + 500);

    QTemporaryDir dir;
    const QString csv = dir.filePath("comparado.csv");
    report_engine::exportReport(relatorioBalanceteDoisPeriodos(b, {}, {}, "Todos"), csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.value(0).trimmed(), "CODIGOCONTABIL;CONTAS;NOME;SALDO;SALDO_DC;SALDO2;SALDO2_DC");
    // 29999999 has no 2023 movement, so either an empty field or "0,00" is accepted for its first
    // balance; the second year shows 5 with a D letter.
    EXPECT_TRUE(linhas.contains("29;29999999;AJUSTES;;;5,00;D") || linhas.contains("29;29999999;AJUSTES;0,00;;5,00;D"))
        << linhas.join('|').toStdString();

    const auto paginas = report_engine::renderText(relatorioBalanceteDoisPeriodos(b, {}, {}, "Todos"));
    EXPECT_TRUE(paginas[0].contains("Balanço Patrimonial Comparado"));
    EXPECT_TRUE(paginas[0].contains("Ano 2023") && paginas[0].contains("Ano 2024"));
}

TEST_F(VariantesTest, DoisPeriodosEmCsvNomeiaOsCampos) {
    QTemporaryDir dir;
    const QString csv = dir.filePath("dois.csv");
    report_engine::exportReport(relatorioBalanceteDoisPeriodos(montaBalanceteDoisPeriodos(db.att(), doisAnos()), {}, {}, "Todos"),
                                csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.value(0).trimmed(),
              "CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;SALDO;SALDO_DC;"
              "ANTERIOR2;ANTERIOR2_DC;DEBITO2;CREDITO2;SALDO2;SALDO2_DC");
    // A zero amount prints with an empty D/C column. 2023 runs 0 → 140D; 2024 opens at 140D,
    // credits 25 and ends at 115D.
    EXPECT_TRUE(linhas.filter(QRegularExpression("^5;11101001;")).value(0).startsWith(
        "5;11101001;CONTA 11101001;0,00;;140,00;0,00;140,00;D;140,00;D;0,00;25,00;115,00;D"))
        << linhas.join('|').toStdString();
}

TEST_F(VariantesTest, AnualSomaASubarvoreDoAnoEscolhido) {
    FiltroBalanceteAnual f;
    f.ano = 2024;
    f.grau = GrauDoisPeriodos::Todos;
    const BalanceteAnual a = montaBalanceteAnual(db.att(), f, kMascaraPadrao);
    auto conta = [&a](const char* contas) -> const LinhaBalancete& {
        for (const LinhaBalancete& l : a.balancete.linhas)
            if (l.contas == QLatin1String(contas)) return l;
        throw std::runtime_error(contas);
    };
    // 111 opens 2024 at 140, taken from the closing of 11101001; its credits are 25 on 11101001
    // plus 5 on 11101002, so it ends at 140 + 70 - 30 = 180.
    EXPECT_EQ(conta("111").anterior.cents(), 14000);  // 2023 closes into the opening
    EXPECT_EQ(conta("111").debito.cents(), 7000);      // own subtree: 11101001 and 11102001
    EXPECT_EQ(conta("111").credito.cents(), 3000);
    EXPECT_EQ(conta("111").saldo().cents(), 18000);
    EXPECT_FALSE(conta("51101001").visivel);
    EXPECT_TRUE(conta("5").visivel);  // one-character rows always print
    // Only 2024 expenses count: the 25 electricity entry.
    EXPECT_EQ(a.balancete.grupos.despesas.cents(), 2500);

    f.grau = GrauDoisPeriodos::Grau4;
    const BalanceteAnual grau4 = montaBalanceteAnual(db.att(), f, kMascaraPadrao);
    for (const LinhaBalancete& l : grau4.balancete.linhas) {
        if (l.visivel) {
            // Under grade 4, every visible row has at most three characters.
            EXPECT_LE(l.contas.size(), 3);
        }
    }

    // The report carries the year, and the text export one line per printed row.
    f.grau = GrauDoisPeriodos::Grau5;
    const BalanceteAnual g = montaBalanceteAnual(db.att(), f, kMascaraPadrao);
    const auto paginas = report_engine::renderText(relatorioBalanceteAnual(g, {}, {}, "Todos"));
    EXPECT_TRUE(paginas[0].contains("01/01/2024"));
    EXPECT_TRUE(paginas[0].contains("31/12/2024"));
    EXPECT_TRUE(paginas[0].contains("ListaBalancete1"));
    // The text export is separated by "¬" and has a header followed by id, masked code, name,
    // signed opening, debits, credits and signed balance.
    const QStringList texto = linhasTextoBalanceteAnual(g, kMascaraPadrao);
    EXPECT_EQ(texto.value(0), QStringLiteral("N.O.¬Cod.Cont.¬Descricao¬Anterior¬Debitos¬Creditos¬Saldo"));
    EXPECT_TRUE(texto.contains(QStringLiteral("3¬1.1.1¬CONTA 111¬140,00D¬70,00¬30,00¬180,00D"))) << texto.join('|').toStdString();
    int impressas = 0;
    for (const LinhaBalancete& l : g.balancete.linhas) impressas += l.visivel;
    // One text line per visible row plus the header.
    EXPECT_EQ(texto.size(), impressas + 1);

    QTemporaryDir dir;
    // The path points into a subdirectory that does not exist yet, so writing must create it
    // before the file can be opened.
    const QString arquivo = dir.filePath("sub/balancete.txt");
    gravaTextoBalanceteAnual(g, kMascaraPadrao, arquivo);
    QFile saida(arquivo);
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    const QByteArray bytes = saida.readAll();
    EXPECT_TRUE(bytes.startsWith("N.O.\xAC" "Cod.Cont.\xAC"));  // Windows-1252, one byte per "¬"
    // Lines end with CR LF.
    EXPECT_TRUE(bytes.contains("\r\n"));
}

TEST_F(VariantesTest, AnualComFaixaDeCentros) {
    FiltroBalanceteAnual f;
    f.ano = 2024;
    f.grau = GrauDoisPeriodos::Todos;
    // Centre range 7 to 7 covers only the work entry, which never touches 11101001.
    f.centros = costs::CostCentreSelection::range(7, 7);
    const BalanceteAnual a = montaBalanceteAnual(db.att(), f, kMascaraPadrao);
    for (const LinhaBalancete& l : a.balancete.linhas) {
        if (l.contas == u"11101001") {
            EXPECT_TRUE(l.semMovimento());
        }
    }
    // A reversed centre range and a zero year are each reported by validation.
    f.centros = costs::CostCentreSelection::range(9, 3);
    EXPECT_EQ(validaFiltroBalanceteAnual(f), "O centro de custo inicial é maior que o final.");
    f.centros = costs::CostCentreSelection::all();
    f.ano = 0;
    EXPECT_EQ(validaFiltroBalanceteAnual(f), "Informe o Ano com quatro dígitos.");
}

}  // namespace
