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

// The lexical rules both the parameter parser and the saved reports' statement check follow,
// so that they agree on what is a literal, a comment or a name.
bool isSqlNameStart(QChar c);
bool isSqlNameChar(QChar c);
// Index of the quote that closes the literal or quoted identifier opened at `open` (a doubled
// quote stays inside it); sql.size() when it is never closed.
int endOfQuoted(const QString& sql, int open);
// Index of the last character of the comment that starts at `start` ("--" up to and with the
// line's end, "/*" up to "*/"; the text's last index when it is never closed); -1 when no
// comment starts there.
int endOfComment(const QString& sql, int start);

}  // namespace fb
