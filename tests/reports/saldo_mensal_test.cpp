/*
 * Checks that the monthly balances kept in SALDOMENSAL always equal sums rebuilt from the posting
 * lines, keyed by account, first day of the month and closing flag. `le` turns any grouped query
 * into a map from "account|month|closing" to debit and credit cents, and `daTabela` feeds it the
 * table. `dasLinhas` rebuilds the same map from LANCACONTABIL1 and LANCACONTABIL2, rounding each
 * line through Money before adding. The tests compare the two maps after a long series of writes,
 * after two connections post to the same month at once, and after migrations correct balances left
 * over unrounded lines.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <algorithm>

#include "data/fb/fb_error.h"
#include "livro_teste.h"
#include "reports/balancete.h"
#include "schema/migrator.h"
#include "support/temp_database.h"

using livro_teste::lancamento;

namespace {

using Saldos = QMap<QString, QPair<qint64, qint64>>;  // "conta|mes|encerramento" -> debit, credit cents

// Expects five columns in this order: account, month date, closing flag, debit sum, credit sum.
// Rows whose two sums are both zero are skipped, so a group that a delete left at zero in the
// table compares equal to the line sums, where that group simply vanishes.
Saldos le(fb::Attachment& att, const QString& sql) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, sql);
    auto rs = st.executeQuery();
    Saldos s;
    while (rs.next()) {
        // A NULL sum falls back to a default Money, so a group with only debits or only credits
        // still gets a pair of cents.
        const qint64 d = rs.getMoney(3).value_or(money::Money()).cents(), c = rs.getMoney(4).value_or(money::Money()).cents();
        if (d == 0 && c == 0) continue;
        // Gives keys such as "5|2024-01-01|N". The month column is dereferenced without a check,
        // so the query must never return a NULL date.
        s.insert(QStringLiteral("%1|%2|%3").arg(rs.getInt(0).value_or(0)).arg(rs.getDate(1)->toString(Qt::ISODate), rs.text(2)),
                 {d, c});
    }
    return s;
}

Saldos daTabela(fb::Attachment& att) {
    // Grouping again by the first three columns adds up any table rows that share a key, so the
    // comparison holds whether or not compaction has merged them.
    return le(att, "SELECT CODIGOCONTABIL, MES, ENCERRAMENTO, SUM(DEBITO), SUM(CREDITO) FROM SALDOMENSAL GROUP BY 1, 2, 3");
}

// The sums the program makes of the lines: each line rounded by Money (halves to even).
Saldos dasLinhas(fb::Attachment& att) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    // DATEADD moves each header date back to the first of its month, so 2024-01-31 gains -30 days
    // and becomes 2024-01-01. IIF turns every flag other than 'S', NULL included, into 'N', which
    // matches the keys the table uses.
    fb::Statement st(att, tx,
                     "SELECT L2.CODIGOCONTABIL, DATEADD(1 - EXTRACT(DAY FROM L1.DATA) DAY TO L1.DATA),"
                     " IIF(L1.ENCERRAMENTO = 'S', 'S', 'N'), L2.TIPO, L2.VALOR"
                     " FROM LANCACONTABIL2 L2 JOIN LANCACONTABIL1 L1 ON L1.NUMERO = L2.NUMERO");
    auto rs = st.executeQuery();
    QMap<QString, QPair<money::Money, money::Money>> somas;
    while (rs.next()) {
        // Lines with TIPO "D" add to the debit side and every other TIPO adds to the credit side.
        // Each VALOR is rounded on its own before the add, so 0.125 and 0.135 become 0.12 + 0.14
        // and not one rounded total.
        auto& soma = somas[QStringLiteral("%1|%2|%3").arg(rs.getInt(0).value_or(0)).arg(rs.getDate(1)->toString(Qt::ISODate), rs.text(2))];
        (rs.text(3) == u"D" ? soma.first : soma.second) += money::Money::fromDouble(*rs.getDouble(4));
    }
    Saldos s;
    // Drops groups that net to zero on both sides, for the same reason `le` skips them.
    for (auto i = somas.cbegin(); i != somas.cend(); ++i)
        if (!i->first.isZero() || !i->second.isZero()) s.insert(i.key(), {i->first.cents(), i->second.cents()});
    return s;
}

using testing_support::executa;

TEST(SaldoMensal, IgualASomaDasLinhasDepoisDeCadaEscrita) {
    testing_support::TempDatabase db;
    fb::Attachment& att = db.att();
    livro_teste::planoPadrao(att);
    struct Passo {
        const char* nome;
        std::function<void()> faz;
    };
    // Each step is one kind of write, and the loop below checks the balances after every step, so
    // a failure names the write the table did not follow.
    const std::vector<Passo> passos = {
        {"lançamentos", [&] {
             lancamento(att, 1, QDate(2024, 1, 5), "A", {{5, 'D', 100.10}, {18, 'C', 100.10}});
             // This entry is dated the last day of January and the next one the first day of
             // February, so the month boundary is covered.
             lancamento(att, 2, QDate(2024, 1, 31), "B", {{5, 'D', 3.33, 1}, {6, 'C', 1.11, 1}, {23, 'C', 2.22}});
             lancamento(att, 3, QDate(2024, 2, 1), "C", {{23, 'D', 50}, {5, 'C', 50}});
         }},
        {"nova linha", [&] {
             // Writes the line straight into the table, bypassing `lancamento`, so the balances
             // must follow a bare INSERT.
             executa(att, "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
                          "VALUES (3, 6, 'D', 7.5, 1, CURRENT_TIMESTAMP)");
         }},
        {"valor, conta e lado alterados", [&] {
             // These three updates change the value, the account and the side one at a time. Each
             // one moves an amount between keys or between the two sides.
             executa(att, "UPDATE LANCACONTABIL2 SET VALOR = 120.55 WHERE NUMERO = 1 AND CODIGOCONTABIL = 5");
             executa(att, "UPDATE LANCACONTABIL2 SET CODIGOCONTABIL = 8 WHERE NUMERO = 2 AND CODIGOCONTABIL = 6");
             executa(att, "UPDATE LANCACONTABIL2 SET TIPO = 'C' WHERE NUMERO = 3 AND CODIGOCONTABIL = 6");
         }},
        {"só o histórico da linha", [&] { executa(att, "UPDATE LANCACONTABIL2 SET HISTORICO = 'x' WHERE NUMERO = 1"); }},
        {"linhas gravadas sem arredondar (como um módulo vizinho pode gravar)", [&] {
             // These values carry a third decimal at a half cent, so the table has to round each
             // line the same way Money does or the sums drift by a cent.
             executa(att, "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
                          "VALUES (3, 23, 'D', 0.125, 1, CURRENT_TIMESTAMP)");
             executa(att, "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
                          "VALUES (3, 23, 'D', 0.135, 1, CURRENT_TIMESTAMP)");
             executa(att, "UPDATE LANCACONTABIL2 SET VALOR = 2.675 WHERE NUMERO = 3 AND CODIGOCONTABIL = 5");
         }},
        {"data mudada de mês", [&] { executa(att, "UPDATE LANCACONTABIL1 SET DATA = DATE '2024-03-10' WHERE NUMERO = 2"); }},
        {"data no mesmo mês", [&] { executa(att, "UPDATE LANCACONTABIL1 SET DATA = DATE '2024-03-11' WHERE NUMERO = 2"); }},
        {"linha levada a outro lançamento", [&] {
             // Entry 3 is dated 2024-02-01 and entry 1 is dated 2024-01-05, so moving the line
             // shifts its amount from the February key to the January key.
             executa(att, "UPDATE LANCACONTABIL2 SET NUMERO = 1 WHERE NUMERO = 3 AND CODIGOCONTABIL = 6");
         }},
        {"encerramento", [&] {
             lancamento(att, 4, QDate(2024, 12, 31), "Encerramento", {{18, 'D', 100.10}, {28, 'C', 100.10}}, "FCH31/12/24",
                        QString(), true);
             // Flagging entry 3 as a closing moves all of its February lines from the 'N' key to
             // the 'S' key.
             executa(att, "UPDATE LANCACONTABIL1 SET ENCERRAMENTO = 'S' WHERE NUMERO = 3");
         }},
        {"linha apagada", [&] { executa(att, "DELETE FROM LANCACONTABIL2 WHERE NUMERO = 2 AND CODIGOCONTABIL = 23"); }},
        {"lançamento apagado (com as linhas)", [&] { executa(att, "DELETE FROM LANCACONTABIL1 WHERE NUMERO = 1"); }},
        {"reabertura: encerramento apagado", [&] {
             // This also removes entry 3, which was flagged as a closing two steps earlier.
             executa(att, "DELETE FROM LANCACONTABIL1 WHERE ENCERRAMENTO = 'S'");
         }},
        {"compactação", [&] {
             // Runs in a writable transaction that is committed. Reading more rows than it writes
             // shows that rows were merged, and the comparison after this step shows the sums
             // survived.
             fb::Transaction tx(att);
             fb::Statement st(att, tx, "SELECT LIDAS, GRAVADAS FROM COMPACTA_SALDOMENSAL");
             auto rs = st.executeQuery();
             ASSERT_TRUE(rs.next());
             EXPECT_GT(*rs.getInt(0), *rs.getInt(1));
             tx.commit();
         }},
    };
    for (const Passo& p : passos) {
        p.faz();
        // The step name goes into the failure message.
        EXPECT_EQ(daTabela(att), dasLinhas(att)) << p.nome;
    }
    // Stops the test passing when both maps are simply empty.
    EXPECT_FALSE(dasLinhas(att).isEmpty());
}

TEST(SaldoMensal, DoisUsuariosNaMesmaContaSemConflitoEBalanceteIgual) {
    testing_support::TempDatabase db;
    livro_teste::planoPadrao(db.att());
    lancamento(db.att(), 1, QDate(2023, 12, 5), "A", {{5, 'D', 10}, {18, 'C', 10}});
    auto outro = db.openAnother();
    // Both keep their transactions open while posting to the same accounts and month.
    fb::Transaction t1(db.att());
    // Two connections, each with its transaction still open, post to account 5 in January 2024.
    fb::Transaction t2(*outro);
    auto linha = [](fb::Attachment& att, fb::Transaction& tx, int numero) {
        fb::Statement h(att, tx, "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) "
                                 "VALUES (:N, DATE '2024-01-10', 'x', 1, CURRENT_TIMESTAMP)");
        h.bind("N", numero).execute();
        fb::Statement l(att, tx, "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
                                 "VALUES (:N, 5, 'D', 1.25, 1, CURRENT_TIMESTAMP)");
        l.bind("N", numero).execute();
    };
    // Each insert must not throw while the other connection's transaction on the same account and
    // month is still uncommitted.
    EXPECT_NO_THROW(linha(db.att(), t1, 10));
    EXPECT_NO_THROW(linha(*outro, t2, 11));
    t1.commit();
    t2.commit();
    EXPECT_EQ(daTabela(db.att()), dasLinhas(db.att()));

    reports::FiltroBalancete f;
    f.de = QDate(2024, 1, 1);
    f.ate = QDate(2024, 1, 31);
    // The trial balance for a whole month taken from the monthly table. It comes back as an
    // optional.
    auto mensais = reports::leSomasMensais(db.att(), f);
    ASSERT_TRUE(mensais.has_value());
    auto porCodigo = [](std::vector<reports::SomaConta> v) {
        std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.codigo < b.codigo; });
        return v;
    };
    // Both sides are sorted by account code first, so only their contents are compared and not the
    // order the queries return.
    EXPECT_EQ(porCodigo(*mensais), porCodigo(reports::leSomasLancamentos(db.att(), f)));
    // A range that stops before the month's last day gets no value from `leSomasMensais`, which
    // leaves the line sums as the only source.
    f.ate = QDate(2024, 1, 30);
    EXPECT_FALSE(reports::leSomasMensais(db.att(), f).has_value());
}

TEST(SaldoMensal, LinhasSemArredondarGravadasAntesDaAtualizacaoSaoCorrigidas) {
    // A database as the previous version left it: monthly balances kept with halves rounded
    // away from zero, over lines a sibling module wrote unrounded.
    testing_support::TempDatabase db("contabil", false);
    fb::Attachment& att = db.att();
    // Stops the schema at migration 41 so the monthly table holds balances built the old way.
    schema::applyMigrations(att, "contabil", 41);
    livro_teste::planoPadrao(att);
    lancamento(att, 1, QDate(2024, 1, 5), "A", {{5, 'D', 0.26}, {18, 'C', 0.26}});
    // The debit becomes 0.125 and a second 0.135 debit is added, so the lines hold unrounded
    // values that the old rounding summed differently.
    executa(att, "UPDATE LANCACONTABIL2 SET VALOR = 0.125 WHERE NUMERO = 1 AND TIPO = 'D'");
    executa(att, "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
                 "VALUES (1, 5, 'D', 0.135, 1, CURRENT_TIMESTAMP)");
    // The closing lines of 0.005 round to zero cents per line, so no 'S' key is expected once the
    // balances are corrected.
    lancamento(att, 2, QDate(2024, 12, 31), "E", {{18, 'D', 0.005}, {28, 'C', 0.005}}, "FCH31/12/24", QString(), true);
    // Shows the old balances really disagree, so the check after the migration is meaningful.
    ASSERT_NE(daTabela(att), dasLinhas(att));

    schema::applyMigrations(att, "contabil");
    EXPECT_EQ(daTabela(att), dasLinhas(att));
    const Saldos esperado = {{"5|2024-01-01|N", {26, 0}}, {"18|2024-01-01|N", {0, 26}}};
    EXPECT_EQ(dasLinhas(att), esperado);  // 0,12 + 0,14; the closing's halves round to 0,00

    // The trial balance from the monthly table and from the lines agree with the program.
    reports::FiltroBalancete f;
    f.de = QDate(2024, 1, 1);
    f.ate = QDate(2024, 12, 31);
    auto porCodigo = [](std::vector<reports::SomaConta> v) {
        std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.codigo < b.codigo; });
        return v;
    };
    const auto mensais = reports::leSomasMensais(att, f);
    ASSERT_TRUE(mensais.has_value());
    const auto linhas = porCodigo(reports::leSomasLancamentos(att, f));
    EXPECT_EQ(porCodigo(*mensais), linhas);
    ASSERT_FALSE(linhas.empty());
    // Account 5 sorts first, and its debit is the 26 cents from 0.12 + 0.14.
    EXPECT_EQ(linhas.front().codigo, 5);
    EXPECT_EQ(linhas.front().debito, money::Money::fromCents(26));
}

}  // namespace
