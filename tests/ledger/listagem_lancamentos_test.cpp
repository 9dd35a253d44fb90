// The posting review listing over a real database: what each filter term keeps, the period
// totals and the day check.
#include <gtest/gtest.h>

#include "ledger/fixture_lancamentos.h"
#include "ledger/gravador_lancamentos.h"
#include "ledger/listagem_lancamentos.h"
#include "support/autor_de_teste.h"

using namespace fixture_lancamentos;
using ledger::FiltroLancamentos;
using ledger::LadoFiltro;
using testing_support::TempDatabase;

namespace {

// Posts as user 1 with full rights and no checks, so posting 3 can be unbalanced. Returns the
// posting number.
int posta(fb::Attachment& att, const QDate& data, const QString& historico, std::vector<ledger::LinhaLancamento> linhas,
          const QString& importado = {}, bool transferencia = false) {
    ledger::Lancamento l;
    l.cabecalho.data = data;
    l.cabecalho.historico = historico;
    l.cabecalho.importado = importado;
    l.cabecalho.transferencia = transferencia;
    l.linhas = std::move(linhas);
    return ledger::gravaLancamento(att, l, testing_support::autorComTodosOsDireitos(1), {});
}

class ListagemLancamentosTest : public ::testing::Test {
protected:
    void SetUp() override {
        preparaCadastro(db.att());
        // 1: 05/03, caixa x receita, centre 1
        posta(db.att(), QDate(2024, 3, 5), "Venda de 50% a vista", {linha(kCaixa, "D", 10000, 1), linha(kReceita, "C", 10000, 1)});
        // 2: 06/03, imported transfer, centre 3
        posta(db.att(), QDate(2024, 3, 6), "Transferencia entre contas", {linha(kBanco, "D", 2550, 3), linha(kCaixa, "C", 2550, 3)},
              "F77", true);
        // 3: 06/03, unbalanced, no centre
        posta(db.att(), QDate(2024, 3, 6), "Pagamento", {linha(kDespesa, "D", 700), linha(kBanco, "C", 500)});
        // 4: outside the period
        posta(db.att(), QDate(2024, 4, 1), "Abril", {linha(kDespesa, "D", 100), linha(kCaixa, "C", 100)});
    }
    // The period is all of March 2024, which leaves out posting 4.
    FiltroLancamentos marco() const {
        FiltroLancamentos f;
        f.de = QDate(2024, 3, 1);
        f.ate = QDate(2024, 3, 31);
        return f;
    }
    // Each listed line becomes number, side and account code: "1D5" is posting 1, debit, account
    // 5.
    QStringList listados(const FiltroLancamentos& f) {
        QStringList r;
        for (const ledger::LinhaListada& l : ledger::listaLancamentos(db.att(), f))
            r << QStringLiteral("%1%2%3").arg(l.numero).arg(l.tipo).arg(l.codigoContabil);
        return r;
    }
    TempDatabase db;
};

// Every case starts from the March filter and changes one term. It expects the filter to pass
// validation and the lines to come back in the order listaLancamentos gives. Accounts 5, 6, 18 and
// 23 are caixa, banco, receita and despesa.
TEST_F(ListagemLancamentosTest, CadaTermoDoFiltro) {
    struct Caso {
        const char* nome;
        std::function<void(FiltroLancamentos&)> ajusta;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"periodo", [](FiltroLancamentos&) {}, {"1D5", "1C18", "2D6", "2C5", "3D23", "3C6"}},
        {"credito", [](FiltroLancamentos& f) { f.lado = LadoFiltro::Credito; }, {"1C18", "2C5", "3C6"}},
        {"debito e contas 11101001..11199999",
         [](FiltroLancamentos& f) {
             // Only the caixa and banco debits fall in the range, so the despesa debit of posting
             // 3 is left out.
             f.lado = LadoFiltro::Debito;
             f.contaDe = "11101001";
             f.contaAte = "11199999";
         },
         {"1D5", "2D6"}},
        {"centros 2..3", [](FiltroLancamentos& f) { f.centroDe = 2; f.centroAte = 3; }, {"2D6", "2C5"}},
        {"importados", [](FiltroLancamentos& f) { f.somenteImportados = true; }, {"2D6", "2C5"}},
        {"transferencias", [](FiltroLancamentos& f) { f.transferencias = true; }, {"2D6", "2C5"}},
        {"historico sem caixa", [](FiltroLancamentos& f) { f.historico = "  pagamento "; }, {"3D23", "3C6"}},
        // "%" is a character of the text, not a wildcard.
        {"historico com %", [](FiltroLancamentos& f) { f.historico = "50%"; }, {"1D5", "1C18"}},
        {"historico % sozinho", [](FiltroLancamentos& f) { f.historico = "%a"; }, {}},
        {"valor 5,00..25,50",
         [](FiltroLancamentos& f) {
             // Both bounds are kept: the 5,00 credit and the 25,50 lines stay, and the 100,00
             // lines go.
             f.valorDe = money::Money::fromCents(500);
             f.valorAte = money::Money::fromCents(2550);
         },
         {"2D6", "2C5", "3D23", "3C6"}},
    };
    for (const Caso& c : casos) {
        FiltroLancamentos f = marco();
        c.ajusta(f);
        EXPECT_EQ(ledger::validaFiltroLancamentos(f), "") << c.nome;
        EXPECT_EQ(listados(f), c.esperado) << c.nome;
    }
}

