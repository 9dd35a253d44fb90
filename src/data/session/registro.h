#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace fb { class Row; }

namespace data {

// One row of a table held in memory: column names (upper case) and their values (a null
// QVariant is NULL). What the shared datasets of the session keep and what windows read.
class Registro {
public:
    // The current row of a result, leaving out the columns named in `omitir` (upper case).
    static Registro deLinha(const fb::Row& linha, const QSet<QString>& omitir = {});

    bool vazio() const { return colunas_.isEmpty(); }
    bool tem(const QString& coluna) const { return colunas_.contains(coluna.toUpper()); }
    QVariant valor(const QString& coluna) const;
    // Text of the column, right-trimmed (CHAR columns come padded); "" when NULL or absent.
    QString texto(const QString& coluna) const;
    std::optional<qint64> inteiro(const QString& coluna) const;
    void define(const QString& coluna, const QVariant& valor);
    const QStringList& colunas() const { return colunas_; }

private:
    QStringList colunas_;
    QVariantList valores_;
};

}  // namespace data
