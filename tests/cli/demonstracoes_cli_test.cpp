// contabil-cli balanco, dre and analise-vertical on a book made by "init": the files, the
// options, the refusals and the print right of each menu item.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "cli_runner.h"
#include "login/senha_hash.h"
#include "reports/livro_teste.h"

namespace {

using Saida = SaidaCli;

// 2023: capital 11101001 D 500 / 21101001 C 500. 2024: a sale 11101001 D 1.000 / 31101001 C 1.000
// (centre 1), an expense 41101001 D 300 / 11101001 C 300, and the closing of 2024 (marked).
class DemonstracoesCli : public ::testing::Test {
protected:
    // Builds a single book that every test in the suite reads: init, the standard plan, centre 1
    // and five postings. The first number in each posting item is the account key that later
    // appears as the CSV's first column: 5 is 11101001, 18 is 31101001 and 23 is 41101001. Tests
    // must not change these postings, because the others depend on them.
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        // An ASSERT in this static function only returns from SetUpTestSuite; the tests then run
        // against an incomplete home.
        ASSERT_EQ(roda({"init"}).codigo, 0);
        auto att = abre("contabil");
        livro_teste::planoPadrao(*att);
        livro_teste::centro(*att, 1, "CENTRO 1");
        livro_teste::lancamento(*att, 1, QDate(2023, 5, 2), "Capital", {{5, 'D', 500}, {13, 'C', 500}});
        livro_teste::lancamento(*att, 2, QDate(2024, 3, 10), "Venda", {{5, 'D', 1000, 1}, {18, 'C', 1000, 1}});
        livro_teste::lancamento(*att, 3, QDate(2024, 6, 20), "Luz", {{23, 'D', 300}, {5, 'C', 300}});
        // The trailing `true` marks both 31/12/2024 postings as closing postings, which
        // `--antes-encerramento` can leave out.
        livro_teste::lancamento(*att, 4, QDate(2024, 12, 31), "Fechamento", {{18, 'D', 1000}, {28, 'C', 1000}},
                                "FCH31/12/24", {}, true);
        livro_teste::lancamento(*att, 5, QDate(2024, 12, 31), "Fechamento", {{28, 'D', 300}, {23, 'C', 300}},
                                "FCH31/12/24", {}, true);
    }
    static void TearDownTestSuite() { delete home_; }

    // Opens one of init's databases. The caller must drop it before calling roda, because an open
    // embedded database is locked against the program.
    static std::unique_ptr<fb::Attachment> abre(const QString& banco) { return abreBancoCli(home_->path(), banco); }
    // The password defaults to "adm", the administrator the book was made with.
    static Saida roda(const QStringList& args, const QString& senha = "adm") {
        return rodaCli(args, home_->path(), senha.toUtf8());
    }
    // Deletes the previous output file first, so a failed run cannot pass on an old file. Returns
    // the file's non-empty lines, or an empty list when no file was written.
    static QStringList csv(const QStringList& args) {
        const QString arq = home_->filePath("saida.csv");
        QFile::remove(arq);
        const Saida s = roda(args + QStringList{"--saida", arq});
        EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
        QFile f(arq);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    static QTemporaryDir* home_;
};

QTemporaryDir* DemonstracoesCli::home_ = nullptr;

// The same header is expected from both balanco and dre.
const char* const kCabecalho =
    "CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;RESULTADO;RESULTADO_DC;SALDO;SALDO_DC";

TEST_F(DemonstracoesCli, BalancoEDemonstrativoEmCsv) {
    QStringList b = csv({"balanco", "--de", "01/01/2024", "--ate", "31/12/2024"});
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b[0], kCabecalho);
    // Account key 5 (11101001): the earlier balance is 500 D from the 2023 capital. In 2024 it has
    // debit 1000 (sale) and credit 300 (light), giving a result of 700 D and a balance of 500 +
    // 700 = 1200 D.
    EXPECT_TRUE(b.contains("5;11101001;CONTA 11101001;500,00;D;1000,00;300,00;700,00;D;1200,00;D")) << b.join('\n').toStdString();
    // Every data row of the balance sheet has an account code that starts with 1 or 2.
    for (const QString& l : b.mid(1)) EXPECT_TRUE(l.section(';', 1, 1).startsWith('1') || l.section(';', 1, 1).startsWith('2')) << l.toStdString();
    // `--grau 3` cuts the balance sheet down to the header plus six rows.
    EXPECT_EQ(csv({"balanco", "--de", "01/01/2024", "--ate", "31/12/2024", "--grau", "3"}).size(), 1 + 6);

    // The result groups default to 3 and 4; the closing postings leave the period on request.
    QStringList d = csv({"dre", "--de", "01/01/2024", "--ate", "31/12/2024", "--antes-encerramento"});
    EXPECT_EQ(d.value(0), kCabecalho);
    EXPECT_TRUE(d.contains("18;31101001;CONTA 31101001;0,00;;0,00;1000,00;1000,00;C;1000,00;C")) << d.join('\n').toStdString();
    EXPECT_TRUE(d.contains("23;41101001;CONTA 41101001;0,00;;300,00;0,00;300,00;D;300,00;D"));
    // The header plus ten accounts.
    EXPECT_EQ(d.size(), 1 + 10);
    // A ticked centre leaves out the closing posting, which has none.
    d = csv({"dre", "--de", "01/01/2024", "--ate", "31/12/2024", "--centros", "1"});
    EXPECT_TRUE(d.contains("18;31101001;CONTA 31101001;0,00;;0,00;1000,00;1000,00;C;1000,00;C")) << d.join('\n').toStdString();

