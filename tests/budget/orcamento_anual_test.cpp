// The annual budget page "Orçamento": its rows and totals, "Buscar", and the transfers of
// budget between natures kept in the change log.
#include <gtest/gtest.h>

#include <tuple>

#include "budget/orcamento_anual.h"
#include "budget/proposta_orcamento.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/temp_database.h"

using namespace budget;
using money::Money;
using testing_support::executa;

namespace {

// Three natures with 2025 budgets: 3.1 with 5000, 4.1 with 1000 and 4.2 with 300. One log row adds
// 200 to budget row 2, which the tests read as 4.1's supplement.
class OrcamentoAnualTest : public ::testing::Test {
protected:
    void SetUp() override {
        natureza(1, "3.1", "RECEITA DE SERVICOS", 5000);
        natureza(2, "4.1", "MATERIAL DE ESCRITORIO", 1000);
        natureza(3, "4.2", "LIMPEZA", 300);
        executa(fin.att(), "INSERT INTO ORCAMENTOLOG (ORCAMENTO_ID, ORCAMENTO_DEST, VALOR, DATA1, USER1) "
                           "VALUES (2, 0, 200, '2025-03-01', 1)");
    }
    void natureza(int n, const char* contas, const char* nome, double orcamento) {
        executa(fin.att(), "INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, CONTABILX) VALUES (:N, :C, :A, :X)",
                {{"N", n}, {"C", QString(contas)}, {"A", QString(nome)}, {"X", QString(contas).remove('.')}});
        // INDICE equals the nature number, so budget row n belongs to nature n.
        executa(fin.att(), "INSERT INTO ORCAMENTO (INDICE, CUSTOS, ANO, ORCAMENTO) VALUES (:N, :N, 2025, :V)",
                {{"N", n}, {"V", orcamento}});
    }
    PedidoTransferencia pedido(double valor, int destino = 3) {
        const OrcamentoAnual o = carregaOrcamentoAnual(fin.att(), 2025, {}, false, false);
        PedidoTransferencia p;
        // linhas[1] is nature 2, 4.1, as RowsTotalsAndSearch confirms through its executed 150.
        p.origem = o.linhas[1];  // 4.1: budget 1,000.00 and supplement 200.00
        p.destino = destino;
        p.valor = Money::fromDouble(valor);
        p.ano = p.anoDaPagina = 2025;
        p.usuario = 7;
        // hoje is the date written on the log rows; a later test reads it back as 10 June 2025.
        p.hoje = QDate(2025, 6, 10);
        return p;
    }
    testing_support::TempDatabase fin{"financeiro"};
};

}  // namespace

TEST_F(OrcamentoAnualTest, RowsTotalsAndSearch) {
    executa(fin.att(), "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (1, 'S', '2025-05-02')");
    executa(fin.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, VALOR) VALUES (1, 1, 2, 150)");
    const OrcamentoAnual o = carregaOrcamentoAnual(fin.att(), 2025, {}, false, false);
    ASSERT_EQ(o.linhas.size(), 3u);
    const LinhaOrcamentoAnual& l = o.linhas[1];
    EXPECT_EQ(l.executado, Money::fromDouble(150));
    EXPECT_EQ(l.suplementacao, Money::fromDouble(200));
    // The balance is 1000 budget + 200 supplement − 150 executed = 1050.
    EXPECT_EQ(l.saldo(), Money::fromDouble(1050));
    EXPECT_EQ(o.totais.receitas, Money::fromDouble(5000));
    // 1300 is the budgets of 4.1 and 4.2, 1000 + 300, without the 200 supplement.
    EXPECT_EQ(o.totais.despesas, Money::fromDouble(1300));
    EXPECT_EQ(o.totais.executado, Money::fromDouble(150));

    // The text is trimmed, and its words are joined with % wildcards at both ends.
    EXPECT_EQ(padraoDeBusca(" mat escritorio "), "%mat%escritorio%");
    EXPECT_EQ(carregaOrcamentoAnual(fin.att(), 2025, "mat escritorio", false, false).linhas.size(), 1u);
    // A search with a quote gives no rows instead of an error.
    EXPECT_TRUE(carregaOrcamentoAnual(fin.att(), 2025, "O'Brien", false, false).linhas.empty());
    // "Imprimir" lists the same rows as the grid.
    EXPECT_EQ(buscaDaProposta(" mat escritorio "), "mat%escritorio");
    EXPECT_EQ(buscaDaProposta("  "), "");
    const PropostaOrcamento p = montaPropostaOrcamento(fin.att(), 2025, buscaDaProposta("mat escr"));
    ASSERT_EQ(p.linhas.size(), 1u);
    EXPECT_EQ(p.linhas[0].contas, "4.1");
    // "42" finds nature 3, whose code is 4.2; an unknown code gives an empty optional.
    EXPECT_EQ(naturezaPeloCodigo(fin.att(), "42"), 3);
    EXPECT_FALSE(naturezaPeloCodigo(fin.att(), "9.9"));
}

