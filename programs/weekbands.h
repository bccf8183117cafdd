#pragma once

#include <QLocale>
#include <QString>
#include <vector>

#include "common/programpoint.h"

// The picture of a program: which temperature is in force at each minute, as bands of the week
// view, one row per day (one row for the Jolly program).
namespace Programs {

struct Band {
    int row = 0;   // day 0 (Monday) ... 6 (Sunday); always 0 in the Jolly program
    int start = 0; // the minute of the row's day this piece begins at, 0 ... 1439
    int end = 0;   // the minute it ends at, 1 ... 1440
    int from = 0;  // the whole time the point is in force: its own Time ...
    int to = 0;    // ... up to the next point's Time (equal to from when one point holds all the time)
    int temp = 0;  // tenths of a degree
    int point = 0; // the point's index in the program, which is its line in the listing
};

struct ProgramBands {
    int rows = 0;
    int span = 0;            // minutes in the program: a week, or a day for the Jolly program
    std::vector<Band> bands; // ordered by row, then by start
    int leftOut = 0;         // points outside the program's range, not drawn
};

// Each point holds from its Time to the next point's Time; the last one holds through the end
// of the week (or day) until the first one. Pieces are cut at midnight. Of points with equal
// Time the one listed last holds; the others get no band.
ProgramBands ComputeBands(const ProgramPointList &program, bool week);

// "Lunedì 22:30 - Martedì 06:30, 16,0 °C" for a weekly band, "06:30 - 08:00, 20,5 °C" for a
// Jolly band. The day of the end is left out when it is the start's day.
QString BandText(const Band &band, bool week, const QLocale &locale = QLocale());

// What the picture cannot show: an empty program, points left out. Empty when all is drawn.
QString BandsNote(const ProgramBands &bands, bool week);

} // namespace Programs
