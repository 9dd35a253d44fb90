/*
 * Checks the setup and login path of contabil-cli. "init" creates every database listed by the
 * schema with all its migrations and a first company, a second run changes nothing, and "sessao"
 * then logs in with the password given to init. Further tests pass bad configurations and a
 * database held open by this process, each of which must end in a single error line. A last test
 * renders the module catalogue to PDF.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "schema/migrator.h"

namespace {

using Saida = SaidaCli;

// Reorders the helper's arguments so the password comes second and can be left empty.
Saida rodaInit(const QStringList& args, const QByteArray& senha = {}, const QString& home = {}) {
    return rodaCli(args, home, senha);
}

}  // namespace

TEST(ContabilCliInit, CreatesTheSevenDatabasesOnceAndLogsInTheAdministrator) {
    QTemporaryDir home;
    // The password file ends with a newline, but the later login uses the text without it, so the
    // trailing line break is not part of the stored password.
    QFile senha(home.filePath("senha.txt"));
    senha.open(QIODevice::WriteOnly);
    senha.write("primeira senha\n");
    senha.close();

    Saida primeira = rodaInit({"init", "--admin-senha-arquivo", senha.fileName()}, {}, home.path());
    ASSERT_EQ(primeira.codigo, 0) << primeira.err.toStdString();
    const QDir dados(home.path() + "/dados/contabil");
    for (const QString& key : schema::databaseKeys()) {
        const QString db = dados.filePath(key + ".fdb");
        ASSERT_TRUE(QFile::exists(db)) << db.toStdString();
        QString out = isqlCli(db, "SELECT 'MIGRACOES=' || COUNT(*) FROM SCHEMA_MIGRACOES;\n");
        // Each database must record as many applied migrations as the schema defines for its key.
        EXPECT_TRUE(out.contains(QString("MIGRACOES=%1").arg(schema::migrationsFor(key).size()))) << out.toStdString();
    }
    EXPECT_TRUE(isqlCli(dados.filePath("fatura.fdb"), "SELECT 'EMPRESA=' || RAZAOSOCIAL FROM EMPRESAS WHERE CODIGO = 1;\n")
                    .contains("EMPRESA=EMPRESA PRINCIPAL"));

    Saida segunda = rodaInit({"init"}, {}, home.path());
    ASSERT_EQ(segunda.codigo, 0) << segunda.err.toStdString();
    // The second run reports neither a creation nor applied migrations, so init can be run again
    // on an existing home.
    EXPECT_FALSE(segunda.out.contains("criado")) << segunda.out.toStdString();
    EXPECT_FALSE(segunda.out.contains("migrações aplicadas")) << segunda.out.toStdString();

    Saida ok = rodaInit({"sessao"}, "primeira senha", home.path());
    EXPECT_EQ(ok.codigo, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out.trimmed(), "Usuário 1 - ADMINISTRADOR");

    // The login window's rules and texts: the wrong password counts towards the block.
    Saida errada = rodaInit({"sessao"}, "outra", home.path());
    EXPECT_NE(errada.codigo, 0);
    // After one failed attempt, the message counts nine attempts left.
    EXPECT_EQ(errada.err, "contabil-cli: Senha Invalida. restam 9 vezes\n");
}

TEST(ContabilCliInit, BadConfigurationsFailWithOneLine) {
    QTemporaryDir dir;
    struct Caso {
        QStringList args;
        QString erro;
    };
    QFile cfg(dir.filePath("config.ini"));
    cfg.open(QIODevice::WriteOnly);
    // The config uses CRLF line ends and points the fatura database at a folder that does not
    // exist. The file itself is read without trouble, and only the database lookup fails.
    cfg.write(("[sgbd]\r\nfatura=" + dir.filePath("falta/fatura.fdb") + "\r\n").toUtf8());
    cfg.close();
    const Caso casos[] = {
        {{"--config", dir.filePath("nao-existe.ini"), "init"}, "contabil-cli: Arquivo de configuração não encontrado: " + dir.filePath("nao-existe.ini") + "\n"},
        {{"--config", cfg.fileName(), "sessao"}, "contabil-cli: Banco de dados Fatura não encontrado (crie-o com \"contabil-cli init\").\n"},
        {{"--usuario", "abc", "sessao"}, "contabil-cli: Código de usuário inválido: abc\n"},
    };
    for (const auto& c : casos) {
        // Each case gets a password and the temporary dir as home, so only the bad option or file
        // can cause the failure.
        Saida s = rodaInit(c.args, "x", dir.path());
        EXPECT_NE(s.codigo, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(s.err, c.erro) << c.args.join(' ').toStdString();
    }
    // Without a password anywhere and no terminal to type it in, init refuses in one line.
    QFile tty("/dev/tty");
    // This check runs only where /dev/tty cannot be opened, because with a terminal init could
    // prompt for the password instead of failing.
    if (!tty.open(QIODevice::ReadWrite)) {
        Saida semSenha = rodaInit({"init"}, {}, dir.path());
        EXPECT_NE(semSenha.codigo, 0);
        EXPECT_EQ(semSenha.err.count('\n'), 1) << semSenha.err.toStdString();
    }
}

// The embedded engine lets one program at a time open a database file; the one that finds it
// taken is told so, not that the file is missing.
TEST(ContabilCliInit, AnEmbeddedDatabaseHeldByAnotherProgramIsReportedInUse) {
    QTemporaryDir home;
    ASSERT_EQ(rodaInit({"init"}, "adm", home.path()).codigo, 0);
    fb::ConnectionParams p;
    p.location = home.path() + "/dados/contabil/fatura.fdb";
    p.name = "Fatura";
    // The attachment held here keeps the embedded fatura file for as long as it lives. The reset
    // below releases it, and the same login then succeeds.
    auto segura = fb::Attachment::open(p);
    Saida s = rodaInit({"sessao"}, "adm", home.path());
    EXPECT_NE(s.codigo, 0);
    EXPECT_EQ(s.err, "contabil-cli: Banco de dados Fatura em uso por outro programa: o banco embutido atende um "
                     "programa por vez.\n");
    segura.reset();
    EXPECT_EQ(rodaInit({"sessao"}, "adm", home.path()).codigo, 0);
}

TEST(ContabilCliReports, ModuleCatalogueListingToPdf) {
    QTemporaryDir home;
    ASSERT_EQ(rodaInit({"init"}, "adm", home.path()).codigo, 0);
    const QString pdf = home.filePath("modulos.pdf");
    Saida s = rodaInit({"modulos", "--saida", pdf}, "adm", home.path());
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Waits up to 30 seconds for pdftotext; the checks read its -layout text from standard output.
    text.waitForFinished(30000);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Listagem de Modulos do Sistema")) << out.toStdString();
    EXPECT_TRUE(out.contains("EMPRESA PRINCIPAL"));
    EXPECT_TRUE(out.contains("ADMINISTRADOR"));
    Saida semSaida = rodaInit({"modulos"}, "adm", home.path());
    // Without --saida the command does not pick a default file; it stops and names the accepted
    // formats.
    EXPECT_EQ(semSaida.err, "contabil-cli: Informe o arquivo de saída com --saida ARQ (.pdf, .xlsx ou .rtf).\n");
}
