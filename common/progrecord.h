#pragma once

#include "common/ownedlist.h"

// One program point: from Time on the thermostat holds Temp.
// Time is a week minute (weekly program) or a minute of the day (Jolly program);
// Temp is in tenths of a degree Celsius.
struct TprogRecord {
    int Time = 0;
    int Temp = 0;

    bool operator==(const TprogRecord &) const = default;
};

class TprogRecordList : public OwnedList<TprogRecord> {
public:
    int Add(int tm, int tp) { return OwnedList::Add(TprogRecord{tm, tp}); }
};
