#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace fb { class Statement; }

namespace data {

// A piece of a WHERE clause. Its text is made only from fixed words and placeholder names —
// and, for the server procedures that take their condition as SQL text, from date and integer
// literals written from QDate and int values. Whatever a user typed travels in `valores` and is
// bound, never pasted.
struct CondicaoSql {
    QString texto;
    QList<QPair<QString, QVariant>> valores;

    // Binds the values on a statement prepared with this text.
    void aplica(fb::Statement& st) const;
    // Both conditions, each in parentheses.
    CondicaoSql operator&&(const CondicaoSql& outra) const;
    // The text for a procedure that receives its condition as SQL text. Such a condition has
    // nothing to bind: asking it of one that has is a programming error (std::logic_error).
    const QString& textoLiteral() const;
};

}  // namespace data
