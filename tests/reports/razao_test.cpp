/*
 * Tests the ledger ("razão") record source, its printed pages, its CSV export and its spreadsheet
 * writer against the February book built in RazaoTest. It also tests colunasFinanceiras against a
 * scratch finance database. registros drains a source into a vector, and resumo flattens each
 * record: an account header shows its opening balance, and a detail line shows order, date, debit,
 * credit, the running balance in D/C form from saldoRazao, and the history text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "livro_teste.h"
#include "report_engine/report_error.h"
#include "report_engine/report_export.h"
#include "report_engine/text_sink.h"
#include "reports/documentos_financeiros.h"
#include "reports/planilha_razao.h"
#include "reports/razao.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_razao.h"
#include "support/temp_database.h"

using namespace reports;
using livro_teste::lancamento;
using report_engine::RecordKind;

namespace {

// Account 11101001 (code 5): 05/01 D 100; 01/02 D 50 "Venda"; 10/02 C 80 with its own history
// "Pagto luz" (centre 3); 15/02 C 0; 20/02 C 270 (centre 1). Account 11101002 has a line
// before February only. Counterparts go to 31101001.
class RazaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        livro_teste::centro(db.att(), 1, "ADM");
        livro_teste::centro(db.att(), 3, "OBRA");
        lancamento(db.att(), 1, QDate(2024, 1, 5), "Abertura", {{5, 'D', 100}, {18, 'C', 100}});
        // Centre 0 with an imported mark and a reference. These feed the centre filter and the
        // history decorations.
        lancamento(db.att(), 2, QDate(2024, 2, 1), "Venda", {{5, 'D', 50, 0}, {18, 'C', 50, 0}}, "F123", "77");
        lancamento(db.att(), 3, QDate(2024, 2, 10), "Conta do mes",
                   {{5, 'C', 80, 3, "Pagto luz"}, {23, 'D', 80, 3}});
        lancamento(db.att(), 4, QDate(2024, 2, 15), "Estorno", {{5, 'C', 0}, {23, 'D', 0}});
        lancamento(db.att(), 5, QDate(2024, 2, 20), "Retirada", {{5, 'C', 270, 1}, {23, 'D', 270, 1}});
        // A November line gives 11101002 an opening balance of 10 D with no February movement.
        lancamento(db.att(), 6, QDate(2023, 11, 30), "Deposito", {{6, 'D', 10}, {18, 'C', 10}});
    }
    FiltroRazao fevereiro() const {
        FiltroRazao f;
        f.de = QDate(2024, 2, 1);
        f.ate = QDate(2024, 2, 29);
        f.contaDe = QStringLiteral("11101001");
        // The account range spans both 11101001 and 11101002.
        f.contaAte = QStringLiteral("11101002");
        return f;
    }
    std::vector<report_engine::Record> registros(const FiltroRazao& f) {
        auto fonte = fonteRazao(db.att(), f, kMascaraPadrao)();
        std::vector<report_engine::Record> r;
        while (fonte->next()) r.push_back(fonte->current());
        return r;
    }
    static QString resumo(const report_engine::Record& r) {
        // Money fields that are absent print "-", so a debit line shows an empty credit.
        auto m = [&](const char* c) { return r.has(c) ? r.value(c).value<money::Money>().format() : QString("-"); };
        switch (r.kind()) {
        case RecordKind::GroupHeader:
            return QStringLiteral("conta %1 anterior %2").arg(r.value("CONTAS").toString(), saldoRazao(r.value("SALDO").value<money::Money>()));
        case RecordKind::Detail:
            return QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(r.value("ORDEM").toString(), r.value("DATA").toDate().toString("dd/MM"), m("DEBITO"), m("CREDITO"),
                     saldoRazao(r.value("SALDO").value<money::Money>()), r.value("HISTORICO").toString());
        case RecordKind::GroupFooter:
            return QStringLiteral("total %1 %2").arg(m("TOTAL_DEBITO"), m("TOTAL_CREDITO"));
        case RecordKind::Summary:
            return QStringLiteral("geral %1 %2").arg(m("TOTAL_DEBITO"), m("TOTAL_CREDITO"));
        }
        // Returns an empty string for any kind the switch does not list.
        return {};
    }
    static QStringList resumos(const std::vector<report_engine::Record>& rs) {
        QStringList out;
        for (const auto& r : rs) out << resumo(r);
        return out;
    }
    testing_support::TempDatabase db;
};

TEST_F(RazaoTest, SaldoAnteriorESaldoCorrenteAtravessandoADataInicial) {
    // Opening 100 D from the January line. Then 100 + 50 = 150 D, 150 - 80 = 70 D, the zero line,
    // and 70 - 270 = -200, printed as 200,00C. The totals are 50 debit and 80 + 270 = 350 credit.
    const QStringList esperado = {
        "conta 11101001 anterior 100,00D",
        "1 01/02 50,00 - 150,00D Venda, protocolo 77",
        "2 10/02 - 80,00 70,00D Pagto luz",
        // order 3 is the 0,00 line: counted, not printed
        "4 20/02 - 270,00 200,00C Retirada",
        "total 50,00 350,00",
        "conta 11101002 anterior 10,00D",
        "geral 50,00 350,00",
    };
    EXPECT_EQ(resumos(registros(fevereiro())), esperado);

    FiltroRazao semZeradas = fevereiro();
    semZeradas.mostrarSemMovimento = false;
    // Hiding accounts without movement drops 11101002. Highlighting puts the imported mark in
    // parentheses after the history.
    semZeradas.destacarImportados = true;
    const QStringList r = resumos(registros(semZeradas));
    EXPECT_EQ(r.value(1), "1 01/02 50,00 - 150,00D Venda(F123), protocolo 77");
    EXPECT_FALSE(r.contains("conta 11101002 anterior 10,00D"));

    // Starting the day after the last line carries everything into the opening balance.
    FiltroRazao depois = fevereiro();
    // Everything before the 21st goes into the opening: 100 + 50 - 80 - 270 = -200, shown as
    // 200,00C.
    depois.de = QDate(2024, 2, 21);
    EXPECT_EQ(resumos(registros(depois)).value(0), "conta 11101001 anterior 200,00C");
}

TEST_F(RazaoTest, CentrosDeCustoMantemLinhasSemCentro) {
    FiltroRazao f = fevereiro();
    f.centros = costs::CostCentreSelection::list({1});
    const QStringList r = resumos(registros(f));
    // Lines without a centre (NULL or 0) stay; centre 3 goes; the opening uses the same centres.
    EXPECT_EQ(r.value(0), "conta 11101001 anterior 100,00D");
    EXPECT_EQ(r.value(1), "1 01/02 50,00 - 150,00D Venda, protocolo 77");
    // Order 3, because the dropped centre-3 line takes no number while the zero line still counts.
    // The balance runs 150 - 270 = -120, printed as 120,00C.
    EXPECT_EQ(r.value(2), "3 20/02 - 270,00 120,00C Retirada");

    FiltroRazao so3 = fevereiro();
    so3.centros = costs::CostCentreSelection::list({3});
    // Starting on the 11th moves the centre-3 line of the 10th into the opening balance.
    so3.de = QDate(2024, 2, 11);
    EXPECT_EQ(resumos(registros(so3)).value(0), "conta 11101001 anterior 70,00D");  // 100 + 50 - 80

    FiltroRazao nada = fevereiro();
    nada.centros = costs::CostCentreSelection::list({});
    // An empty ticked list is rejected by fonteRazao itself, before the factory is called.
    EXPECT_THROW(fonteRazao(db.att(), nada, kMascaraPadrao), std::invalid_argument);
}

TEST_F(RazaoTest, PaginasAPartirDaPaginaInicialECsv) {
    // Enough lines for three pages.
    for (int i = 0; i < 150; ++i)
        lancamento(db.att(), 100 + i, QDate(2024, 2, 1 + i % 28), QStringLiteral("Lancamento %1").arg(i),
                   {{5, 'D', 1.0 + i}, {18, 'C', 1.0 + i}});
    FiltroRazao f = fevereiro();
    f.paginaInicial = 120;
    ParametrosLivros par;
    report_engine::PageFrameInfo quadro;
    quadro.razaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    // The report is kept in rel so it can be both rendered and exported.
    report_engine::Report rel = relatorioRazao(fonteRazao(db.att(), f, kMascaraPadrao), f, par, quadro, "Todos");
    auto paginas = report_engine::renderText(rel);
    ASSERT_GE(paginas.size(), 3u);
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        EXPECT_EQ(paginas[i].number, 120 + int(i));
        EXPECT_TRUE(paginas[i].contains(QStringLiteral("Página:"))) << i;
    }
    // The account line repeats on the next page, without the opening balance.
    EXPECT_TRUE(paginas[1].plainText().contains("Conta: | 5 | 1.1.1.01.001 | CONTA 11101001"))
        << paginas[1].plainText().toStdString();
    EXPECT_FALSE(paginas[1].plainText().contains("Saldo Anterior"));

    QTemporaryDir dir;
    // The export writes ';'-separated rows: a header, one "Saldo Anterior" row per account, and
    // one row per printed line, with the balance split into SALDO and SALDO_DC.
    report_engine::exportReport(rel, dir.filePath("r.csv"));
    QFile file(dir.filePath("r.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(linhas.value(0), "CONTAS;NOME;DATA;NUMERO;HISTORICO;CCUSTO;DEBITO;CREDITO;SALDO;SALDO_DC");
    EXPECT_EQ(linhas.value(1), "11101001;CONTA 11101001;;;Saldo Anterior;;;;100,00;D");
    EXPECT_TRUE(linhas.join('\n').contains("11101001;CONTA 11101001;10/02/2024;3;Pagto luz;3;;80,00;"));
    EXPECT_TRUE(linhas.contains("11101002;CONTA 11101002;;;Saldo Anterior;;;;10,00;D"));
    // 153 printed lines + 2 opening rows + header.
    EXPECT_EQ(linhas.size(), 1 + 2 + 153);
}

TEST_F(RazaoTest, PlanilhaGravadaOndePedidoEFalhaInformada) {
    QTemporaryDir dir;
    SemFinanceiro financeiro;
    auto fonte = fonteRazao(db.att(), fevereiro(), kMascaraPadrao)();
    // SemFinanceiro serves as the finance lookup. The expected 3 equals the number of non-zero
    // February lines in the fixture.
    EXPECT_EQ(gravaPlanilhaRazao(*fonte, dir.filePath("razao.xlsx"), financeiro), 3);
    EXPECT_TRUE(QFile::exists(dir.filePath("razao.xlsx")));

    // A second source is built because the first was drained by the previous write.
    auto outra = fonteRazao(db.att(), fevereiro(), kMascaraPadrao)();
    // A path under a directory that does not exist must make the writer throw ReportError.
    EXPECT_THROW(gravaPlanilhaRazao(*outra, dir.filePath("nao/existe/razao.xlsx"), financeiro), report_engine::ReportError);
}

}  // namespace

// The spreadsheet's "CPR" and "Mov. Bancário" columns read CPR2 of the finance database both
// ways; a mark that names no finance document, or one the database lacks, leaves them empty.
TEST(DocumentosDoFinanceiro, LeAParcelaDoDocumentoEDoMovimento) {
    // Document 55 has one unpaid instalment and one paid by movement 123; document 56 is paid by
    // movement 124.
    testing_support::TempDatabase financeiro("financeiro");
    {
        fb::Transaction tx(financeiro.att());
        fb::Statement(financeiro.att(), tx, "INSERT INTO CPR1 (NUMEROCPR, TIPO) VALUES (55, 'P')").execute();
        fb::Statement(financeiro.att(), tx, "INSERT INTO CPR1 (NUMEROCPR, TIPO) VALUES (56, 'P')").execute();
        fb::Statement(financeiro.att(), tx,
                      "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA) VALUES (1, 55, 10)").execute();  // not paid yet
        fb::Statement(financeiro.att(), tx,
                      "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, LANCAMENTO) VALUES (2, 55, 10, 123)").execute();
        fb::Statement(financeiro.att(), tx,
                      "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, LANCAMENTO) VALUES (3, 56, 10, 124)").execute();
        tx.commit();
    }
    reports::DocumentosDoFinanceiro documentos(financeiro.att());
    struct Caso {
        const char* chave;
        const char* cpr;
        const char* movimento;
    };
    // CPR55 keeps its key and finds movement 123. F124 keeps its key and finds document 56. F999
    // and CPR57 find nothing, so their other column stays empty. A key that is not CPR or F
    // followed by digits, such as FCH31/12/23, leaves both columns empty.
    for (const Caso& c : {Caso{"CPR55", "CPR55", "123"}, Caso{"F124", "56", "F124"}, Caso{"F999", "", "F999"},
                          Caso{"CPR57", "CPR57", ""}, Caso{"FCH31/12/23", "", ""}, Caso{"F99999999999", "", "F99999999999"}}) {
        const auto [cpr, movimento] = reports::colunasFinanceiras(QString::fromLatin1(c.chave), documentos);
        EXPECT_EQ(cpr, QString::fromLatin1(c.cpr)) << c.chave;
        EXPECT_EQ(movimento, QString::fromLatin1(c.movimento)) << c.chave;
    }
}
