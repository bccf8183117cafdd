#pragma once

#include "common/ownedlist.h"

// One program point: from Time on the thermostat holds Temp.
// Time is a week minute (weekly program) or a minute of the day (Jolly program);
// Temp is in tenths of a degree Celsius.
struct ProgramPoint {
    int Time = 0;
    int Temp = 0;

    bool operator==(const ProgramPoint &) const = default;
};

class ProgramPointList : public OwnedList<ProgramPoint> {
public:
    int Add(int tm, int tp) { return OwnedList::Add(ProgramPoint{tm, tp}); }
};