TEST_F(OrcamentoAnualTest, TransfersAreCheckedAndWrittenAsTwoLogRows) {
    const struct {
        double valor;
        int destino;
        const char* recusa;
    } recusas[] = {
        {100, 0, "Conta de Destino Não Informada!\rProcedimento Não Realizado!"},
        {0, 3, "Valor Não Informado!\rProcedimento Não Realizado!"},
        {1200.01, 3, "O valor a ser transferido é maior do que o disponível na conta orçamentária!\rProcedimento Não Realizado!"},
        {100, 2, "Contas Iguais! Favor escolher outra conta orçamentária!\rProcedimento Não Realizado!"},
    };
    // The refusals are: no destination (0), a zero value, more than the 1200 available (1000
    // budget + 200 supplement), and a destination equal to the origin (nature 2).
    for (const auto& r : recusas)
        EXPECT_EQ(confereTransferencia(fin.att(), pedido(r.valor, r.destino)).recusa, r.recusa) << r.valor;
    // Exactly the available 1200 passes.
    EXPECT_TRUE(confereTransferencia(fin.att(), pedido(1200)).recusa.isEmpty());

    executa(fin.att(), "INSERT INTO EMPENHO (EMPENHO_ID, ORCAMENTO_ANO, STATUS) VALUES (1, 2025, 1)");
    executa(fin.att(), "INSERT INTO EMPENHO2 (EMPENHO_ID, CUSTOS_ID, VALOR) VALUES (1, 2, 1100)");
    // The active commitment lowers what is available: 1000 + 200 − 1100 = 100, so a transfer of
    // 200 is refused with that breakdown.
    EXPECT_EQ(confereTransferencia(fin.att(), pedido(200)).recusa,
              "Saldo insuficiente para transferência, \rTotal Empenhado: 1.100,00\rValor: 1.000,00\rValor Suplementado: "
              "200,00\rValor disponível: R$ 100,00\rTransferência não concluída!");
    // Dropping the commitment lets the later transfer see the full 1200 again.
    executa(fin.att(), "DELETE FROM EMPENHO2");

    const ConferenciaTransferencia c = confereTransferencia(fin.att(), pedido(250));
    EXPECT_EQ(c.pergunta, "Confirma a transferência?\rDa Conta: 4.1 - MATERIAL DE ESCRITORIO\rPara a Conta: 4.2 - "
                          "LIMPEZA\rAno:2025\rValor: 250,00");
    EXPECT_EQ(realizaTransferencia(fin.att(), pedido(250)), "Transferência Efetuada com Sucesso!");
    const OrcamentoAnual depois = carregaOrcamentoAnual(fin.att(), 2025, {}, false, false);
    // After moving 250, 4.1 keeps 1200 − 250 = 950 and 4.2 has 300 + 250 = 550.
    EXPECT_EQ(depois.linhas[1].saldo(), Money::fromDouble(950));
    EXPECT_EQ(depois.linhas[2].saldo(), Money::fromDouble(550));
    // Read from nature 3's side, the one entry's contaDestino names the other nature, 4.1.
    const auto log = alteracoesDoOrcamento(fin.att(), 3);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].valor, Money::fromDouble(250));
    EXPECT_EQ(log[0].contaDestino, "4.1");
    EXPECT_EQ(log[0].data, QDate(2025, 6, 10));
    // Deleting the entry by its indice empties nature 3's change list.
    apagaAlteracao(fin.att(), log[0].indice);
    EXPECT_TRUE(alteracoesDoOrcamento(fin.att(), 3).empty());

    // Into a year without a row for the destination nothing is written.
    PedidoTransferencia outroAno = pedido(10);
    outroAno.ano = 2026;
    // No 2026 budget row exists for the destination, so the transfer returns this message and
    // writes nothing.
    EXPECT_EQ(realizaTransferencia(fin.att(), outroAno), "Não foi possivel identificar registro destino no orçamento!");
}

