#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <variant>

#include "cli/invocation.h"

// What a home-automation system publishes to a thermostat's command topics, read into the changes
// `tepidora-cli set` applies: the same checks follow, and what is not given goes back as read.
namespace Bridge {

// The largest command taken; a longer one is refused unread.
inline constexpr qsizetype MaxCommandBytes = 4096;

// The changes, or the message that says why the command is refused (nothing is then sent).
using Command = std::variant<Cli::SettingsChanges, QString>;

// P/ID/set: a JSON object with any of mode, temperature, holidayDays, season, delta, correction,
// sensitivity; words as `set` takes them ("manual", "winter", "high"), numbers as JSON numbers.
// Unknown fields, wrong types, words outside the lists and values that fail the Settings tab's
// check are refused.
Command ReadSetCommand(const QByteArray &payload, const QLocale &locale = QLocale());
// P/ID/set/temperature and P/ID/set/mode: a bare value ("21.5", "auto").
Command ReadTemperatureCommand(const QByteArray &payload, const QLocale &locale = QLocale());
Command ReadModeCommand(const QByteArray &payload);

} // namespace Bridge
