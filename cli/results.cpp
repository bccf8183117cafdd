/*
 * Formats each command's result two ways: as lines of text for a terminal, and as JSON objects
 * that JsonLine turns into one compact line each. Temperatures arrive in tenths and leave in
 * degrees. Days, modes, seasons and sensitivities become words through WordOf and its tables.
 * Texts from the network or the settings file pass through printable before they reach the
 * terminal. Program points are minutes from the start of the week, or of the day for Jolly, and
 * are split into day, hour and minute only when they fall inside that span. InterruptedWriteText
 * tells which messages of a stopped write reached the thermostat.
 */
#include "cli/results.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include "cli/words.h"
#include "common/nametables.h"
#include "common/weekminute.h"
#include "programs/programmodel.h"
#include "status/settingscaptions.h"

namespace Cli {

namespace {

// Tenths of a degree: 215 becomes 21.5.
double degrees(int tenths) { return tenths / 10.0; }

// Each text ends with a newline. No texts give an empty string rather than a lone newline, so
// nothing at all is printed.
QString lines(const QStringList &texts) { return texts.isEmpty() ? QString() : texts.join(u'\n') + u'\n'; }

// A control character (C0, DEL, C1) as \xHH: a text from the network or the settings file
// printed raw could move the cursor, recolour or retitle the user's terminal, or add a line.
QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        // C0 is below 0x20, DEL is 0x7f and C1 runs 0x80 to 0x9f. Each becomes two lowercase hex
        // digits padded with zero, so an escape character shows as \x1b and a line feed as \x0a.
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f))
            shown += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else
            shown += character;
    }
    return shown;
}

// The clock numbers its days 1 Monday ... 7 Sunday.
QJsonObject clockJson(int clockDay, int hour, int minute)
{
    // DayWords counts from 0, so clock day 1 (Monday) takes index 0 and day 7 takes index 6.
    return {{"day", WordOf(DayWords(), clockDay - 1)}, {"hour", hour}, {"minute", minute}};
}

QJsonValue nextChangeJson(const StatusValues &values)
{
    const std::optional<NextChangeTime> next = NextChangeOf(values);
    if (!next)
        return QJsonValue::Null;
    // A next change may lack a day, which shows as null. With no next change at all, the whole
    // value is already null.
    const QJsonValue day = next->day ? WordOf(DayWords(), *next->day) : QJsonValue::Null;
    return QJsonObject{{"day", day}, {"hour", next->hour}, {"minute", next->minute}};
}

// The Settings tab's captions of the choices.
QString choiceCaption(const QStringList &captions, int value)
{
    // A value the captions do not cover shows as ? rather than failing: mode 5 with four mode
    // captions prints ?.
    return value >= 0 && value < captions.size() ? captions.at(value) : QStringLiteral("?");
}

QJsonObject pointJson(const ProgramPoint &point, bool week)
{
    const int span = week ? MinutesPerWeek : MinutesPerDay;
    // A time outside the span has no meaningful day or clock time, so hour, minute and day become
    // null while the raw time is kept.
    const bool inside = point.Time >= 0 && point.Time < span;
    // Example, a week point at 2000: day index 2000 / 1440 = 1, day minute 560, hour 9 and minute
    // 20.
    const int dayMinute = point.Time % MinutesPerDay;
    QJsonObject json{{"time", point.Time},
                     {"hour", inside ? QJsonValue(dayMinute / 60) : QJsonValue::Null},
                     {"minute", inside ? QJsonValue(dayMinute % 60) : QJsonValue::Null},
                     {"temperature", degrees(point.Temp)}};
    if (week)
        json.insert("day", inside ? WordOf(DayWords(), point.Time / MinutesPerDay) : QJsonValue::Null);
    return json;
}

QString yesOrNo(bool yes)
{
    return yes ? QCoreApplication::translate("Cli", "sì") : QCoreApplication::translate("Cli", "no");
}

QString programWord(bool week) { return week ? QStringLiteral("week") : QStringLiteral("jolly"); }

} // namespace

