/*
 * Checks how finance records become accounting postings, in memory and with no database.
 * compoeMovimento, compoeTitulo and compoeBaixa each take a record, a ParametrosFinanceiro and a
 * CadastroImportacao. Each returns a Composicao that holds either a posting with its lines or a
 * refusal text, plus any warnings. The helpers below build one registry of accounts, cost centres
 * and tax classes, and one settlement payment. descreve flattens a result into "TIPO CONTA VALOR
 * CENTRO" strings, so each expected posting reads as a list.
 */
#include <gtest/gtest.h>

#include "imports/composicao_financeiro.h"

using namespace imports;
using money::Money;

namespace {

// Builds Money from a double so the cases can be written in reais; every value used here has at
// most two decimals.
Money reais(double v) { return Money::fromDouble(v); }

// Bank 11101002 → 6, supplier 21101001 → 13, customer 11201002 → 36, expense 41101001 → 23,
// IRRF 21201001 → 33; department 10 → centre 1, 20 → centre 2.
CadastroImportacao cadastro() {
    // Class P gives the IRRF account in its dotted form, while S and E give the plain code. The
    // payable title test still expects its retention on account 33.
    CadastroImportacao c;
    c.adicionaConta("11101002", 6, "BANCO");
    c.adicionaConta("21101001", 13);
    c.adicionaConta("11201002", 36);
    c.adicionaConta("41101001", 23);
    c.adicionaConta("21201001", 33);
    c.adicionaCentro(10, 1);
    c.adicionaCentro(20, 2);
    c.adicionaClasse("S", "IRRF", "21201001", "C");
    c.adicionaClasse("E", "IRRF", "21201001", "C");
    c.adicionaClasse("P", "IRRF", "2.1.2.01.001", "C");
    return c;
}

// The balancing accounts are given as chart codes 30, 31 and 32, and the movement cases expect
// their difference lines on exactly these. composicao switches the retention lines of titles on or
// off.
ParametrosFinanceiro parametros(bool composicao = true) {
    ParametrosFinanceiro p;
    p.jurosRecebidos = "30";
    p.jurosPagos = "31";
    p.descConcedidos = "32";
    p.composicao = composicao;
    return p;
}

// Number 7, document 123, type NF and the history "Compra" are what historicoTitulo joins. The
// customer account maps to 36 and the supplier account to 13 in cadastro.
TituloFinanceiro tituloAcme(const char* tipo, double valor) {
    TituloFinanceiro t;
    t.numero = 7;
    t.tipo = tipo;
    t.clifor = 500;
    t.nome = "ACME LTDA";
    t.contaCliente = "11201002";
    t.contaFornecedor = "21101001";
    t.documento = "123";
    t.tipoDoc = "NF";
    t.emissao = QDate(2024, 3, 1);
    t.competencia = QDate(2024, 3, 2);
    t.historico = "Compra";
    t.valor = reais(valor);
    return t;
}

// A movement of `valor` settling one parcel of `parcela` of a title of type `tipoTitulo`.
MovimentoFinanceiro pagamento(const char* tipo, double valor, double parcela, const char* tipoTitulo = "P") {
    MovimentoFinanceiro m;
    m.numero = 3;
    m.tipo = tipo;
    m.data1 = QDate(2024, 3, 5);
    m.valor = reais(valor);
    m.contaBanco = "11101002";
    m.deptoBanco = 10;
    m.historico = "Pagamento";
    // A single nature carries the whole movement value to expense 41101001 on department 20, so a
    // movement without parcels posts the bank against that expense.
    m.naturezas.push_back({"41101001", 20, reais(valor)});
    ParcelaLigada p;
    p.numero = 70;
    p.parcela = reais(parcela);
    p.dataBaixa = m.data1;
    p.depto = 20;
    p.titulo = tituloAcme(tipoTitulo, parcela);
    // The title is settled once, on the movement's own date, by exactly the parcel. outraData
    // changes dataBaixa alone so that the two dates disagree.
    p.baixasDoTitulo = {{m.data1, reais(parcela)}};
    m.parcelas.push_back(p);
    return m;
}

// "D 13 1.000,00 2" for each line, in the posting's order.
std::vector<std::string> descreve(const Composicao& c) {
    std::vector<std::string> r;
    // A refused composition has no posting. It becomes a single string, so a failing comparison of
    // lines prints the refusal text.
    if (!c.lancamento) return {"recusado: " + c.recusa.toStdString()};
    for (const auto& l : c.lancamento->linhas)
        r.push_back(QString("%1 %2 %3 %4").arg(l.tipo).arg(l.codigoContabil).arg(l.valor.format()).arg(l.ccusto.value_or(-1))
                        .toStdString());
    return r;
}

using Linhas = std::vector<std::string>;

}  // namespace

