#include "support/temp_database.h"

#include "data/fb/statement.h"

#include "data/fb/transaction.h"
#include "schema/migrator.h"

namespace testing_support {

void ddl(fb::Attachment& att, const QString& sql) {
    fb::Transaction tx(att);
    att.executeImmediate(tx, sql);
    tx.commit();
}

void executa(fb::Attachment& att, const QString& sql, const QVariantMap& valores) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) st.bind(it.key(), it.value());
    st.execute();
    tx.commit();
}

namespace {
QString connectionNameFor(const QString& key) {
    QString n = key;
    n[0] = n[0].toUpper();
    return n;
}
}  // namespace

TempDatabase::TempDatabase(const QString& database, bool migrate) : key_(database) {
    path_ = dir_.filePath(database + QStringLiteral(".fdb"));
    att_ = fb::Attachment::create(params());
    if (migrate) schema::applyMigrations(*att_, database);
}

TempDatabase::~TempDatabase() {
    try {
        if (att_ && att_->isAttached()) att_->dropDatabase();
    } catch (...) {
    }
}

fb::ConnectionParams TempDatabase::params() const {
    fb::ConnectionParams p;
    p.location = path_;
    p.user = QStringLiteral("SYSDBA");
    p.name = connectionNameFor(key_);
    return p;
}

std::unique_ptr<fb::Attachment> TempDatabase::openAnother(const QString& name) const {
    fb::ConnectionParams p = params();
    p.name = name;
    return fb::Attachment::open(p);
}

}  // namespace testing_support
