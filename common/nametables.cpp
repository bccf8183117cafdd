/*
 * Returns translated display names for mode, day and season numbers from fixed tables, plus a
 * zero-padded time text. The tables hold untranslated source strings marked for extraction, and
 * each lookup translates its entry under the NameTables context at call time.
 */
#include "common/nametables.h"

#include <QCoreApplication>
#include <array>

namespace {
template <std::size_t Size>
QString entry(const std::array<const char *, Size> &table, int index)
{
    // An index that is negative or past the table gives an empty string, as ModeName(4) does.
    if (index < 0 || index >= static_cast<int>(Size))
        return {};
    return QCoreApplication::translate("NameTables", table[static_cast<std::size_t>(index)]);
}
} // namespace

QString ModeName(int mode)
{
    static constexpr std::array names{QT_TRANSLATE_NOOP("NameTables", "Manuale"),
                                      QT_TRANSLATE_NOOP("NameTables", "Auto"), QT_TRANSLATE_NOOP("NameTables", "Jolly"),
                                      QT_TRANSLATE_NOOP("NameTables", "Vacanze")};
    return entry(names, mode);
}

QString DayName(int index)
{
    // Index 0 is an empty placeholder, so Monday is 1 and Sunday 7, unlike DayWords, where Monday
    // is 0.
    static constexpr std::array names{"",
                                      QT_TRANSLATE_NOOP("NameTables", "Lunedì"),
                                      QT_TRANSLATE_NOOP("NameTables", "Martedì"),
                                      QT_TRANSLATE_NOOP("NameTables", "Mercoledì"),
                                      QT_TRANSLATE_NOOP("NameTables", "Giovedì"),
                                      QT_TRANSLATE_NOOP("NameTables", "Venerdì"),
                                      QT_TRANSLATE_NOOP("NameTables", "Sabato"),
                                      QT_TRANSLATE_NOOP("NameTables", "Domenica")};
    return entry(names, index);
}

QString SeasonName(int season)
{
    static constexpr std::array names{QT_TRANSLATE_NOOP("NameTables", "Estate"),
                                      QT_TRANSLATE_NOOP("NameTables", "Inverno")};
    return entry(names, season);
}

QString HourMinuteText(int hour, int minute)
{
    // Each value is padded to two digits but not limited: 7 and 5 give "07:05", while 125 stays
    // "125".
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(hour) + QLatin1Char(':') + twoDigits(minute);
}
