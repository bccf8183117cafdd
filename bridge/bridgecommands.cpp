/*
 * Turns the payloads of the thermostat command topics into the settings changes the command line's
 * `set` applies, or into a refusal message. Each reader first refuses payloads over
 * MaxCommandBytes. ReadSetCommand then parses a JSON object and hands each key to its FieldReader
 * from fieldReaders, which either records the value in a Cli::SettingsChanges or returns a
 * message, stopping at the first problem. Numbers are rewritten as the text the Settings tab's
 * field would hold, so that Cli::FirstInvalidChange judges them as it judges typed input.
 * ReadModeCommand returns its change without that final check.
 */
#include "bridge/bridgecommands.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <functional>
#include <map>

#include "cli/settingschanges.h"
#include "cli/words.h"

namespace Bridge {

namespace {

// Every refusal, from any stage, starts with the same translated heading.
QString refusedText(const QString &why)
{
    return QCoreApplication::translate("Bridge", "Comando rifiutato: %1").arg(why);
}

// The expected part is either the list of accepted words joined with commas or the translated "a
// number".
QString wrongTypeText(const QString &field, const QString &expected)
{
    return refusedText(QCoreApplication::translate("Bridge", "%1 deve essere %2.").arg(field, expected));
}

// A JSON number as the Settings tab's field would hold it typed: the locale's decimal separator,
// every digit kept, so that the field's check sees exactly the value given.
QString typedNumber(double value, const QLocale &locale)
{
    QLocale typed = locale;
    // With grouping off, 1234.5 becomes "1234,5" in an Italian locale rather than "1.234,5".
    typed.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits keep what the sender gave: 21.123456789 stays whole, where the
    // default precision of 6 would cut it to 21.1235.
    return typed.toString(value, 'g', 15);
}

// A word of the list, as `set` takes it; empty with the message when it is none of them.
std::variant<int, QString> choiceOf(const QString &field, const QJsonValue &value, const QStringList &words)
{
    // A value that is not a JSON string, such as a number or null, is refused with the same
    // message as an unknown word.
    const std::optional<int> choice = value.isString() ? Cli::ValueOfWord(words, value.toString()) : std::nullopt;
    if (!choice)
        return wrongTypeText(field, words.join(QStringLiteral(", ")));
    return *choice;
}

using FieldReader = std::function<std::optional<QString>(const QJsonValue &, Cli::SettingsChanges &)>;

// Runs choiceOf and passes the accepted value to keep, which writes the matching SettingsChanges
// field; nothing is written when the value is refused.
std::optional<QString> readChoice(const QString &field, const QJsonValue &value, const QStringList &words,
                                  const std::function<void(int)> &keep)
{
    const std::variant<int, QString> choice = choiceOf(field, value, words);
    if (const QString *problem = std::get_if<QString>(&choice))
        return *problem;
    keep(std::get<int>(choice));
    return std::nullopt;
}

// Only JSON numbers pass here, so "temperature": "21.5" is refused, unlike the bare value on the
// temperature topic.
std::optional<QString> readNumber(const QString &field, const QJsonValue &value, const QLocale &locale,
                                  std::optional<QString> &kept)
{
    if (!value.isDouble())
        return wrongTypeText(field, QCoreApplication::translate("Bridge", "un numero"));
    kept = typedNumber(value.toDouble(), locale);
    return std::nullopt;
}

// One reader per accepted key, matched by exact, case-sensitive name.
std::map<QString, FieldReader> fieldReaders(const QLocale &locale)
{
    return {
        {"mode",
         [](const QJsonValue &value, Cli::SettingsChanges &changes) {
             return readChoice("mode", value, Cli::ModeWords(), [&changes](int mode) { changes.mode = mode; });
         }},
        {"season",
         [](const QJsonValue &value, Cli::SettingsChanges &changes) {
             // Only the word at index 1 of the season list sets winter; any other accepted word
             // sets it false.
             return readChoice("season", value, Cli::SeasonWords(),
                               [&changes](int season) { changes.winter = season == 1; });
         }},
        {"sensitivity",
         [](const QJsonValue &value, Cli::SettingsChanges &changes) {
             return readChoice("sensitivity", value, Cli::SensitivityWords(),
                               [&changes](int sensitivity) { changes.sensitivity = sensitivity; });
         }},
        {"temperature",
         [locale](const QJsonValue &value, Cli::SettingsChanges &changes) {
             return readNumber("temperature", value, locale, changes.manualTemperature);
         }},
        {"holidayDays",
         [locale](const QJsonValue &value, Cli::SettingsChanges &changes) {
             return readNumber("holidayDays", value, locale, changes.holidayDays);
         }},
        {"delta",
         [locale](const QJsonValue &value, Cli::SettingsChanges &changes) {
             return readNumber("delta", value, locale, changes.delta);
         }},
        {"correction",
         [locale](const QJsonValue &value, Cli::SettingsChanges &changes) {
             return readNumber("correction", value, locale, changes.correction);
         }},
    };
}

// The checks `set` makes before anything is sent.
Command checked(const Cli::SettingsChanges &changes, const QLocale &locale)
{
    // The first invalid field found decides the message; otherwise the changes go on unchanged.
    if (const std::optional<SettingsField> invalid = Cli::FirstInvalidChange(changes, locale))
        return InvalidFieldMessage(*invalid);
    return changes;
}

std::optional<QString> tooLong(const QByteArray &payload)
{
    // A payload of exactly MaxCommandBytes (4096) is still read; 4097 bytes is refused before any
    // parsing.
    if (payload.size() <= MaxCommandBytes)
        return std::nullopt;
    return refusedText(QCoreApplication::translate("Bridge", "supera i %1 byte.").arg(MaxCommandBytes));
}

} // namespace

Command ReadSetCommand(const QByteArray &payload, const QLocale &locale)
{
    if (const std::optional<QString> problem = tooLong(payload))
        return *problem;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    // A well-formed JSON array or scalar is refused just as malformed text is.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refusedText(QCoreApplication::translate("Bridge", "non è un oggetto JSON."));
    const QJsonObject object = document.object();
    const std::map<QString, FieldReader> readers = fieldReaders(locale);
    Cli::SettingsChanges changes;
    // The first unknown key or bad value refuses the whole command, so no partial change goes on;
    // an empty object "{}" reaches checked with no field set.
    for (auto field = object.begin(); field != object.end(); ++field) {
        const auto reader = readers.find(field.key());
        if (reader == readers.end())
            return refusedText(QCoreApplication::translate("Bridge", "il campo %1 non esiste.").arg(field.key()));
        if (const std::optional<QString> problem = reader->second(field.value(), changes))
            return *problem;
    }
    return checked(changes, locale);
}

Command ReadTemperatureCommand(const QByteArray &payload, const QLocale &locale)
{
    if (const std::optional<QString> problem = tooLong(payload))
        return *problem;
    bool number = false;
    const double value = QString::fromUtf8(payload).trimmed().toDouble(&number);
    if (!number)
        return wrongTypeText(QStringLiteral("temperature"), QCoreApplication::translate("Bridge", "un numero"));
    Cli::SettingsChanges changes;
    changes.manualTemperature = typedNumber(value, locale);
    return checked(changes, locale);
}

Command ReadModeCommand(const QByteArray &payload)
{
    if (const std::optional<QString> problem = tooLong(payload))
        return *problem;
    Cli::SettingsChanges changes;
    // The trimmed text is wrapped as a JSON string, so the same word lookup and message apply as
    // for "mode" in the set object.
    if (const std::optional<QString> problem =
            readChoice("mode", QString::fromUtf8(payload).trimmed(), Cli::ModeWords(),
                       [&changes](int mode) { changes.mode = mode; }))
        return *problem;
    // The mode word list is the only check here; checked is not called.
    return changes;
}

} // namespace Bridge
