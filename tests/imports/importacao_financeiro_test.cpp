/*
 * Runs the finance import end to end against two temporary databases, one for accounting and one
 * for finance. Each test fills finance tables through the fixture's helpers, asks
 * ImportacaoFinanceiro::planeja for a plan of items and refusals, and hands that plan to importa.
 * importa writes LANCACONTABIL1/2 rows and stores each posting number in its source's
 * LANCACONTABIL column. A posting's IMPORTADO text identifies the source: F plus the movement
 * number, CPR plus the title number, or P plus the write-off parcel number. Other tests cover
 * rollback on failure or cancel, refusal lists, filters, paging and the company variants picked by
 * CNPJ lists.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "imports/importacao_financeiro.h"
#include "imports/selecao_financeiro.h"
#include "ledger/edicao_lancamento.h"
#include "ledger/fixture_lancamentos.h"
#include "support/autor_de_teste.h"
#include "support/scripted_message_service.h"

using namespace imports;
using namespace fixture_lancamentos;
using testing_support::TempDatabase;

namespace {

// Accounts added to the posting tests' chart for the finance import.
enum ContaFinanceiro {
    // These are the CODIGOCONTABIL values that SetUp inserts for the chart codes noted beside
    // them; the expected posting lines use these numbers.
    kJurosRecebidos = 30,  // 31201001
    kJurosPagos = 31,      // 41201001
    kDescontos = 32,       // 41201002
    kIrrfRetido = 33,      // 21201001
    kAdiantamento = 34,    // 11201001
    kCliente = 36,         // 11201002
    kPerdas = 37,          // 41301001
};

// The names are those ParametrosFinanceiro::de asks for. The three balancing accounts are chart
// codes 30 to 32, and with ComposicaoContabil "S" the retention lines appear.
QMap<QString, QString> parametrosPadrao() {
    return {{"jurosrecebidos", "30"}, {"jurospagos", "31"}, {"descconcedidos", "32"}, {"ComposicaoContabil", "S"}};
}

// A name missing from the map comes back as an empty QString, because QMap::value returns a
// default value.
ParametrosFinanceiro parametros(const QMap<QString, QString>& valores = parametrosPadrao()) {
    return ParametrosFinanceiro::de([&](const QString& nome) { return valores.value(nome); });
}

// The accounting and finance databases side by side: a chart with the bank, supplier,
// expense, interest and withholding accounts; the finance side with two bank accounts, two
// cost natures and one supplier.
class ImportacaoFinanceiroTest : public ::testing::Test {
protected:
    void SetUp() override {
        // preparaCadastro lays down the posting tests' chart; the rows below add the
        // ContaFinanceiro accounts with matching codes.
        preparaCadastro(contabil.att());
        const char* contas[][3] = {{"30", "31201001", "JUROS RECEBIDOS"}, {"31", "41201001", "JUROS PAGOS"},
                                   {"32", "41201002", "DESCONTOS CONCEDIDOS"}, {"33", "21201001", "IRRF A RECOLHER"},
                                   {"34", "11201001", "ADIANTAMENTOS"}, {"36", "11201002", "CLIENTES"},
                                   {"37", "41301001", "PERDAS"}};
        for (const auto& c : contas)
            executa(contabil.att(),
                    "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) VALUES (:C, :K, :N, 'S', '01')",
                    {{"C", QString(c[0]).toInt()}, {"K", QString(c[1])}, {"N", QString(c[2])}});
        // The expected lines of movement 2 and of write-off 71 use this centre 999.
        executa(contabil.att(), "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (999, 'SEM CENTRO')");
        // Only IRRF gets CLASSE rows, for operations S and P, so in the variant test PIS, COFINS
        // and CSL have no account of their own.
        executa(contabil.att(), "INSERT INTO CLASSE (CONTAS, DESCRICAO, TIPO, OPERACAO) VALUES ('21201001', 'IRRF', 'C', 'S')");
        executa(contabil.att(), "INSERT INTO CLASSE (CONTAS, DESCRICAO, TIPO, OPERACAO) VALUES ('21201001', 'IRRF', 'C', 'P')");

        // Finance accounts 1 and 2 are expected to post on chart codes 6 and 5. Account 3 points
        // at 99999999, which has no PLANOCONTAS row, and so yields the "Conta Contábil não
        // Cadastrada" refusal.
        fin("INSERT INTO CONTAS (CONTA, A_NOME, CONTAS, DEPTO) VALUES (1, 'BANCO A', '11101002', 10)");
        fin("INSERT INTO CONTAS (CONTA, A_NOME, CONTAS, DEPTO) VALUES (2, 'CAIXA', '11101001', 20)");
        fin("INSERT INTO CONTAS (CONTA, A_NOME, CONTAS, DEPTO) VALUES (3, 'BANCO SEM CONTA', '99999999', 10)");
        // Nature 101's code 00001 is the form without an accounting account.
        fin("INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (100, 'MATERIAL', '41101001')");
        fin("INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (101, 'TRANSITORIA', '00001')");
        // Person 500 has a customer, a supplier and an advance account; the advance account is
        // kAdiantamento.
        fin("INSERT INTO CADASTRO (FORNECEDOR, NOME, CONTABILX, CONTABILX1, CONTAADIANTAMENTO) "
            "VALUES (500, 'ACME LTDA', '11201002', '21101001', '11201001')");
    }

    void fin(const QString& sql, const QVariantMap& valores = {}) { executa(financeiro.att(), sql, valores); }
    QVariant lerFin(const QString& sql) { return valor(financeiro.att(), sql); }
    QVariant lerCont(const QString& sql) { return valor(contabil.att(), sql); }

    void movimento(int numero, const char* tipo, double valor, int conta, int custos, int depto,
                   QDate data = QDate(2024, 3, 5), const QString& historico = "Tarifa", std::optional<int> parcela = {}) {
        // DATA2 is written equal to DATA1.
        fin("INSERT INTO MOVIMEN (NUMERO, CONTA, DATA1, DATA2, HISTORICO, TIPO, VALOR) VALUES (:N, :C, :D, :D, :H, :T, :V)",
            {{"N", numero}, {"C", conta}, {"D", data}, {"H", historico}, {"T", QString(tipo)}, {"V", valor}});
        // A single cost nature carries the whole value. parcela fills CPR, which ties the movement
        // to a CPR2 parcel number and so makes it a settlement.
        fin("INSERT INTO MOVCUSTOS (NUMERO, CUSTOS, DEPTO, VALOR, CPR) VALUES (:N, :C, :D, :V, :P)",
            {{"N", numero}, {"C", custos}, {"D", depto}, {"V", valor}, {"P", parcela ? QVariant(*parcela) : QVariant()}});
    }

    // A payable title of ACME with one parcel and one apportionment row per value given.
    void titulo(int numero, const char* tipo, double valor, std::vector<double> rateio, double irrf = 0,
                QDate baixa = QDate(2024, 3, 5)) {
        fin("INSERT INTO CPR1 (NUMEROCPR, TIPO, CLIFOR, DOCUMENTO, TIPODOC, EMISSAO, COMPETENCIA, HISTORICO, VALOR, IRRF) "
            "VALUES (:N, :T, 500, '123', 'NF', '2024-03-01', '2024-03-02', 'Compra de material', :V, :I)",
            {{"N", numero}, {"T", QString(tipo)}, {"V", valor}, {"I", irrf}});
        // The parcel's key is numero × 10, so title 7 has parcel 70. Every rateio value becomes a
        // CPR3 row on nature 100, department 20.
        fin("INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, DATABAIXA, TIPODOC) VALUES (:P, :N, :V, :B, 'DEPOSITO')",
            {{"P", numero * 10}, {"N", numero}, {"V", valor}, {"B", baixa}});
        for (double r : rateio)
            fin("INSERT INTO CPR3 (INDICECPR2, NUMEROCPR, CUSTOS, DEPTO, VALOR) VALUES (:P, :N, 100, 20, :V)",
                {{"P", numero * 10}, {"N", numero}, {"V", r}});
    }

    // The default lock date of 31/12/2023 lies before every test date, so no March record is in a
    // closed period unless a test passes a later date.
    ImportacaoFinanceiro importacao(const QMap<QString, QString>& p = parametrosPadrao(),
                                    std::optional<QDate> trava = QDate(2023, 12, 31)) {
        return ImportacaoFinanceiro(contabil.att(), financeiro.att(), parametros(p), trava);
    }

    static FiltroFinanceiro marco() {
        FiltroFinanceiro f;
        f.de = QDate(2024, 3, 1);
        f.ate = QDate(2024, 3, 31);
        return f;
    }

    // Plans and imports with the same importer, as author 7. With ignorarRecusados the run writes
    // what it can and leaves the refused items pending.
    ResultadoFinanceiro importaTudo(bool ignorarRecusados = false) {
        ImportacaoFinanceiro imp = importacao();
        return imp.importa(imp.planeja(marco()), testing_support::autorComTodosOsDireitos(7), ignorarRecusados);
    }

    // The lines of the posting with mark `marca`, as "TIPO CONTA VALOR CCUSTO" sorted.
    std::vector<std::string> linhas(const QString& marca) {
        fb::Transaction tx(contabil.att(), fb::Transaction::Mode::ReadOnly);
        // Ordering by TIPO DESC puts D lines before C, then by account and value, so the expected
        // lists do not depend on insert order. A null CCUSTO prints "-".
        fb::Statement st(contabil.att(), tx,
                         "SELECT L.TIPO, L.CODIGOCONTABIL, L.VALOR, L.CCUSTO FROM LANCACONTABIL2 L "
                         "JOIN LANCACONTABIL1 C ON C.NUMERO = L.NUMERO WHERE C.IMPORTADO = :M "
                         "ORDER BY L.TIPO DESC, L.CODIGOCONTABIL, L.VALOR");
        auto rs = st.bind("M", marca).executeQuery();
        std::vector<std::string> r;
        while (rs.next())
            r.push_back(QString("%1 %2 %3 %4")
                            .arg(*rs.getString(0), QString::number(*rs.getInt(1)), rs.getMoney(2)->format(),
                                 rs.isNull(3) ? QString("-") : QString::number(*rs.getInt(3)))
                            .toStdString());
        return r;
    }

    // Counts posting headers, whatever their mark.
    qint64 postagens() { return conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"); }

    TempDatabase contabil{"contabil"};
    TempDatabase financeiro{"financeiro"};
};

using Linhas = std::vector<std::string>;

}  // namespace

TEST_F(ImportacaoFinanceiroTest, MovementsBecomePostingsWithTheirMarksAndASecondRunImportsNothing) {
    movimento(1, "S", 100.00, 1, 100, 20);  // payment from the bank: expense on centre 2
    movimento(2, "E", 50.00, 2, 100, 77);   // receipt in cash; department 77 maps to no centre
    const ResultadoFinanceiro r = importaTudo();
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "Importação concluida com sucesso!");
    EXPECT_EQ(r.lancamentos, 2);

    // Movement 1 debits the expense on centre 2 against the bank. Movement 2 debits cash on centre
    // 2, from cash account 2's department 20, and credits the expense on 999 because department 77
    // maps to no centre.
    EXPECT_EQ(linhas("F1"), (Linhas{"D 23 100,00 2", "C 6 100,00 1"}));
    EXPECT_EQ(linhas("F2"), (Linhas{"D 5 50,00 2", "C 23 50,00 999"}));
    // The batch number is 5 March 2024 written as 5, 3, 2024.
    EXPECT_EQ(lerCont("SELECT LOTE FROM LANCACONTABIL1 WHERE IMPORTADO = 'F1'").toInt(), 532024);
    EXPECT_EQ(lerCont("SELECT HISTORICO FROM LANCACONTABIL1 WHERE IMPORTADO = 'F1'").toString(), "Tarifa");
    EXPECT_EQ(lerCont("SELECT USER1 FROM LANCACONTABIL1 WHERE IMPORTADO = 'F1'").toInt(), 7);
    // Each source's LANCACONTABIL holds its posting number, in the order r.numeros lists them.
    EXPECT_EQ(lerFin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 1").toInt(), r.numeros[0]);
    EXPECT_EQ(lerFin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 2").toInt(), r.numeros[1]);

    // A new importer finds both movements marked and plans nothing. Importing that empty plan is
    // refused with a message and writes nothing.
    ImportacaoFinanceiro de_novo = importacao();
    const PlanoFinanceiro segundo = de_novo.planeja(marco());
    EXPECT_TRUE(segundo.itens.empty());
    const ResultadoFinanceiro nada = de_novo.importa(segundo, testing_support::autorComTodosOsDireitos(7), false);
    EXPECT_FALSE(nada.gravado);
    EXPECT_EQ(nada.mensagem, "Não existe nenhum registro selecionado");
    EXPECT_EQ(postagens(), 2);
}

TEST_F(ImportacaoFinanceiroTest, ASettledParcelWithWithheldTaxBalancesOnTheInterestAccount) {
    titulo(7, "P", 1000.00, {1000.00}, 15.00);
    // With the provision marked as posting 900, only the movement below is expected to be posted.
    fin("UPDATE CPR1 SET LANCACONTABIL = 900 WHERE NUMEROCPR = 7");  // its provision is posted already
    // The nature's parcel 70 is title 7's only parcel, so this movement settles that title;
    // f.baixas false keeps write-offs out of the plan.
    movimento(3, "S", 1000.00, 1, 100, 20, QDate(2024, 3, 5), "Pagamento", 70);
    ImportacaoFinanceiro imp = importacao();
    FiltroFinanceiro f = marco();
    f.baixas = false;
    const ResultadoFinanceiro r = imp.importa(imp.planeja(f), testing_support::autorComTodosOsDireitos(7), false);
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    // Bank C 1,000.00, supplier D 1,000.00, tax C 15.00: the credits exceed the debits by the
    // tax, which lands on the interest-paid account as a debit.
    EXPECT_EQ(linhas("F3"), (Linhas{"D 13 1.000,00 2", "D 31 15,00 2", "C 6 1.000,00 1", "C 33 15,00 2"}));
    // The settlement history names the title's type, document, supplier and issue date, then the
    // movement's own history.
    EXPECT_EQ(lerCont("SELECT HISTORICO FROM LANCACONTABIL1 WHERE IMPORTADO = 'F3'").toString(),
              "Pago a nf.123 ACME LTDA, emissão: 01/03/2024, Pagamento");
}

TEST_F(ImportacaoFinanceiroTest, ABankTransferBecomesOnePostingLinkingBothMovements) {
    // The two movements name each other in TRANSFBANCARIA. Only the origin has a MOVCUSTOS row,
    // and its department 3 is the origin line's centre.
    fin("INSERT INTO MOVIMEN (NUMERO, CONTA, DATA1, HISTORICO, TIPO, VALOR, CHEQUE, TRANSFBANCARIA) "
        "VALUES (200, 1, '2024-03-08', 'Saida', 'S', 300, 555, 201)");
    fin("INSERT INTO MOVIMEN (NUMERO, CONTA, DATA1, HISTORICO, TIPO, VALOR, TRANSFBANCARIA) "
        "VALUES (201, 2, '2024-03-08', 'Entrada', 'E', 300, 200)");
    fin("INSERT INTO MOVCUSTOS (NUMERO, CUSTOS, DEPTO, VALOR) VALUES (200, 100, 3, 300)");
    const ResultadoFinanceiro r = importaTudo();
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    ASSERT_EQ(r.lancamentos, 1);
    EXPECT_EQ(postagens(), 1);
    // The finance department number is the lines' cost centre as it is (3 on the origin, 1
    // where the destination has none).
    EXPECT_EQ(linhas("F200"), (Linhas{"D 5 300,00 1", "C 6 300,00 3"}));
    // The document number in the history is the origin's cheque 555.
    EXPECT_EQ(lerCont("SELECT HISTORICO FROM LANCACONTABIL1 WHERE IMPORTADO = 'F200'").toString(),
              "TRANSFERÊNCIA ENTRE CONTAS.DOCUMENTO: 555");
    EXPECT_EQ(lerCont("SELECT TRANSFERENCIA FROM LANCACONTABIL1 WHERE IMPORTADO = 'F200'").toString(), "S");
    // Both movements carry the single posting's number.
    EXPECT_EQ(lerFin("SELECT COUNT(*) FROM MOVIMEN WHERE LANCACONTABIL = " + QString::number(r.numeros[0])).toInt(), 2);
}

TEST_F(ImportacaoFinanceiroTest, TitlesBecomeProvisionsWithRetentionsAndWriteOffsTheirOwnPostings) {
    // Parcel 70 is settled on 10/04 by DEPOSITO, which has no TIPOBAIXA row. The GLOSA parcel 71
    // of 40.00, settled on 20/03, is the write-off in the run.
    titulo(7, "P", 1000.00, {300.00, 700.00}, 15.00, QDate(2024, 4, 10));
    fin("INSERT INTO TIPOBAIXA (TIPODOC, CONTACREDITO, CONTADEBITO) VALUES ('GLOSA', '21101001', '41301001')");
    fin("INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, DATABAIXA, TIPODOC) VALUES (71, 7, 40, '2024-03-20', 'GLOSA')");
    const ResultadoFinanceiro r = importaTudo();
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    ASSERT_EQ(r.lancamentos, 2);
    // Retention C 15.00, supplier C 985.00, the gross value over the natures in proportion.
    EXPECT_EQ(linhas("CPR7"), (Linhas{"D 23 300,00 2", "D 23 700,00 2", "C 13 985,00 2", "C 33 15,00 2"}));
    EXPECT_EQ(lerCont("SELECT HISTORICO FROM LANCACONTABIL1 WHERE IMPORTADO = 'CPR7'").toString(),
              "Compra de material, NF: 123, ACME LTDA");
    // The provision is dated by competência (02/03), not by issue (01/03).
    EXPECT_EQ(lerCont("SELECT DATA FROM LANCACONTABIL1 WHERE IMPORTADO = 'CPR7'").toDate(), QDate(2024, 3, 2));
    EXPECT_EQ(lerCont("SELECT HISTORICO FROM LANCACONTABIL2 WHERE CODIGOCONTABIL = 33").toString(),
              "Valor retido IRRF , da ACME LTDA, NF, Nº: 123");
    // The GLOSA row's accounts give a debit on loss 37 and a credit on supplier 13.
    EXPECT_EQ(linhas("P71"), (Linhas{"D 37 40,00 999", "C 13 40,00 1"}));
    EXPECT_EQ(lerCont("SELECT HISTORICO FROM LANCACONTABIL1 WHERE IMPORTADO = 'P71'").toString(), "GLOSA de despesa ACME LTDA");
    EXPECT_GT(lerFin("SELECT LANCACONTABIL FROM CPR1 WHERE NUMEROCPR = 7").toInt(), 0);
    EXPECT_GT(lerFin("SELECT LANCACONTABIL FROM CPR2 WHERE NUMERO = 71").toInt(), 0);
    // Parcel 70 gets no posting, so its mark stays null.
    EXPECT_FALSE(lerFin("SELECT LANCACONTABIL FROM CPR2 WHERE NUMERO = 70").isValid());
}

TEST_F(ImportacaoFinanceiroTest, AFailureInTheMiddleLeavesNeitherPostingsNorMarks) {
    movimento(1, "S", 100.00, 1, 100, 20);
    movimento(2, "S", 200.00, 1, 100, 20);
    movimento(3, "S", 300.00, 1, 100, 20);
    // The trigger raises an error when movement 2's mark is updated. The run then fails part-way,
    // and neither database may keep a posting or a mark.
    testing_support::ddl(financeiro.att(),
                         "CREATE EXCEPTION E_TESTE 'falha no meio da importação'");
    testing_support::ddl(financeiro.att(),
                         "CREATE TRIGGER MOVIMEN_FALHA FOR MOVIMEN BEFORE UPDATE AS BEGIN "
                         "IF (NEW.NUMERO = 2) THEN EXCEPTION E_TESTE; END");
    const ResultadoFinanceiro r = importaTudo();
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(r.mensagem.startsWith("A importação falhou e nada foi gravado:")) << r.mensagem.toStdString();
    EXPECT_EQ(postagens(), 0);
    EXPECT_EQ(lerFin("SELECT COUNT(*) FROM MOVIMEN WHERE LANCACONTABIL IS NOT NULL").toInt(), 0);
}

TEST_F(ImportacaoFinanceiroTest, CancellingRollsTheWholeRunBack) {
    movimento(1, "S", 100.00, 1, 100, 20);
    movimento(2, "S", 200.00, 1, 100, 20);
    ImportacaoFinanceiro imp = importacao();
    // The callback gets the count done and returns false to stop. Here it stops once two are done,
    // and those two are rolled back as well.
    const ResultadoFinanceiro r = imp.importa(imp.planeja(marco()), testing_support::autorComTodosOsDireitos(7), false,
                                              [](int feitos, int) { return feitos < 2; });
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(r.mensagem, "Importação cancelada: nada foi gravado.");
    EXPECT_EQ(postagens(), 0);
    EXPECT_EQ(lerFin("SELECT COUNT(*) FROM MOVIMEN WHERE LANCACONTABIL IS NOT NULL").toInt(), 0);
}

TEST_F(ImportacaoFinanceiroTest, UnpostableSourcesAreListedAndNothingIsWrittenUnlessTheUserSkipsThem) {
    movimento(1, "S", 100.00, 1, 100, 20);
    movimento(2, "S", 200.00, 3, 100, 20);                      // bank account not in the chart
    movimento(3, "S", 300.00, 1, 100, 20, QDate(2024, 3, 9));   // centre 2 fine; see the lock date below
    fin("UPDATE MOVCUSTOS SET DEPTO = 20 WHERE NUMERO = 3");
    // Centre 2 opens on 10/03, so movements 1 (05/03) and 3 (09/03) both use it too early.
    executa(contabil.att(), "UPDATE CENTROCUSTO SET DATAMIN = '2024-03-10' WHERE CENTROCUSTO = 2");
    ImportacaoFinanceiro imp = importacao();
    const PlanoFinanceiro plano = imp.planeja(marco());
    EXPECT_EQ(plano.recusados(), 3);  // 1 and 3 use centre 2 before it opens; 2 has no account
    // listaDeRecusados gives one '\r'-separated line per refused item.
    EXPECT_EQ(listaDeRecusados(plano).split('\r').size(), 3);
    EXPECT_TRUE(listaDeRecusados(plano).contains("Movimento 2: Conta Contábil não Cadastrada - Conta: 99999999"));

    // With centre 2 open again, only the 06/03 lock date and the missing account remain.
    executa(contabil.att(), "UPDATE CENTROCUSTO SET DATAMIN = NULL WHERE CENTROCUSTO = 2");
    ImportacaoFinanceiro fechado = importacao(parametrosPadrao(), QDate(2024, 3, 6));  // closed up to 06/03
    const PlanoFinanceiro p2 = fechado.planeja(marco());
    EXPECT_EQ(p2.recusados(), 2);  // movement 1 (05/03) is in the closed period, 2 has no account
    // Without ignorarRecusados any refusal stops the whole run.
    const ResultadoFinanceiro recusado = fechado.importa(p2, testing_support::autorComTodosOsDireitos(7), false);
    EXPECT_FALSE(recusado.gravado);
    EXPECT_TRUE(recusado.mensagem.startsWith("Importação recusada: nada foi gravado."));
    EXPECT_EQ(postagens(), 0);

    // With ignorarRecusados, movement 3 (09/03) is posted and movement 1 stays pending, as the
    // message says.
    const ResultadoFinanceiro parcial = fechado.importa(p2, testing_support::autorComTodosOsDireitos(7), true);
    ASSERT_TRUE(parcial.gravado) << parcial.mensagem.toStdString();
    EXPECT_EQ(parcial.lancamentos, 1);
    EXPECT_TRUE(parcial.mensagem.contains("Ficaram pendentes")) << parcial.mensagem.toStdString();
    EXPECT_GT(lerFin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 3").toInt(), 0);
    EXPECT_FALSE(lerFin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 1").isValid());
}

TEST_F(ImportacaoFinanceiroTest, MissingBalancingAccountsRefuseAMovementRun) {
    movimento(1, "S", 100.00, 1, 100, 20);
    QMap<QString, QString> p = parametrosPadrao();
    // A balancing account of "0" counts as not configured. The plan gets one refusal for the whole
    // run, and even ignorarRecusados writes nothing.
    p["jurospagos"] = "0";
    ImportacaoFinanceiro imp = importacao(p);
    const PlanoFinanceiro plano = imp.planeja(marco());
    EXPECT_EQ(plano.recusaGeral,
              "Favor Configurar em Cadastro de Empresas->Aba Parametros\ra conta para Juros Pagos, Juros Recebidos e "
              "Descontos Concedidos para Prosseguir");
    EXPECT_FALSE(imp.importa(plano, testing_support::autorComTodosOsDireitos(7), true).gravado);
    EXPECT_EQ(postagens(), 0);
}

TEST_F(ImportacaoFinanceiroTest, AMarkAlreadyPostedIsLinkedAgainAndADeletedPostingsSourceImportsAgain) {
    movimento(1, "S", 100.00, 1, 100, 20);
    movimento(2, "S", 200.00, 1, 100, 20);
    // Movement 2 was posted by another station, which lost the link.
    executa(contabil.att(), "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, IMPORTADO, USER1, DATA1) "
                            "VALUES (77, '2024-03-05', 'GERADO', 'F2', 1, CURRENT_TIMESTAMP)");
    const ResultadoFinanceiro r = importaTudo();
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    EXPECT_EQ(r.lancamentos, 1);
    EXPECT_EQ(r.religados, 1);
    EXPECT_EQ(lerFin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 2").toInt(), 77);

    // Deleting movement 1's posting in the posting window releases the movement.
    ledger::ContextoEdicao ctx;
    ctx.autor = testing_support::autorComTodosOsDireitos(7);
    // With the finance database in the context, deleting the posting clears the source's link. The
    // scripted answer true confirms the deletion prompt.
    ctx.financeiro = &financeiro.att();
    ledger::EdicaoLancamento edicao(contabil.att(), ctx);
    testing_support::ScriptedMessageService msg;
    msg.answers = {true};
    ASSERT_TRUE(edicao.excluiLancamento(r.numeros[0], msg));
    EXPECT_FALSE(lerFin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 1").isValid());

    // The released movement is planned and posted again with the same lines.
    const ResultadoFinanceiro outra = importaTudo();
    ASSERT_TRUE(outra.gravado) << outra.mensagem.toStdString();
    EXPECT_EQ(outra.lancamentos, 1);
    EXPECT_EQ(linhas("F1"), (Linhas{"D 23 100,00 2", "C 6 100,00 1"}));
}

namespace {

// Lists the items' numbers in plan order.
std::vector<qint64> numerosDoPlano(const PlanoFinanceiro& plano) {
    std::vector<qint64> n;
    for (const ItemFinanceiro& i : plano.itens) n.push_back(i.numero);
    return n;
}

}  // namespace

TEST_F(ImportacaoFinanceiroTest, TheWindowsFiltersNarrowTheSelectionThroughBoundValues) {
    // Movements 1 and 2 have bearers and users 7 and 8. Title 8 is a receivable whose only nature,
    // 102, is stock.
    movimento(1, "S", 100.00, 1, 100, 20);
    movimento(2, "E", 50.00, 2, 100, 20);
    movimento(3, "S", 30.00, 2, 100, 20);
    fin("UPDATE MOVIMEN SET PORTADOR = 'JOAO DA SILVA', USER1 = 7 WHERE NUMERO = 1");
    fin("UPDATE MOVIMEN SET PORTADOR = 'O''BRIEN %', USER1 = 8 WHERE NUMERO = 2");
    titulo(7, "P", 1000.00, {1000.00}, 0, QDate(2024, 4, 10));
    titulo(8, "R", 500.00, {500.00}, 0, QDate(2024, 4, 10));
    fin("INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX, ESTOQUE) VALUES (102, 'ESTOQUE', '41101001', 'S')");
    fin("UPDATE CPR3 SET CUSTOS = 102 WHERE NUMEROCPR = 8");

    struct Caso {
        const char* nome;
        std::function<void(FiltroFinanceiro&)> ajusta;
        std::vector<qint64> esperados;  // movements first, then titles
    };
    // The filters apply to titles as well: a current account or bearer keeps or drops movements
    // only, and type S or E picks the payable or the receivable. somenteEstoque drops title 7,
    // whose nature is not stock. The quote and % in the bearer filter reach movement 2 only.
    const std::vector<Caso> casos = {
        {"sem filtro", [](FiltroFinanceiro&) {}, {1, 2, 3, 7, 8}},
        {"conta corrente", [](FiltroFinanceiro& f) { f.contaCorrente = 2; }, {2, 3, 7, 8}},
        {"portador em minúsculas", [](FiltroFinanceiro& f) { f.portador = "joao"; }, {1}},
        {"portador com aspa e curinga", [](FiltroFinanceiro& f) { f.portador = "O'BRIEN %"; }, {2}},
        {"saída", [](FiltroFinanceiro& f) { f.tipo = "S"; }, {1, 3, 7}},
        {"entrada", [](FiltroFinanceiro& f) { f.tipo = "E"; }, {2, 8}},
        {"do usuário", [](FiltroFinanceiro& f) { f.usuario = 7; }, {1, 7, 8}},
        {"lista de números", [](FiltroFinanceiro& f) { f.numeros = {3, 8}; }, {3, 8}},
        {"somente estoque", [](FiltroFinanceiro& f) { f.somenteEstoque = true; }, {1, 2, 3, 8}},
    };
    for (const Caso& c : casos) {
        FiltroFinanceiro f = marco();
        f.baixas = false;
        c.ajusta(f);
        ImportacaoFinanceiro imp = importacao();
        EXPECT_EQ(numerosDoPlano(imp.planeja(f)), c.esperados) << c.nome;
    }
    // Commas and spaces both separate numbers.
    EXPECT_EQ(leListaDeNumeros("89098, 78967 789987"), (std::vector<qint64>{89098, 78967, 789987}));
    // Any text besides numbers and separators makes the result empty.
    EXPECT_FALSE(leListaDeNumeros("1, 2); DROP TABLE MOVIMEN"));
}

TEST_F(ImportacaoFinanceiroTest, ARunReadPageByPageWritesTheSamePostingsAndStartsWhereAsked) {
    for (int n = 1; n <= 5; ++n) movimento(n, "S", 10.00 * n, 1, 100, 20, QDate(2024, 3, 10 - n));
    titulo(7, "P", 1000.00, {300.00, 700.00}, 15.00, QDate(2024, 4, 10));
    ImportacaoFinanceiro imp = importacao();
    // With a page size of 2, planeja reads the selection in pages of two, and the plan must come
    // out as it would in one read.
    imp.defineTamanhoDaPagina(2);
    const PlanoFinanceiro plano = imp.planeja(marco());
    // Movements by date, then the title.
    ASSERT_EQ(numerosDoPlano(plano), (std::vector<qint64>{5, 4, 3, 2, 1, 7}));
    // "Inicio" unticked on the fourth row: the first three stay pending.
    const ResultadoFinanceiro r = imp.importa(plano, testing_support::autorComTodosOsDireitos(7), false, {}, 3);
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    EXPECT_EQ(r.lancamentos, 3);
    EXPECT_EQ(linhas("F1"), (Linhas{"D 23 10,00 2", "C 6 10,00 1"}));
    EXPECT_EQ(linhas("CPR7"), (Linhas{"D 23 300,00 2", "D 23 700,00 2", "C 13 985,00 2", "C 33 15,00 2"}));
    EXPECT_FALSE(lerFin("SELECT LANCACONTABIL FROM MOVIMEN WHERE NUMERO = 3").isValid());
    EXPECT_EQ(numerosDoPlano(imp.planeja(marco())), (std::vector<qint64>{5, 4, 3}));
}

TEST_F(ImportacaoFinanceiroTest, ARecordPostedElsewhereAfterTheSelectionUndoesTheRun) {
    movimento(1, "S", 100.00, 1, 100, 20);
    movimento(2, "S", 200.00, 1, 100, 20);
    ImportacaoFinanceiro imp = importacao();
    const PlanoFinanceiro plano = imp.planeja(marco());
    // Movement 2 is marked after the plan was made; importa finds the mark and undoes the whole
    // run.
    fin("UPDATE MOVIMEN SET LANCACONTABIL = 99 WHERE NUMERO = 2");
    const ResultadoFinanceiro r = imp.importa(plano, testing_support::autorComTodosOsDireitos(7), false);
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(r.mensagem.startsWith("Movimento 2 foi importado por outra estação")) << r.mensagem.toStdString();
    EXPECT_EQ(postagens(), 0);
}

TEST_F(ImportacaoFinanceiroTest, CompanyVariantsAreChosenByTheCnpjParameters) {
    titulo(7, "P", 1000.00, {1000.00}, 10.00, QDate(2024, 4, 10));
    // The withholdings total 6.50 + 30 + 10 + IRRF 10 = 56.50, so the supplier's net is 1,000.00 −
    // 56.50 = 943.50.
    fin("UPDATE CPR1 SET PIS = 6.5, COFINS = 30, CSL = 10 WHERE NUMEROCPR = 7");
    fin("UPDATE CPR3 SET DEPTO = 77 WHERE NUMEROCPR = 7");  // maps to no cost centre
    executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                            "VALUES (320, '21201009', 'IMPOSTOS FEDERAIS', 'S', '01')");
    const QString cnpj = "11.222.333/0001-81";
    FiltroFinanceiro f = marco();
    f.baixas = false;

    auto compoe = [&](const char* parametro) {
        QMap<QString, QString> p = parametrosPadrao();
        // The company's CNPJ appears in each list without punctuation, so naming a parameter here
        // turns that variant on.
        if (parametro) p[parametro] = "99999999000199, 11222333000181";
        ImportacaoFinanceiro imp(contabil.att(), financeiro.att(), ParametrosFinanceiro::de(
                                     [&](const QString& nome) { return p.value(nome); }, cnpj),
                                 QDate(2023, 12, 31));
        std::vector<std::string> r;
        // simula hands each planned item and its composed posting to the callback. r collects the
        // history, then one string per line.
        imp.simula(f, [&](const ItemFinanceiro&, const ledger::Lancamento* l) {
            ASSERT_TRUE(l);
            r.push_back(l->cabecalho.historico.toStdString());
            for (const auto& linha : l->linhas)
                r.push_back(QString("%1 %2 %3 %4")
                                .arg(linha.tipo, QString::number(linha.codigoContabil), linha.valor.format(),
                                     QString::number(linha.ccusto.value_or(-1)))
                                .toStdString());
        });
        return r;
    };
    // No variant: each withholding on its CLASSE account (only IRRF has one), centre 999.
    EXPECT_EQ(compoe(nullptr)[0], "Compra de material, NF: 123, ACME LTDA");
    EXPECT_EQ(compoe(nullptr)[1], "C 33 10,00 999");
    // Variant A: the provision history of a payable, cost centre 1 where none maps.
    const auto a = compoe("CnpjImportacaoVarianteA");
    EXPECT_EQ(a[0], "VR. REF. PROVISÃO NF.123 ACME LTDA");
    EXPECT_EQ(a[1], "C 33 10,00 1");
    // Variant B: the four federal withholdings in one credit line on 320.
    const auto b = compoe("CnpjImportacaoVarianteB");
    EXPECT_EQ(b[0], "Valor ACME LTDA, NF, Nº: 123, Ref.: Compra de material");
    EXPECT_EQ(b[1], "C 320 56,50 1");
    EXPECT_EQ(b[2], "C 13 943,50 1");
    // Variant C: B's histories, 999 and separate lines.
    const auto c = compoe("CnpjImportacaoVarianteC");
    EXPECT_EQ(c[0], b[0]);
    EXPECT_EQ(c[1], "C 33 10,00 999");
}

// The write-offs are left out only for the companies listed, whatever the punctuation of the CNPJ.
TEST(ParametrosFinanceiroTest, GlosaPerdaHiddenOnlyForTheListedCompanies) {
    // The list mixes a punctuated and a bare CNPJ. An empty CNPJ matches neither.
    const QHash<QString, QString> p{{"CnpjOcultaGlosaPerda", "11.111.111/0001-11, 22222222000122"}};
    auto oculta = [&](const QString& cnpj) {
        return ParametrosFinanceiro::de([&](const QString& nome) { return p.value(nome); }, cnpj).ocultaGlosaPerda;
    };
    EXPECT_TRUE(oculta("11111111000111"));
    EXPECT_TRUE(oculta("22.222.222/0001-22"));
    EXPECT_FALSE(oculta("33333333000133"));
    EXPECT_FALSE(oculta(""));
}

TEST_F(ImportacaoFinanceiroTest, RecordsNotImportedShowTheirPostingOrNone) {
    movimento(1, "S", 100.00, 1, 100, 20);
    movimento(2, "S", 200.00, 1, 100, 20, QDate(2024, 3, 31));
    titulo(7, "P", 1000.00, {1000.00});
    executa(contabil.att(), "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, IMPORTADO, USER1, DATA1) "
                            "VALUES (77, '2024-03-05', 'GERADO', 'F2', 1, CURRENT_TIMESTAMP)");
    // Title 7, issued 01/03, comes first, then the movements by date. Movement 2 on 31/03 is
    // inside the range, and posting 77 carrying its mark F2 shows as its posting.
    const auto r = registrosNaoImportados(contabil.att(), financeiro.att(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].indice, 7);  // issued 01/03
    EXPECT_EQ(r[0].contabil(), "Não Importado");
    EXPECT_EQ(r[1].indice, 1);
    EXPECT_EQ(r[1].okCont(), "N");
    EXPECT_EQ(r[2].indice, 2);  // the whole last day counts
    EXPECT_EQ(r[2].contabil(), "77");
    EXPECT_EQ(r[2].okCont(), "S");
}
