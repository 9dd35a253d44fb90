// The posting listing: order, groups, running balance, history column, cost-centre
// selection, the review page's filter, and what the printed pages show.
#include <gtest/gtest.h>

#include "livro_teste.h"
#include "report_engine/text_sink.h"
#include "reports/lista_lancamentos.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_lista_lancamentos.h"
#include "reports/rotulo_centros.h"
#include "support/temp_database.h"

using namespace reports;
using livro_teste::lancamento;
using report_engine::RecordKind;

namespace {

// Five postings over three days and three centres, including the five-digit centre 10001.
class ListaLancamentosTest : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        livro_teste::centro(db.att(), 1, "ADM");
        livro_teste::centro(db.att(), 7, "OBRA");
        livro_teste::centro(db.att(), 10001, "FILIAL");
        lancamento(db.att(), 1, QDate(2024, 1, 10), "Venda a vista", {{5, 'D', 100, 1}, {18, 'C', 100, 1}});
        // Only the second line has a history of its own.
        lancamento(db.att(), 2, QDate(2024, 1, 10), "Compra",
                   {{6, 'C', 50, 7}, {23, 'D', 30, 7}, {23, 'D', 20, 7, "Frete"}});
        lancamento(db.att(), 3, QDate(2024, 1, 11), "Tarifa", {{23, 'D', 30}, {6, 'C', 30}});
        // Posting 4 puts both lines on centre 10001, which is the only centre selected in the
        // centre-filter test.
        lancamento(db.att(), 4, QDate(2024, 1, 12), "Filial", {{23, 'D', 15, 10001}, {6, 'C', 15, 10001}});
        // The credit's centre sorts first: the balance dips below zero inside the posting.
        lancamento(db.att(), 5, QDate(2024, 1, 12), "Rateio", {{23, 'D', 40, 7}, {6, 'C', 40, 1}});
    }
    // The listing's filter names its bounds inicial and final_; grouping is off unless asked for.
    FiltroListaLancamentos janeiro(bool agrupar = false) const {
        FiltroListaLancamentos f;
        f.inicial = QDate(2024, 1, 1);
        f.final_ = QDate(2024, 1, 31);
        f.agrupar = agrupar;
        return f;
    }
    // Level 0 headers print the date as dd/MM and deeper headers the centre. Every other record is
    // formatted as a detail line, and the expected lists hold only headers and details. ACUMULADO
    // is a running balance: debits add and credits subtract.
    QStringList resumos(const FiltroListaLancamentos& f) {
        auto fonte = fonteListaLancamentos(db.att(), f, kMascaraPadrao)();
        QStringList out;
        while (fonte->next()) {
            const report_engine::Record& r = fonte->current();
            if (r.kind() == RecordKind::GroupHeader)
                out << (r.level() == 0 ? "data " + r.value("DATA").toDate().toString("dd/MM") : "centro " + r.value("CENTRO").toString());
            else
                out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(r.value("NUMERO").toString(), r.value("CONTAS_MASC").toString(), r.value("TIPO").toString(),
                                r.value("VALOR").value<money::Money>().format(), r.value("ACUMULADO").value<money::Money>().format(),
                                r.value("HISTORICO").toString());
        }
        return out;
    }
    testing_support::TempDatabase db;
};

TEST_F(ListaLancamentosTest, DatasLancamentosSaldoAcumuladoEHistoricos) {
    // Every posting here balances, so each one returns the running balance to 0,00. Within posting
    // 5 the credit on centre 1 comes before the debit on centre 7, so the balance shows -40,00 in
    // between.
    const QStringList esperado = {
        "data 10/01",
        "1|1.1.1.01.001|D|100,00|100,00|Venda a vista",
        "|3.1.1.01.001|C|100,00|0,00|",
        // Debits before credits; the posting history, the line's own, then the posting's again.
        "2|4.1.1.01.001|D|30,00|30,00|Compra",
        "|4.1.1.01.001|D|20,00|50,00|Frete",
        "|1.1.1.01.002|C|50,00|0,00|Compra",
        "data 11/01",
        "3|4.1.1.01.001|D|30,00|30,00|Tarifa",
        "|1.1.1.01.002|C|30,00|0,00|",
        "data 12/01",
        "4|4.1.1.01.001|D|15,00|15,00|Filial",
        "|1.1.1.01.002|C|15,00|0,00|",
        "5|1.1.1.01.002|C|40,00|-40,00|Rateio",
        "|4.1.1.01.001|D|40,00|0,00|",
    };
    EXPECT_EQ(resumos(janeiro()), esperado);
}

