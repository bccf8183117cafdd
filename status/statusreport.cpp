#include "status/statusreport.h"

#include "common/decimal.h"
#include "common/weekminute.h"
#include "status/nametables.h"

namespace {

// Where each field sits in the reply's data.
enum Offset {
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

enum ModeValue { Manual = 0, Auto = 1, Jolly = 2, Holiday = 3 };

constexpr int NoNextChange = 0xFFFF;

// Shown in place of a name for a value the thermostat should never send.
const QString UnknownName = QStringLiteral("?");

// "%s %.2d:%.2d"
QString dayAndTime(const QString &day, int hour, int minute) { return day + ' ' + HourMinuteText(hour, minute); }

QString modeName(int mode) { return mode <= Holiday ? ModeName(mode) : UnknownName; }

// The clock numbers its days 1 Monday ... 7 Sunday; 0 has an empty name.
QString clockDayName(int day) { return day <= DaysPerWeek ? DayName(day) : UnknownName; }

// A week minute numbers its days 0 Monday ... 6 Sunday.
QString weekMinuteDayName(int day) { return day < DaysPerWeek ? DayName(day + 1) : UnknownName; }

// Any season other than summer is winter, as the season radio buttons read it.
bool isWinter(int season) { return season != 0; }

void decodeNextChange(const TpktRecord &pkt, int mode, StatusReport &report)
{
    const int weekMinute = pkt.word(NextChange);
    if (weekMinute == NoNextChange)
        return;
    const int dayMinute = weekMinute % MinutesPerDay;
    const int hour = dayMinute / 60;
    const int minute = dayMinute % 60;
    const QString prefix = QStringLiteral("Cambia alle : ");
    if (mode == Jolly)
        report.nextChange = prefix + HourMinuteText(hour, minute);
    else if (mode == Auto)
        report.nextChange = prefix + dayAndTime(weekMinuteDayName(weekMinute / MinutesPerDay), hour, minute);
}

void decodeHolidayLeft(int days, int mode, StatusReport &report)
{
    if (days > 0 && mode >= Holiday)
        report.holidayLeft = QStringLiteral("Giorni di vacanza rimasti: %1").arg(days);
}

} // namespace

std::optional<StatusReport> DecodeStatusReply(const TpktRecord &pkt, const QLocale &locale)
{
    if (pkt.len < StatusReplyBytes)
        return std::nullopt;

    const int mode = pkt.at(Mode);
    const int season = pkt.at(Season);
    const int holidayDays = pkt.at(HolidayDays);

    StatusReport report;
    report.temperature = QStringLiteral("Temperatura %1 °C").arg(FormatTenths(pkt.word(RoomTemperature), locale));
    report.setPoint = QStringLiteral("Impostazione %1 °C").arg(FormatTenths(pkt.word(SetPoint), locale));
    report.mode = QStringLiteral("Modo: ") + modeName(mode);
    report.clock = dayAndTime(clockDayName(pkt.at(ClockDay)), pkt.at(ClockHour), pkt.at(ClockMinute));
    report.season = QStringLiteral("Funzione: ") + SeasonName(isWinter(season) ? 1 : 0);
    decodeNextChange(pkt, mode, report);
    decodeHolidayLeft(holidayDays, mode, report);

    report.manualTemperature = FormatTenths(pkt.word(ManualTemperature), locale);
    if (mode <= Holiday)
        report.modeButton = mode;
    report.winter = isWinter(season);
    report.holidayDays = QString::number(holidayDays);
    report.webConnection = pkt.at(WebConnection) != 0;
    report.delta = QString::number(pkt.at(Delta));
    return report;
}
