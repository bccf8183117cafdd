/*
 * Keeps the simulated thermostat's programs in SimPrograms and registers the frame handlers that
 * store and read them. A day or Jolly write is parsed into points of two words, stopped at the
 * FFFF FFFF end marker or at the payload's end. It replaces what that day or the Jolly program
 * held, so the next read request returns it. SetWeek and SetJolly fill the same storage from a
 * ProgramPointList, built by Sample or loaded by LoadFiles, and drop points whose numbers do not
 * fit two bytes.
 */
#include "sim/simprograms.h"

#include <cstdint>

#include "link/frames.h"
#include "programs/programfile.h"
#include "sim/simthermostat.h"

// The program messages: a day (codes 04 to 0A) or the Jolly program (0B) is stored and
// acknowledged with its code; a read request (0C to 12 for the days, 13 for the Jolly program)
// is answered with the stored points, Time and Temp as unsigned 16-bit little-endian numbers.

namespace {
constexpr int PointBytes = 4;
constexpr int WireMax = 0xFFFF;

// The end marker is a point whose Time and Temp words are both 0xFFFF.
bool isEndMarker(const Packet &request, int at)
{
    return request.word(at) == WireMax && request.word(at + 2) == WireMax;
}

// The points of a day or Jolly message, up to its end marker, at most as many as are kept.
std::vector<ProgramPoint> messagePoints(const Packet &request)
{
    std::vector<ProgramPoint> points;
    // Points are taken four bytes at a time while a whole point still fits in len, so trailing
    // bytes shorter than a point are ignored. For example, len 10 with no marker gives two points
    // and drops two bytes. Points past MaxPoints are skipped, but the walk still goes on to the
    // marker.
    for (int at = 0; at + PointBytes <= request.len && !isEndMarker(request, at); at += PointBytes)
        if (points.size() < std::size_t(SimPrograms::MaxPoints))
            points.push_back({request.word(at), request.word(at + 2)});
    return points;
}

QString replyFrame(int code, const std::vector<ProgramPoint> &points, int strayBytes)
{
    std::vector<std::uint8_t> data;
    for (const ProgramPoint &point : points)
        for (const int value : {point.Time, point.Temp}) {
            data.push_back(static_cast<std::uint8_t>(value & 0xFF));
            data.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        }
    // The stray bytes follow the points without forming a whole point: with strayReplyBytes 3 they
    // are 0x10, 0x11 and 0x12.
    for (int i = 0; i < strayBytes; ++i)
        data.push_back(static_cast<std::uint8_t>(0x10 + i));
    return Frames::Build(static_cast<std::uint8_t>(code), data);
}

// A point the thermostat can hold: both numbers fit its two-byte fields.
bool storable(const ProgramPoint &point)
{
    return point.Time >= 0 && point.Time <= WireMax && point.Temp >= 0 && point.Temp <= WireMax;
}

// The status is checked from most to least specific. Any other failure takes the program file
// module's own message.
bool loadFile(const QString &fileName, ProgramPointList &program, QString *error)
{
    const Programs::ProgramFileResult result = Programs::LoadProgramFile(program, fileName);
    if (result.status == Programs::ProgramFileStatus::Ok)
        return true;
    if (result.status == Programs::ProgramFileStatus::Missing)
        *error = QStringLiteral("no file named %1").arg(fileName);
    else if (result.status == Programs::ProgramFileStatus::NotProgramFile)
        *error = QStringLiteral("%1 is not a program file").arg(fileName);
    else
        *error = Programs::ProgramFileMessage(result, fileName);
    return false;
}
} // namespace

void SimThermostat::installProgramHandlers()
{
    // Day writes and day reads use consecutive codes from Monday, so day d is written at firstDay
    // + d and read at firstRead + d. These handlers replace the plain acknowledgements that
    // installDefaultHandlers registered for the same codes.
    const int firstDay = Code(MessageCode::DayProgramMonday);
    const int firstRead = Code(MessageCode::ReadProgramMonday);
    for (int day = 0; day < DaysPerWeek; ++day) {
        OnFrame(firstDay + day, [this, day](const Packet &request) {
            programs.days[std::size_t(day)] = messagePoints(request);
            return QStringList{Frames::Build(static_cast<std::uint8_t>(request.code))};
        });
        OnFrame(firstRead + day, [this, day](const Packet &request) {
            return QStringList{replyFrame(request.code, programs.days[std::size_t(day)], programs.strayReplyBytes)};
        });
    }
    OnFrame(MessageCode::JollyProgram, [this](const Packet &request) {
        programs.jolly = messagePoints(request);
        return QStringList{Frames::Build(MessageCode::JollyProgram)};
    });
    OnFrame(MessageCode::ReadJollyProgram, [this](const Packet &request) {
        return QStringList{replyFrame(request.code, programs.jolly, programs.strayReplyBytes)};
    });
}

void SimPrograms::SetWeek(const ProgramPointList &week)
{
    for (std::vector<ProgramPoint> &day : days)
        day.clear();
    for (int i = 0; i < week.Count(); ++i) {
        const ProgramPoint &point = week.Get(i);
        // A Time at or past MinutesPerWeek would index past the seven days, so that point is
        // skipped.
        if (!storable(point) || point.Time >= MinutesPerWeek)
            continue;
        // The day is the week minute divided by MinutesPerDay, and Time stays a week minute. For
        // example, 1530 / 1440 puts the point in day 1.
        std::vector<ProgramPoint> &day = days[std::size_t(point.Time / MinutesPerDay)];
        if (day.size() < std::size_t(MaxPoints))
            day.push_back(point);
    }
}

void SimPrograms::SetJolly(const ProgramPointList &program)
{
    jolly.clear();
    // Unstorable points are skipped without using up one of the 24 places.
    for (int i = 0; i < program.Count() && jolly.size() < std::size_t(MaxPoints); ++i)
        if (storable(program.Get(i)))
            jolly.push_back(program.Get(i));
}

SimPrograms SimPrograms::Sample()
{
    constexpr int Saturday = 5;
    ProgramPointList week;
    for (int day = 0; day < DaysPerWeek; ++day) {
        const int start = day * MinutesPerDay;
        // Days 0 to 4 get four changes each, and days 5 and 6 get two. Each Time is offset by the
        // day's start in week minutes.
        if (day < Saturday) {
            week.Add(start + 6 * 60 + 30, 205);
            week.Add(start + 8 * 60 + 30, 170);
            week.Add(start + 17 * 60 + 30, 205);
            week.Add(start + 22 * 60 + 30, 160);
        } else {
            week.Add(start + 8 * 60, 205);
            week.Add(start + 23 * 60, 160);
        }
    }
    ProgramPointList jolly;
    jolly.Add(0, 160);
    jolly.Add(7 * 60, 200);
    jolly.Add(23 * 60, 160);
    SimPrograms sample;
    sample.SetWeek(week);
    sample.SetJolly(jolly);
    return sample;
}

bool SimPrograms::LoadFiles(const QString &weekFile, const QString &jollyFile, QString *error)
{
    ProgramPointList program;
    // An empty name leaves that program as it is. SetWeek runs only after a successful load, so a
    // failing week file changes nothing. The Jolly file is then not tried.
    if (!weekFile.isEmpty()) {
        if (!loadFile(weekFile, program, error))
            return false;
        SetWeek(program);
    }
    if (!jollyFile.isEmpty()) {
        if (!loadFile(jollyFile, program, error))
            return false;
        SetJolly(program);
    }
    return true;
}
