/*
 * Maps thermostat values to command-line words and back by position in fixed word lists, so a
 * value's word is the list entry at that index.
 */
#include "cli/words.h"

namespace Cli {

QStringList ModeWords() { return {"manual", "auto", "jolly", "holiday"}; }
QStringList SeasonWords() { return {"summer", "winter"}; }
QStringList SensitivityWords() { return {"high", "medium", "low"}; }
QStringList SwitchWords() { return {"off", "on"}; }
QStringList DayWords() { return {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}; }

QJsonValue WordOf(const QStringList &words, int value)
{
    // A negative or too-large value gives JSON null rather than throwing: ModeWords has four
    // entries, so 4 gives null.
    if (value < 0 || value >= words.size())
        return QJsonValue::Null;
    return words.at(value);
}

std::optional<int> ValueOfWord(const QStringList &words, const QString &word)
{
    const qsizetype index = words.indexOf(word);
    if (index < 0)
        return std::nullopt;
    return static_cast<int>(index);
}

} // namespace Cli
