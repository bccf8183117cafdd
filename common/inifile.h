#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A settings file with the semantics of Windows profile files: section and key names compare
// case-insensitively, blanks around names and values are dropped, one pair of quotes around a
// value is removed, and the first of several equal sections or keys is the one that counts.
// Lines the program does not understand (comments, garbage) are kept as they were when the
// file is written back. Every operation takes time in step with the file's size or less, so
// that a long list of thermostats neither slows the start nor the close.
class IniFile {
public:
    // Reads the file at path. A missing file gives an empty document and succeeds; a file that
    // exists but cannot be read fails with a readable reason in error.
    bool Load(const QString &path, QString *error = nullptr);
    // Replaces the file at path in one step: either the whole new text is there or the old file
    // is left untouched.
    bool Save(const QString &path, QString *error = nullptr) const;

    // The document as text, and back. A byte-order mark makes the text UTF-16 (little- or
    // big-endian) or UTF-8; without one each line is UTF-8 where it is valid UTF-8, else Latin-1,
    // so that files written by older tools keep their accents. CR, LF and CR LF all end a line.
    // The text is written with CR LF line ends, in UTF-16 with its mark when it was read so,
    // else in UTF-8 (with the mark when it was read with one).
    QByteArray ToText() const;
    static IniFile FromText(const QByteArray &text);

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // The value read as a decimal integer; defaultValue when missing or not an integer.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // The key names of a section in file order, each once.
    QStringList ReadSection(const QString &section) const;

    // Replaces the key's value where it stands, or appends the key to its section (and the
    // section to the document). Values are quoted when needed so that they read back unchanged;
    // line breaks, which a value cannot hold, become blanks.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void DeleteKey(const QString &section, const QString &key);
    // Deletes every key of the section; its other lines stay.
    void DeleteKeys(const QString &section);

    // The encodings a file is read in and written back in.
    enum class Encoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE };

private:
    struct Line {
        QString text;  // the line as it stands in the file
        QString key;   // empty for lines that hold no key
        QString value; // the value as read
    };
    struct Section {
        QString name;
        QString header;                     // empty for the lines before the first section
        QList<Line> lines;                  // up to the last line that is not blank
        QList<Line> blankLines;             // the blank lines after them; new keys go before these
        QHash<QString, qsizetype> keyLines; // a key's folded name -> its first line in `lines`

        void Append(const Line &line); // a line read from the file, in file order; IndexKeys follows
        void IndexKeys();
        template <typename Predicate>
        void RemoveKeyLines(Predicate isRemoved);
    };

    void appendLine(const QString &text);
    void appendSection(const QString &name, const QString &header);
    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    static const Line *findKey(const Section &section, const QString &key);

    QList<Section> sections{Section{}};
    QHash<QString, qsizetype> sectionIndex; // folded section name -> its first section
    Encoding encoding = Encoding::Utf8;
};