TEST_F(ListagemLancamentosTest, OrdenacaoPorTituloInverteADirecao) {
    ledger::OrdemListagem o;
    // The first click on a column sorts ascending, and a second click on the same column reverses
    // it.
    o = o.clique(ledger::ColunaListagem::Valor);
    EXPECT_FALSE(o.descendente);
    o = o.clique(ledger::ColunaListagem::Valor);
    EXPECT_TRUE(o.descendente);
    const auto linhas = ledger::listaLancamentos(db.att(), marco(), o);
    ASSERT_EQ(linhas.size(), 6u);
    // Descending by value: 10000 cents first, 500 last.
    EXPECT_EQ(linhas.front().valor, money::Money::fromCents(10000));
    EXPECT_EQ(linhas.back().valor, money::Money::fromCents(500));
    // Clicking another column starts ascending again, and "Pagamento" (posting 3) sorts first.
    EXPECT_EQ(ledger::listaLancamentos(db.att(), marco(), o.clique(ledger::ColunaListagem::Historico)).front().numero, 3);
}

TEST_F(ListagemLancamentosTest, CursorEntregaEmLotes) {
    ledger::CursorListagem cursor(db.att(), marco());
    // March has six lines: a batch of four, then the remaining two.
    EXPECT_EQ(cursor.proximas(4).size(), 4u);
    EXPECT_FALSE(cursor.acabou());
    const auto resto = cursor.proximas(4);
    ASSERT_EQ(resto.size(), 2u);
    EXPECT_EQ(resto.back().numero, 3);
    // A short batch marks the end, and any later call returns nothing.
    EXPECT_TRUE(cursor.acabou());
    EXPECT_TRUE(cursor.proximas(4).empty());
}

TEST_F(ListagemLancamentosTest, TotaisDoPeriodoEVerificacaoPorDia) {
    FiltroLancamentos f = marco();
    f.lado = LadoFiltro::Credito;
    f.contaDe = f.contaAte = QString("11101001");
    // The side and account terms do not narrow the totals.
    const auto t = ledger::totaisDoPeriodo(db.att(), f);
    // Debits are 10000 + 2550 + 700 = 13250 cents and credits are 10000 + 2550 + 500 = 13050, so
    // the difference is 200.
    EXPECT_EQ(t.debitos, money::Money::fromCents(13250));
    EXPECT_EQ(t.creditos, money::Money::fromCents(13050));
    EXPECT_EQ(t.diferenca, money::Money::fromCents(200));

    // With `false` every day with postings is listed (05/03 and 06/03). With `true` only 06/03
    // remains, the day holding unbalanced posting 3.
    const auto dias = ledger::verificacaoPorDia(db.att(), f, false);
    ASSERT_EQ(dias.size(), 2u);
    EXPECT_EQ(dias[0].data, QDate(2024, 3, 5));
    const auto comDiferenca = ledger::verificacaoPorDia(db.att(), f, true);
    ASSERT_EQ(comDiferenca.size(), 1u);
    EXPECT_EQ(comDiferenca[0].data, QDate(2024, 3, 6));
    EXPECT_EQ(comDiferenca[0].diferenca, money::Money::fromCents(200));

    // A cost-centre range narrows both.
    f.centroDe = 1;
    f.centroAte = 1;
    // Only posting 1 uses centre 1: 10000 cents of debits, balanced, so no day shows a difference.
    EXPECT_EQ(ledger::totaisDoPeriodo(db.att(), f).debitos, money::Money::fromCents(10000));
    EXPECT_TRUE(ledger::verificacaoPorDia(db.att(), f, true).empty());
}

TEST(FiltroLancamentos, RecusasDoFiltro) {
    FiltroLancamentos f = FiltroLancamentos::semFiltro();
    // semFiltro spans 01/01/2000 to 31/12/2050 and passes validation.
    EXPECT_EQ(f.de, QDate(2000, 1, 1));
    EXPECT_EQ(f.ate, QDate(2050, 12, 31));
    EXPECT_EQ(ledger::validaFiltroLancamentos(f), "");
    FiltroLancamentos invertido = f;
    std::swap(invertido.de, invertido.ate);
    EXPECT_EQ(ledger::validaFiltroLancamentos(invertido), "A data inicial é posterior à data final.");
    FiltroLancamentos conta = f;
    // "1.1" as the first account makes validation ask for both accounts.
    conta.contaDe = "1.1";
    conta.contaAte = "2";
    EXPECT_EQ(ledger::validaFiltroLancamentos(conta), "Informe as contas inicial e final.");
    FiltroLancamentos valor = f;
    valor.valorDe = money::Money::fromCents(200);
    valor.valorAte = money::Money::fromCents(100);
    EXPECT_EQ(ledger::validaFiltroLancamentos(valor), "O valor inicial é maior que o valor final.");
}

}  // namespace
