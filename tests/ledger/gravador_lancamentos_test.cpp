/*
 * Exercises the posting writer on a fresh embedded accounting database for each test.
 * gravaLancamento writes a whole posting in one call. GravadorLancamentos writes a header and then
 * its lines inside a transaction that the caller owns and commits. The tests check where the
 * posting number comes from, that every refusal leaves both tables empty, and that two writers on
 * separate attachments keep their lines apart. They also check how the company lock date is read,
 * and that the author's rights row governs both entry points.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "ledger/cadastro_contabil.h"
#include "ledger/fixture_lancamentos.h"
#include "ledger/gravador_lancamentos.h"
#include "support/autor_de_teste.h"

using namespace ledger;
using namespace fixture_lancamentos;
using testing_support::TempDatabase;

namespace {

// The history is always "GERADO". `marca` becomes the header's import mark, and the empty default
// leaves the posting unmarked. The first test writes "F55" here and finds the posting again
// through procuraPorMarca.
Lancamento lancamento(const QDate& data, std::vector<LinhaLancamento> linhas, const QString& marca = {}) {
    Lancamento l;
    l.cabecalho.data = data;
    l.cabecalho.historico = QStringLiteral("GERADO");
    l.cabecalho.importado = marca;
    l.linhas = std::move(linhas);
    return l;
}

// The line gets an empty history of its own. `centavos` is in cents: 12345 is stored as VALOR
// 123.45. No `cc` means the line has no cost centre.
LinhaLancamento linhaSemHistorico(int conta, const char* lado, qint64 centavos, std::optional<int> cc = std::nullopt) {
    return linha(conta, lado, centavos, cc, QString());
}

// db is a member, so it is built before SetUp. SetUp then fills the registry with the accounts and
// cost centres the tests name (kCaixa, kBanco and the rest), so every test starts from an empty
// ledger.
class GravadorTest : public ::testing::Test {
protected:
    void SetUp() override { preparaCadastro(db.att()); }
    TempDatabase db{"contabil"};
};

}  // namespace

TEST_F(GravadorTest, WritesHeaderAndLinesUnderTheNumberTheDatabaseGave) {
    // The generator is ahead of the rows (another station's insert was rolled back).
    testing_support::ddl(db.att(), "SET GENERATOR GEN_LANCACONTABIL1 TO 40");
    const int n = gravaLancamento(db.att(),
                                  lancamento(QDate(2024, 3, 5), {linhaSemHistorico(kDespesa, "D", 12345, 1), linhaSemHistorico(kBanco, "C", 12345)},
                                             "F55"),
                                  testing_support::autorComTodosOsDireitos(7), Verificacoes{});
    // The tables are empty, so a number taken from the rows would be 1. 41 is the generator's 40
    // plus one, which shows the number comes from the database's generator.
    EXPECT_EQ(n, 41);
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE NUMERO = ?", n), 2);
    // USER1 stores the author code passed to gravaLancamento (7), not a fixed user.
    EXPECT_EQ(conta(db.att(), "SELECT USER1 FROM LANCACONTABIL1 WHERE NUMERO = ?", n), 7);
    EXPECT_EQ(valor(db.att(), "SELECT IMPORTADO FROM LANCACONTABIL1 WHERE NUMERO = ?", n).toString(), "F55");
    // The debit of 12345 cents reads back as the decimal 123.45.
    EXPECT_DOUBLE_EQ(valor(db.att(), "SELECT SUM(VALOR) FROM LANCACONTABIL2 WHERE TIPO = 'D'").toDouble(), 123.45);

    // A read-only transaction is enough for the lookup. procuraPorMarca returns the number
    // carrying that mark, or nullopt when no header has it.
    fb::Transaction tx(db.att(), fb::Transaction::Mode::ReadOnly);
    GravadorLancamentos g(db.att(), tx);
    EXPECT_EQ(g.procuraPorMarca("F55"), n);
    EXPECT_EQ(g.procuraPorMarca("F56"), std::nullopt);
}

TEST_F(GravadorTest, ARefusedPostingWritesNothing) {
    struct Caso {
        Lancamento lancamento;
        Verificacoes v;
        QString mensagem;
    };
    // The lock date is 31/12/2023 and all four checks are on. The first three cases pass an empty
    // Verificacoes and are still refused: an unknown account, a side other than D or C, and an
    // unknown cost centre are refused with no checks on. The balance and lock-date refusals need
    // `todas`. A posting dated on the lock date itself is refused. The balance message shows 100
    // against 99 cents as 1,00, 0,99 and 0,01.
    Verificacoes todas{QDate(2023, 12, 31), true, true, true, true};
    const std::vector<Caso> casos = {
        {lancamento(QDate(2024, 1, 5), {linhaSemHistorico(kCaixa, "D", 100), linhaSemHistorico(999, "C", 100)}), {}, "Conta Contábil não Cadastrada"},
        {lancamento(QDate(2024, 1, 5), {linhaSemHistorico(kCaixa, "D", 100), linhaSemHistorico(kBanco, "X", 100)}), {},
         "Valores possiveis D-Debito ou C-Credito"},
        {lancamento(QDate(2024, 1, 5), {linhaSemHistorico(kCaixa, "D", 100, 77), linhaSemHistorico(kBanco, "C", 100)}), {},
         "Centro de Custo não Cadastrado"},
        {lancamento(QDate(2024, 1, 5), {linhaSemHistorico(kCaixa, "D", 100), linhaSemHistorico(kBanco, "C", 99)}), todas,
         "Lançamento sem equilíbrio: Débitos 1,00, Créditos 0,99, Diferença 0,01"},
        {lancamento(QDate(2023, 12, 31), {linhaSemHistorico(kCaixa, "D", 100), linhaSemHistorico(kBanco, "C", 100)}), todas,
         "Impossível inserir/alterar/excluir lançamento com data inferior a 31/12/2023\rDefinido em Cadastro da Empresa"},
        {lancamento(QDate(2024, 1, 5), {linhaSemHistorico(kAtivo, "D", 100), linhaSemHistorico(kBanco, "C", 100)}), todas,
         "Conta Contábil não Permite Lançamento"},
        {lancamento(QDate(2015, 1, 2), {linhaSemHistorico(kCaixa, "D", 100), linhaSemHistorico(kReceita, "C", 100)}),
         Verificacoes{std::nullopt, false, true, true, false},
         "Conta Contábil não Permite Lançamento posterior a 31/12/2014"},
    };
    // recusa returns the refusal message, and an empty string when the call goes through (see the
    // last assertion).
    for (const Caso& c : casos) EXPECT_EQ(recusa([&] { gravaLancamento(db.att(), c.lancamento, testing_support::autorComTodosOsDireitos(1), c.v); }), c.mensagem);
    Lancamento semHistorico = lancamento(QDate(2024, 1, 5), {linhaSemHistorico(kCaixa, "D", 100), linhaSemHistorico(kBanco, "C", 100)});
    semHistorico.cabecalho.historico = "  ";
    // A history of blanks only is refused, whatever its text.
    EXPECT_FALSE(recusa([&] { gravaLancamento(db.att(), semHistorico, testing_support::autorComTodosOsDireitos(1), {}); }).isEmpty());
    // These counts run before the accepted unbalanced posting below, so they cover only the eight
    // refusals.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2"), 0);
    // An unbalanced generated posting is written when the caller does not ask for the balance.
    EXPECT_EQ(recusa([&] { gravaLancamento(db.att(), casos[3].lancamento, testing_support::autorComTodosOsDireitos(1), {}); }), "");
}

TEST_F(GravadorTest, TwoWritersAtOnceEachKeepTheirOwnLines) {
    constexpr int kPorEscritor = 150;
    // Each thread needs its own attachment to the same database. The first writer uses the
    // fixture's attachment.
    auto segunda = db.openAnother();
    // Atomic because both threads may increment it.
    std::atomic<int> falhas{0};
    // Each writer posts 150 times. The amount 1000 + usuario cents differs per writer, and USER1
    // tells the writers' rows apart.
    auto escritor = [&](fb::Attachment& att, int usuario, int conta) {
        try {
            for (int i = 0; i < kPorEscritor; ++i) {
                // One transaction per posting. The inner block ends the writer's lifetime before
                // commit is called.
                fb::Transaction tx(att);
                {
                    GravadorLancamentos g(att, tx);
                    // Header first, lines after: the other writer's header lands in between.
                    const int n = g.gravaCabecalho(lancamento(QDate(2024, 5, 1), {}).cabecalho, testing_support::autorComTodosOsDireitos(usuario), {});
                    // Yielding here widens the gap in which the other thread inserts its own
                    // header.
                    std::this_thread::yield();
                    g.gravaLinha(n, QDate(2024, 5, 1), linhaSemHistorico(conta, "D", 1000 + usuario), testing_support::autorComTodosOsDireitos(usuario), {});
                    g.gravaLinha(n, QDate(2024, 5, 1), linhaSemHistorico(kBanco, "C", 1000 + usuario), testing_support::autorComTodosOsDireitos(usuario), {});
                }
                tx.commit();
            }
        } catch (...) {
            // Any exception, for example a conflict between the two transactions, fails the
            // assertion on falhas below.
            ++falhas;
        }
    };
    std::thread a(escritor, std::ref(db.att()), 7, kCaixa);
    std::thread b(escritor, std::ref(*segunda), 8, kDespesa);
    a.join();
    b.join();
    ASSERT_EQ(falhas.load(), 0);
    // 150 headers per writer, 300 in all.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 2 * kPorEscritor);
    // Every line belongs to a header of its own writer, two lines per header, balanced.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 L2 JOIN LANCACONTABIL1 L1 ON L1.NUMERO = L2.NUMERO "
                              "WHERE L1.USER1 <> L2.USER1"),
              0);
    // Each posting number must have exactly two lines, and debit minus credit must be zero.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM (SELECT NUMERO FROM LANCACONTABIL2 GROUP BY NUMERO "
                              "HAVING COUNT(*) <> 2 OR SUM(IIF(TIPO = 'D', VALOR, -VALOR)) <> 0)"),
              0);
    // Only writer 7 debits kCaixa, so a caixa line owned by another user would mean lines were
    // filed under the wrong header.
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2 WHERE CODIGOCONTABIL = ? AND USER1 <> 7", kCaixa), 0);
}

// The lock date is read from the company row in the "fatura" database. A company code with no row
// (99) gives nullopt.
TEST(TravaContabil, ReadFromTheCompanyRow) {
    TempDatabase fatura("fatura");
    executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, TRAVACONTABIL) VALUES (1, 'EMPRESA', '2023-12-31')");
    EXPECT_EQ(leTravaContabil(fatura.att(), 1), QDate(2023, 12, 31));
    EXPECT_EQ(leTravaContabil(fatura.att(), 99), std::nullopt);
}

// Whatever window or command calls it, the writer writes nothing its author's rights row does
// not allow; the row of the importing module or the administrator's rights let it write.
TEST_F(GravadorTest, WritesOnlyWhatTheAuthorsRowAllows) {
    const Lancamento l = lancamento(QDate(2024, 3, 5), {linhaSemHistorico(kDespesa, "D", 100), linhaSemHistorico(kBanco, "C", 100)});
    // The four flags follow INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR. INCLUIR is "N" here, and setting
    // it to "S" further down makes the same call succeed.
    data::DireitoAcesso importacao{0, 7, QStringLiteral("Importar Planilha Excel"), "N", "S", "S", "S", {}};
    // The refusal names the module taken from the rights row.
    EXPECT_EQ(recusa([&] { gravaLancamento(db.att(), l, AutorGravacao(7, importacao), {}); }),
              QString::fromUtf8("Usuário sem permissão para incluir lançamentos em \"Importar Planilha Excel\"."));
    // An author without a rights row gets the generic refusal.
    EXPECT_EQ(recusa([&] { gravaLancamento(db.att(), l, AutorGravacao(), {}); }),
              QString::fromUtf8("Usuário sem permissão para incluir lançamentos."));
    {
        fb::Transaction tx(db.att());
        GravadorLancamentos g(db.att(), tx);
        // The class's own methods check rights too, not only gravaLancamento.
        EXPECT_FALSE(recusa([&] { g.gravaCabecalho(l.cabecalho, AutorGravacao(7, importacao), {}); }).isEmpty());
        EXPECT_FALSE(recusa([&] { g.gravaLinha(1, l.cabecalho.data, l.linhas[0], AutorGravacao(7, importacao), {}); })
                         .isEmpty());
        // The commit shows that nothing was left to write even after committing.
        tx.commit();
    }
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
    EXPECT_EQ(conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL2"), 0);

    importacao.incluir = QStringLiteral("S");
    const int n = gravaLancamento(db.att(), l, AutorGravacao(7, importacao), {});
    EXPECT_EQ(conta(db.att(), "SELECT USER1 FROM LANCACONTABIL1 WHERE NUMERO = ?", n), 7);
    // The posting gets a new number greater than n.
    EXPECT_GT(gravaLancamento(db.att(), l, AutorGravacao(1, {}), {}), n);
}