TEST_F(OrcamentoAnualTest, ProposalEditsAreWrittenWithTheChangerAndRefusedWhenNotAnAmount) {
    // A Brazilian-format amount, with a thousands dot, a comma decimal and surrounding spaces, is
    // accepted. The empty return means success; the changer goes to USER2, and DATA2 is set.
    EXPECT_EQ(alteraProposto(fin.att(), 2, " 1.500,25 ", 7), "");
    const auto proposto = [&] {
        fb::Transaction tx(fin.att(), fb::Transaction::Mode::ReadOnly);
        fb::Statement st(fin.att(), tx,
                         QStringLiteral("SELECT ORCAMENTO_PROPOSTO, USER2, DATA2 FROM ORCAMENTO WHERE INDICE = 2"));
        auto rs = st.executeQuery();
        rs.next();
        return std::tuple{rs.getMoney(0), rs.getInt(1), rs.getDateTime(2).has_value()};
    };
    EXPECT_EQ(proposto(), std::tuple(std::optional(Money::fromDouble(1500.25)), std::optional(7), true));
    EXPECT_EQ(carregaOrcamentoAnual(fin.att(), 2025, {}, false, true).linhas[1].proposto, Money::fromDouble(1500.25));

    // Dot decimals and trailing letters are refused, and the refusal quotes the text it was given.
    for (const char* texto : {"abc", "1234.56", "12,3x"}) {
        const QString recusa = alteraProposto(fin.att(), 2, texto, 9);
        EXPECT_TRUE(recusa.startsWith(QStringLiteral("Proposto: '%1' não é um valor válido").arg(texto))) << recusa.toStdString();
    }
    EXPECT_EQ(std::get<1>(proposto()), 7);  // nothing written by the refusals
    // Empty text clears the proposal, which reads back as an empty optional.
    EXPECT_EQ(alteraProposto(fin.att(), 2, "", 8), "");  // empty clears it
    EXPECT_FALSE(std::get<0>(proposto()).has_value());
    // An INDICE with no budget row, 99, is refused.
    EXPECT_FALSE(alteraProposto(fin.att(), 99, "1", 8).isEmpty());
}

TEST_F(OrcamentoAnualTest, OnlyCodeItemAndBudgetTitlesSortTheRows) {
    // Columns 0, 2 and 3 sort the rows; columns 1, 4, 9, 10 and 11 do not.
    const std::vector<int> colunas = {0, 1, 2, 3, 4, 9, 10, 11};
    const std::vector<bool> ordena = {true, false, true, true, false, false, false, false};
    for (std::size_t k = 0; k < colunas.size(); ++k) EXPECT_EQ(ordemDaColuna(colunas[k]).has_value(), ordena[k]) << colunas[k];

    auto ordem = [&](OrdemDaGrade o, bool decrescente) {
        OrcamentoAnual a = carregaOrcamentoAnual(fin.att(), 2025, {}, false, true);
        ordenaOrcamentoAnual(a.linhas, o, decrescente);
        QStringList r;
        for (const auto& l : a.linhas) r << l.contas;
        return r.join(' ');
    };
    // Ascending by budget: 300, 1000, then 5000.
    EXPECT_EQ(ordem(OrdemDaGrade::Orcamento, false), "4.2 4.1 3.1");
    EXPECT_EQ(ordem(OrdemDaGrade::Orcamento, true), "3.1 4.1 4.2");
    EXPECT_EQ(ordem(OrdemDaGrade::Item, false), "4.2 4.1 3.1");  // LIMPEZA, MATERIAL…, RECEITA…
    // Descending by code gives 4.2, 4.1, 3.1.
    EXPECT_EQ(ordem(OrdemDaGrade::Codigo, true), "4.2 4.1 3.1");

    // All three natures are offered as destinations, with LIMPEZA (4.2) first.
    const auto destinos = naturezasDeDestino(fin.att());
    ASSERT_EQ(destinos.size(), 3u);
    EXPECT_EQ(destinos[0].nome, "LIMPEZA");
    EXPECT_EQ(destinos[0].contas, "4.2");
}
