#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <vector>

namespace fb { class Attachment; }

namespace schema {

// The seven databases of the suite this program opens, by their configuration key.
inline const QStringList& databaseKeys() {
    static const QStringList keys = {QStringLiteral("fatura"),   QStringLiteral("almoxa"),
                                     QStringLiteral("patrim"),   QStringLiteral("imagens"),
                                     QStringLiteral("financeiro"), QStringLiteral("contabil"),
                                     QStringLiteral("cep")};
    return keys;
}

struct Migration {
    int version = 0;
    QString name;
    QString script;
};

// The numbered migrations of one database ("contabil", "fatura"...), in order.
// They live in sql/<database>/NNNN_description.sql.
std::vector<Migration> migrationsFor(const QString& database);

// Applies the migrations the database has not seen yet, each in its own transaction,
// recording each in SCHEMA_MIGRACOES. Returns how many were applied. `upToVersion` stops
// after that version (a database as an older program left it, for upgrade tests).
int applyMigrations(fb::Attachment& att, const QString& database,
                    int upToVersion = std::numeric_limits<int>::max());

// Versions already applied to the database.
QList<int> appliedVersions(fb::Attachment& att);

}  // namespace schema
