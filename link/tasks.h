#pragma once

#include "app/ownedlist.h"

// One queued task: a task code of the engine's task table.
struct TtaskRecord {
    int code = 0;
};

// The task queue: first in, first out.
class TtaskRecordList : public OwnedList<TtaskRecord> {
public:
    int Add(int task) { return OwnedList::Add(TtaskRecord{task}); }
};
