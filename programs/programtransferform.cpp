#include "app/main.h"

#include <QPushButton>

#include "app/messages.h"
#include "programs/programtransfer.h"

// Reading both programs from the active thermostat and writing them back: "Aggiorna" and
// "Invia" of the program tab, the messages the engine sends for their tasks, and the replies.

namespace {
const QString QuestionTitle = QStringLiteral("Attenzione");

int offsetOf(Task task, Task first) { return static_cast<int>(task) - static_cast<int>(first); }

void queueTasks(TtaskRecordList &queue, Task first, Task last)
{
    for (int code = static_cast<int>(first); code <= static_cast<int>(last); ++code)
        queue.Add(code);
}
} // namespace

void TForm1::WireProgramTransfer()
{
    connect(updBtn_tab2, &QPushButton::clicked, this, &TForm1::updBtn_tab2Click);
    connect(btn_sendTemp, &QPushButton::clicked, this, &TForm1::btn_sendTempClick);
}

void TForm1::updBtn_tab2Click() { QueueProgramRead(); }

void TForm1::QueueProgramRead()
{
    queueTasks(TaskList, Task::ReadProgramMonday, Task::ReadJollyProgram);
    OpenActiveConnection();
}

// Refuses a write that would carry a value the two-byte fields cannot hold, and asks before
// points beyond what the thermostat keeps are left out.
void TForm1::btn_sendTempClick()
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

void TForm1::QueueProgramWrite()
{
    queueTasks(TaskList, Task::WriteProgramMonday, Task::WriteJollyProgram);
    OpenActiveConnection();
}

std::optional<QString> TForm1::RequestProgram(Task task) { return Programs::ReadRequestFrame(task); }

std::optional<QString> TForm1::SendDayProgram(Task task)
{
    return Programs::DayProgramFrame(weekProgList, offsetOf(task, Task::WriteProgramMonday));
}

std::optional<QString> TForm1::SendJollyProgram(Task) { return Programs::JollyProgramFrame(jollyProgList); }

// Monday's reply starts the weekly program anew and the Jolly reply the Jolly program; the
// other days add to the week. A reply counts for the program its code names whenever it comes.
void TForm1::ProgramReply(const TpktRecord &pkt)
{
    const bool week = !Programs::IsJollyReply(pkt.code);
    if (!week || Programs::StartsWeekRead(pkt.code))
        ReplaceProgramByRead(week);
    for (const TprogRecord &point : Programs::ReplyPoints(pkt))
        SetProgramPoint(point.Time, point.Temp, week);
    wait_responce = false;
    if (!week)
        ShowProgram(); // the read's last reply: both programs sorted, the shown one listed
}

void TForm1::ReplaceProgramByRead(bool week) { (week ? weekProgList : jollyProgList).Clear(); }
