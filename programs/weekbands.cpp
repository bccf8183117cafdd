/*
 * Turns a program's points into the bands of the week view and into the texts shown for them.
 * ComputeBands takes the points inside the program's span in listing order and gives each the time
 * from its own Time to the next point's, the last wrapping round to the first. It then cuts those
 * periods at midnight into one piece per row. BandText describes a band and BandsNote what the
 * picture leaves out.
 */
#include "programs/weekbands.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "common/decimal.h"
#include "common/nametables.h"
#include "common/weekminute.h"

namespace Programs {

namespace {
// The indexes of the points within [0, span), in listing order: by Time, then by Temp.
std::vector<int> pointsInRange(const ProgramPointList &program, int span)
{
    std::vector<int> inRange;
    for (int i = 0; i < program.Count(); ++i) {
        const int time = program.Get(i).Time;
        if (time >= 0 && time < span)
            inRange.push_back(i);
    }
    // Equal Times are ordered by Temp, then by index because the sort is stable. Only the last of
    // such a group gets a period longer than zero, so at a shared Time the highest Temp holds.
    std::stable_sort(inRange.begin(), inRange.end(), [&](int a, int b) {
        const ProgramPoint &pa = program.Get(a), &pb = program.Get(b);
        return pa.Time != pb.Time ? pa.Time < pb.Time : pa.Temp < pb.Temp;
    });
    return inRange;
}

// Appends the pieces of [begin, end) (minutes of the program, begin < end <= span), one per day.
void addPieces(std::vector<Band> &bands, Band period, int begin, int end)
{
    // Example: begin 1350 and end 1830 give row 0 from 1350 to 1440, then row 1 from 0 to 390.
    while (begin < end) {
        const int row = begin / MinutesPerDay;
        const int rowEnd = std::min(end, (row + 1) * MinutesPerDay);
        period.row = row;
        period.start = begin - row * MinutesPerDay;
        period.end = rowEnd - row * MinutesPerDay;
        bands.push_back(period);
        begin = rowEnd;
    }
}

QString whenText(int minute, bool withDay)
{
    const int minuteOfDay = minute % MinutesPerDay;
    const QString clock = HourMinuteText(minuteOfDay / 60, minuteOfDay % 60);
    return withDay ? DayName(minute / MinutesPerDay + 1) + QLatin1Char(' ') + clock : clock;
}
} // namespace

ProgramBands ComputeBands(const ProgramPointList &program, bool week)
{
    ProgramBands result;
    result.rows = week ? DaysPerWeek : 1;
    result.span = result.rows * MinutesPerDay;
    const std::vector<int> points = pointsInRange(program, result.span);
    // Points with a negative Time, or one at or past span, are only counted here and get no band.
    result.leftOut = program.Count() - int(points.size());
    if (points.empty())
        return result;

    const auto periodOf = [&](std::size_t k) {
        const ProgramPoint &point = program.Get(points[k]);
        // The modulo makes the first point the last one's next. With a single point, next is the
        // point itself, so from equals to.
        const ProgramPoint &next = program.Get(points[(k + 1) % points.size()]);
        return Band{0, 0, 0, point.Time, next.Time, point.Temp, points[k]};
    };
    // The last point holds from the start of the week up to the first point.
    const Band last = periodOf(points.size() - 1);
    // Nothing is added when the first point is at minute 0. Appending in time order keeps the
    // bands ordered by row, then start, and together they cover the whole span.
    addPieces(result.bands, last, 0, program.Get(points.front()).Time);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Band period = periodOf(k);
        addPieces(result.bands, period, period.from, period.to);
    }
    addPieces(result.bands, last, last.from, result.span);
    return result;
}

QString BandText(const Band &band, bool week, const QLocale &locale)
{
    // An end at the midnight after the start's day is written 24:00 of that day.
    const int span = week ? MinutesPerWeek : MinutesPerDay;
    // A period that wraps past the end, or a lone point whose to equals from, ends in the next
    // week or day. Example, Jolly: from 1320 and to 360 give 1800, past the day's end at 1440, so
    // the end is written 06:00 without a day.
    const int endMinute = band.to > band.from ? band.to : band.to + span;
    const int startDayEnd = (band.from / MinutesPerDay + 1) * MinutesPerDay;
    const bool endsOnStartDay = endMinute <= startDayEnd;
    const QString end = endMinute == startDayEnd ? QStringLiteral("24:00") : whenText(band.to, week && !endsOnStartDay);
    return QCoreApplication::translate("WeekBands", "%1 - %2, %3 °C")
        .arg(whenText(band.from, week), end, FormatTenths(band.temp, locale));
}

QString BandsNote(const ProgramBands &bands, bool week)
{
    QStringList sentences;
    if (bands.bands.empty())
        sentences << (bands.leftOut == 0
                          ? QCoreApplication::translate("WeekBands", "Il programma non ha punti.")
                          : QCoreApplication::translate("WeekBands", "Il programma non ha punti da mostrare."));
    const QString outside = week ? QCoreApplication::translate("WeekBands", "fuori dalla settimana")
                                 : QCoreApplication::translate("WeekBands", "fuori dalla giornata");
    // This sentence is added even when bands exist, so the note is empty only when there are bands
    // and no point is left out.
    if (bands.leftOut == 1)
        sentences << QCoreApplication::translate("WeekBands", "1 punto %1 non è mostrato.").arg(outside);
    else if (bands.leftOut > 1)
        sentences << QCoreApplication::translate("WeekBands", "%1 punti %2 non sono mostrati.")
                         .arg(bands.leftOut)
                         .arg(outside);
    return sentences.join(QLatin1Char(' '));
}

} // namespace Programs
