#include "programs/programtab.h"

#include <QPushButton>

#include <memory>

#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "programs/programedit.h"
#include "programs/programtransfer.h"
#include "ui/messages.h"

// Reading both programs from the active thermostat and writing them back: "Aggiorna" and
// "Invia" of the program tab, the messages the link sends for their tasks, and the replies.

namespace {
const QString QuestionTitle = QStringLiteral("Attenzione");
} // namespace

void ProgramTab::updBtn_tab2Click() { QueueProgramRead(); }

// The replies fill copies of the two programs; only a read that completes replaces them, so
// the editor never holds part of a week that "Invia" would then write back.
void ProgramTab::QueueProgramRead()
{
    LinkOperation *reading =
        link.Queue(thermostat.Address(),
                   TasksOf(TaskRange(Task::ReadProgramMonday, Task::ReadJollyProgram), Programs::ReadRequestFrame),
                   OperationKind::ProgramsRead);
    auto read = std::make_shared<Programs::ProgramRead>();
    connect(reading, &LinkOperation::Replied, this, [this, read, started = false](const Packet &reply) mutable {
        if (!std::exchange(started, true)) {
            Programs::Restore(read->week, Programs::Snapshot(weekProgList));
            Programs::Restore(read->jolly, Programs::Snapshot(jollyProgList));
        }
        Programs::ApplyReadReply(*read, reply);
    });
    connect(reading, &LinkOperation::Finished, this, [this, read] {
        Programs::Restore(weekProgList, Programs::Snapshot(read->week));
        Programs::Restore(jollyProgList, Programs::Snapshot(read->jolly));
        ShowProgram(); // both programs sorted, the shown one listed: one undo step each
    });
}

// Refuses a write that would carry a value the two-byte fields cannot hold, and asks before
// points beyond what the thermostat keeps are left out.
void ProgramTab::btn_sendTempClick()
{
    if (const std::optional<Programs::UnfitPoint> unfit = Programs::FirstUnfitPoint(weekProgList, jollyProgList)) {
        Messages::Error(Programs::UnfitPointMessage(*unfit), this);
        return;
    }
    const Programs::OverfullPrograms overfull = Programs::FindOverfullPrograms(weekProgList, jollyProgList);
    if (overfull.Any()
        && !Messages::Show(Messages::Kind::Question, QuestionTitle, Programs::OverfullQuestion(overfull), this))
        return;
    QueueProgramWrite();
}

// The messages are built here, from the programs just checked: while a retry waits the tab is
// free, and a file loaded meanwhile must not change what goes out.
void ProgramTab::QueueProgramWrite()
{
    link.Queue(thermostat.Address(),
               Programs::WriteTasks(Task::WriteProgramMonday, Task::WriteJollyProgram, weekProgList, jollyProgList),
               OperationKind::ProgramsWrite);
}
