/*
 * Tests the read side of the ledger over a `contabil` database filled by `preparaCadastro`. It
 * covers posting lines shown with their account and cost-centre names, searches by one text
 * column, checks of a typed account or centre against a date, and the audit of who created and
 * last changed a posting. Postings are written through `EdicaoLancamento` as user 7 with every
 * right, so each lookup reads rows made by the normal entry path.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ledger/consulta_lancamentos.h"
#include "ledger/edicao_lancamento.h"
#include "ledger/fixture_lancamentos.h"
#include "support/autor_de_teste.h"

using namespace ledger;
using namespace fixture_lancamentos;
using testing_support::TempDatabase;

namespace {

class ConsultaLancamentosTest : public ::testing::Test {
protected:
    void SetUp() override { preparaCadastro(db.att()); }

    // A new editor is built on each call, so no state is shared between the writes of a test.
    EdicaoLancamento edicao() {
        ContextoEdicao ctx;
        ctx.autor = testing_support::autorComTodosOsDireitos(7);
        return EdicaoLancamento(db.att(), ctx);
    }

    // A header dated 5 Mar 2024 carrying the three searchable fields; it returns the posting
    // number.
    int lancamento(const QString& importado, const QString& documento, const QString& referencia) {
        CabecalhoLancamento c;
        c.data = QDate(2024, 3, 5);
        c.historico = QStringLiteral("PAGAMENTO");
        c.importado = importado;
        c.documento = documento;
        c.referencia = referencia;
        return edicao().incluiCabecalho(c);
    }

    TempDatabase db{"contabil"};
};

}  // namespace

TEST_F(ConsultaLancamentosTest, LinesComeInOrderWithTheirAccountAndCostCentreNames) {
    EdicaoLancamento e = edicao();
    const int n = lancamento({}, {}, {});
    // Amounts are in cents, so 10000 is 100,00: a debit on `kDespesa` with centre 3, then a credit
    // on `kCaixa` with no centre.
    e.incluiLinha(n, {kDespesa, "D", money::Money::fromCents(10000), 3, QStringLiteral("FOLHA")});
    e.incluiLinha(n, {kCaixa, "C", money::Money::fromCents(10000), std::nullopt, QStringLiteral(" ")});
    const auto p = partidasExibidas(db.att(), n);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].contas, "41101001");
    EXPECT_EQ(p[0].nomeConta, "SALARIOS ADM");
    EXPECT_EQ(p[0].nomeCentro, "AMBULATORIO");
    EXPECT_EQ(p[0].linha.historico, "FOLHA");
    EXPECT_EQ(p[1].nomeConta, "CAIXA");
    // A line with no centre keeps `nullopt` and gets an empty centre name.
    EXPECT_EQ(p[1].linha.ccusto, std::nullopt);
    EXPECT_EQ(p[1].nomeCentro, "");
    EXPECT_LT(p[0].sequencia, p[1].sequencia);
    // A number with no posting gives an empty list, not an error.
    EXPECT_TRUE(partidasExibidas(db.att(), n + 1).empty());
}

TEST_F(ConsultaLancamentosTest, SearchesFindTheExactTextOnItsOwnColumn) {
    const int a = lancamento("F55", "000123", "PROT-9");
    const int b = lancamento("F55", "000124", "x' OR '1'='1");
    struct Caso { CampoProcura campo; QString texto; std::optional<int> esperado; };
    // Both postings share "F55", so the search returns the lower number `a`. Each search looks
    // only at its own column, and the text is trimmed before matching.
    const Caso casos[] = {
        {CampoProcura::Importado, "F55", a},             // several: the lowest number
        {CampoProcura::Importado, "000123", std::nullopt},  // a cheque number is not a mark
        {CampoProcura::Documento, " 000124 ", b},
        {CampoProcura::Referencia, "PROT-9", a},
        {CampoProcura::Referencia, "x' OR '1'='1", b},   // typed text is a value, never SQL
        {CampoProcura::Documento, "   ", std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(procuraLancamento(db.att(), c.campo, c.texto), c.esperado) << c.texto.toStdString();
    EXPECT_TRUE(lancamentoExiste(db.att(), a));
    EXPECT_FALSE(lancamentoExiste(db.att(), b + 1));
}

TEST_F(ConsultaLancamentosTest, TypedAccountAndCostCentreAreCheckedAgainstThePostingDate) {
    EdicaoLancamento e = edicao();
    // Returns the message of a `LancamentoRecusado`, or an empty string when nothing is thrown;
    // any other exception goes on to the test.
    auto recusa = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const LancamentoRecusado& r) {
            return r.mensagem();
        }
        return {};
    };
    struct Caso { int conta; QDate data; QString mensagem; };
    // `kReceita` closes on 31/12/2014: a date on that day is accepted and 2 Jan 2015 is refused.
    const Caso contas[] = {
        {kDespesa, QDate(2024, 1, 10), ""},
        {999, QDate(2024, 1, 10), "Conta Contábil não Cadastrada"},
        {kAtivo, QDate(2024, 1, 10), "Conta Contábil não Permite Lançamento"},
        {kReceita, QDate(2014, 12, 31), ""},
        {kReceita, QDate(2015, 1, 2), "Conta Contábil não Permite Lançamento posterior a 31/12/2014"},
    };
    for (const Caso& c : contas)
        EXPECT_EQ(recusa([&] { e.confereConta(c.conta, c.data); }), c.mensagem) << c.conta;
    // A good account returns its record, here with the name "SALARIOS ADM".
    EXPECT_EQ(e.confereConta(kDespesa, QDate(2024, 1, 10)).nome, "SALARIOS ADM");

    // Centre 2 (UTI) opens on 01/02/2024: that day is accepted and the day before is refused with
    // the long message.
    EXPECT_EQ(e.confereCentro(2, QDate(2024, 2, 1)).nome, "UTI");
    EXPECT_EQ(recusa([&] { e.confereCentro(2, QDate(2024, 1, 31)); }),
              "A data minima para utilização do Centro de Custo\rUTI\resta estabelecidade para 01/02/2024\r"
              "favor utilizar outro centro de custos");
    EXPECT_EQ(recusa([&] { e.confereCentro(77, QDate(2024, 1, 31)); }), "Centro de Custo não Cadastrado");
}

TEST_F(ConsultaLancamentosTest, AuditNamesCreatorAndLastChanger) {
    const int n = lancamento({}, {}, {});
    // The audit gives users as text; a new posting has user 7 as both creator and editor.
    const data::DadosAuditoria a = auditoriaDoLancamento(db.att(), n);
    EXPECT_EQ(a.criador, "7");
    EXPECT_EQ(a.editor, "7");  // the entry window records the creator as last changer
    EXPECT_FALSE(a.dataInclusao.isEmpty());
    // A posting that does not exist gives an empty audit, not an error.
    EXPECT_TRUE(auditoriaDoLancamento(db.att(), n + 1).criador.isEmpty());
}
