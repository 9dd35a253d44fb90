#include "support/temp_database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUuid>

#include "data/connection/configuracao_sgbd.h"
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

void executaPosicional(fb::Attachment& att, const QString& sql, const QVariantList& valores) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx, sql);
    for (int i = 0; i < valores.size(); ++i) st.bind(i, valores[i]);
    st.execute();
    tx.commit();
}

std::optional<QVariant> primeiroValor(fb::Attachment& att, const QString& sql, const QVariantMap& valores) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) st.bind(it.key(), it.value());
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return rs.value(0);
}

namespace {
QString connectionNameFor(const QString& key) {
    QString n = key;
    n[0] = n[0].toUpper();
    return n;
}

// The dialect the program opens the database with (the assets database is dialect 1).
int dialectFor(const QString& key) {
    const data::ConfiguracaoSgbd padrao = data::lerConfiguracaoSgbd(nullptr, nullptr, {}, {}, {});
    const data::ConexaoConfigurada* c = padrao.conexao(key);
    return c ? c->dialeto : 3;
}

fb::ConnectionParams paramsFor(const QString& key, const QString& path) {
    fb::ConnectionParams p;
    p.location = path;
    p.user = QStringLiteral("SYSDBA");
    p.name = connectionNameFor(key);
    p.dialect = dialectFor(key);
    return p;
}

// Every test case runs in a process of its own, and applying all the migrations costs far more
// than the test itself: a database migrated once is kept as a file named by the hash of its
// migrations, and each test starts from a copy. A new or changed migration gives a new name.
// Built under a unique name and renamed into place, so test processes running side by side
// never see half a file.
QString modeloMigrado(const QString& database) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const schema::Migration& m : schema::migrationsFor(database))
        hash.addData((QString::number(m.version) + m.name + m.script).toUtf8());
    const QDir pasta(QDir::temp().filePath(QStringLiteral("contabil-modelos-de-teste")));
    pasta.mkpath(QStringLiteral("."));
    const QString modelo = pasta.filePath(database + u'-' + QString::fromLatin1(hash.result().toHex()) + ".fdb");
    if (QFile::exists(modelo)) return modelo;
    const QString provisorio = pasta.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".fdb");
    {
        auto att = fb::Attachment::create(paramsFor(database, provisorio));
        schema::applyMigrations(*att, database);
    }
    if (!QFile::rename(provisorio, modelo)) QFile::remove(provisorio);  // another process was first
    return modelo;
}

}  // namespace

TempDatabase::TempDatabase(const QString& database, bool migrate) : key_(database) {
    path_ = dir_.filePath(database + QStringLiteral(".fdb"));
    if (migrate && QFile::copy(modeloMigrado(database), path_)) {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
        att_ = fb::Attachment::open(params());
    } else {
        att_ = fb::Attachment::create(params());
        if (migrate) schema::applyMigrations(*att_, database);
    }
}

TempDatabase::~TempDatabase() {
    try {
        if (att_ && att_->isAttached()) att_->dropDatabase();
    } catch (...) {
    }
}

fb::ConnectionParams TempDatabase::params() const { return paramsFor(key_, path_); }

std::unique_ptr<fb::Attachment> TempDatabase::openAnother(const QString& name) const {
    fb::ConnectionParams p = params();
    p.name = name;
    return fb::Attachment::open(p);
}

}  // namespace testing_support