QString JsonLine(const QJsonObject &object)
{
    // One object per line, so a script can read each result as a single line.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + u'\n';
}

QString StatusText(const StatusValues &values, const QString &name, const QLocale &locale)
{
    const StatusReport report = StatusReportOf(values, locale);
    // StatusReportOf builds these texts. The name, which comes from the settings file, is escaped
    // below.
    QStringList texts{report.temperature, report.setPoint, report.mode, report.clock, report.season};
    if (report.nextChange)
        texts << *report.nextChange;
    if (report.holidayLeft)
        texts << *report.holidayLeft;
    texts << printable(name);
    return lines(texts);
}

QJsonObject StatusJson(const StatusValues &values, const QString &name)
{
    // The name goes in unescaped: the JSON writer escapes control characters itself.
    return {{"temperature", degrees(values.roomTemperature)},
            {"setPoint", degrees(values.setPoint)},
            {"mode", WordOf(ModeWords(), values.mode)},
            {"clock", clockJson(values.clockDay, values.clockHour, values.clockMinute)},
            {"season", WordOf(SeasonWords(), values.Winter() ? 1 : 0)},
            {"nextChange", nextChangeJson(values)},
            {"holidayDays", values.holidayDays},
            {"name", name}};
}

QString SettingsText(const StatusValues &status, const AdvancedValues &advanced, const QLocale &locale)
{
    const StatusReport report = StatusReportOf(status, locale);
    const AdvancedReport advancedReport = AdvancedReportOf(advanced, locale);
    namespace Caption = SettingsCaptions;
    // Joins each caption to its value as "caption: value".
    const auto field = [](const QString &caption, const QString &value) {
        return caption + QStringLiteral(": ") + value;
    };
    // The sensitivity line differs from the others: its caption is a function that takes the
    // chosen caption, not a pair passed to field.
    return lines({
        field(Caption::ModeGroup(), choiceCaption(Caption::Modes(), status.mode)),
        field(Caption::ManualTemperature(), report.manualTemperature),
        field(Caption::HolidayDays(), report.holidayDays),
        field(Caption::FunctionGroup(), SeasonName(report.winter ? 1 : 0)),
        field(Caption::WebConnection(), yesOrNo(report.webConnection)),
        field(Caption::Delta(), report.delta),
        field(Caption::Correction(), advancedReport.correction),
        Caption::Sensitivity(choiceCaption(Caption::Sensitivities(), advanced.sensitivity)),
    });
}

QJsonObject SettingsJson(const StatusValues &status, const AdvancedValues &advanced)
{
    return {{"mode", WordOf(ModeWords(), status.mode)},
            {"manualTemperature", degrees(status.manualTemperature)},
            {"holidayDays", status.holidayDays},
            {"season", WordOf(SeasonWords(), status.Winter() ? 1 : 0)},
            {"webConnection", status.WebConnectionOn()},
            {"delta", status.delta},
            {"correction", degrees(advanced.correction)},
            {"sensitivity", WordOf(SensitivityWords(), advanced.sensitivity)}};
}

QString ClockText(const QDateTime &sent)
{
    // QDate numbers Monday 1 to Sunday 7, as the clock does, so DayName takes dayOfWeek without a
    // shift.
    return lines({DayName(sent.date().dayOfWeek()) + u' ' + HourMinuteText(sent.time().hour(), sent.time().minute())});
}

QJsonObject ClockJson(const QDateTime &sent)
{
    QJsonObject json = clockJson(sent.date().dayOfWeek(), sent.time().hour(), sent.time().minute());
    // The sent date, as YYYY-MM-DD, is added only here; the text form shows just the day and the
    // time.
    json.insert("date", sent.date().toString(Qt::ISODate));
    return json;
}

QString ProgramText(const ProgramPointList &program, bool week, const QLocale &locale)
{
    return lines(Programs::ProgramLines(program, week, locale));
}

