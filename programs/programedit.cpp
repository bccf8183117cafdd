/*
 * Turns a ProgramPointList into a plain vector of points and back for undo. CopyDay builds the
 * copied week as a new vector and leaves its input untouched. A day covers the Times from day *
 * MinutesPerDay up to the next day's start.
 */
#include "programs/programedit.h"

#include <algorithm>

#include "common/weekminute.h"

namespace Programs {

namespace {
bool onDay(const ProgramPoint &point, int day)
{
    return point.Time >= day * MinutesPerDay && point.Time < (day + 1) * MinutesPerDay;
}

bool isDay(int day) { return day >= 0 && day < DaysPerWeek; }
} // namespace

ProgramPoints Snapshot(const ProgramPointList &program)
{
    ProgramPoints points;
    points.reserve(std::size_t(program.Count()));
    for (int i = 0; i < program.Count(); ++i)
        points.push_back(program.Get(i));
    return points;
}

void Restore(ProgramPointList &program, const ProgramPoints &points)
{
    // Clearing first leaves the list holding exactly the given points.
    program.Clear();
    for (const ProgramPoint &point : points)
        program.Add(point.Time, point.Temp);
}

ProgramPoints CopyDay(const ProgramPoints &week, int fromDay, const std::vector<int> &toDays)
{
    if (!isDay(fromDay))
        return week;
    std::vector<int> targets;
    std::copy_if(toDays.begin(), toDays.end(), std::back_inserter(targets),
                 [fromDay](int day) { return isDay(day) && day != fromDay; });
    std::sort(targets.begin(), targets.end());
    // Without this, a target listed twice would receive the source points twice.
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    const auto isTarget = [&](const ProgramPoint &point) {
        return std::any_of(targets.begin(), targets.end(), [&](int day) { return onDay(point, day); });
    };

    ProgramPoints result;
    std::copy_if(week.begin(), week.end(), std::back_inserter(result),
                 [&](const ProgramPoint &point) { return !isTarget(point); });
    for (const ProgramPoint &point : week) {
        if (!onDay(point, fromDay))
            continue;
        // This is the minute within the day. If MinutesPerDay is 1440, Time 1500 on source day 1
        // gives shift 60, and the copy on day 2 gets Time 2940.
        const int shift = point.Time - fromDay * MinutesPerDay;
        for (const int day : targets)
            result.push_back({day * MinutesPerDay + shift, point.Temp});
    }
    // Stable, so points with equal Time keep their relative order.
    std::stable_sort(result.begin(), result.end(),
                     [](const ProgramPoint &a, const ProgramPoint &b) { return a.Time < b.Time; });
    return result;
}

} // namespace Programs
