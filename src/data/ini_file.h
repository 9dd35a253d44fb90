#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace data {

// An INI file read the way the suite's Windows programs read theirs: sections and keys
// without regard to case, the first occurrence wins, a value is the text after the first
// "=" with surrounding blanks removed (and one pair of enclosing quotes), ";" starts a
// comment line, and bytes are kept as they are (enciphered values hold arbitrary bytes;
// backslashes, commas and "%" mean nothing special).
class IniFile {
public:
    IniFile() = default;
    static std::optional<IniFile> load(const QString& path);  // nullopt when it cannot be read
    static IniFile fromBytes(const QByteArray& content);

    bool hasKey(const QString& section, const QString& key) const;
    QByteArray rawValue(const QString& section, const QString& key) const;  // empty when absent
    // The value as text: UTF-8 when it is valid UTF-8, else Windows Latin-1.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    QStringList keys(const QString& section) const;

    // Changes or adds a key, keeping every other line as it was.
    void setValue(const QString& section, const QString& key, const QString& value);
    bool save(const QString& path) const;
    QByteArray toBytes() const;

private:
    struct Line {
        QByteArray text;
        QByteArray section;  // lower-case section this line belongs to
        QByteArray key;      // lower-case key, empty for non key lines
        QByteArray value;
    };
    std::vector<Line> lines_;
    const Line* find(const QString& section, const QString& key) const;
};

}  // namespace data
