/*
 * Reads and writes INI text while keeping every line, including comments and blank lines, so a
 * saved file matches the loaded one except for edited values and CRLF line endings. fromBytes
 * turns each line into a Line that holds its raw text and its section, plus a lower-cased key and
 * an unquoted value for key=value lines. Lookups scan these lines case-insensitively by section
 * and key. setValue edits or inserts a line, and toBytes writes the raw texts back.
 */
#include "data/ini_file.h"

#include <QFile>
#include <QSaveFile>

namespace data {

namespace {

// Section and key names are compared trimmed and lower-cased.
QByteArray lowerAscii(const QByteArray& s) { return s.trimmed().toLower(); }

// Drops one matching pair of quotes: "a b" and 'a b' both give a b, while "a b' is kept as it is.
QByteArray unquote(QByteArray v) {
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

}  // namespace

std::optional<IniFile> IniFile::load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromBytes(f.readAll());
}

IniFile IniFile::fromBytes(const QByteArray& content) {
    IniFile ini;
    QByteArray section;
    const QList<QByteArray> raw = content.split('\n');
    for (int i = 0; i < raw.size(); ++i) {
        QByteArray text = raw[i];
        if (text.endsWith('\r')) text.chop(1);
        // A final newline leaves an empty last piece, which is dropped so that saving does not add
        // an extra line.
        if (i == raw.size() - 1 && text.isEmpty()) break;
        // A UTF-8 byte order mark at the start of the first line is removed.
        if (i == 0 && text.startsWith("\xEF\xBB\xBF")) text = text.mid(3);
        Line line{text, section, {}, {}};
        QByteArray t = text.trimmed();
        if (t.startsWith('[')) {
            int close = t.indexOf(']');
            // [Main] gives main; with no closing bracket, the rest of the line is the name. The
            // section applies to the lines that follow.
            section = lowerAscii(t.mid(1, close < 0 ? -1 : close - 1));
            line.section = section;
        } else if (!t.startsWith(';') && t.contains('=')) {
            int eq = t.indexOf('=');
            line.key = lowerAscii(t.left(eq));
            line.value = unquote(t.mid(eq + 1));
        }
        ini.lines_.push_back(line);
    }
    return ini;
}

// The first matching line wins when a key repeats; lines without a key never match.
const IniFile::Line* IniFile::find(const QString& section, const QString& key) const {
    const QByteArray s = lowerAscii(section.toUtf8());
    const QByteArray k = lowerAscii(key.toUtf8());
    for (const Line& l : lines_)
        if (!l.key.isEmpty() && l.section == s && l.key == k) return &l;
    return nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const { return find(section, key) != nullptr; }

QByteArray IniFile::rawValue(const QString& section, const QString& key) const {
    const Line* l = find(section, key);
    return l ? l->value : QByteArray();
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const Line* l = find(section, key);
    if (!l) return fallback;
    QString utf8 = QString::fromUtf8(l->value);
    // The bytes are read as UTF-8 only if they survive the round trip without replacement
    // characters; otherwise each byte is taken as Latin-1.
    if (utf8.toUtf8() == l->value && !utf8.contains(QChar::ReplacementCharacter)) return utf8;
    return QString::fromLatin1(l->value);
}

QStringList IniFile::keys(const QString& section) const {
    const QByteArray s = lowerAscii(section.toUtf8());
    QStringList out;
    for (const Line& l : lines_)
        if (!l.key.isEmpty() && l.section == s && !out.contains(QString::fromUtf8(l.key)))
            out << QString::fromUtf8(l.key);
    return out;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray s = lowerAscii(section.toUtf8());
    const QByteArray k = lowerAscii(key.toUtf8());
    const QByteArray v = value.toUtf8();
    int lastOfSection = -1;
    // Scans the section's lines for the key and, failing that, remembers the section's last line,
    // after which a new key is inserted.
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        if (l.section != s) continue;
        lastOfSection = static_cast<int>(i);
        if (l.key == k) {
            l.value = v;
            // The edited line is rewritten as key=value with the key as passed, so the old line's
            // quotes, spacing and case are lost.
            l.text = key.toUtf8() + '=' + v;
            return;
        }
    }
    Line added{key.toUtf8() + '=' + v, s, k, v};
    // A section that is not present yet is appended at the end, with a header written as passed.
    if (lastOfSection < 0) {
        lines_.push_back(Line{'[' + section.toUtf8() + ']', s, {}, {}});
        lines_.push_back(added);
    } else {
        lines_.insert(lines_.begin() + lastOfSection + 1, added);
    }
}

QByteArray IniFile::toBytes() const {
    QByteArray out;
    for (const Line& l : lines_) out += l.text + "\r\n";
    return out;
}

// QSaveFile writes to a temporary file and replaces path only when commit succeeds, so a failed
// write leaves the old file in place.
bool IniFile::save(const QString& path) const {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(toBytes());
    return f.commit();
}

}  // namespace data
