#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "data/fb/attachment.h"

namespace testing_support {

// Runs one DDL statement in a transaction of its own.
void ddl(fb::Attachment& att, const QString& sql);
// Runs one statement in a transaction of its own, with its :NAME parameters bound from `valores`.
void executa(fb::Attachment& att, const QString& sql, const QVariantMap& valores = {});
// The same with positional parameters (?), bound in order.
void executaPosicional(fb::Attachment& att, const QString& sql, const QVariantList& valores);
// The first column of the first row a query answers (its own read transaction); nullopt when
// it answers no row, a null QVariant when the value is NULL.
std::optional<QVariant> primeiroValor(fb::Attachment& att, const QString& sql, const QVariantMap& valores = {});

// A scratch embedded database in a temporary folder, with the migrations of `database`
// ("contabil", "fatura"...) applied. Dropped with the folder at the end of the test.
class TempDatabase {
public:
    explicit TempDatabase(const QString& database = QStringLiteral("contabil"), bool migrate = true);
    ~TempDatabase();

    fb::Attachment& att() { return *att_; }
    const QString& path() const { return path_; }
    fb::ConnectionParams params() const;
    // A second, independent attachment to the same database.
    std::unique_ptr<fb::Attachment> openAnother(const QString& name = QStringLiteral("outra")) const;

private:
    QTemporaryDir dir_;
    QString path_;
    QString key_;
    std::unique_ptr<fb::Attachment> att_;
};

}  // namespace testing_support