TEST_F(ListaLancamentosTest, AgruparAbreOCentroDentroDeCadaLancamento) {
    // Limited to the 12th, with grouping on.
    FiltroListaLancamentos f = janeiro(true);
    f.inicial = QDate(2024, 1, 12);
    // A centre header opens inside each posting, and the posting number appears only on its first
    // line. Posting 5's OBRA line is unnumbered, unlike the journal, where a centre fragment
    // repeats the number.
    const QStringList esperado = {
        "data 12/01",
        "centro FILIAL",
        "4|4.1.1.01.001|D|15,00|15,00|Filial",
        "|1.1.1.01.002|C|15,00|0,00|",
        "centro ADM",
        "5|1.1.1.01.002|C|40,00|-40,00|Rateio",
        "centro OBRA",
        "|4.1.1.01.001|D|40,00|0,00|",
    };
    EXPECT_EQ(resumos(f), esperado);
}

TEST_F(ListaLancamentosTest, CentrosEscolhidosEFiltroDaRevisao) {
    // A five-digit centre is its own number; a ticked list leaves out the lines without a centre.
    FiltroListaLancamentos filial = janeiro();
    filial.centros = costs::CostCentreSelection::list({10001});
    // Headers contain no "|", so filtering on it counts detail rows. Only posting 4's two lines
    // are on centre 10001, and the centre-less Tarifa is dropped.
    const QStringList r = resumos(filial);
    EXPECT_EQ(r.filter("|").size(), 2);
    EXPECT_TRUE(r.contains("4|4.1.1.01.001|D|15,00|15,00|Filial"));
    EXPECT_FALSE(r.filter("Tarifa").size());

    // The review page's filter: only credits of the bank account, of 40,00 at most.
    FiltroListaLancamentos revisao = janeiro();
    ledger::FiltroLancamentos extra;
    extra.de = revisao.inicial;
    extra.ate = revisao.final_;
    extra.lado = ledger::LadoFiltro::Credito;
    extra.contaDe = extra.contaAte = QString("11101002");
    extra.valorDe = money::Money::fromCents(0);
    extra.valorAte = money::Money::fromCents(4000);
    // The credits to 11101002 are 50 (posting 2), 30, 15 and 40. The 50 exceeds the 40,00 upper
    // bound and 40 is kept, so the bound is inclusive. The running balance sums only the kept
    // lines: -30, -45, -85. With posting 2 gone, no header for the 10th appears.
    revisao.extra = extra;
    EXPECT_EQ(resumos(revisao), (QStringList{"data 11/01", "3|1.1.1.01.002|C|30,00|-30,00|Tarifa", "data 12/01",
                                            "4|1.1.1.01.002|C|15,00|-45,00|Filial", "5|1.1.1.01.002|C|40,00|-85,00|Rateio"}));

    FiltroListaLancamentos nada = janeiro();
    nada.centros = costs::CostCentreSelection::list({});
    // An empty ticked list gets the selection's own nothing-selected message from validation, and
    // fonteListaLancamentos throws on it directly.
    EXPECT_EQ(validaFiltroListaLancamentos(nada), costs::CostCentreSelection::nothingSelectedMessage());
    EXPECT_THROW(fonteListaLancamentos(db.att(), nada, kMascaraPadrao), std::invalid_argument);
}

TEST_F(ListaLancamentosTest, PaginasComQuadroCabecalhosECentros) {
    report_engine::PageFrameInfo quadro;
    quadro.razaoSocial = "EMPRESA TESTE LTDA";
    FiltroListaLancamentos vazio = janeiro();
    // A June 2023 day with no postings still renders one page, with the frame, the column titles
    // and the report name.
    vazio.inicial = vazio.final_ = QDate(2023, 6, 1);
    auto paginas = report_engine::renderText(
        relatorioListaLancamentos(fonteListaLancamentos(db.att(), vazio, kMascaraPadrao), vazio, quadro, "Todos"));
    ASSERT_EQ(paginas.size(), 1u);
    for (const char* t : {"Listagem de Lançamentos", "EMPRESA TESTE LTDA", "N.O.", "Descrição", "Cod. Contábil", "Tp",
                          "Valor", "Histórico", "Acumulado", "ListaLancamentos"})
        EXPECT_TRUE(paginas[0].contains(t)) << t;
    EXPECT_FALSE(paginas[0].contains("Centro de Custo:"));

    FiltroListaLancamentos escolhidos = janeiro(true);
    escolhidos.centros = costs::CostCentreSelection::list({1, 7});
    paginas = report_engine::renderText(relatorioListaLancamentos(fonteListaLancamentos(db.att(), escolhidos, kMascaraPadrao),
                                                           escolhidos, quadro, rotuloCentros(db.att(), escolhidos.centros)));
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(paginas[0].contains("Centro de Custo:"));
    // rotuloCentros pads each selected centre to four digits before its name and joins them with
    // ", ".
    EXPECT_TRUE(paginas[0].contains("0001-ADM, 0007-OBRA"));
    EXPECT_TRUE(paginas[0].contains("Centro de Custos"));
    // Group date headers appear on the page in full dd/MM/yyyy form.
    EXPECT_TRUE(paginas[0].contains("10/01/2024"));
}

}  // namespace
