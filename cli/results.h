#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QString>

#include "common/knownthermostat.h"
#include "common/programpoint.h"
#include "link/modulecommands.h"
#include "sensors/sensorlist.h"
#include "status/settingsmessages.h"
#include "status/statusreport.h"

// What each command prints: lines of text with the window's own texts, or, with --json, one JSON
// object of numbers and plain words. Temperatures are in degrees there, the delta in tenths as
// the Settings tab has it; choices are the words of cli/words.h, null for a value outside them.
// In the lines, names and addresses show each control character as \xHH ("\x1b"), so that a
// thermostat's name cannot drive the terminal; JSON escapes them itself.
namespace Cli {

// The object as one line of compact JSON.
QString JsonLine(const QJsonObject &object);

// status: the Info tab's texts, one a line, the name last.
QString StatusText(const StatusValues &values, const QString &name, const QLocale &locale = QLocale());
// {"temperature", "setPoint", "mode", "clock": {"day", "hour", "minute"}, "season",
//  "nextChange": {"day", "hour", "minute"} or null, "holidayDays", "name"}
// nextChange is there when the Info tab shows it (Auto or Jolly mode); its day is null in Jolly mode.
QJsonObject StatusJson(const StatusValues &values, const QString &name);

// settings and set: the Settings tab's fields, one a line, under their captions.
QString SettingsText(const StatusValues &status, const AdvancedValues &advanced, const QLocale &locale = QLocale());
// {"mode", "manualTemperature", "holidayDays", "season", "webConnection", "delta", "correction", "sensitivity"}
QJsonObject SettingsJson(const StatusValues &status, const AdvancedValues &advanced);

// clock: the time sent, as the Info tab then shows the thermostat's clock.
QString ClockText(const QDateTime &sent);
// {"date": "2013-12-31", "day", "hour", "minute"}
QJsonObject ClockJson(const QDateTime &sent);

// program get: the listing's lines.
QString ProgramText(const ProgramPointList &program, bool week, const QLocale &locale = QLocale());
// {"program": "week" or "jolly", "points": [{"time", "day", "hour", "minute", "temperature"}], "file"}
// time is the minute as the program holds it (of the week, or of the day in the Jolly program);
// day, hour and minute are null for a time outside the week (or the day), and the Jolly
// program's points have no day. file is there when the program was saved.
QJsonObject ProgramJson(const ProgramPointList &program, bool week, const QString &file);

// program put: {"program", "file", "truncated"}; truncated when points beyond 24 a day were left out.
QJsonObject ProgramPutJson(bool week, const QString &file, bool truncated);

// network get and set: the Network tab's fields, one a line, under their captions; never the
// pass phrase.
QString NetworkText(const Module::Fields &settings);
// {"networkName", "dhcp", "ipAddress", "gateway", "dns"}; dhcp is true or false.
QJsonObject NetworkJson(const Module::Fields &settings);

// discover: one line per thermostat that told its name, "address name".
QString FoundText(const KnownThermostatList &found);
// {"thermostats": [{"address", "name"}]}
QJsonObject FoundJson(const KnownThermostatList &found);

// Said when a reply the command needs came incomplete.
QString IncompleteReplyText();

// An interrupted write: its messages by name, as far as each got.
struct WriteProgress {
    QStringList confirmed; // the thermostat acknowledged them
    QString unconfirmed;   // sent, its acknowledgement not yet come: it may have been written
    QStringList notSent;
};
// "Operazione interrotta." and a line for each kind of message there is, or one line saying that
// nothing was sent.
QString InterruptedWriteText(const WriteProgress &progress);

// list: one line per known thermostat, "* address name" for the active one, "  address name" else.
QString KnownText(const QList<Sensors::SensorRow> &rows);
// {"thermostats": [{"address", "name", "active"}]}
QJsonObject KnownJson(const QList<Sensors::SensorRow> &rows);

} // namespace Cli
