#include "common/nametables.h"

#include <QStringList>

namespace {
QString entry(const QStringList &table, int index)
{
    return (index >= 0 && index < table.size()) ? table.at(index) : QString();
}
} // namespace

QString ModeName(int mode)
{
    static const QStringList names{"Manuale", "Auto", "Jolly", "Vacanze"};
    return entry(names, mode);
}

QString DayName(int index)
{
    static const QStringList names{"", "Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
    return entry(names, index);
}

QString SeasonName(int season)
{
    static const QStringList names{"Estate", "Inverno"};
    return entry(names, season);
}

QString HourMinuteText(int hour, int minute)
{
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(hour) + QLatin1Char(':') + twoDigits(minute);
}