    // A start year of 2023 yields balance and percentage columns for 2023, 2024 and 2025.
    const QStringList a = csv({"analise-vertical", "--ano", "2023"});
    EXPECT_EQ(a.value(0), "CODIGOCONTABIL;CONTAS;NOME;SALDO_2023;PERCENTUAL_2023;SALDO_2024;PERCENTUAL_2024;SALDO_2025;"
                          "PERCENTUAL_2025");
    // The 2023 capital credit of 500 is the only group-2 movement, so group 2 shows 500 in all
    // three years.
    EXPECT_TRUE(a.contains("9;2;CONTA 2;500,00;100,00%;500,00;100,00%;500,00;100,00%")) << a.join('\n').toStdString();

    // Only the file's existence is checked; its PDF content is not inspected.
    const QString pdf = home_->filePath("balanco.pdf");
    EXPECT_EQ(roda({"balanco", "--de", "01/01/2024", "--ate", "31/12/2024", "--saida", pdf}).codigo, 0);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(DemonstracoesCli, OpcoesRecusadas) {
    const QString x = home_->filePath("x.csv");
    struct Caso { QStringList args; QString erro; };
    // Each case must fail with standard error exactly equal to "contabil-cli: " + message +
    // newline.
    const Caso casos[] = {
        {{"analise-vertical", "--ano", "20x4", "--saida", x}, "--ano: informe o ano inicial com quatro dígitos (AAAA)."},
        {{"analise-vertical", "--saida", x}, "--ano: informe o ano inicial com quatro dígitos (AAAA)."},
        {{"balanco", "--de", "01/04/2024", "--ate", "31/03/2024", "--saida", x}, "A data inicial é posterior à data final."},
    };
    for (const Caso& c : casos) {
        const Saida s = roda(c.args);
        EXPECT_NE(s.codigo, 0);
        EXPECT_EQ(s.err, "contabil-cli: " + c.erro + "\n") << c.args.join(' ').toStdString();
    }
    // Options of other reports are refused, not ignored.
    EXPECT_NE(roda({"dre", "--de", "01/01/2024", "--ate", "31/12/2024", "--grau", "3", "--saida", x}).codigo, 0);
    EXPECT_NE(roda({"balanco", "--de", "01/01/2024", "--ate", "31/12/2024", "--antes-encerramento", "--saida", x}).codigo, 0);
    // None of the refused runs created x.csv, so each refusal happens before any output is
    // written.
    EXPECT_FALSE(QFile::exists(x));
}

// Each statement obeys the print right of its own menu item.
TEST_F(DemonstracoesCli, DireitoDeImprimirDoItemDeMenu) {
    // Opens fatura for each statement, binds `:V` only when a value is given, commits, and
    // releases the attachment before the CLI runs.
    auto executa = [](const QString& sql, const QVariant& valor = {}) {
        auto fatura = abre("fatura");
        fb::Transaction tx(*fatura);
        fb::Statement st(*fatura, tx, sql);
        if (valor.isValid()) st.bind("V", valor);
        st.execute();
        tx.commit();
    };
    // User 7 expires in 2100, and its hours run from 00:00:00 to 23:59:59, so the run is inside
    // its allowed time at any hour.
    executa("INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA_HASH, ATIVO, EXPIRA, HORAINICIO, HORAFIM) VALUES "
            "(7, 'CONTADORA', :V, 'S', '2100-01-01', '1899-12-30 00:00:00', '1899-12-30 23:59:59')",
            login::hashSenha("c7"));
    // User 7 may only print, and only on the 'Balanço Patrimonial' item; dre and analise-vertical
    // have no row for this user.
    executa("INSERT INTO ACESSOSCONTABIL (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, OPERADOR, PROGRAMA, CACHES)"
            " VALUES ('N', 'N', 'N', 'S', 7, 'Balanço Patrimonial', 'N')");
    const QString x = home_->filePath("d7.csv");
    const QStringList periodo{"--de", "01/01/2024", "--ate", "31/12/2024", "--saida", x};
    // `--usuario 7` with password c7 succeeds for balanco, the one item it may print.
    EXPECT_EQ(roda(QStringList{"--usuario", "7", "balanco"} + periodo, "c7").codigo, 0);
    Saida s = roda(QStringList{"--usuario", "7", "dre"} + periodo, "c7");
    // dre checks its own menu item, not balanco's, so the same user is refused.
    EXPECT_EQ(s.err, "contabil-cli: Usuário sem permissão para imprimir em \"Demostrativo de Resultado\".\n");
    s = roda({"--usuario", "7", "analise-vertical", "--ano", "2023", "--saida", x}, "c7");
    EXPECT_EQ(s.err, "contabil-cli: Usuário sem permissão para imprimir em \"Avaliação Vertical\".\n");
}

}  // namespace
