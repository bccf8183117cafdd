/*
 * Formats and edits the points of the two temperature programs: a weekly one, whose Time counts
 * minutes across the week with the day index as Time / MinutesPerDay, and a Jolly one, whose Time
 * is a minute of one day. SetProgramPoint replaces or appends points, SortProgram orders them, and
 * ProgramLines turns them into listing lines through WeekProgramLine or JollyProgramLine.
 * DaysOfChoice, MinuteOfDay and TempOfChoice turn the editor's choice-box indices into days,
 * minutes and tenths of a degree, and JollyAccepts and LineDeletable hold the Jolly program's rule
 * of starting at 00:00.
 */
#include "programs/programmodel.h"

#include <QCoreApplication>

#include "common/decimal.h"
#include "common/nametables.h"

namespace Programs {

namespace {
QString clockText(int time)
{
    // Callers pass only times already checked to be non-negative, so the remainder is a minute of
    // the day: a weekly Time of 1530 gives 90, shown as hour 1, minute 30.
    const int minuteOfDay = time % MinutesPerDay;
    return HourMinuteText(minuteOfDay / 60, minuteOfDay % 60);
}

QString temperatureText(int tenths, const QLocale &locale)
{
    return QCoreApplication::translate("ProgramModel", " Temperatura %1 °C").arg(FormatTenths(tenths, locale));
}

// A point from a file may lie outside the week (weekly program) or the day (Jolly program);
// it is shown by its raw minute, as no day or clock time fits it.
QString rawTimeText(int time) { return QCoreApplication::translate("ProgramModel", "Minuto %1").arg(time); }
} // namespace

QString JollyStartMessage()
{
    return QCoreApplication::translate("ProgramModel", "Inserire temperatura alle ore 00:00");
}

// Comparisons rather than a subtraction give -1, 0 or 1 and cannot overflow for extreme Time
// values.
int CompareProgRecords(const ProgramPoint &a, const ProgramPoint &b) { return (a.Time > b.Time) - (a.Time < b.Time); }

void SortProgram(ProgramPointList &program)
{
    // Points of equal Time (only a file brings them) go by Temp, so that a listing does not
    // depend on the order they came in.
    program.Sort([](const ProgramPoint &a, const ProgramPoint &b) {
        const int byTime = CompareProgRecords(a, b);
        // Ties on Time fall back to the same three-way comparison on Temp.
        return byTime != 0 ? byTime : (a.Temp > b.Temp) - (a.Temp < b.Temp);
    });
}

void SetProgramPoint(ProgramPointList &program, int time, int temperature)
{
    // The loop does not stop at the first match, so every duplicate at this time that a file
    // brought in takes the new temperature.
    bool found = false;
    for (int i = 0; i < program.Count(); ++i) {
        ProgramPoint &point = program.Get(i);
        if (point.Time == time) {
            point.Temp = temperature;
            found = true;
        }
    }
    // The new point goes at the end; the list is in order again only once SortProgram runs, as
    // ShowProgram does.
    if (!found)
        program.Add(time, temperature);
}

QString WeekProgramLine(const ProgramPoint &point, const QLocale &locale)
{
    const bool inWeek = point.Time >= 0 && point.Time < MinutesPerWeek;
    // DayName takes a 1-based day, so Time 3330 (2 × 1440 + 450) gives DayName(3) followed by
    // 07:30.
    const QString when = inWeek ? DayName(point.Time / MinutesPerDay + 1) + QLatin1Char(' ') + clockText(point.Time)
                                : rawTimeText(point.Time);
    return when + temperatureText(point.Temp, locale);
}

QString JollyProgramLine(const ProgramPoint &point, const QLocale &locale)
{
    const bool inDay = point.Time >= 0 && point.Time < MinutesPerDay;
    const QString when = inDay ? clockText(point.Time) : rawTimeText(point.Time);
    return when + temperatureText(point.Temp, locale);
}

QStringList ProgramLines(const ProgramPointList &program, bool week, const QLocale &locale)
{
    QStringList lines;
    for (int i = 0; i < program.Count(); ++i)
        lines << (week ? WeekProgramLine(program.Get(i), locale) : JollyProgramLine(program.Get(i), locale));
    return lines;
}

std::vector<int> DaysOfChoice(int dayChoice)
{
    constexpr int MondayToFriday = 7, WeekEnd = 8, EveryDay = 9;
    // Indices 0 to 6 are single days. 7, 8 and 9 are groups, and anything else, such as -1 for a
    // box with no selection, gives no days, so no point is added.
    if (dayChoice >= 0 && dayChoice < DaysPerWeek)
        return {dayChoice};
    switch (dayChoice) {
    case MondayToFriday:
        return {0, 1, 2, 3, 4};
    case WeekEnd:
        return {5, 6};
    case EveryDay:
        return {0, 1, 2, 3, 4, 5, 6};
    default:
        return {};
    }
}

int MinuteOfDay(int hourChoice, int minuteChoice) { return hourChoice * 60 + minuteChoice; }

// The degree box starts at 5, so index 15 with tenth index 3 gives (15 + 5) × 10 + 3 = 203 tenths,
// that is 20.3 °C.
int TempOfChoice(int degreeChoice, int tenthChoice) { return (degreeChoice + 5) * 10 + tenthChoice; }

bool JollyAccepts(const ProgramPointList &jolly, int minuteOfDay)
{
    // An empty program takes only minute 0. Otherwise the first point decides, which relies on the
    // list being sorted: once it is at 0, any minute is accepted.
    const int firstTime = jolly.IsEmpty() ? minuteOfDay : jolly.Get(0).Time;
    return firstTime == 0;
}

// In a Jolly program row 0 can go only when it is the last line left, so the program never loses
// its 00:00 start while other points remain.
bool LineDeletable(bool week, int row, int lineCount) { return week || row != 0 || lineCount <= 1; }

} // namespace Programs
