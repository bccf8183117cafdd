/*
 * Turns a status reply's data bytes into numbers, and those numbers into the texts and choices the
 * Info and Settings tabs show. DecodeStatusValues reads each field at its offset. NextChangeOf
 * splits the next-change minute into a day, hour and minute. StatusReportOf formats every field,
 * with showNextChange and showHolidayLeft filling the two optional panels. DecodeStatusReply runs
 * the decode and then the formatting, and gives nothing for a short reply.
 */
#include "status/statusreport.h"

#include <QCoreApplication>

#include "common/decimal.h"
#include "common/nametables.h"
#include "common/weekminute.h"

namespace {

// Where each field sits in the reply's data.
enum Offset {
    // Fields read with word() take two bytes, so the offset after each of them skips one; Delta at
    // 16 is the last of the StatusReplyBytes bytes.
    RoomTemperature = 0,
    SetPoint = 2,
    Mode = 4,
    Season = 5,
    NextChange = 7,
    HolidayDays = 9,
    ClockDay = 10,
    ClockHour = 11,
    ClockMinute = 12,
    ManualTemperature = 13,
    WebConnection = 15,
    Delta = 16,
};

// Shown in place of a name for a value the thermostat should never send.
const QString UnknownName = QStringLiteral("?");

// "%s %.2d:%.2d"
QString dayAndTime(const QString &day, int hour, int minute) { return day + ' ' + HourMinuteText(hour, minute); }

// Any mode past HolidayMode is shown as UnknownName instead of being looked up.
QString modeName(int mode) { return mode <= HolidayMode ? ModeName(mode) : UnknownName; }

// The clock numbers its days 1 Monday ... 7 Sunday; 0 has an empty name.
QString clockDayName(int day) { return day <= DaysPerWeek ? DayName(day) : UnknownName; }

// A week minute numbers its days 0 Monday ... 6 Sunday.
QString weekMinuteDayName(int day) { return day < DaysPerWeek ? DayName(day + 1) : UnknownName; }

// Leaves nextChange empty, and so its panel hidden, whenever NextChangeOf gives nothing; in Jolly
// mode there is no day, so only the time is shown.
void showNextChange(const StatusValues &values, StatusReport &report)
{
    const std::optional<NextChangeTime> next = NextChangeOf(values);
    if (!next)
        return;
    const QString when = next->day ? dayAndTime(weekMinuteDayName(*next->day), next->hour, next->minute)
                                   : HourMinuteText(next->hour, next->minute);
    report.nextChange = QCoreApplication::translate("StatusReport", "Cambia alle : %1").arg(when);
}

// Only a mode at or past HolidayMode with at least one day left fills the panel; zero days leaves
// it empty.
void showHolidayLeft(int days, int mode, StatusReport &report)
{
    if (days > 0 && mode >= HolidayMode)
        report.holidayLeft = QCoreApplication::translate("StatusReport", "Giorni di vacanza rimasti: %1").arg(days);
}

} // namespace

std::optional<StatusValues> DecodeStatusValues(const Packet &pkt)
{
    // The length check covers every offset read below, so no field is read past the data.
    if (pkt.len < StatusReplyBytes)
        return std::nullopt;
    StatusValues values;
    values.roomTemperature = pkt.word(RoomTemperature);
    values.setPoint = pkt.word(SetPoint);
    values.mode = pkt.at(Mode);
    values.season = pkt.at(Season);
    values.nextChange = pkt.word(NextChange);
    values.holidayDays = pkt.at(HolidayDays);
    values.clockDay = pkt.at(ClockDay);
    values.clockHour = pkt.at(ClockHour);
    values.clockMinute = pkt.at(ClockMinute);
    values.manualTemperature = pkt.word(ManualTemperature);
    values.webConnection = pkt.at(WebConnection);
    values.delta = pkt.at(Delta);
    return values;
}

std::optional<NextChangeTime> NextChangeOf(const StatusValues &values)
{
    if (values.nextChange == NoNextChange || (values.mode != AutoMode && values.mode != JollyMode))
        return std::nullopt;
    // With MinutesPerDay at 1440, a nextChange of 2970 gives day 2 (Wednesday) and 90 minutes into
    // it, 01:30; Jolly mode drops the day.
    const int dayMinute = values.nextChange % MinutesPerDay;
    NextChangeTime next{std::nullopt, dayMinute / 60, dayMinute % 60};
    if (values.mode == AutoMode)
        next.day = values.nextChange / MinutesPerDay;
    return next;
}

StatusReport StatusReportOf(const StatusValues &values, const QLocale &locale)
{
    StatusReport report;
    report.temperature = QCoreApplication::translate("StatusReport", "Temperatura %1 °C")
                             .arg(FormatTenths(values.roomTemperature, locale));
    report.setPoint =
        QCoreApplication::translate("StatusReport", "Impostazione %1 °C").arg(FormatTenths(values.setPoint, locale));
    report.mode = QCoreApplication::translate("StatusReport", "Modo: %1").arg(modeName(values.mode));
    report.clock = dayAndTime(clockDayName(values.clockDay), values.clockHour, values.clockMinute);
    report.season =
        QCoreApplication::translate("StatusReport", "Funzione: %1").arg(SeasonName(values.Winter() ? 1 : 0));
    showNextChange(values, report);
    showHolidayLeft(values.holidayDays, values.mode, report);

    report.manualTemperature = FormatTenths(values.manualTemperature, locale);
    // A mode past HolidayMode leaves modeButton empty, so no radio button is checked.
    if (values.mode <= HolidayMode)
        report.modeButton = values.mode;
    report.winter = values.Winter();
    report.holidayDays = QString::number(values.holidayDays);
    report.webConnection = values.WebConnectionOn();
    report.delta = QString::number(values.delta);
    return report;
}

std::optional<StatusReport> DecodeStatusReply(const Packet &pkt, const QLocale &locale)
{
    const std::optional<StatusValues> values = DecodeStatusValues(pkt);
    if (!values)
        return std::nullopt;
    return StatusReportOf(*values, locale);
}
