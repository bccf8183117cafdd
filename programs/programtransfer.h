#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "common/programpoint.h"
#include "common/weekminute.h"
#include "link/packets.h"
#include "link/tasks.h"
#include "link/thermostatlink.h"

// The messages that move the two programs between the tool and the thermostat, and the checks
// made before a write. Free of any widget.
//
// Reading: one request a day ("*MK0C00*#" Monday ... "*MK1200*#" Sunday) and one for the Jolly
// program ("*MK1300*#"); each reply carries its points as groups of four bytes, Time and Temp,
// both unsigned 16-bit little-endian. Writing: one message a day (codes 04 to 0A) and one for
// the Jolly program (0B), each with at most 24 points and the end marker FFFFFFFF.
namespace Programs {

// The thermostat keeps at most this many points a day, and as many in the Jolly program.
inline constexpr int MaxPointsPerMessage = 24;

// Which programs a transfer moves: the weekly program's days firstDay ... lastDay (0 = Monday;
// none when lastDay comes before firstDay), then the Jolly program when jolly is set.
struct ProgramRange {
    int firstDay = 0;
    int lastDay = DaysPerWeek - 1;
    bool jolly = true;
};
inline constexpr ProgramRange BothPrograms{};
inline constexpr ProgramRange WeekProgramOnly{0, DaysPerWeek - 1, false};
inline constexpr ProgramRange JollyProgramOnly{0, -1, true};

// The read request a task of the program read sends (task 32 Monday ... 38 Sunday, 39 Jolly).
QString ReadRequestFrame(Task task);
// The tasks of the read of range, in order, each sending its read request.
QList<LinkTask> ReadTasks(const ProgramRange &range);

// The message for one day (0 = Monday ... 6 = Sunday): the first 24 points, in list order, of
// those whose week minute lies in that day, picked from the whole program. Nothing when a point
// it would carry does not fit the two-byte fields: a wrapped value is never sent.
std::optional<QString> DayProgramFrame(const ProgramPointList &week, int day);
// The message for the Jolly program: its first 24 points in list order, times as they stand.
std::optional<QString> JollyProgramFrame(const ProgramPointList &jolly);
// The tasks of the write of range, each with its message built now: a day's from the weekly
// program, the Jolly one from the Jolly program. What goes out is what was checked, whatever the
// programs become before the task leaves; a message that cannot be built refuses its task.
QList<LinkTask> WriteTasks(const ProgramRange &range, const ProgramPointList &week, const ProgramPointList &jolly);

// The points of a program reply: one per complete group of four data bytes; an incomplete rest
// is ignored.
std::vector<ProgramPoint> ReplyPoints(const Packet &packet);
// Whether a reply code is the Jolly program's (19); codes 12 to 18 are the days of the week.
bool IsJollyReply(int code);
// Whether a reply code is Monday's (12), the first reply of a read, which starts the week anew.
bool StartsWeekRead(int code);

// The two programs as a read from the thermostat fills them, reply by reply.
struct ProgramRead {
    ProgramPointList week;
    ProgramPointList jolly;
};
// One reply applied to the programs being read: Monday's reply starts the weekly program anew
// and the Jolly reply the Jolly program; the other days add to the week. A reply counts for the
// program its code names whenever it comes; a reply that is no program reply changes nothing.
void ApplyReadReply(ProgramRead &read, const Packet &reply);

// A point the thermostat cannot take, which only a loaded file can hold: its Time outside its
// program (the week's minutes 0 to 10079, the Jolly program's day 0 to 1439) or its Temp outside
// 0 to 65535.
struct UnfitPoint {
    bool week = true;
    ProgramPoint point;
};
// The first such point of the weekly program, else of the Jolly program, in list order.
std::optional<UnfitPoint> FirstUnfitPoint(const ProgramPointList &week, const ProgramPointList &jolly);
// The error shown when the write is refused because of such a point.
QString UnfitPointMessage(const UnfitPoint &unfit);

// The days (0 = Monday) and whether the Jolly program hold more points than a message carries.
struct OverfullPrograms {
    std::vector<int> days;
    bool jolly = false;
    bool Any() const { return jolly || !days.empty(); }
};
OverfullPrograms FindOverfullPrograms(const ProgramPointList &week, const ProgramPointList &jolly);
// What happens to such programs: it names the days and says only the first 24 go.
QString OverfullStatement(const OverfullPrograms &overfull);
// The question asked before such a write: the statement, then whether to send anyway.
QString OverfullQuestion(const OverfullPrograms &overfull);

} // namespace Programs
