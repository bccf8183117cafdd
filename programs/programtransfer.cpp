/*
 * Turns programs into link messages and read replies back into programs. On a write, the in-day
 * points of each weekly day, or all the Jolly points, become one frame. Each frame holds at most
 * MaxPointsPerMessage points, every point as a 16-bit Time and a 16-bit Temp, and ends with a
 * four-byte end marker. ReadTasks and WriteTasks list one task per day of the range, then the
 * Jolly task. Replies are read four bytes per point and merged into a ProgramRead. FirstUnfitPoint
 * and FindOverfullPrograms, with their messages, are the checks the tab makes before sending.
 */
#include "programs/programtransfer.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdint>

#include "common/nametables.h"
#include "common/weekminute.h"
#include "link/frames.h"
#include "link/messagecodes.h"
#include "programs/programmodel.h"

namespace Programs {

namespace {
// Each point is two bytes of Time followed by two bytes of Temp.
constexpr int PointBytes = 4;
constexpr int MaxWireValue = 0xFFFF; // Time and Temp travel as unsigned 16-bit numbers
const std::vector<std::uint8_t> EndMarker{0xFF, 0xFF, 0xFF, 0xFF};

// Negative values do not fit either, as the fields are unsigned.
bool fits(int value) { return value >= 0 && value <= MaxWireValue; }
bool fits(const ProgramPoint &point) { return fits(point.Time) && fits(point.Temp); }

bool inDay(const ProgramPoint &point, int day)
{
    // Day 2, for example, covers 2880 ≤ Time < 4320. A point outside the week belongs to no day,
    // so no day frame ever carries it.
    return point.Time >= day * MinutesPerDay && point.Time < (day + 1) * MinutesPerDay;
}

std::vector<ProgramPoint> pointsOfDay(const ProgramPointList &week, int day)
{
    std::vector<ProgramPoint> points;
    for (int i = 0; i < week.Count(); ++i)
        if (inDay(week.Get(i), day))
            points.push_back(week.Get(i));
    return points;
}

std::vector<ProgramPoint> pointsOf(const ProgramPointList &program)
{
    std::vector<ProgramPoint> points;
    for (int i = 0; i < program.Count(); ++i)
        points.push_back(program.Get(i));
    return points;
}

// The message of one program: its first 24 points and the end marker.
std::optional<QString> programFrame(int code, const std::vector<ProgramPoint> &points)
{
    std::vector<std::uint8_t> data;
    // Points past the cap are dropped without being checked; with 30 points only the first
    // MaxPointsPerMessage go out.
    for (std::size_t i = 0; i < points.size() && i < std::size_t(MaxPointsPerMessage); ++i) {
        // A single unfit point within the cap means no frame is built for this message.
        if (!fits(points[i]))
            return std::nullopt;
        Frames::AppendWord(data, points[i].Time);
        Frames::AppendWord(data, points[i].Temp);
    }
    // The marker is appended even after zero points, so an empty day goes out as the marker alone.
    data.insert(data.end(), EndMarker.begin(), EndMarker.end());
    return Frames::Build(static_cast<std::uint8_t>(code), data);
}

// A point the thermostat can take: its time within the program's span (a week, or the Jolly
// program's day), its temperature within the two-byte field.
bool fitsProgram(const ProgramPoint &point, int span)
{
    // Unlike fits, the time must also lie within the span: a Jolly point at minute 1440 fits the
    // field but not the program.
    return point.Time >= 0 && point.Time < span && fits(point.Temp);
}

std::optional<ProgramPoint> firstUnfit(const ProgramPointList &program, int span)
{
    for (int i = 0; i < program.Count(); ++i)
        if (!fitsProgram(program.Get(i), span))
            return program.Get(i);
    return std::nullopt;
}

// The codes of range's tasks: the days' from monday's on, then the Jolly program's.
QList<Task> taskCodes(const ProgramRange &range, Task monday, Task jollyTask)
{
    QList<Task> codes;
    // The range is clamped to days 0 to 6; a firstDay after lastDay gives no day tasks.
    for (int day = std::max(range.firstDay, 0); day <= std::min(range.lastDay, DaysPerWeek - 1); ++day)
        codes << static_cast<Task>(static_cast<int>(monday) + day);
    if (range.jolly)
        codes << jollyTask;
    return codes;
}

// "Lunedì", "Lunedì e Mercoledì", "Lunedì, Mercoledì e il programma Jolly".
QString listed(const QStringList &names)
{
    // No names give an empty string, and one name is returned as it is.
    if (names.size() < 2)
        return names.value(0);
    //: the last two items of a list: "Lunedì, Mercoledì e il programma Jolly"
    return QCoreApplication::translate("ProgramTransfer", "%1 e %2")
        .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
}
} // namespace

QString ReadRequestFrame(Task task)
{
    // The task's distance from ReadProgramMonday is added to the Monday read code, so the message
    // codes must follow the order of the tasks.
    const int offset = static_cast<int>(task) - static_cast<int>(Task::ReadProgramMonday);
    return Frames::Build(static_cast<std::uint8_t>(Code(MessageCode::ReadProgramMonday) + offset));
}

std::optional<QString> DayProgramFrame(const ProgramPointList &week, int day)
{
    // The day index 0 to 6 is added to the Monday program code.
    return programFrame(Code(MessageCode::DayProgramMonday) + day, pointsOfDay(week, day));
}

std::optional<QString> JollyProgramFrame(const ProgramPointList &jolly)
{
    return programFrame(Code(MessageCode::JollyProgram), pointsOf(jolly));
}

QList<LinkTask> ReadTasks(const ProgramRange &range)
{
    return TasksOf(taskCodes(range, Task::ReadProgramMonday, Task::ReadJollyProgram), ReadRequestFrame);
}

QList<LinkTask> WriteTasks(const ProgramRange &range, const ProgramPointList &week, const ProgramPointList &jolly)
{
    QList<LinkTask> tasks;
    for (const Task task : taskCodes(range, Task::WriteProgramMonday, Task::WriteJollyProgram)) {
        // The frame is built now and captured by value, so the task later returns exactly this
        // frame; an empty optional is captured the same way.
        const std::optional<QString> frame =
            task == Task::WriteJollyProgram
                ? JollyProgramFrame(jolly)
                : DayProgramFrame(week, static_cast<int>(task) - static_cast<int>(Task::WriteProgramMonday));
        tasks.append({task, [frame] { return frame; }});
    }
    return tasks;
}

std::vector<ProgramPoint> ReplyPoints(const Packet &packet)
{
    std::vector<ProgramPoint> points;
    // Reading stops once fewer than four bytes remain, so a trailing partial point is ignored.
    for (int at = 0; at + PointBytes <= packet.len; at += PointBytes)
        points.push_back({packet.word(at), packet.word(at + 2)});
    return points;
}

bool IsJollyReply(int code) { return code == Code(MessageCode::ReadJollyProgram); }

bool StartsWeekRead(int code) { return code == Code(MessageCode::ReadProgramMonday); }

void ApplyReadReply(ProgramRead &read, const Packet &reply)
{
    // Codes outside the range of read replies are ignored.
    if (reply.code < Code(MessageCode::ReadProgramMonday) || reply.code > Code(MessageCode::ReadJollyProgram))
        return;
    const bool week = !IsJollyReply(reply.code);
    ProgramPointList &program = week ? read.week : read.jolly;
    // A Jolly reply replaces its program. The week is cleared only by Monday's reply, and later
    // days are merged into it, with SetProgramPoint joining duplicate times.
    if (!week || StartsWeekRead(reply.code))
        program.Clear();
    for (const ProgramPoint &point : ReplyPoints(reply))
        SetProgramPoint(program, point.Time, point.Temp);
}

std::optional<UnfitPoint> FirstUnfitPoint(const ProgramPointList &week, const ProgramPointList &jolly)
{
    // The weekly program is checked first, and only the first unfit point found is reported.
    if (const std::optional<ProgramPoint> point = firstUnfit(week, MinutesPerWeek))
        return UnfitPoint{true, *point};
    if (const std::optional<ProgramPoint> point = firstUnfit(jolly, MinutesPerDay))
        return UnfitPoint{false, *point};
    return std::nullopt;
}

QString UnfitPointMessage(const UnfitPoint &unfit)
{
    //: the program named in "Il programma %1 contiene un punto..."
    const QString program = unfit.week ? QCoreApplication::translate("ProgramTransfer", "settimanale")
                                       : QCoreApplication::translate("ProgramTransfer", "Jolly");
    const QString line = unfit.week ? WeekProgramLine(unfit.point) : JollyProgramLine(unfit.point);
    return QCoreApplication::translate("ProgramTransfer",
                                       "Il programma %1 contiene un punto fuori dai limiti del termostato:\n%2\n"
                                       "Nessun programma è stato inviato: correggere o eliminare il punto.")
        .arg(program, line);
}

OverfullPrograms FindOverfullPrograms(const ProgramPointList &week, const ProgramPointList &jolly)
{
    OverfullPrograms overfull;
    for (int day = 0; day < DaysPerWeek; ++day)
        if (pointsOfDay(week, day).size() > std::size_t(MaxPointsPerMessage))
            overfull.days.push_back(day);
    // The Jolly program counts all its points, as JollyProgramFrame sends them all.
    overfull.jolly = jolly.Count() > MaxPointsPerMessage;
    return overfull;
}

QString OverfullStatement(const OverfullPrograms &overfull)
{
    QStringList names;
    for (const int day : overfull.days)
        names << DayName(day + 1);
    if (overfull.jolly)
        names << QCoreApplication::translate("ProgramTransfer", "il programma Jolly");
    return QCoreApplication::translate("ProgramTransfer",
                                       "Il termostato conserva al massimo %1 punti per giorno. Per %2 saranno "
                                       "inviati solo i primi %1.")
        .arg(MaxPointsPerMessage)
        .arg(listed(names));
}

QString OverfullQuestion(const OverfullPrograms &overfull)
{
    return QCoreApplication::translate("ProgramTransfer", "%1\nInviare comunque?").arg(OverfullStatement(overfull));
}

} // namespace Programs
