/*
 * Checks the book reports of contabil-cli against one shared book. A suite-level setup runs
 * "init", writes a standard chart, three centres and 300 generated postings straight into the
 * book, and exports the same book as a ledger journal. The trial-balance tests compare every CSV
 * balance, in signed cents, with what the ledger program computes from that journal. The other
 * tests render each book to PDF and read its text, pass invalid options, and check the print
 * rights stored in the fatura database for users that the tests add themselves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <cmath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "cli_runner.h"
#include "login/senha_hash.h"
#include "reports/diario_ledger.h"
#include "reports/livro_teste.h"

namespace {

using Saida = SaidaCli;

// The books' commands against a book made by "init" and filled with postings of 2023 and 2024.
class LivrosCli : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test reads the same generated book and journal. The
    // temporary directory lives until TearDownTestSuite.
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        ASSERT_EQ(roda({"init"}).codigo, 0);
        fb::ConnectionParams p;
        p.location = home_->path() + "/dados/contabil/contabil.fdb";
        p.name = "Contabil";
        auto att = fb::Attachment::open(p);
        livro_teste::planoPadrao(*att);
        for (int c : {1, 2, 3}) livro_teste::centro(*att, c, QStringLiteral("CENTRO %1").arg(c));
        // The generated postings draw their accounts only from these codes.
        const int analiticas[] = {5, 6, 8, 13, 18, 23, 28};
        unsigned x = 12345;
        // A linear congruential generator with a fixed seed, so the same 300 postings are
        // generated on every run. proximo(m) returns a value from 0 to m − 1.
        auto proximo = [&x](unsigned m) { x = x * 1103515245u + 12345u; return (x >> 8) % m; };
        for (int n = 1; n <= 300; ++n) {
            // Offsets of 0 to 729 days from the start of 2023, so postings fall in both 2023 and
            // 2024.
            const QDate dia = QDate(2023, 1, 1).addDays(proximo(730));
            const int deb = analiticas[proximo(7)];
            int cre = analiticas[proximo(7)];
            // A posting never debits and credits the same account. On a clash the credit moves to
            // code 6, or to code 5 when the debit is already 6.
            if (cre == deb) cre = deb == 5 ? 6 : 5;
            // Amounts run from 0,01 to 9.000,00 in whole cents.
            const double v = (1 + proximo(900000)) / 100.0;
            // The partial credit is drawn in cents from 0,01 up to v. For example, v = 100,00
            // gives proximo(10000), so parte runs from 0,01 to 100,00.
            const double parte = (1 + proximo(unsigned(qRound(v * 100)))) / 100.0;
            const int cc = int(proximo(4));
            // A draw of 0 leaves the lines without a centre; 1 to 3 select the centres created
            // above.
            std::optional<int> centro = cc == 0 ? std::nullopt : std::optional<int>(cc);
            // Every third posting whose part is smaller than the whole gets three lines, with the
            // remainder credited to code 28. The remainder is rounded to cents so that the credits
            // add up to the debit: v = 100,00 with parte = 30,25 leaves 69,75.
            if (n % 3 == 0 && parte < v)
                livro_teste::lancamento(*att, n, dia, QStringLiteral("Lancamento %1").arg(n),
                                        {{deb, 'D', v, centro}, {cre, 'C', parte, centro}, {28, 'C', std::round((v - parte) * 100) / 100, centro}});
            else
                livro_teste::lancamento(*att, n, dia, QStringLiteral("Lancamento %1").arg(n),
                                        {{deb, 'D', v, centro}, {cre, 'C', v, centro}});
        }
        journal_ = home_->filePath("livro.ledger");
        // The journal is exported from the same attachment after all postings are written, so
        // ledger reads exactly the book the CLI reports on.
        reports::exportaDiarioLedger(*att, journal_);
    }
    // Deleting the QTemporaryDir removes the directory with the databases, the journal and every
    // output file.
    static void TearDownTestSuite() { delete home_; }

    // Runs the CLI in the shared home. The default password is the one init was run with.
    static Saida roda(const QStringList& args, const QString& senha = "adm") {
        return rodaCli(args, home_->path(), senha.toUtf8());
    }
    static QString pdfTexto(const QString& pdf) {
        QProcess t;
        t.start("pdftotext", {"-layout", pdf, "-"});
        t.waitForFinished(30000);
        // The PDF keeps the font's ligatures ("fi" in "Verificação").
        return QString::fromUtf8(t.readAllStandardOutput()).replace(QChar(0xFB01), QStringLiteral("fi"));
    }
    // Balances per account code from `ledger bal`: each printed line gives its total to every
    // account of its path not printed on a line of its own (ledger folds single-child parents).
    static QHash<QString, qint64> saldosDoLedger(const QString& ate) {
        QProcess l;
        // ledger's -e end date is exclusive, so callers pass the first day after the period. The
        // format prints the account path and its total as a bare number.
        l.start("ledger", {"-f", journal_, "bal", "-e", ate, "--no-total", "-F",
                           "%(account)\t%(quantity(scrub(display_total)))\n"});
        l.waitForFinished(60000);
        QHash<QString, qint64> saldos;
        for (const QString& linha : QString::fromUtf8(l.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList partes = linha.split('\t');
            // Balances are converted to integer cents so that they compare exactly.
            const qint64 centavos = qRound64(partes.value(1).toDouble() * 100);
            for (const QString& conta : partes.value(0).split(':'))
                if (!saldos.contains(conta)) saldos.insert(conta, centavos);
        }
        return saldos;
    }
    // Turns a CSV amount with a decimal comma and its D/C side into signed cents, debits positive
    // and credits negative, the sign convention the comparisons with ledger rely on. For example,
    // "1234,50" with "C" gives −123450.
    static qint64 comSinal(const QString& valor, const QString& dc) {
        QString v = valor;
        const qint64 c = qRound64(v.replace(',', '.').toDouble() * 100);
        return dc == "C" ? -c : c;
    }

    // Shared by every test of the suite: set in SetUpTestSuite and read through roda,
    // saldosDoLedger and the tests.
    static QTemporaryDir* home_;
    static QString journal_;
};

QTemporaryDir* LivrosCli::home_ = nullptr;
QString LivrosCli::journal_;

TEST_F(LivrosCli, BalanceteCsvConfereComLedgerBal) {
    if (QStandardPaths::findExecutable("ledger").isEmpty()) {
        // Without ledger there is nothing to compare against, so the test is skipped rather than
        // failed.
        GTEST_SKIP() << "o programa ledger não está instalado";
    }
    const QString csv = home_->filePath("balancete.csv");
    Saida s = roda({"balancete", "--de", "01/01/2024", "--ate", "31/12/2024", "--grau", "todos", "--sem-movimento",
                    "--saida", csv});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(linhas.size(), 20);
    // Closing balances through the end of 2024 and opening balances before 2024. An account that
    // ledger does not list counts as zero.
    const QHash<QString, qint64> final = saldosDoLedger("2025/01/01");
    const QHash<QString, qint64> inicio = saldosDoLedger("2024/01/01");
    QSet<QString> vistas;
    for (const QString& linha : linhas.mid(1)) {
        const QStringList c = linha.split(';');
        // Each line must have 11 fields. Field 1 is the account code that ledger uses, fields 3–4
        // hold the opening balance and its side, and fields 9–10 the closing balance and its side.
        ASSERT_EQ(c.size(), 11) << linha.toStdString();
        vistas.insert(c[1]);
        EXPECT_EQ(comSinal(c[9], c[10]), final.value(c[1], 0)) << "saldo de " << c[1].toStdString();
        EXPECT_EQ(comSinal(c[3], c[4]), inicio.value(c[1], 0)) << "anterior de " << c[1].toStdString();
    }
    // Every account ledger shows with a balance is in the trial balance.
    for (auto it = final.cbegin(); it != final.cend(); ++it)
        if (it.value() != 0) {
            // This reverse check catches an account that ledger shows with a balance but the CSV
            // omits, which the loop above cannot detect.
            EXPECT_TRUE(vistas.contains(it.key())) << it.key().toStdString();
        }
}

// Each year of the two-period trial balance is the balance ledger gives at the year's end, and
// each opening the balance at its start.
TEST_F(LivrosCli, DoisPeriodosCsvConfereComLedgerBal) {
    if (QStandardPaths::findExecutable("ledger").isEmpty()) {
        GTEST_SKIP() << "o programa ledger não está instalado";
    }
    const QString csv = home_->filePath("dois.csv");
    Saida s = roda({"balancete-2-periodos", "--ano1", "2023", "--ano2", "2024", "--saida", csv});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(linhas.size(), 10);
    EXPECT_EQ(linhas[0].trimmed(),
              "CODIGOCONTABIL;CONTAS;NOME;ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO;SALDO;SALDO_DC;"
              "ANTERIOR2;ANTERIOR2_DC;DEBITO2;CREDITO2;SALDO2;SALDO2_DC");
    // Three cut points: before 2023, between the two years, and after 2024.
    const QHash<QString, qint64> inicio = saldosDoLedger("2023/01/01");
    const QHash<QString, qint64> meio = saldosDoLedger("2024/01/01");
    const QHash<QString, qint64> final = saldosDoLedger("2025/01/01");
    for (const QString& linha : linhas.mid(1)) {
        const QStringList c = linha.trimmed().split(';');
        // Field positions follow the header: 3–4 and 7–8 are the first year's opening and closing
        // balances, 9–10 and 13–14 the second year's.
        ASSERT_EQ(c.size(), 15) << linha.toStdString();
        EXPECT_EQ(comSinal(c[3], c[4]), inicio.value(c[1], 0)) << "anterior de " << c[1].toStdString();
        EXPECT_EQ(comSinal(c[7], c[8]), meio.value(c[1], 0)) << "saldo de " << c[1].toStdString();
        // The second year's opening must equal the first year's closing, and both are checked
        // against the same balance taken between the years.
        EXPECT_EQ(comSinal(c[9], c[10]), meio.value(c[1], 0)) << "anterior2 de " << c[1].toStdString();
        EXPECT_EQ(comSinal(c[13], c[14]), final.value(c[1], 0)) << "saldo2 de " << c[1].toStdString();
    }
}

TEST_F(LivrosCli, LivrosEmPdf) {
    struct Caso { QStringList args; QStringList textos; };
    // Some expected texts show how options are printed. "--livro 2" comes out as "n° 002", padded
    // to three digits, and centre 1 as "0001-CENTRO 1", padded to four.
    const Caso casos[] = {
        {{"razao", "--de", "01/01/2024", "--ate", "31/03/2024", "--pagina-inicial", "42"},
         {"Livro Razão", "Saldo Anterior", "Total Geral", "42"}},
        {{"diario", "--de", "01/01/2024", "--ate", "31/03/2024", "--livro", "2"},
         {"Livro Diário n° 002", "Total da Data", "Total Geral"}},
        {{"balancete", "--de", "01/01/2024", "--ate", "31/03/2024", "--centros", "1,2", "--simular-fechamento"},
         {"Balancete de Verificação", "0001-CENTRO 1, 0002-CENTRO 2", "Total Geral"}},
        {{"balancete-2-periodos", "--ano1", "2023", "--ano2", "2024", "--grau", "5"},
         {"Balancete de Verificação 2 Periodos", "Ano 2023", "Ano 2024", "Total Geral"}},
        {{"balanco-comparado", "--ano1", "2023", "--ano2", "2024"}, {"Balanço Patrimonial Comparado", "Ano 2024"}},
        {{"balancete-anual", "--ano", "2024", "--centros", "1"},
         {"Balancete de Verificação", "01/01/2024", "31/12/2024", "0001-CENTRO 1", "Ativo", "Passivo"}},
        {{"termo", "abertura", "--livro", "2", "--pagina-inicial", "1", "--pagina-final", "80", "--data",
          "2 de janeiro de 2024"},
         {"Termo de Abertura", "Contém este livro diário (80)", "EMPRESA PRINCIPAL"}},
    };
    for (const Caso& c : casos) {
        // Each PDF is named after the command, so every case writes its own file.
        const QString pdf = home_->filePath(c.args.first() + ".pdf");
        Saida s = roda(c.args + QStringList{"--saida", pdf});
        ASSERT_EQ(s.codigo, 0) << c.args.join(' ').toStdString() << ": " << s.err.toStdString();
        const QString texto = pdfTexto(pdf);
        for (const QString& t : c.textos) EXPECT_TRUE(texto.contains(t)) << c.args.first().toStdString() << ": " << t.toStdString();
    }
}

TEST_F(LivrosCli, OpcoesInvalidasDaoUmaLinha) {
    struct Caso { QStringList args; QString erro; };
    const QString x = home_->filePath("x.csv");
    // The expected texts carry neither the "contabil-cli: " prefix nor the line break; the
    // comparison below adds both. The accepted ranges differ by command: the trial balance takes
    // --grau 3 to 7, the two-period report only 3, 4 or 5. Options a command does not take, such
    // as --grau for razao, are refused as unknown.
    const Caso casos[] = {
        {{"balancete", "--de", "31/02/2024", "--ate", "31/03/2024", "--saida", x},
         "Data inválida em --de: 31/02/2024 (use DD/MM/AAAA)."},
        {{"balancete", "--de", "01/04/2024", "--ate", "31/03/2024", "--saida", x}, "A data inicial é posterior à data final."},
        {{"balancete", "--de", "01/01/2024", "--ate", "31/03/2024", "--grau", "9", "--saida", x},
         "Grau inválido: 9 (use 3 a 7 ou todos)."},
        {{"balancete", "--de", "01/01/2024", "--ate", "31/03/2024", "--centros", ",", "--saida", x},
         "Nenhum centro de custo selecionado. Marque ao menos um centro de custo."},
        {{"razao", "--de", "01/01/2024", "--ate", "31/03/2024", "--conta-de", "1' OR '1'='1", "--saida", x},
         "Conta inválida em --conta-de: 1' OR '1'='1"},
        {{"diario", "--de", "01/01/2024", "--ate", "31/03/2024", "--saida", home_->filePath("x.doc")},
         "Formato de saída não suportado: " + home_->filePath("x.doc") + " (use .pdf, .xlsx ou .csv)."},
        {{"razao", "--de", "01/01/2024", "--ate", "31/03/2024", "--grau", "3", "--saida", x}, "Opção desconhecida: --grau"},
        {{"balancete-2-periodos", "--ano1", "2023", "--ano2", "24", "--saida", x}, "Ano inválido em --ano2: 24 (use AAAA)."},
        {{"balancete-2-periodos", "--ano1", "2023", "--ano2", "2024", "--grau", "6", "--saida", x},
         "Grau inválido: 6 (use 3, 4, 5 ou todos)."},
        {{"balanco-comparado", "--ano1", "2023", "--ano2", "2024", "--conta-de", "1", "--saida", x},
         "Opção desconhecida: --conta-de"},
        {{"balancete-anual", "--saida", x}, "Informe --ano AAAA."},
        {{"termo", "encerramento", "--pagina-inicial", "50", "--pagina-final", "49", "--saida", home_->filePath("t.pdf")},
         "A página final é menor que a página inicial."},
    };
    for (const Caso& c : casos) {
        Saida s = roda(c.args);
        EXPECT_NE(s.codigo, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.err, "contabil-cli: " + c.erro + "\n") << c.args.join(' ').toStdString();
    }
}

// The book commands obey the print right of the book's menu item, as the printer button does.
TEST_F(LivrosCli, SemDireitoDeImprimirOLivroNaoSai) {
    // Each change in an attachment of its own: an embedded database open here would be locked
    // against the command.
    auto executa = [](const QString& sql, const QVariant& valor = {}) {
        fb::ConnectionParams p;
        p.location = home_->path() + "/dados/contabil/fatura.fdb";
        p.name = "Fatura";
        // The attachment closes at the end of the lambda, before the command opens the same
        // embedded file.
        auto fatura = fb::Attachment::open(p);
        fb::Transaction tx(*fatura);
        fb::Statement st(*fatura, tx, sql);
        // The :V parameter is bound only when a value is given, so statements without parameters
        // run as they are.
        if (valor.isValid()) st.bind("V", valor);
        st.execute();
        tx.commit();
    };
    // The login checks the access period: an open one, as the users' window gives.
    executa("INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA_HASH, ATIVO, EXPIRA, HORAINICIO, HORAFIM) VALUES "
            "(7, 'CONTADORA', :V, 'S', '2100-01-01', '1899-12-30 00:00:00', '1899-12-30 23:59:59')",
            login::hashSenha("c7"));
    const QString pdf = home_->filePath("razao7.pdf");
    const QStringList razao{"--usuario", "7", "razao", "--de", "01/01/2024", "--ate", "31/01/2024", "--saida", pdf};

    // User 7 can log in but has no ACESSOSCONTABIL row yet. The print is refused, and no file is
    // written.
    Saida s = roda(razao, "c7");
    EXPECT_NE(s.codigo, 0);
    EXPECT_EQ(s.err, "contabil-cli: Usuário sem permissão para imprimir em \"Livro Razão\".\n");
    EXPECT_FALSE(QFile::exists(pdf));

    executa("INSERT INTO ACESSOSCONTABIL (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, OPERADOR, PROGRAMA, CACHES)"
            " VALUES ('N', 'N', 'N', 'N', 7, 'Livro Razão', 'N')");
    EXPECT_NE(roda(razao, "c7").codigo, 0) << "a rights row without IMPRIMIR";

    // Only IMPRIMIR = 'S' on the row for "Livro Razão" lets the same command write the PDF.
    executa("UPDATE ACESSOSCONTABIL SET IMPRIMIR = 'S' WHERE OPERADOR = 7");
    s = roda(razao, "c7");
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

// The variants obey the print right of their own menu items.
TEST_F(LivrosCli, VariantesPedemODireitoDeImprimirDoSeuItem) {
    auto executa = [](const QString& sql, const QVariant& valor = {}) {
        fb::ConnectionParams p;
        p.location = home_->path() + "/dados/contabil/fatura.fdb";
        p.name = "Fatura";
        auto fatura = fb::Attachment::open(p);
        fb::Transaction tx(*fatura);
        fb::Statement st(*fatura, tx, sql);
        if (valor.isValid()) st.bind("V", valor);
        st.execute();
        tx.commit();
    };
    executa("INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA_HASH, ATIVO, EXPIRA, HORAINICIO, HORAFIM) VALUES "
            "(8, 'AUDITORA', :V, 'S', '2100-01-01', '1899-12-30 00:00:00', '1899-12-30 23:59:59')",
            login::hashSenha("c8"));
    // User 8 may print only "Balancete 2 Periodos". The two other variants must check rights under
    // their own item names, so they are refused.
    executa("INSERT INTO ACESSOSCONTABIL (INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR, OPERADOR, PROGRAMA, CACHES)"
            " VALUES ('N', 'N', 'N', 'S', 8, 'Balancete 2 Periodos', 'N')");
    const QString pdf = home_->filePath("variante8.pdf");
    struct Caso { QStringList args; QString item; };
    const Caso recusados[] = {
        {{"balanco-comparado", "--ano1", "2023", "--ano2", "2024"}, "Balanço Patrimonial Comparado"},
        {{"balancete-anual", "--ano", "2024"}, "Balancete Anual por Mês"},
    };
    // Every refused case writes to the same path, so the file must still be absent after each one;
    // only the allowed command below creates it.
    for (const Caso& c : recusados) {
        Saida s = roda(QStringList{"--usuario", "8"} + c.args + QStringList{"--saida", pdf}, "c8");
        EXPECT_NE(s.codigo, 0);
        EXPECT_EQ(s.err, "contabil-cli: Usuário sem permissão para imprimir em \"" + c.item + "\".\n");
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // For the variant whose item grants the right, the same user succeeds.
    Saida s = roda({"--usuario", "8", "balancete-2-periodos", "--ano1", "2023", "--ano2", "2024", "--saida", pdf}, "c8");
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

}  // namespace

// "cotas" (the quota statement's window) produces the trial balance of the period.
TEST_F(LivrosCli, CotasEscreveOBalancete) {
    const QString cotas = home_->filePath("cotas.csv");
    const QString balancete = home_->filePath("balancete-das-cotas.csv");
    const QStringList periodo{"--de", "01/01/2024", "--ate", "31/03/2024", "--saida"};
    Saida s = roda(QStringList{"cotas"} + periodo + QStringList{cotas});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    ASSERT_EQ(roda(QStringList{"balancete"} + periodo + QStringList{balancete}).codigo, 0);
    QFile a(cotas), b(balancete);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray conteudo = a.readAll();
    EXPECT_GT(conteudo.count('\n'), 5);
    // The quota output is compared byte for byte with the trial balance of the same period and
    // options, so any difference in content or layout fails. The line count above keeps two
    // near-empty files from passing as equal.
    EXPECT_EQ(conteudo, b.readAll());
}
