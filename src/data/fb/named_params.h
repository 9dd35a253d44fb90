#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// SQL with ":NAME" placeholders rewritten to "?" and the name of each position
// (upper case). Quoted strings, quoted identifiers and comments are left alone.
struct ParsedSql {
    QString sql;
    QStringList names;  // one entry per "?", empty for a positional "?"
};

ParsedSql parseNamedParameters(const QString& sql);

}  // namespace fb