// lote writes day, month and year one after another without padding: 5 March 2024 gives 5, 3, 2024
// → 532024. pegaRateio scales a share by the new total over its base: 300 × 1100 / 1000 = 330 and
// 700 gives 770, which still add up to 1100.
TEST(ComposicaoFinanceiroTest, BatchNumberAndProportionalShare) {
    EXPECT_EQ(lote(QDate(2024, 3, 5)), 532024);
    EXPECT_EQ(lote(QDate(2024, 11, 15)), 15112024);
    EXPECT_EQ(lote(QDate(2024, 12, 1)), 1122024);
    EXPECT_EQ(pegaRateio(reais(300), reais(1000), reais(1100)), reais(330));
    EXPECT_EQ(pegaRateio(reais(700), reais(1000), reais(1100)), reais(770));
}

TEST(ComposicaoFinanceiroTest, TheDifferenceBetweenMovementAndParcelBalancesThePosting) {
    struct Caso {
        const char* tipo;
        double valor;
        Linhas esperado;
    };
    // Every case settles the same payable parcel of 1,000.00. The bank uses department 10 (centre
    // 1) and the parcel department 20 (centre 2). An outflow of 990.00 leaves 10.00 credited to
    // 30. An inflow of 990.00 leaves 10.00 debited to 32. An outflow of 1,010.00 leaves 10.00
    // debited to 31.
    const Caso casos[] = {
        {"S", 990.00, {"C 6 990,00 1", "D 13 1.000,00 2", "C 30 10,00 2"}},   // interest received
        {"E", 990.00, {"D 6 990,00 1", "C 13 1.000,00 2", "D 32 10,00 2"}},   // discount granted
        {"S", 1010.00, {"C 6 1.010,00 1", "D 13 1.000,00 2", "D 31 10,00 2"}}, // interest paid
        {"S", 1000.00, {"C 6 1.000,00 1", "D 13 1.000,00 2"}},                 // nothing to balance
    };
    for (const Caso& c : casos) {
        const Composicao r = compoeMovimento(pagamento(c.tipo, c.valor, 1000.00), parametros(), cadastro());
        EXPECT_EQ(descreve(r), c.esperado) << c.tipo << " " << c.valor;
    }
}

TEST(ComposicaoFinanceiroTest, MovementHistories) {
    ParametrosFinanceiro p = parametros();
    MovimentoFinanceiro m;
    m.historico = "Tarifa";
    m.cheque = "42";
    p.historicoCheque = "CH";
    // With historicoCheque set, the cheque number follows that prefix. When it is empty, the fixed
    // "Conf. documento núm." text is used instead.
    EXPECT_EQ(historicoMovimento(m, p), "Tarifa, CH 42");
    p.historicoCheque.clear();
    EXPECT_EQ(historicoMovimento(m, p), "Tarifa, Conf. documento núm. 42");
    // Once a portador is set it replaces the cheque part altogether.
    m.portador = "JOAO";
    EXPECT_EQ(historicoMovimento(m, p), "Tarifa, JOAO");
    // A movement with no history at all gets the default text.
    EXPECT_EQ(historicoMovimento(MovimentoFinanceiro{}, p), "Importado sem Historico");
    m.portador.clear();
    m.historico = "transf. entre contas - ref 99";
    // With limitaHistTrans the test expects only the text before " - ", with its first letter
    // capitalised.
    p.limitaHistTrans = true;
    EXPECT_EQ(historicoMovimento(m, p), "Transf. entre contas");
}

TEST(ComposicaoFinanceiroTest, MovementsThatCannotBePostedSayWhy) {
    MovimentoFinanceiro semConta = pagamento("S", 100, 100);
    // 99999 is not in cadastro, so the refusal quotes the bank code as given.
    semConta.contaBanco = "99999";
    EXPECT_EQ(compoeMovimento(semConta, parametros(), cadastro()).recusa, "Conta Contábil não Cadastrada\rConta: 99999");

    MovimentoFinanceiro outraData = pagamento("S", 100, 100);
    // A settlement date one day away from the movement's date is enough to refuse, and the message
    // cites movement number 3.
    outraData.parcelas[0].dataBaixa = QDate(2024, 3, 6);
    EXPECT_EQ(compoeMovimento(outraData, parametros(), cadastro()).recusa,
              "A Data da baixa no lancamento 3 em movimento bancário não confere com o lançamento de baixa \r"
              "Favor verificar o lançamento");

    MovimentoFinanceiro adiantamento = pagamento("S", 100, 100);
    adiantamento.parcelas.clear();
    // An advance with no parcels is refused, naming codPortador 12 as the supplier without an
    // advance account.
    adiantamento.adiantamento = true;
    adiantamento.codPortador = 12;
    EXPECT_EQ(compoeMovimento(adiantamento, parametros(), cadastro()).recusa,
              "Conta Contábil não Cadastrada para adiantamento\rFornecedor: 12");

    // A nature without an accounting code ("0000…") gives the bank line alone.
    MovimentoFinanceiro transitoria = pagamento("S", 100, 100);
    transitoria.parcelas.clear();
    // The nature code "00001" has no accounting account, so only the bank line remains.
    transitoria.naturezas[0].contaNatureza = "00001";
    EXPECT_EQ(descreve(compoeMovimento(transitoria, parametros(), cadastro())), (Linhas{"C 6 100,00 1"}));
}

