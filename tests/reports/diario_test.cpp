/*
 * Tests the journal ("diário") record source and its printed pages against a fixed January book.
 * SetUp writes a chart, two cost centres and four postings. resumos drains the source built by
 * fonteDiario and flattens each record into one string, so each test compares the whole sequence
 * of day headers, centre headers, detail lines, footers and the grand summary. The last test
 * renders the same kind of source through relatorioDiario and then renders a closing term,
 * checking that page numbers run on from the book into the term.
 */
#include <gtest/gtest.h>

#include "livro_teste.h"
#include "report_engine/text_sink.h"
#include "reports/diario.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_diario.h"
#include "reports/termo.h"
#include "support/temp_database.h"

using namespace reports;
using livro_teste::lancamento;
using report_engine::RecordKind;

namespace {

class DiarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        livro_teste::centro(db.att(), 1, "ADM");
        livro_teste::centro(db.att(), 7, "OBRA");
        // Each Linha is {account code, side, value, centre, own history}. In planoPadrao's chart,
        // code 5 is 11101001 and code 18 is 31101001.
        lancamento(db.att(), 1, QDate(2024, 1, 10), "Venda a vista", {{5, 'D', 100, 1}, {18, 'C', 100, 1}});
        // Posting 2 debits account 23 twice, and only the second debit carries its own history.
        // The details therefore show "Frete" replacing the posting's "Compra" on that line.
        lancamento(db.att(), 2, QDate(2024, 1, 10), "Compra",
                   {{23, 'D', 30, 7}, {23, 'D', 20, 7, "Frete"}, {6, 'C', 50, 7}});
        // Posting 3 has no centre on any line, so a ticked centre list leaves it out entirely.
        lancamento(db.att(), 3, QDate(2024, 1, 11), "Tarifa", {{23, 'D', 30}, {6, 'C', 30}});
        // Posting 4 debits 10 on centre 1 and 5 on centre 7 but credits all 15 on centre 1.
        // Grouped by centre, ADM totals 10/15 and OBRA 5/0, while the day still balances at 15/15.
        lancamento(db.att(), 4, QDate(2024, 1, 12), "Rateio", {{23, 'D', 10, 1}, {23, 'D', 5, 7}, {6, 'C', 15, 1}});
    }
    FiltroDiario janeiro() const {
        FiltroDiario f;
        f.de = QDate(2024, 1, 1);
        f.ate = QDate(2024, 1, 31);
        return f;
    }
    // Calls the factory returned by fonteDiario to obtain a fresh source, then reads it with
    // next/current until exhausted. A missing money field prints "-", which is how a debit line
    // shows an empty credit.
    QStringList resumos(const FiltroDiario& f) {
        auto fonte = fonteDiario(db.att(), f, "SALVADOR", kMascaraPadrao)();
        QStringList out;
        while (fonte->next()) {
            const report_engine::Record& r = fonte->current();
            auto m = [&](const char* c) { return r.has(c) ? r.value(c).value<money::Money>().format() : QString("-"); };
            switch (r.kind()) {
            case RecordKind::GroupHeader:
                // Level 0 headers carry the place-and-date text in DIA; deeper headers name the
                // centre.
                out << (r.level() == 0 ? r.value("DIA").toString() : "centro " + r.value("CENTRO").toString());
                break;
            case RecordKind::Detail:
                out << QStringLiteral("%1|%2|%3|%4|%5").arg(r.value("NUMERO").toString(), r.value("CONTAS").toString(),
                                                           r.value("HISTORICO").toString(), m("DEBITO"), m("CREDITO"));
                break;
            case RecordKind::GroupFooter:
                // Footers carry their level, so "total0" closes a day and "total1" closes a centre
                // within it.
                out << QStringLiteral("total%1 %2 %3").arg(r.level()).arg(m("TOTAL_DEBITO"), m("TOTAL_CREDITO"));
                break;
            case RecordKind::Summary:
                out << QStringLiteral("geral %1 %2").arg(m("TOTAL_DEBITO"), m("TOTAL_CREDITO"));
                break;
            }
        }
        return out;
    }
    testing_support::TempDatabase db;
};

