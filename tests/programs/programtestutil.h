#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <vector>

#include "common/programpoint.h"

// Programs written as lists of {Time, Temp} pairs in test tables.
using Points = QList<QPair<int, int>>;

inline void Fill(ProgramPointList &program, const Points &points)
{
    program.Clear();
    for (const auto &[time, temp] : points)
        program.Add(time, temp);
}

// The same points as the thermostat model holds them.
inline std::vector<ProgramPoint> ProgramPointsOf(const Points &points)
{
    std::vector<ProgramPoint> program;
    for (const auto &[time, temp] : points)
        program.push_back({time, temp});
    return program;
}

inline Points PointsOf(const ProgramPointList &program)
{
    Points points;
    for (int i = 0; i < program.Count(); ++i)
        points.append({program.Get(i).Time, program.Get(i).Temp});
    return points;
}
