#pragma once

// The programs the program tab holds, read back from its listing as the user sees them: each
// line ("Lunedì 06:30 Temperatura 20,5 °C", "00:00 Temperatura 18,0 °C", "Minuto 20000
// Temperatura 20,0 °C") becomes its {Time, Temp} pair again.

#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QString>
#include <limits>

#include "common/nametables.h"
#include "common/weekminute.h"
#include "tests/app/windowview.h"
#include "tests/programs/programtestutil.h"

namespace ProgramListing {

// What a line that reads as no point gives, so that it differs from every point.
constexpr QPair<int, int> Unreadable{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};

// The day's index (0 Monday) of its name, -1 for a name that is no day.
inline int DayOfName(const QString &name)
{
    for (int day = 0; day < DaysPerWeek; ++day)
        if (DayName(day + 1) == name)
            return day;
    return -1;
}

// "Minuto N" outside the week or day, else the clock time after the day's name (weekly lines)
// or alone (Jolly lines); then the temperature, whatever the locale's decimal point.
inline QPair<int, int> PointOfLine(const QString &line, bool week)
{
    static const QRegularExpression weekLine(
        QStringLiteral("^(?:Minuto (-?\\d+)|(\\S+) (\\d\\d):(\\d\\d)) Temperatura (-?)(\\d+)\\D(\\d) °C$"));
    static const QRegularExpression jollyLine(
        QStringLiteral("^(?:Minuto (-?\\d+)|()(\\d\\d):(\\d\\d)) Temperatura (-?)(\\d+)\\D(\\d) °C$"));
    const QRegularExpressionMatch match = (week ? weekLine : jollyLine).match(line);
    if (!match.hasMatch())
        return Unreadable;
    int time = match.captured(1).toInt();
    if (match.capturedStart(1) < 0) { // a clock time, not a raw minute
        const int day = week ? DayOfName(match.captured(2)) : 0;
        if (day < 0)
            return Unreadable;
        time = day * MinutesPerDay + match.captured(3).toInt() * 60 + match.captured(4).toInt();
    }
    const int tenths = match.captured(6).toInt() * 10 + match.captured(7).toInt();
    return {time, match.captured(5).isEmpty() ? tenths : -tenths};
}

} // namespace ProgramListing

// The points of the program the tab lists now.
inline Points ListedPoints(const WindowView &view)
{
    const bool week = view.rb_week->isChecked();
    Points points;
    for (int row = 0; row < view.proglistbox->count(); ++row)
        points.append(ProgramListing::PointOfLine(view.proglistbox->item(row)->text(), week));
    return points;
}

// The points of the weekly or the Jolly program as choosing it lists them afresh: the tab lists
// the other program, then this one, then shows again the one it showed before. The radio
// buttons are set, not clicked, so that this reads a locked tab too.
inline Points ProgramPointsListed(const WindowView &view, bool week)
{
    QRadioButton *wanted = week ? view.rb_week : view.rb_jolly;
    QRadioButton *other = week ? view.rb_jolly : view.rb_week;
    QRadioButton *shown = wanted->isChecked() ? wanted : other;
    other->setChecked(true);
    wanted->setChecked(true);
    const Points points = ListedPoints(view);
    shown->setChecked(true);
    return points;
}

inline Points WeekPoints(const WindowView &view) { return ProgramPointsListed(view, true); }
inline Points JollyPoints(const WindowView &view) { return ProgramPointsListed(view, false); }
