/*
 * For every database key, runs the migrations on a fresh scratch database created with false as
 * its second argument. The first run must apply every listed migration, a second run must apply
 * none, and the recorded versions must match the first count.
 */
#include <gtest/gtest.h>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "schema/migrator.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

TEST(Migrator, EveryDatabaseMigratesOnceAndOnlyOnce) {
    for (const QString& key : schema::databaseKeys()) {
        TempDatabase db(key, false);
        int first = schema::applyMigrations(db.att(), key);
        EXPECT_EQ(first, static_cast<int>(schema::migrationsFor(key).size())) << key.toStdString();
        EXPECT_EQ(schema::applyMigrations(db.att(), key), 0) << key.toStdString();
        EXPECT_EQ(schema::appliedVersions(db.att()).size(), first);
    }
}
