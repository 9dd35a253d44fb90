#include "data/fb/named_params.h"

namespace fb {

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
}  // namespace

ParsedSql parseNamedParameters(const QString& sql) {
    ParsedSql out;
    out.sql.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.sql += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            int j = sql.indexOf(u'\n', i);
            if (j < 0) j = n - 1;
            out.sql += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out.sql += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == u':' && i + 1 < n && isNameStart(sql.at(i + 1)) &&
                   (i == 0 || !isNameChar(sql.at(i - 1)))) {
            int j = i + 1;
            while (j < n && isNameChar(sql.at(j))) ++j;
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
