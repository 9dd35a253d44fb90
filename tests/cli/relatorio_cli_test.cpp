// contabil-cli's saved SQL reports through the real program: the list, a run with bound
// parameters into a CSV named by the result's fields, and a report that tries to write.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/temp_database.h"

namespace {

// Saves a report under the given index, name and SQL text, with COLUNAS and ORIENTACAO fixed.
void salvaRelatorio(fb::Attachment& fatura, int indice, const QString& nome, const QString& script) {
    testing_support::executa(fatura, "INSERT INTO RELATORIOS (INDICE, RELATORIO, SCRIPT, COLUNAS, ORIENTACAO) "
                                     "VALUES (:I, :R, :S, 1, '0')",
                             {{"I", indice}, {"R", nome}, {"S", script}});
}

}  // namespace

TEST(ContabilCliRelatorio, ListsRunsWithParametersAndRefusesAWrite) {
    QTemporaryDir home;
    ASSERT_EQ(rodaCliAdm({"init"}, home.path()).codigo, 0);
    {
        auto contabil = abreBancoCli(home.path(), "contabil");
        testing_support::ddl(*contabil, "CREATE TABLE VENDAS (CLIENTE VARCHAR(20), DATA DATE, VALOR NUMERIC(12,2))");
        testing_support::executa(*contabil, "INSERT INTO VENDAS VALUES ('Ana', '2024-03-05', 10.5)");
        testing_support::executa(*contabil, "INSERT INTO VENDAS VALUES ('Ana', '2024-02-05', 3)");
        testing_support::executa(*contabil, "INSERT INTO VENDAS VALUES ('Bia', '2024-03-06', 7)");
        auto fatura = abreBancoCli(home.path(), "fatura");
        salvaRelatorio(*fatura, 1, "Vendas por cliente",
                       "SELECT CLIENTE, DATA, VALOR FROM VENDAS WHERE DATA >= :data1 AND CLIENTE = :CLIENTE ORDER BY DATA");
        salvaRelatorio(*fatura, 2, "Apaga", "delete from VENDAS");
        // A report whose name is only blanks.
        salvaRelatorio(*fatura, 3, "   ", "select 1 from rdb$database");
    }
    SaidaCli r = rodaCliAdm({"relatorio", "listar"}, home.path());
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    // The list skips the blank-named report and is sorted by name, so 2;Apaga comes before
    // 1;Vendas por cliente.
    EXPECT_EQ(r.out, "INDICE;RELATORIO\n2;Apaga\n1;Vendas por cliente\n");

    const QString csv = home.filePath("vendas.csv");
    // Parameter names match regardless of case (cliente fills :CLIENTE) and dates are given as
    // dd/mm/yyyy; only Ana's March sale passes both filters.
    r = rodaCliAdm({"relatorio", "executar", "Vendas por cliente", "--parametro", "data1=01/03/2024", "--parametro",
                    "cliente=Ana", "--saida", csv},
                   home.path());
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The header comes from the result's fields, and values are written with dd/mm/yyyy dates and
    // a decimal comma.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "CLIENTE;DATA;VALOR\nAna;05/03/2024;10,50\n");

    // A parameter the statement needs and the command line does not give.
    r = rodaCliAdm({"relatorio", "executar", "Vendas por cliente", "--saida", csv}, home.path());
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains("Informe o valor do parâmetro :CLIENTE do relatório.")) << r.err.toStdString();

    // The statement is refused because it does not begin with SELECT.
    r = rodaCliAdm({"relatorio", "executar", "Apaga", "--saida", csv}, home.path());
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.err, "contabil-cli: O relatório só pode consultar dados: a instrução deve começar por SELECT.\n");
    auto contabil = abreBancoCli(home.path(), "contabil");
    fb::Transaction tx(*contabil);
    fb::Statement st(*contabil, tx, "SELECT COUNT(*) FROM VENDAS");
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    // Still three rows, so the DELETE never ran.
    EXPECT_EQ(rs.getInt(0), 3);
}