QJsonObject ProgramJson(const ProgramPointList &program, bool week, const QString &file)
{
    QJsonArray points;
    for (int i = 0; i < program.Count(); ++i)
        points.append(pointJson(program.Get(i), week));
    QJsonObject json{{"program", programWord(week)}, {"points", points}};
    // The file key appears only when the program was saved to a file.
    if (!file.isEmpty())
        json.insert("file", file);
    return json;
}

QJsonObject ProgramPutJson(bool week, const QString &file, bool truncated)
{
    // truncated is true when the put program had more points than fit, as RunProgramPut found
    // before sending.
    return {{"program", programWord(week)}, {"file", file}, {"truncated", truncated}};
}

QString NetworkText(const Module::Fields &settings)
{
    // Fields also carries the pass phrase, but neither this text nor NetworkJson includes it.
    return lines({QCoreApplication::translate("Cli", "Nome rete: %1").arg(printable(settings.netName)),
                  QCoreApplication::translate("Cli", "Use DHCP: %1").arg(yesOrNo(settings.useDhcp)),
                  QCoreApplication::translate("Cli", "IP address: %1").arg(printable(settings.ipAddress)),
                  QCoreApplication::translate("Cli", "Gateway: %1").arg(printable(settings.gateway)),
                  QCoreApplication::translate("Cli", "DNS: %1").arg(printable(settings.dns))});
}

QJsonObject NetworkJson(const Module::Fields &settings)
{
    return {{"networkName", settings.netName},
            {"dhcp", settings.useDhcp},
            {"ipAddress", settings.ipAddress},
            {"gateway", settings.gateway},
            {"dns", settings.dns}};
}

QString FoundText(const KnownThermostatList &found)
{
    QStringList texts;
    for (int i = 0; i < found.Count(); ++i)
        texts << printable(found.Get(i).ipdev + u' ' + found.Get(i).name);
    return lines(texts);
}

QJsonObject FoundJson(const KnownThermostatList &found)
{
    QJsonArray thermostats;
    for (int i = 0; i < found.Count(); ++i)
        thermostats.append(QJsonObject{{"address", found.Get(i).ipdev}, {"name", found.Get(i).name}});
    return {{"thermostats", thermostats}};
}

QString IncompleteReplyText()
{
    return QCoreApplication::translate("Cli", "Il termostato ha inviato una risposta incompleta.");
}

QString InterruptedWriteText(const WriteProgress &progress)
{
    // With nothing confirmed and nothing pending, the message says that nothing reached the
    // thermostat and ends there.
    if (progress.confirmed.isEmpty() && progress.unconfirmed.isEmpty())
        return QCoreApplication::translate("Cli",
                                           "Operazione interrotta: nessun messaggio è stato inviato al termostato.\n");
    QStringList texts{QCoreApplication::translate("Cli", "Operazione interrotta.")};
    // The sentence holds the names as its %1.
    const auto listed = [&texts](const QString &sentence, const QStringList &names) {
        if (!names.isEmpty())
            texts << sentence.arg(names.join(QStringLiteral(", ")));
    };
    listed(QCoreApplication::translate("Cli", "Messaggi confermati dal termostato: %1."), progress.confirmed);
    // The single unconfirmed message is wrapped into a one-item list so that listed can take it.
    if (!progress.unconfirmed.isEmpty())
        listed(QCoreApplication::translate("Cli", "Messaggio inviato senza conferma: %1."), {progress.unconfirmed});
    listed(QCoreApplication::translate("Cli", "Messaggi non inviati: %1."), progress.notSent);
    return lines(texts);
}

QString KnownText(const QList<Sensors::SensorRow> &rows)
{
    QStringList texts;
    for (const Sensors::SensorRow &row : rows)
        texts << (row.checked ? QStringLiteral("* ") : QStringLiteral("  ")) + printable(row.address + u' ' + row.name);
    return lines(texts);
}

QJsonObject KnownJson(const QList<Sensors::SensorRow> &rows)
{
    QJsonArray thermostats;
    for (const Sensors::SensorRow &row : rows)
        thermostats.append(QJsonObject{{"address", row.address}, {"name", row.name}, {"active", row.checked}});
    return {{"thermostats", thermostats}};
}

} // namespace Cli
