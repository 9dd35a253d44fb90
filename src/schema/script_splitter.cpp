/*
 * Walks the script one character at a time and builds the current statement. Quoted text is copied
 * whole, and comments are replaced by whitespace. The text is cut wherever the current terminator
 * appears. flush either stores the finished statement or, for a SET TERM line, switches the
 * terminator and drops the line.
 */
#include "schema/script_splitter.h"

#include <QRegularExpression>

namespace schema {

QStringList splitStatements(const QString& script) {
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    const int n = script.size();
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // With "SET TERM ^ ;" the ";" ends the text "SET TERM ^", and "^" becomes the terminator.
    // Later, "SET TERM ; ^" is cut at "^", and the text "SET TERM ;" restores ";". Neither line
    // reaches the output.
    auto flush = [&] {
        QString s = current.trimmed();
        current.clear();
        if (s.isEmpty()) return;
        auto m = setTerm.match(s);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out << s;
    };
    for (int i = 0; i < n; ++i) {
        QChar c = script.at(i);
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            // The scan stops at a closing quote that is not doubled; a doubled quote is stepped
            // over as a pair, so 'it''s' stays one literal. An unclosed quote runs to the end of
            // the script.
            while (j < n && !(script.at(j) == c && !(j + 1 < n && script.at(j + 1) == c))) {
                if (script.at(j) == c) ++j;  // doubled quote
                ++j;
            }
            // The quotes themselves are copied with the text, and i moves onto the closing quote.
            current += script.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            // A line comment ends at its newline, which is consumed with it. The added newline
            // keeps the words on either side apart.
            int j = script.indexOf(u'\n', i);
            if (j < 0) j = n - 1;
            i = j;
            current += u'\n';
        } else if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            int j = script.indexOf(QStringLiteral("*/"), i + 2);
            i = j < 0 ? n - 1 : j + 1;
            current += u' ';
        } else if (script.mid(i, term.size()) == term) {
            i += term.size() - 1;
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return out;
}

}  // namespace schema