TEST(ComposicaoFinanceiroTest, TitlesWithAndWithoutTheTaxComposition) {
    // IRRF of 15.00 on 1,000.00 gives a 15.00 credit on 33, the supplier credited 985.00 net, and
    // the gross 1,000.00 debited to the expense. With composition off, the supplier is still
    // credited the net value.
    TituloFinanceiro t = tituloAcme("P", 1000.00);
    t.impostos.irrf = reais(15.00);
    const std::vector<RateioTitulo> rateio{{"41101001", 20, reais(1000.00)}};
    EXPECT_EQ(descreve(compoeTitulo(t, rateio, parametros(true), cadastro())),
              (Linhas{"C 33 15,00 2", "C 13 985,00 2", "D 23 1.000,00 2"}));
    // Without the composition the supplier still gets the net value and no retention line.
    EXPECT_EQ(descreve(compoeTitulo(t, rateio, parametros(false), cadastro())),
              (Linhas{"C 13 985,00 2", "D 23 1.000,00 2"}));

    // Three equal shares of 100.00: the cent rounding leaves goes to the last one.
    TituloFinanceiro r = tituloAcme("R", 100.00);
    // Weights 1, 1, 1 split 100.00 into 33.33 and 33.33, and the last row takes 100.00 − 66.66 =
    // 33.34. Departments 10, 10, 20 give centres 1, 1, 2. Type R debits the customer account 36
    // and credits the natures.
    const std::vector<RateioTitulo> tercos{{"41101001", 10, reais(1)}, {"41101001", 10, reais(1)}, {"41101001", 20, reais(1)}};
    EXPECT_EQ(descreve(compoeTitulo(r, tercos, parametros(), cadastro())),
              (Linhas{"D 36 100,00 1", "C 23 33,33 1", "C 23 33,33 1", "C 23 33,34 2"}));
    // The title history joins historico, then tipoDoc with documento, then nome.
    EXPECT_EQ(historicoTitulo(r, parametros()), "Compra, NF: 123, ACME LTDA");

    TituloFinanceiro semConta = tituloAcme("P", 10);
    // Without a supplier account a payable cannot be posted, and the refusal cites clifor 500 and
    // its name.
    semConta.contaFornecedor.clear();
    EXPECT_EQ(compoeTitulo(semConta, rateio, parametros(), cadastro()).recusa,
              "Cliente ou Fornecedor sem código cnntábil \rCadastro nº 500\rNome ACME LTDA");
    // A single apportionment row worth zero is also refused; only the presence of some refusal
    // text is checked.
    EXPECT_FALSE(compoeTitulo(t, {{"41101001", 20, Money()}}, parametros(), cadastro()).recusa.isEmpty());

    // A retention whose item has no CLASSE row is left out with the warning.
    TituloFinanceiro comIss = tituloAcme("P", 1000.00);
    // ISS of 20 has no CLASSE row. It gives the warning, adds no line and is not taken off the
    // supplier's 1,000.00.
    comIss.impostos.iss = reais(20);
    const Composicao c = compoeTitulo(comIss, rateio, parametros(), cadastro());
    EXPECT_EQ(c.avisos, QStringList{"Favor cadastrar no Menu: Utilitários >> Contas de Impostos/Outros a conta referente "
                                    "ao imposto ISS."});
    EXPECT_EQ(descreve(c), (Linhas{"C 13 1.000,00 2", "D 23 1.000,00 2"}));
}

TEST(ComposicaoFinanceiroTest, AReceivableWriteOff) {
    // The history joins tipoDoc, "de receita" for type R, and the name; the mark is P followed by
    // the write-off number 71. The expected lines put the credit on 36 at centre 1 and the debit
    // on 23 at centre 999.
    BaixaFinanceiro b;
    b.numero = 71;
    b.tipoTitulo = "R";
    b.tipoDoc = "DEPOSITO";
    b.nome = "ACME";
    b.dataBaixa = QDate(2024, 3, 20);
    b.parcela = reais(40);
    b.contaCredito = "11201002";
    b.contaDebito = "41101001";
    const Composicao c = compoeBaixa(b, parametros(), cadastro());
    ASSERT_TRUE(c.lancamento);
    EXPECT_EQ(c.lancamento->cabecalho.historico, "DEPOSITO de receita ACME");
    EXPECT_EQ(c.lancamento->cabecalho.importado, "P71");
    EXPECT_EQ(descreve(c), (Linhas{"C 36 40,00 1", "D 23 40,00 999"}));
}
