/*
 * Keeps a database's schema current by running numbered SQL scripts bundled as Qt resources.
 * migrationsFor reads the scripts of one database key and orders them by version. appliedVersions
 * reads what SCHEMA_MIGRACOES already records. applyMigrations creates that table when absent,
 * then runs each pending script. Each script is cut by splitStatements and runs in a transaction
 * of its own, together with the row that records it.
 */
#include "schema/migrator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "schema/script_splitter.h"

namespace schema {

namespace {

// The migration table's presence is read from the system table RDB$RELATIONS.
bool hasMigrationTable(fb::Attachment& att) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SCHEMA_MIGRACOES'"));
    auto rs = st.executeQuery();
    rs.next();
    return rs.getInt64(0).value_or(0) > 0;
}

// The DDL is committed in a transaction of its own, so appliedVersions and the migrations that
// follow see the table.
void createMigrationTable(fb::Attachment& att) {
    fb::Transaction tx(att);
    att.executeImmediate(tx, QStringLiteral("CREATE TABLE SCHEMA_MIGRACOES ("
                                            " VERSAO INTEGER NOT NULL PRIMARY KEY,"
                                            " NOME VARCHAR(200) NOT NULL,"
                                            " APLICADA TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL)"));
    tx.commit();
}

}  // namespace

std::vector<Migration> migrationsFor(const QString& database) {
    // "0007_clientes.sql" gives version 7 and name "clientes".
    static const QRegularExpression fileName(QStringLiteral("^(\\d{4})_(.+)\\.sql$"));
    std::vector<Migration> out;
    QDir dir(QStringLiteral(":/schema/sql/") + database);
    for (const QString& entry : dir.entryList(QDir::Files, QDir::Name)) {
        auto m = fileName.match(entry);
        // Entries that do not match the pattern, and files that cannot be opened, are skipped
        // without an error.
        if (!m.hasMatch()) continue;
        QFile f(dir.filePath(entry));
        if (!f.open(QIODevice::ReadOnly)) continue;
        out.push_back({m.captured(1).toInt(), m.captured(2), QString::fromUtf8(f.readAll())});
    }
    // entryList already sorts by name; sorting on the parsed number makes the version itself the
    // order that applyMigrations relies on.
    std::sort(out.begin(), out.end(), [](const Migration& a, const Migration& b) { return a.version < b.version; });
    return out;
}

QList<int> appliedVersions(fb::Attachment& att) {
    QList<int> versions;
    // A database without the table has applied nothing, so the list is empty.
    if (!hasMigrationTable(att)) return versions;
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, QStringLiteral("SELECT VERSAO FROM SCHEMA_MIGRACOES ORDER BY VERSAO"));
    auto rs = st.executeQuery();
    while (rs.next()) versions << *rs.getInt(0);
    return versions;
}

int applyMigrations(fb::Attachment& att, const QString& database, int upToVersion) {
    // The table must exist before appliedVersions reads from it and before the first record is
    // inserted.
    if (!hasMigrationTable(att)) createMigrationTable(att);
    const QList<int> done = appliedVersions(att);
    int applied = 0;
    for (const Migration& m : migrationsFor(database)) {
        // break, not continue: the list is ascending, so every later version is above the limit
        // too.
        if (m.version > upToVersion) break;
        if (done.contains(m.version)) continue;
        // The script's statements and the row recording it commit together. A migration that fails
        // part-way leaves no record and runs again next time. Migrations committed before it stay
        // applied.
        fb::Transaction tx(att);
        for (const QString& statement : splitStatements(m.script)) {
            try {
                att.executeImmediate(tx, statement);
            } catch (const fb::FbError& e) {
                // The error keeps its code and connection, but its text names the migration and
                // shows the first 200 characters of the statement. Version 7 of "clientes" in
                // "fatura" reads "Migração 0007_clientes de fatura falhou: …".
                throw fb::FbError(e.code(),
                                  QStringLiteral("Migração %1_%2 de %3 falhou: %4\r\n%5")
                                      .arg(m.version, 4, 10, QChar(u'0'))
                                      .arg(m.name, database, e.message(), statement.left(200)),
                                  e.connection());
            }
        }
        // Recorded inside the same transaction as the script, so a record exists only for scripts
        // that committed.
        fb::Statement rec(att, tx, QStringLiteral("INSERT INTO SCHEMA_MIGRACOES (VERSAO, NOME) VALUES (:V, :N)"));
        rec.bind("V", m.version).bind("N", m.name);
        rec.execute();
        // The count covers only migrations committed by this call.
        tx.commit();
        ++applied;
    }
    return applied;
}

}  // namespace schema
