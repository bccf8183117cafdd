/*
 * Keeps a settings file as sections of its original lines, each parsed into key and value where it
 * holds one, so lines that are not rewritten go back out verbatim. FromText decodes the bytes,
 * cuts them into lines and feeds them in order to appendLine, which opens sections and routes
 * lines; IndexKeys then builds each section's folded-key hash. Writes replace a key's line in
 * place or append before the section's trailing blanks, keeping the hashes in step, and ToText
 * writes the encoding that was read.
 */
#include "common/inifile.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "common/atomicfile.h"

namespace {
// Only space and tab count; other whitespace, such as a form feed, stays part of the text.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

// A stored value as it reads: blanks dropped, then one pair of matching quotes removed.
QString decodeValue(const QString &stored)
{
    const QString value = trimBlanks(stored);
    // Needs two characters and the same quote at both ends: "\"a\"" gives a, while "'a\"" or a
    // lone quote stays as it is.
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// A line can hold no line break: those become blanks.
QString storableValue(const QString &value)
{
    QString storable = value;
    storable.replace(u'\r', u' ').replace(u'\n', u' ');
    return storable;
}

// Quotes a value only when reading it bare would change it.
QString encodeValue(const QString &storable)
{
    // A value with outer blanks or matching outer quotes would change when read, so it is wrapped:
    // " x " is stored as "\" x \"", which decodes back to " x ".
    if (decodeValue(storable) == storable)
        return storable;
    return u'"' + storable + u'"';
}

// Section and key names compare whatever their case: equal names fold to the same text.
QString folded(const QString &name) { return name.toCaseFolded(); }

bool isBlankLine(const QString &text) { return trimBlanks(text).isEmpty(); }

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";
constexpr char Utf16LEMark[] = "\xFF\xFE";
constexpr char Utf16BEMark[] = "\xFE\xFF";

// Cuts text (a QStringView or QByteArrayView) at CR LF, CR and LF; the line end at the very
// end starts no further line.
template <typename TextView>
QList<TextView> splitLines(TextView text)
{
    using Char = typename TextView::value_type;
    const Char cr = Char(u'\r'), lf = Char(u'\n');
    QList<TextView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != cr && text[i] != lf)
            continue;
        lines.append(text.sliced(start, i - start));
        // CR followed by LF is one line end; skipping the LF keeps it from ending an extra empty
        // line.
        if (text[i] == cr && i + 1 < text.size() && text[i + 1] == lf)
            ++i;
        start = i + 1;
    }
    // Text after the last line end forms a final line, while a trailing line end adds none, so
    // "a\r\n" gives one line.
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

QStringList decodeUtf16Lines(QByteArrayView text, QStringConverter::Encoding encoding)
{
    // The file's mark is already cut off, so ConvertInitialBom makes a further U+FEFF at the start
    // decode as text instead of being dropped.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder(text);
    QStringList lines;
    for (const QStringView line : splitLines(QStringView(decoded)))
        lines.append(line.toString());
    return lines;
}

// A U+FEFF at the start of a line is text like any other (only the file's own mark is not), so
// it is kept; QString::fromUtf8 would drop it and the file would not read back as written.
QString decodeUtf8Line(QByteArrayView line)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(line);
}

// Lines without a byte-order mark: a line may be Latin-1 while the others are UTF-8.
QStringList decodeByteLines(QByteArrayView text)
{
    QStringList lines;
    for (const QByteArrayView line : splitLines(text))
        lines.append(line.isValidUtf8() ? decodeUtf8Line(line) : QString::fromLatin1(line));
    return lines;
}

QStringList decodeLines(QByteArrayView bytes, IniFile::Encoding &encoding)
{
    const auto afterMark = [bytes](const char *mark) { return bytes.sliced(qstrlen(mark)); };
    if (bytes.startsWith(Utf16LEMark)) {
        encoding = IniFile::Encoding::Utf16LE;
        return decodeUtf16Lines(afterMark(Utf16LEMark), QStringConverter::Utf16LE);
    }
    if (bytes.startsWith(Utf16BEMark)) {
        encoding = IniFile::Encoding::Utf16BE;
        return decodeUtf16Lines(afterMark(Utf16BEMark), QStringConverter::Utf16BE);
    }
    if (bytes.startsWith(Utf8Mark)) {
        encoding = IniFile::Encoding::Utf8WithMark;
        return decodeByteLines(afterMark(Utf8Mark));
    }
    encoding = IniFile::Encoding::Utf8;
    return decodeByteLines(bytes);
}

QByteArray encodeText(const QString &text, IniFile::Encoding encoding)
{
    const auto utf16 = [&text](const char *mark, QStringConverter::Encoding utf16Encoding) {
        QStringEncoder encoder(utf16Encoding);
        return QByteArray(mark) + QByteArray(encoder(text));
    };
    switch (encoding) {
    case IniFile::Encoding::Utf16LE:
        return utf16(Utf16LEMark, QStringConverter::Utf16LE);
    case IniFile::Encoding::Utf16BE:
        return utf16(Utf16BEMark, QStringConverter::Utf16BE);
    case IniFile::Encoding::Utf8WithMark:
        return Utf8Mark + text.toUtf8();
    case IniFile::Encoding::Utf8:
        break;
    }
    return text.toUtf8();
}
} // namespace

bool IniFile::Load(const QString &path, QString *error)
{
    // Missing and Read both go on to FromText; only Failed returns early, leaving this object
    // unchanged.
    const FileContents contents = ReadRegularFile(path);
    if (contents.status == FileContents::Status::Failed) {
        if (error)
            *error = contents.error;
        return false;
    }
    *this = FromText(contents.bytes); // a missing file reads as an empty one
    return true;
}

