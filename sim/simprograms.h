#pragma once

#include <QString>
#include <array>
#include <vector>

#include "common/programpoint.h"
#include "common/weekminute.h"

// The programs the simulated thermostat keeps: the seven days of the weekly program (week
// minutes) and the Jolly program (minutes of the day), at most 24 points each, as sent to it.
struct SimPrograms {
    static constexpr int MaxPoints = 24;
    // Bytes a reply of --odd-program-replies carries after its points: half a point and one more.
    static constexpr int OddReplyBytes = 3;

    std::array<std::vector<ProgramPoint>, DaysPerWeek> days;
    std::vector<ProgramPoint> jolly;
    int strayReplyBytes = 0; // added after the points of every program reply

    // Each point goes to the day of its week minute, in the program's order, at most 24 a day;
    // points outside the week are left out.
    void SetWeek(const ProgramPointList &week);
    // The first 24 points.
    void SetJolly(const ProgramPointList &program);
    // A week of working days and week-ends, and a Jolly program, for trying the tool.
    static SimPrograms Sample();
    // Takes the weekly program from a .wk file and the Jolly program from a .jl file, each only
    // when its name is not empty; false, with the reason, when a file cannot be loaded.
    bool LoadFiles(const QString &weekFile, const QString &jollyFile, QString *error);
};
