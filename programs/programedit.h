#pragma once

#include <vector>

#include "common/programpoint.h"

// Whole-program edits: a program's points as a value, to keep and put back (undo), and the
// copy of one day's points onto other days.
namespace Programs {

using ProgramPoints = std::vector<ProgramPoint>;

ProgramPoints Snapshot(const ProgramPointList &program);
void Restore(ProgramPointList &program, const ProgramPoints &points);

// The weekly program with each target day's points replaced by the source day's points at
// the same times of day, ordered by Time. The source day among the targets and days outside
// 0 ... 6 are passed over; points outside the week stay as they are.
ProgramPoints CopyDay(const ProgramPoints &week, int fromDay, const std::vector<int> &toDays);

} // namespace Programs
