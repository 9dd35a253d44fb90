/*
 * Tests data::TSGBD against real Firebird databases: embedded temporary files for lazy opening and
 * tracing, and a local TCP server for lock-conflict diagnosis. Each test writes config.ini and
 * optionally user.ini into a temporary folder and fills TSGBD::Opcoes with their paths, a scripted
 * message service and, where needed, an end-program callback or trace file.
 * ControleDeErroException is then driven with caught errors, and the test checks the boxes shown,
 * the callback and the ErroFinal and RecuperarErro flags.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/connection/sgbd.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "support/local_firebird_server.h"
#include "support/temp_database.h"
#include "support/scripted_message_service.h"

using testing_support::LocalFirebirdServer;
using testing_support::TempDatabase;
using testing_support::ddl;

namespace {

// Writes the bytes to name inside dir and returns the full path, ready for an Opcoes field.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return f.fileName();
}

}  // namespace

// config.ini names contabil, an existing temporary database, and fatura, a path in the folder
// where no file is created.
TEST(TSGBD, OpensConnectionsLazilyAndRefusesDroppedOnes) {
    TempDatabase contabil("contabil", false);
    QTemporaryDir dir;
    testing_support::ScriptedMessageService messages;
    bool ended = false;
    data::TSGBD::Opcoes o;
    o.configIni = writeFile(dir, "config.ini", "[sgbd]\r\ncontabil=" + contabil.path().toUtf8() + "\r\nfatura=" +
                                                   dir.filePath("fatura.fdb").toUtf8() + "\r\n");
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.mensagens = &messages;
    o.encerrarPrograma = [&] { ended = true; };
    data::TSGBD sgbd(o);
    // Building TSGBD opens nothing: the connection is not up and vBancoAtivo[7] stays false until
    // the first Contabil() call.
    EXPECT_FALSE(sgbd.conectado("Contabil"));
    EXPECT_FALSE(sgbd.vBancoAtivo[7]);
    fb::Attachment& att = sgbd.Contabil();
    EXPECT_TRUE(sgbd.conectado("Contabil"));
    EXPECT_TRUE(sgbd.vBancoAtivo[7]);
    // The lookup by lowercase name returns the same attachment object that Contabil() opened.
    EXPECT_EQ(&att, &sgbd.conexao("contabil"));
    // Almoxa is not in config.ini, so asking for it throws ConexaoAusente instead of trying to
    // open it.
    EXPECT_THROW(sgbd.Almoxa(), data::ConexaoAusente);

    // A missing database file: the translated error offers to end the program.
    try {
        // fatura.fdb was never created, so the lazy open fails with a Firebird error.
        sgbd.Fatura();
        FAIL();
    } catch (const fb::FbError& e) {
        // The answer is queued before the handler runs. The yes to the end-program question calls
        // encerrarPrograma and sets ErroFinal.
        messages.answers = {true};
        sgbd.ControleDeErroException(e);
    }
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(sgbd.ErroFinal);
    EXPECT_FALSE(sgbd.RecuperarErro);

    // This text is on the silenced list, so no box appears. Only "Outra falha" adds a second box,
    // as a Warning.
    sgbd.ControleDeErroException(std::runtime_error("Grid index out of range"));
    sgbd.ControleDeErroException(std::runtime_error("Outra falha"));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Outra falha");
    EXPECT_EQ(messages.shown[1].kind, data::MessageService::Kind::Warning);
}

TEST(TSGBD, LockConflictOverTcpNamesTheOtherWorkstationOfTheSameDatabase) {
    LocalFirebirdServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();

    // Fatura and Contabil both on the server; the conflict happens on Contabil, so the
    // diagnosis must look at Contabil's monitoring tables.
    for (QString file : {"fatura.fdb", "contabil.fdb"}) {
        // Both databases are created on the server. Only contabil gets table T, with row 1
        // committed so it can be locked.
        fb::ConnectionParams p;
        p.location = server.location(file);
        p.user = server.user();
        p.password = server.password();
        auto created = fb::Attachment::create(p);
        if (file == "contabil.fdb") {
            ddl(*created, "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10))");
            fb::Transaction tx(*created);
            fb::Statement(*created, tx, "INSERT INTO T VALUES (1, 'a')").execute();
            tx.commit();
        }
    }
    QTemporaryDir dir;
    testing_support::ScriptedMessageService messages;
    data::TSGBD::Opcoes o;
    o.configIni = writeFile(dir, "config.ini",
                            ("[sgbd]\r\nusuario=" + server.user() + "\r\nsenha=" + server.password() + "\r\nfatura=" +
                             server.location("fatura.fdb") + "\r\ncontabil=" + server.location("contabil.fdb") + "\r\n")
                                .toUtf8());
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.mensagens = &messages;
    data::TSGBD sgbd(o);
    sgbd.Fatura();  // open, so a wrong lookup there would find nothing or someone else

    // Another client holds the row.
    fb::ConnectionParams other;
    other.location = server.location("contabil.fdb");
    other.user = server.user();
    other.password = server.password();
    other.name = "outro";
    // The holder's transaction stays open without a commit for the rest of the test, which keeps
    // row 1 locked.
    auto holder = fb::Attachment::open(other);
    fb::Transaction holding(*holder);
    fb::Statement(*holder, holding, "UPDATE T SET NOME = 'b' WHERE ID = 1").execute();

    // sgbd's own Contabil attachment runs the conflicting update. The error carries the connection
    // name "Contabil", which tells the handler which database's monitoring data to read.
    fb::Transaction tx(sgbd.Contabil());
    try {
        fb::Statement(sgbd.Contabil(), tx, "UPDATE T SET NOME = 'c' WHERE ID = 1").execute();
        FAIL() << "no conflict";
    } catch (const fb::FbError& e) {
        EXPECT_EQ(e.code(), 335544345);
        EXPECT_EQ(e.connection(), "Contabil");
        sgbd.ControleDeErroException(e);
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    const QString text = messages.shown[0].text;
    // The text starts with the holding client's address, and its lines are separated by a bare \r.
    EXPECT_TRUE(text.startsWith("A ação que você está tentando está travado por outro usuário.\rI.P. número: 127.0.0.1/"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\rTente novamente mais tarde. Ou entre em Contato com o a T.I. (CPD)\rTransação: "));
    EXPECT_EQ(messages.shown[0].kind, data::MessageService::Kind::Error);
    // A lock conflict shows an Error box but does not set ErroFinal.
    EXPECT_FALSE(sgbd.ErroFinal);
}

TEST(TSGBD, TracingWritesStatementsOfEveryConnectionButTheAccountingOne) {
    TempDatabase fatura("fatura", false), contabil("contabil", false);
    QTemporaryDir dir;
    testing_support::ScriptedMessageService messages;
    data::TSGBD::Opcoes o;
    o.configIni = writeFile(dir, "config.ini", "[sgbd]\r\nfatura=" + fatura.path().toUtf8() + "\r\ncontabil=" +
                                                   contabil.path().toUtf8() + "\r\n");
    // traceflag in user.ini turns tracing on, and arquivoRastro chooses the file it writes to.
    o.userIni = writeFile(dir, "user.ini", "[sgbd]\r\ntraceflag=1\r\n");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.arquivoRastro = dir.filePath("rastro.log");
    o.mensagens = &messages;
    {
        data::TSGBD sgbd(o);
        for (QString nome : {"Fatura", "Contabil"}) {
            fb::Transaction tx(sgbd.conexao(nome));
            fb::Statement st(sgbd.conexao(nome), tx, "SELECT 1 FROM RDB$DATABASE WHERE 1 = :UM");
            st.bind("UM", 1);
            st.executeQuery();
        }
    }
    QFile log(dir.filePath("rastro.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("Fatura: prepare: SELECT 1 FROM RDB$DATABASE WHERE 1 = :UM")) << text.toStdString();
    EXPECT_TRUE(text.contains("Fatura: commit") || text.contains("Fatura: rollback"));
    // Contabil ran the same statement, yet none of its lines appear in the trace.
    EXPECT_FALSE(text.contains("Contabil:"));
}