TEST_F(DiarioTest, DiasLancamentosHistoricosETotais) {
    FiltroDiario f = janeiro();
    // Without grouping each day has only level-0 records. On the 10th the day total is 100 + 50 =
    // 150 on each side, and the grand total is 150 + 30 + 15 = 195.
    f.agrupar = false;
    const QStringList esperado = {
        "SALVADOR, 10/01/2024",
        "1|11101001|Venda a vista|100,00|-",
        "|31101001||-|100,00",
        "2|41101001|Compra|30,00|-",
        "|41101001|Frete|20,00|-",
        "|11101002||-|50,00",
        "total0 150,00 150,00",
        "SALVADOR, 11/01/2024",
        "3|41101001|Tarifa|30,00|-",
        "|11101002||-|30,00",
        "total0 30,00 30,00",
        "SALVADOR, 12/01/2024",
        "4|41101001|Rateio|10,00|-",
        "|41101001||5,00|-",
        "|11101002||-|15,00",
        "total0 15,00 15,00",
        "geral 195,00 195,00",
    };
    EXPECT_EQ(resumos(f), esperado);

    // With numbering off, the first line of posting 1 is expected to print with an empty NUMERO
    // field.
    f.numerar = false;
    EXPECT_EQ(resumos(f).value(1), "|11101001|Venda a vista|100,00|-");
}

TEST_F(DiarioTest, AgrupadoPorCentroESelecaoDeCentros) {
    FiltroDiario f = janeiro();
    // Only the 12th, so only posting 4. The centre headers appear without setting agrupar, so
    // FiltroDiario's default groups.
    f.de = f.ate = QDate(2024, 1, 12);
    const QStringList esperado = {
        "SALVADOR, 12/01/2024",
        "centro ADM",
        "4|41101001|Rateio|10,00|-",
        "|11101002||-|15,00",
        "total1 10,00 15,00",
        "centro OBRA",
        "4|41101001|Rateio|5,00|-",  // a new fragment of the posting starts again
        "total1 5,00 0,00",
        "total0 15,00 15,00",
        "geral 15,00 15,00",
    };
    EXPECT_EQ(resumos(f), esperado);

    FiltroDiario so7 = janeiro();
    so7.agrupar = false;
    // Centre 7's lines are posting 2's debits of 30 and 20 and its credit of 50, plus posting 4's
    // debit of 5. That gives 55 against 50.
    so7.centros = costs::CostCentreSelection::list({7});
    const QStringList r = resumos(so7);
    EXPECT_EQ(r.last(), "geral 55,00 50,00");  // centre 7 alone: a ticked list leaves out the lines without one

    FiltroDiario nada = janeiro();
    nada.centros = costs::CostCentreSelection::list({});
    // The empty list is rejected by fonteDiario itself, before the returned factory is ever
    // called.
    EXPECT_THROW(fonteDiario(db.att(), nada, "X", kMascaraPadrao), std::invalid_argument);
}

TEST_F(DiarioTest, PaginasContinuamDaPaginaInicial) {
    // Adds 120 more postings, numbered 100 to 219 and spread over days 1 to 31 by i % 31, to fill
    // at least three pages.
    for (int i = 0; i < 120; ++i)
        lancamento(db.att(), 100 + i, QDate(2024, 1, 1 + i % 31), QStringLiteral("Historico do lancamento %1").arg(i),
                   {{5, 'D', 10.0 + i, 1}, {18, 'C', 10.0 + i, 1}});
    FiltroDiario f = janeiro();
    // The first rendered page is numbered 50 and each following page one more.
    f.paginaInicial = 50;
    f.numeroLivro = "003";
    report_engine::PageFrameInfo quadro;
    quadro.razaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    auto paginas = report_engine::renderText(relatorioDiario(fonteDiario(db.att(), f, "SALVADOR", kMascaraPadrao), f, quadro, "Todos"));
    ASSERT_GE(paginas.size(), 3u);
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        EXPECT_EQ(paginas[i].number, 50 + int(i));
        EXPECT_TRUE(paginas[i].contains("Livro Diário n° 003")) << i;
        EXPECT_TRUE(paginas[i].contains("EMPRESA TESTE LTDA")) << i;
    }
    // Only the last page is checked for the grand total text.
    EXPECT_TRUE(paginas.back().plainText().contains("Total Geral"));

    // The closing term of this book states its pages and carries the last page's number.
    DadosTermo t;
    t.tipo = TipoTermo::Encerramento;
    t.livro = 3;
    t.primeiraPagina = 50;
    // The closing term covers the book's pages; with three pages ultimaPagina is 50 + 3 - 1 = 52.
    t.ultimaPagina = 50 + int(paginas.size()) - 1;
    EmpresaTermo empresa;
    empresa.razaoSocial = "EMPRESA TESTE LTDA";
    auto termo = report_engine::renderText(relatorioTermo(t, empresa, quadro));
    ASSERT_EQ(termo.size(), 1u);
    // A closing term is printed on the book's last page number, matching what paginaDoTermo
    // returns for Encerramento.
    EXPECT_EQ(termo[0].number, t.ultimaPagina);
    EXPECT_TRUE(termo[0].contains("Termo de Encerramento"));
}

}  // namespace
