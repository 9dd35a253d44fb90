// The clean-up window over a real embedded database: the filter lists what "Corrigir"
// deletes, and "Corrigir" needs the module's delete right.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QPushButton>
#include <QTableView>

#include "ledger/fixture_lancamentos.h"
#include "ledger/ui/cad_inconsistentes.h"
#include "reports/livro_teste.h"
#include "support/janelas/janela_de_teste.h"

using fixture_lancamentos::conta;

namespace {

// Checks TCad_Inconsistentes over a chart with one balanced posting (1) and one posting header
// with no lines (2), as user 7. janela() builds the window with the module's full rights,
// optionally withdrawing the delete right, and sets the period to March 2024 so both postings fall
// inside it. The tests apply or clear the filter, press Corrigir and count LANCACONTABIL1 rows
// directly to see what was deleted.
class CadInconsistentes : public testing_support::JanelaDeTeste {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(contabil.att());
        livro_teste::lancamento(contabil.att(), 1, QDate(2024, 3, 5), "Certo", {{5, 'D', 10}, {18, 'C', 10}});
        // Inserted with no lines, this header is the one the filter must list as inconsistent.
        testing_support::executa(contabil.att(), "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) "
                                                 "VALUES (2, '2024-03-06', 'VAZIO', 7, CURRENT_TIMESTAMP)");
        entra(7);
    }
    std::unique_ptr<ledger::TCad_Inconsistentes> janela(bool excluir) {
        data::DireitoAcesso d = data::DireitoAcesso::total(7, "Corrigir Lançamentos Inconsistêntes");
        if (!excluir) d.excluir = "N";
        auto j = std::make_unique<ledger::TCad_Inconsistentes>(contexto(d), nullptr);
        j->de()->setDate(QDate(2024, 3, 1));
        j->ate()->setDate(QDate(2024, 3, 31));
        return j;
    }
};

}  // namespace

TEST_F(CadInconsistentes, FilterListsTheEmptyPostingAndCorrigirDeletesIt) {
    auto j = janela(true);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Ajuste em Lançamentos Inconsistêntes"));
    j->findChild<QPushButton*>("AplicarFiltro")->click();
    ASSERT_EQ(j->grade()->model()->rowCount(), 1);
    EXPECT_EQ(j->grade()->model()->index(0, 0).data().toInt(), 2);
    EXPECT_EQ(j->grade()->model()->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Cod. Contábil"));

    j->findChild<QPushButton*>("CancelarFiltro")->click();
    EXPECT_EQ(j->grade()->model()->rowCount(), 3);  // every posting with its lines
    // Column 3 shows the account code through the chart mask, here 1.1.1.01.001.
    EXPECT_EQ(j->grade()->model()->index(0, 3).data().toString(), "1.1.1.01.001");

    // Corrigir deletes only posting 2, reports the count and empties the grid, while posting 1
    // remains.
    j->corrigir()->click();
    EXPECT_EQ(ultima(), QString::fromUtf8("Lançamentos inconsistentes excluídos: 1."));
    EXPECT_EQ(j->grade()->model()->rowCount(), 0);
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(CadInconsistentes, WithoutTheDeleteRightNothingIsDeleted) {
    auto j = janela(false);
    EXPECT_FALSE(j->corrigir()->isEnabled());
    // Without the right, corrige() yields no value and the table keeps both postings.
    EXPECT_FALSE(j->corrige().has_value());
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 2);
}
