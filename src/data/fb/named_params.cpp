/*
 * Rewrites SQL for the engine in one pass over its characters. Quoted literals, quoted identifiers
 * and comments are copied whole. Each :NAME becomes ? with its name recorded in upper case, and
 * each bare ? records an empty name, so names holds one entry per placeholder, in order. E.g. "A =
 * :cod AND B = ? -- :x" becomes "A = ? AND B = ? -- :x" with names COD and empty.
 */
#include "data/fb/named_params.h"

namespace fb {

bool isSqlNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isSqlNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

int endOfQuoted(const QString& sql, int open) {
    const QChar quote = sql.at(open);
    const int n = int(sql.size());
    int j = open + 1;
    while (j < n) {
        if (sql.at(j) == quote) {
            // A doubled quote is an escaped quote, so 'it''s' stays one literal.
            if (j + 1 < n && sql.at(j + 1) == quote) { j += 2; continue; }
            break;
        }
        ++j;
    }
    return j;
}

int endOfComment(const QString& sql, int start) {
    const int n = int(sql.size());
    // Two characters are needed to recognise a comment start.
    if (start + 1 >= n) return -1;
    if (sql.at(start) == u'-' && sql.at(start + 1) == u'-') {
        const int j = int(sql.indexOf(u'\n', start));
        return j < 0 ? n - 1 : j;
    }
    if (sql.at(start) == u'/' && sql.at(start + 1) == u'*') {
        const int j = int(sql.indexOf(QStringLiteral("*/"), start + 2));
        return j < 0 ? n - 1 : j + 1;
    }
    return -1;
}

ParsedSql parseNamedParameters(const QString& sql) {
    ParsedSql out;
    out.sql.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const int j = endOfQuoted(sql, i);
            out.sql += sql.mid(i, j - i + 1);
            i = j;
        } else if (const int fim = endOfComment(sql, i); fim >= 0) {
            out.sql += sql.mid(i, fim - i + 1);
            i = fim;
        } else if (c == u':' && i + 1 < n && isSqlNameStart(sql.at(i + 1)) &&
                   (i == 0 || !isSqlNameChar(sql.at(i - 1)))) {
            // Reached only when the colon is followed by a name start and not preceded by a name
            // character, so the colon in "A:B" is kept.
            int j = i + 1;
            while (j < n && isSqlNameChar(sql.at(j))) ++j;
            out.names << sql.mid(i + 1, j - i - 1).toUpper();
            out.sql += u'?';
            i = j - 1;
        } else if (c == u'?') {
            out.names << QString();
            out.sql += c;
        } else {
            out.sql += c;
        }
    }
    return out;
}

}  // namespace fb
