/*
 * Reads, edits and writes INI text while keeping every line as read, so a saved file changes only
 * where a value was written or deleted. The first section, never opened by a header, collects the
 * lines before the first header; lookups skip it, and its lines never become entries. Section and
 * key names match without regard to case. Save replaces the file in one step, always as UTF-8 with
 * CRLF line ends.
 */
#include "app/inifile.h"

#include <QFile>
#include <QStringDecoder>
#include <utility>

#include "app/atomicfile.h"

namespace {
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only spaces and tabs are trimmed, unlike QString::trimmed, so other whitespace stays part of
    // the text.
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
    // Needs two characters, so a lone quote stays. Mismatched quotes are kept as read, while a
    // value wrapped in one matching pair of quotes loses that pair.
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
    // A value with an outer blank would read back trimmed, and one already wrapped in matching
    // quotes would lose them. Both get an outer pair of double quotes; a plain word stays bare.
    if (decodeValue(storable) == storable)
        return storable;
    return u'"' + storable + u'"';
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString decodeFileText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // Text that is not valid UTF-8 is read again as Latin-1, byte by byte, so single-byte files
    // still load.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
} // namespace

bool IniFile::Load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        *this = IniFile();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read error after a successful open still fails, and leaves this object unchanged.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    *this = FromText(bytes);
    return true;
}

bool IniFile::Save(const QString &path, QString *error) const { return WriteFileAtomically(path, ToText(), error); }

QByteArray IniFile::ToText() const
{
    QString text;
    for (const Section &section : sections) {
        if (!section.header.isEmpty())
            text += section.header + QLatin1String("\r\n");
        for (const Line &line : section.lines)
            text += line.text + QLatin1String("\r\n");
    }
    return text.toUtf8();
}

IniFile IniFile::FromText(const QByteArray &bytes)
{
    IniFile ini;
    QStringList lines = decodeFileText(bytes).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not an empty line of its own
    for (QString text : lines) {
        if (text.endsWith(u'\r'))
            text.chop(1);
        const QString trimmed = trimBlanks(text);
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            // Without a closing bracket the name runs to the end of the line, so "[Web" names Web;
            // text after "]" is ignored.
            const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1);
            ini.sections.append(Section{trimBlanks(name), text, {}});
            continue;
        }
        Line line{text, QString(), QString()};
        const qsizetype equals = trimmed.indexOf(u'=');
        // A line is an entry only inside a named section, when it is not a ';' comment and has at
        // least one character before its '='. So "=x" and "; a=b" stay plain lines, kept only as
        // text.
        const bool isEntry = ini.sections.size() > 1 && !trimmed.startsWith(u';') && equals > 0;
        if (isEntry) {
            line.key = trimBlanks(trimmed.left(equals));
            line.value = decodeValue(trimmed.mid(equals + 1));
        }
        ini.sections.last().lines.append(line);
    }
    return ini;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    // Starts at 1 so the leading headerless section never matches; with duplicate section names
    // the first one wins.
    for (qsizetype i = 1; i < sections.size(); ++i) {
        if (sameName(sections[i].name, name))
            return &sections[i];
    }
    return nullptr;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const IniFile::Line *IniFile::findKey(const Section &section, const QString &key)
{
    for (const Line &line : section.lines) {
        if (!line.key.isEmpty() && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *found = findSection(section);
    const Line *line = found ? findKey(*found, key) : nullptr;
    return line ? line->value : defaultValue;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // Base 10 only, so "0x10" or "12abc" give the default, as does a missing key, whose empty text
    // does not parse.
    const int value = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *found = findSection(section)) {
        for (const Line &line : found->lines) {
            if (!line.key.isEmpty() && !keys.contains(line.key, Qt::CaseInsensitive))
                keys.append(line.key);
        }
    }
    return keys;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Section *target = findSection(section);
    if (!target) {
        sections.append(Section{section, u'[' + section + u']', {}});
        target = &sections.last();
    }
    const QString storable = storableValue(value);
    // The line is rebuilt from key and encoded value, so the old line's spacing is not kept; the
    // value held is the one with line breaks turned to blanks.
    const Line line{key + u'=' + encodeValue(storable), key, storable};
    if (const Line *existing = findKey(*target, key)) {
        // Turns the found pointer into an index; only the first line with that key is replaced,
        // and later duplicates stay.
        target->lines[existing - target->lines.constData()] = line;
        return;
    }
    // New keys go after the section's last non-empty line, before the blank lines that
    // separate it from the next section.
    qsizetype position = target->lines.size();
    while (position > 0 && trimBlanks(target->lines[position - 1].text).isEmpty())
        --position;
    target->lines.insert(position, line);
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    if (Section *target = findSection(section)) {
        // Removes every line with that key, duplicates included; a missing section or key changes
        // nothing.
        target->lines.removeIf([&key](const Line &line) { return !line.key.isEmpty() && sameName(line.key, key); });
    }
}
