#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "common/ownedlist.h"
#include "link/linkoperation.h"

// The task codes that features queue; each names one row of the link's task table.
enum class Task : int {
    EnterCommandMode = 1, // "$$$"
    GetWlan = 2,
    GetIp = 3,
    GetDns = 4,
    SendClock = 5,
    SetSsid = 6,
    SetPassPhrase = 7,
    SetIpAddress = 8,
    SetGateway = 9,
    SetDns = 10,
    SetDhcp = 11,
    StatusRequest = 16,
    SendSettings = 17,
    NameRequest = 19,
    MacRequest = 24,
    NameWrite = 26,
    AdvancedRequest = 27,
    SendAdvanced = 28,
    ReadProgramMonday = 32, // one read a day, Monday ... Sunday (32 to 38)
    ReadProgramTuesday = 33,
    ReadProgramWednesday = 34,
    ReadProgramThursday = 35,
    ReadProgramFriday = 36,
    ReadProgramSaturday = 37,
    ReadProgramSunday = 38,
    ReadJollyProgram = 39,
    WriteProgramMonday = 48, // one write a day, Monday ... Sunday (48 to 54)
    WriteProgramTuesday = 49,
    WriteProgramWednesday = 50,
    WriteProgramThursday = 51,
    WriteProgramFriday = 52,
    WriteProgramSaturday = 53,
    WriteProgramSunday = 54,
    WriteJollyProgram = 55,
    SaveModuleSettings = 99, // "save"
    LeaveCommandMode = 100,  // closing message, no reply awaited
    ExitCommandMode = 101,   // "exit"
};

// What a task sends, made as it goes out; nothing when it must not go out.
using TaskBuilder = std::function<std::optional<QString>()>;

// One queued task: a task code of the link's task table, the builder of its text when the
// table gives none, and the operation it belongs to, if any.
struct QueuedTask {
    int code = 0;
    TaskBuilder build;
    QPointer<LinkOperation> operation;
};

// The task queue: first in, first out. Codes outside the task table may be queued; the link
// drops them unsent.
class TaskQueue : public OwnedList<QueuedTask> {};
