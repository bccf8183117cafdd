#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

// The plain English words that name the thermostat's choices on the command line and in the
// JSON results, indexed by the value the thermostat uses.
namespace Cli {

QStringList ModeWords();        // 0 manual, 1 auto, 2 jolly, 3 holiday
QStringList SeasonWords();      // 0 summer, 1 winter
QStringList SensitivityWords(); // 0 high, 1 medium, 2 low
QStringList SwitchWords();      // 0 off, 1 on
QStringList DayWords();         // 0 monday ... 6 sunday

// The word for a value, or null for a value outside the list.
QJsonValue WordOf(const QStringList &words, int value);
// The value a word names; empty for any other text.
std::optional<int> ValueOfWord(const QStringList &words, const QString &word);

} // namespace Cli