bool IniFile::Save(const QString &path, QString *error) const { return WriteFileAtomically(path, ToText(), error); }

QByteArray IniFile::ToText() const
{
    QString text;
    const auto appendLine = [&text](const QString &line) {
        text += line;
        text += QLatin1String("\r\n");
    };
    for (const Section &section : sections) {
        if (!section.header.isEmpty())
            appendLine(section.header);
        for (const Line &line : section.lines)
            appendLine(line.text);
        // Blank lines come after a section's key lines, so keys appended by WriteString land
        // before the gap that precedes the next header.
        for (const Line &line : section.blankLines)
            appendLine(line.text);
    }
    return encodeText(text, encoding);
}

IniFile IniFile::FromText(const QByteArray &bytes)
{
    IniFile ini;
    for (const QString &line : decodeLines(bytes, ini.encoding))
        ini.appendLine(line);
    for (Section &section : ini.sections)
        section.IndexKeys();
    return ini;
}

void IniFile::appendLine(const QString &text)
{
    const QString trimmed = trimBlanks(text);
    // A header is any line whose trimmed text starts with a bracket, and without a closing bracket
    // the rest of the line is the name: "[ a ] x" names a.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        const QString name = trimBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1));
        appendSection(name, text);
        return;
    }
    Line line{text, QString(), QString()};
    const qsizetype equals = trimmed.indexOf(u'=');
    // Lines in the unnamed first section are never entries, nor are lines starting with ';' or
    // with '=' (equals at 0 would leave an empty key).
    const bool isEntry = sections.size() > 1 && !trimmed.startsWith(u';') && equals > 0;
    if (isEntry) {
        line.key = trimBlanks(trimmed.left(equals));
        line.value = decodeValue(trimmed.mid(equals + 1));
    }
    sections.last().Append(line);
}

void IniFile::appendSection(const QString &name, const QString &header)
{
    // A repeated section name keeps pointing at its first section, but the later one is still
    // stored, so its lines are written back.
    if (!sectionIndex.contains(folded(name)))
        sectionIndex.insert(folded(name), sections.size());
    sections.append(Section{name, header, {}, {}, {}});
}

void IniFile::Section::Append(const Line &line)
{
    // Blank lines are held back until a non-blank line follows, so a section's trailing blanks end
    // in blankLines and all others in lines.
    if (isBlankLine(line.text)) {
        blankLines.append(line);
        return;
    }
    lines.append(blankLines);
    blankLines.clear();
    lines.append(line);
}

// Walks the lines backwards so that the first line of a key is the one that stays indexed.
void IniFile::Section::IndexKeys()
{
    keyLines.clear();
    keyLines.reserve(lines.size());
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (!lines[i].key.isEmpty())
            keyLines.insert(folded(lines[i].key), i);
    }
}

template <typename Predicate>
void IniFile::Section::RemoveKeyLines(Predicate isRemoved)
{
    lines.removeIf([&isRemoved](const Line &line) { return !line.key.isEmpty() && isRemoved(line); });
    // Blank lines now at the end join those that separate the section from the next.
    qsizetype end = lines.size();
    while (end > 0 && isBlankLine(lines[end - 1].text))
        --end;
    blankLines = lines.mid(end) + blankLines;
    lines.resize(end);
    // Removal shifts the positions of later lines, so the key hash is rebuilt from scratch.
    IndexKeys();
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto found = sectionIndex.constFind(folded(name));
    return found == sectionIndex.cend() ? nullptr : &sections[*found];
}

// Not through the const version: writing must detach `sections` from the copies that share it.
IniFile::Section *IniFile::findSection(const QString &name)
{
    const auto found = sectionIndex.constFind(folded(name));
    return found == sectionIndex.cend() ? nullptr : &sections[*found];
}

const IniFile::Line *IniFile::findKey(const Section &section, const QString &key)
{
    const auto found = section.keyLines.constFind(folded(key));
    return found == section.keyLines.cend() ? nullptr : &section.lines[*found];
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *found = findSection(section);
    const Line *line = found ? findKey(*found, key) : nullptr;
    // A section without the key also gives defaultValue, while an existing key with an empty value
    // gives "", not the default.
    return line ? line->value : defaultValue;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // A missing key reads as "", which toInt refuses, as it refuses a fraction such as "2.5" or a
    // number past int range; each gives defaultValue.
    const int value = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *found = findSection(section)) {
        for (qsizetype i = 0; i < found->lines.size(); ++i) {
            const QString &key = found->lines[i].key;
            if (!key.isEmpty() && found->keyLines.value(folded(key)) == i)
                keys.append(key); // the key's first line
        }
    }
    return keys;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Section *target = findSection(section);
    if (!target) {
        // The new section goes after all others, following the previous section's trailing blank
        // lines, with a header built from the name as given.
        appendSection(section, u'[' + section + u']');
        target = &sections.last();
    }
    const QString storable = storableValue(value);
    const Line line{key + u'=' + encodeValue(storable), key, storable};
    const QString name = folded(key);
    if (const auto existing = target->keyLines.constFind(name); existing != target->keyLines.cend()) {
        // Only the first line of a duplicated key is replaced; later duplicates keep their old
        // text but are never read.
        target->lines[*existing] = line;
        return;
    }
    // Appending to lines, not blankLines, puts the new key before the section's trailing blanks,
    // at the index the hash records.
    target->keyLines.insert(name, target->lines.size());
    target->lines.append(line);
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    if (Section *target = findSection(section)) {
        const QString name = folded(key);
        target->RemoveKeyLines([&name](const Line &line) { return folded(line.key) == name; });
    }
}

void IniFile::DeleteKeys(const QString &section)
{
    if (Section *target = findSection(section))
        target->RemoveKeyLines([](const Line &) { return true; });
}
