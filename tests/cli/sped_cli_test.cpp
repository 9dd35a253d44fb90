/*
 * Runs the command-line program end to end in a fresh home: `init` creates the databases, postings
 * are written straight into the accounting database, and company data, parameters and the 2024
 * closing are then set through CLI commands before the ECD is generated and validated. The
 * generated file is then read back. December's I155 closing balances, turned into signed cents,
 * are compared account by account with the CSV trial balance of the same year. A copy of the file
 * with one line removed must fail validation.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "reports/livro_teste.h"
#include "support/temp_database.h"

namespace {

// Points at `<home>/dados/contabil/<nome>.fdb`, the layout the CLI's `init` leaves, so the test
// can open the same file the CLI uses.
fb::ConnectionParams banco(const QString& home, const QString& nome) {
    fb::ConnectionParams p;
    p.location = home + "/dados/contabil/" + nome + ".fdb";
    p.name = nome;
    return p;
}

// Signed cents of "1234,56" with its D/C side.
qint64 centavos(const QString& v, const QString& dc) {
    // Both separators are stripped, so "1.050,00" becomes 105000 and "1234,56" with side "C"
    // becomes -123456; a credit is negative so it can be compared with a single signed number.
    const qint64 c = QString(v).remove(',').remove('.').toLongLong();
    return dc == "C" ? -c : c;
}

// A book of two years with the closing at the end of the second: the ECD of that year passes
// the layout validator and its closing balances are the trial balance's, account by account.
TEST(SpedCli, EcdDeDoisAnosComFechamento) {
    QTemporaryDir home;
    // Each call starts the CLI with this home and the password "adm", the one `init` gives the
    // administrator.
    auto cli = [&](const QStringList& args) { return rodaCli(args, home.path(), "adm"); };
    ASSERT_EQ(cli({"init"}).codigo, 0);
    {
        auto att = fb::Attachment::open(banco(home.path(), "contabil"));
        livro_teste::planoPadrao(*att);
        // Only centres 1 and 999 are registered, which leaves centre 77 below unknown.
        for (int c : {1, 999}) livro_teste::centro(*att, c, QStringLiteral("CENTRO %1").arg(c));
        livro_teste::lancamento(*att, 1, QDate(2023, 1, 5), "Capital", {{5, 'D', 1000, 1}, {13, 'C', 1000, 1}});
        livro_teste::lancamento(*att, 2, QDate(2023, 3, 10), "Deposito", {{6, 'D', 400, 1}, {5, 'C', 400, 1}});
        livro_teste::lancamento(*att, 4, QDate(2024, 2, 10), "Venda", {{5, 'D', 800, 1}, {18, 'C', 800, 1}});
        // The history holds CR, LF and a pipe, all of which must be turned into spaces in the file
        // (see the I250 check below).
        livro_teste::lancamento(*att, 5, QDate(2024, 7, 5), "Despesa\r\ncom | quebra", {{23, 'D', 300, 1}, {5, 'C', 300, 1}});
        // A cost centre nobody registered: its lines stay in the file.
        livro_teste::lancamento(*att, 6, QDate(2024, 8, 1), "Taxa", {{23, 'D', 50, 77}, {5, 'C', 50, 77}});
    }
    // The company and the parameters set up without a screen.
    SaidaCli s = cli({"empresa", "definir", "CNPJ=11.222.333/0001-81", "UF=ba", "CIDADEIBGE=123"});
    // A city code of three digits is refused with exit code 1, and nothing is saved.
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains("CIDADEIBGE deve ter 7 dígitos")) << s.err.toStdString();
    // The same CNPJ with different check digits is refused.
    s = cli({"empresa", "definir", "CNPJ=11.222.333/0001-82"});
    EXPECT_TRUE(s.err.contains("CNPJ inválido")) << s.err.toStdString();
    s = cli({"empresa", "definir", "RAZAOSOCIAL=EMPRESA EXEMPLO LTDA", "CNPJ=11.222.333/0001-81", "UF=ba",
             "CIDADEIBGE=2927408", "CIDADE=SALVADOR", "NUM_ORD=1", "DT_ARQ=15/03/2010"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    s = cli({"empresa", "mostrar"});
    // The state was given as "ba" and is shown upper-cased.
    EXPECT_TRUE(s.out.contains("UF=BA\n")) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains("DT_ARQ=15/03/2010\n")) << s.out.toStdString();
    s = cli({"parametros", "definir", "nomediretor=FULANO DE TAL", "cpfdiretor=529.982.247-25",
             "emaildiretor=diretor@exemplo.com", "telefonediretor=7133334444", "nomecontador=CICLANO",
             "cpfcontador=11144477735", "crccontador=BA012345O1", "emailcontador=c@exemplo.com",
             "telefonecontador=7133335555", "ufcontador=BA", "NUM_SEQ_CRCcontador=BA/2024/001",
             "validadeCRCcontador=01/01/2026"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // A single parameter can be redefined alone without repeating the others.
    s = cli({"parametros", "definir", "validadeCRCcontador=31/12/2026"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The closing of 2024 runs before posting 900 is written, so the transfer below lands after
    // the closing entries.
    s = cli({"fechamento", "fechar", "--de", "01/01/2024", "--ate", "31/12/2024"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    {
        // The result moves from the closing account to equity.
        auto att = fb::Attachment::open(banco(home.path(), "contabil"));
        // Written through the database, not the CLI, inside its own scope so the attachment closes
        // before the CLI runs again.
        livro_teste::lancamento(*att, 900, QDate(2024, 12, 31), "Transferencia do resultado",
                                {{28, 'D', 450, 1}, {13, 'C', 450, 1}});
    }

    const QString ecd = home.filePath("ecd2024.txt");
    s = cli({"sped", "ecd", "--de", "01/01/2024", "--ate", "31/12/2024", "--saida", ecd});
    ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.out.contains("Termino da Geração do Sped-Contábil")) << s.out.toStdString();
    // The run reports centre 77 as unregistered but still succeeds.
    EXPECT_TRUE(s.out.contains("centros de custo não cadastrados")) << s.out.toStdString();
    s = cli({"sped", "validar", "ecd", ecd});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();

    QFile f(ecd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The ECD is read as Latin-1 and split on CRLF; SkipEmptyParts drops the empty piece after the
    // final CRLF.
    const QStringList linhas = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // Lines of the unregistered centre 77 are still written.
    EXPECT_TRUE(linhas.contains("|I250|341101001||50,00|D|||Taxa||||"));
    // "Despesa\r\ncom | quebra" becomes "Despesa␣␣com␣␣␣quebra": CR and LF give two spaces, and
    // the pipe between two spaces gives three.
    EXPECT_TRUE(linhas.contains("|I250|341101001||300,00|D|||Despesa  com   quebra||||"));
    // December's closing balance of every account.
    QHash<QString, qint64> i155;
    bool dezembro = false;
    for (const QString& l : linhas) {
        // Every I150 resets the flag, so only the I155 lines that follow December's period are
        // collected.
        if (l.startsWith("|I150|")) dezembro = l == "|I150|01122024|31122024|";
        if (dezembro && l.startsWith("|I155|")) {
            const QStringList c = l.split('|');
            QString conta = c[2];
            // A nine-character code loses its first character so its key matches the eight-digit
            // codes of the trial balance.
            if (conta.size() > 8) conta = conta.mid(1);  // the result prefix
            i155.insert(conta, centavos(c[8], c[9]));
        }
    }
    const QString csv = home.filePath("balancete.csv");
    s = cli({"balancete", "--de", "01/01/2024", "--ate", "31/12/2024", "--grau", "todos", "--saida", csv});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    QFile b(csv);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    int comparadas = 0;
    // `mid(1)` skips the CSV header row.
    for (const QString& l : QString::fromUtf8(b.readAll()).split('\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList c = l.split(';');
        if (c[1].size() != 8) continue;  // analytic accounts
        // Columns 9 and 10 carry the final balance and its D/C side.
        const qint64 saldo = centavos(c[9], c[10]);
        // An account with no December I155 compares as zero.
        EXPECT_EQ(i155.value(c[1], 0), saldo) << c[1].toStdString();
        ++comparadas;
    }
    // At least five analytic accounts must have been compared, so an empty match cannot pass.
    EXPECT_GE(comparadas, 5);
    // 1.050,00 debit, in cents.
    EXPECT_EQ(i155.value("11101001"), 105000);
    // 1.450,00 credit, in cents, hence negative.
    EXPECT_EQ(i155.value("21101001"), -145000);

    // A broken copy is refused, with its line.
    QStringList quebrado = linhas;
    // Dropping a line makes the file's own line count disagree with its content.
    quebrado.removeAt(3);
    QFile q(home.filePath("quebrado.txt"));
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    // Rejoined with CRLF plus a final CRLF, so only the missing line differs from the original.
    q.write(quebrado.join("\r\n").toLatin1() + "\r\n");
    q.close();
    s = cli({"sped", "validar", "ecd", q.fileName()});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains("QTD_LIN informa")) << s.err.toStdString();
}

}  // namespace
