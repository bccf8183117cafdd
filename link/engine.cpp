#include "app/main.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>
#include <optional>
#include <vector>

#include "app/messages.h"
#include "link/frames.h"
#include "link/tcpclient.h"

// The connection engine: one connection, one task queue, at most one unanswered request.
//
// Wire order. Requests leave only from ProcessTask, which sends the first queued task and
// nothing while a reply is awaited (wait_responce) or before the poll's first tick, 500 ms
// after the connection opened. Received lines are handled one at a time by HandleLine, in
// arrival order, both when they arrive (InputReady) and on the poll's tick; every line is
// followed by ProcessPacket or ProcessTask exactly as on a tick. So the requests go out in
// the same order as with a line per tick, only without waiting for the ticks.

namespace {

constexpr int FirstPollMs = 500;
constexpr int PollMs = 50;
constexpr int ReplyWatchdogMs = 5000;
constexpr int RetryDelayMs = 2000;

QString cannotConnectText() { return QStringLiteral("Impossibile comunicare con il sensore"); }
QString noAnswerText() { return QStringLiteral("Il sensore non risponde"); }
QString connectionLostText() { return QStringLiteral("La connessione con il sensore si è interrotta."); }
QString abandonedText(const QString &waitingHost, const QString &newHost)
{
    return QStringLiteral("Il nuovo tentativo di connessione al termostato %1 è stato abbandonato per una "
                          "richiesta al termostato %2.")
        .arg(waitingHost, newHost);
}

enum class Wait { Set, None };
enum class Mode { Keep, Command, Frame };
enum class Ending { Write, Line };

// One row of the task table. A task sends its fixed text or what its builder makes; the flags
// change just before the text goes out. A builder that refuses to send returns nothing: the
// task is then dropped like a code outside the table and nothing is awaited.
using TableBuilder = std::optional<QString> (TForm1::*)(Task task);
struct TaskRow {
    Task code;
    Wait wait;
    Mode mode;
    Ending ending;
    QString text;
    TableBuilder build = nullptr;
};

const std::vector<TaskRow> &taskTable()
{
    static const std::vector<TaskRow> rows{
        {Task::StatusRequest, Wait::Set, Mode::Keep, Ending::Write, Frames::Build(MessageCode::Status)},
        {Task::NameRequest, Wait::Set, Mode::Keep, Ending::Write, Frames::Build(MessageCode::Name)},
        {Task::MacRequest, Wait::Set, Mode::Keep, Ending::Write, Frames::Build(MessageCode::Mac)},
        {Task::AdvancedRequest, Wait::Set, Mode::Keep, Ending::Write, Frames::Build(MessageCode::AdvancedRequest)},
        {Task::ReadProgramMonday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::RequestProgram},
        {Task::ReadProgramTuesday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::RequestProgram},
        {Task::ReadProgramWednesday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::RequestProgram},
        {Task::ReadProgramThursday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::RequestProgram},
        {Task::ReadProgramFriday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::RequestProgram},
        {Task::ReadProgramSaturday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::RequestProgram},
        {Task::ReadProgramSunday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::RequestProgram},
        {Task::ReadJollyProgram, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::RequestProgram},
        {Task::WriteProgramMonday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendDayProgram},
        {Task::WriteProgramTuesday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendDayProgram},
        {Task::WriteProgramWednesday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendDayProgram},
        {Task::WriteProgramThursday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendDayProgram},
        {Task::WriteProgramFriday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendDayProgram},
        {Task::WriteProgramSaturday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendDayProgram},
        {Task::WriteProgramSunday, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendDayProgram},
        {Task::WriteJollyProgram, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendJollyProgram},
        {Task::LeaveCommandMode, Wait::None, Mode::Frame, Ending::Write, Frames::Build(MessageCode::Closing, {0x00})},
        {Task::SendClock, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendClock},
        {Task::SendSettings, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendSettings},
        {Task::SendAdvanced, Wait::Set, Mode::Keep, Ending::Write, {}, &TForm1::SendAdvanced},
        {Task::NameWrite, Wait::Set, Mode::Keep, Ending::Write, {}}, // the name travels with the task
        // The Wi-Fi module's commands; a set command takes its field's text as it goes out.
        {Task::EnterCommandMode, Wait::Set, Mode::Command, Ending::Write, {}, &TForm1::ModuleCommand},
        {Task::GetWlan, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::GetIp, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::GetDns, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::SetSsid, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::SetPassPhrase, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::SetIpAddress, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::SetGateway, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::SetDns, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::SetDhcp, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::SaveModuleSettings, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
        {Task::ExitCommandMode, Wait::Set, Mode::Command, Ending::Line, {}, &TForm1::ModuleCommand},
    };
    return rows;
}

const TaskRow *findTask(int code)
{
    for (const TaskRow &row : taskTable())
        if (static_cast<int>(row.code) == code)
            return &row;
    return nullptr;
}

// The routing table: which handler a received code goes to. Codes outside it are dropped.
using PacketHandler = void (TForm1::*)(const TpktRecord &packet);
struct Route {
    MessageCode first;
    MessageCode last;
    PacketHandler handle;
};

PacketHandler findRoute(int code)
{
    using enum MessageCode;
    static const Route routes[] = {
        {Clock, JollyProgram, &TForm1::AcknowledgeReply},                 // clock, day and Jolly programs
        {ReadProgramMonday, ReadJollyProgram, &TForm1::AcknowledgeReply}, // to the read that asked
        {ConnectionReport, ConnectionReport, &TForm1::ConnectionReport},  // leaves the wait in place
        {Status, Status, &TForm1::StatusReply},
        {Settings, Settings, &TForm1::AcknowledgeReply},
        {Name, Name, &TForm1::NameReply},
        {NameWrite, NameWrite, &TForm1::AcknowledgeReply},
        {Advanced, Advanced, &TForm1::AcknowledgeReply},
        {Mac, Mac, &TForm1::AcknowledgeReply}, // to the request that asked
        {AdvancedRequest, AdvancedRequest, &TForm1::AdvancedReply},
    };
    for (const Route &route : routes)
        if (code >= Code(route.first) && code <= Code(route.last))
            return route.handle;
    return nullptr;
}

void sendTask(TForm1 &form, const TaskRow &row, const TaskBuilder &build, QString &lastModuleCommand)
{
    const std::optional<QString> text = build ? build() : row.build ? (form.*row.build)(row.code) : row.text;
    if (!text)
        return;
    if (row.wait == Wait::Set)
        form.wait_responce = true;
    if (row.mode != Mode::Keep)
        form.cmdMode = row.mode == Mode::Command;
    if (row.mode == Mode::Command) // as the module will echo it
        lastModuleCommand = TcpLineClient::FromAscii(TcpLineClient::ToAscii(*text));
    if (row.ending == Ending::Line)
        form.IdTCPClient1->WriteLine(*text);
    else
        form.IdTCPClient1->Write(*text);
}

} // namespace

LinkOperation *TForm1::QueueOperation(const QList<LinkTask> &tasks, const QString &incompleteText,
                                      LinkOperation::Reporting reporting)
{
    auto *operation = new LinkOperation(incompleteText, reporting, this);
    for (const LinkTask &task : tasks)
        TaskList.Add(TtaskRecord{static_cast<int>(task.code), task.build, operation});
    return operation;
}

void TForm1::ParseFrame(const QString &line)
{
    if (std::optional<TpktRecord> packet = Frames::Decode(line))
        PktList.Add(std::move(*packet));
}

void TForm1::WireLink()
{
    closeReason = {connectionLostText()};
    connect(IdTCPClient1, &TcpLineClient::Connected, this, &TForm1::IdTCPClient1Connected);
    connect(IdTCPClient1, &TcpLineClient::Disconnected, this, &TForm1::IdTCPClient1Disconnected);
    connect(IdTCPClient1, &TcpLineClient::ConnectFailed, this, &TForm1::LinkConnectFailed);
    connect(IdTCPClient1, &TcpLineClient::InputReady, this, &TForm1::ReadArrivedInput);
    connect(Timer_readtcp, &QTimer::timeout, this, &TForm1::Timer_readtcpTimer);
    connect(Timer_comm, &QTimer::timeout, this, &TForm1::Timer_commTimer);
    connect(Timer_openconn, &QTimer::timeout, this, &TForm1::Timer_openconnTimer);
    // A coarse timer may fire up to 5 % early: the first request must not leave before
    // 500 ms, the watchdog must give the thermostat its 5 s, the retry its 2 s.
    for (QTimer *timer : {Timer_readtcp, Timer_comm, Timer_openconn})
        timer->setTimerType(Qt::PreciseTimer);
}

void TForm1::OpenConnection(bool retry, std::uint8_t attempts)
{
    retray_counter = attempts;
    if (Timer_openconn->isActive()) {
        // This connection replaces the pending retry, which would otherwise close it and drop
        // its tasks. The waiting batch rides along only when it is for the same thermostat.
        Timer_openconn->stop();
        if (IdTCPClient1->Host() != retryHost)
            AbandonPendingRetry(retryTaskCount);
    }
    if (IdTCPClient1->IsConnected()) {
        IdTCPClient1->DiscardInput();
        CloseLink({connectionLostText()});
    }
    retryAllowed = retry;
    ShowBusy(true);
    EnableTabs(false); // locked while connecting, so no second request can start meanwhile
    IdTCPClient1->Connect();
}

void TForm1::OpenActiveConnection()
{
    IdTCPClient1->SetHost(ipSensor);
    OpenConnection(true, ConnectionAttempts);
}

void TForm1::AbandonPendingRetry(int taskCount)
{
    QList<LinkOperation *> abandoned;
    for (int i = 0; i < taskCount && !TaskList.IsEmpty(); ++i) {
        if (LinkOperation *operation = TaskList.Get(0).operation; operation && !abandoned.contains(operation))
            abandoned.append(operation);
        TaskList.Delete(0);
    }
    FailOperations(abandoned, {abandonedText(retryHost, IdTCPClient1->Host())});
}

void TForm1::CloseLink(const LinkEnd &why)
{
    closeReason = why;
    IdTCPClient1->Disconnect();
}

void TForm1::StopLink(const LinkEnd &why)
{
    Timer_openconn->stop();
    if (IdTCPClient1->IsConnected()) {
        Timer_readtcp->stop();
        CloseLink(why); // the disconnection handling does the rest
        return;
    }
    // Connecting, or waiting to retry: no connection is open, so no disconnection handling runs.
    IdTCPClient1->Disconnect();
    EndOperations(why);
    TaskList.Clear();
    PktList.Clear();
    EnableTabs(true);
    ShowBusy(false);
}

void TForm1::AbandonCurrentOperation()
{
    if (LinkOperation *operation = std::exchange(currentOperation, nullptr)) {
        for (int i = TaskList.Count() - 1; i >= 0; --i)
            if (TaskList.Get(i).operation == operation)
                TaskList.Delete(i);
        operation->Fail({});
    }
    CloseLink({connectionLostText()});
}

void TForm1::EndOperations(const LinkEnd &why)
{
    QList<LinkOperation *> pending;
    const auto note = [&pending](LinkOperation *operation) {
        if (operation && !operation->HasEnded() && !pending.contains(operation))
            pending.append(operation);
    };
    note(std::exchange(currentOperation, nullptr));
    for (int i = 0; i < TaskList.Count(); ++i)
        note(TaskList.Get(i).operation);
    FailOperations(pending, why);
}

// One message for one failure, however many operations it ends: the reason, then what each
// operation left undone. Operations that report themselves add nothing, and when they are all
// there is, nothing is shown. The message waits for the event loop, so no dialog opens in the
// middle of the engine's own handling.
void TForm1::FailOperations(const QList<LinkOperation *> &operations, const LinkEnd &why)
{
    QStringList lines{why.text};
    bool toldByEngine = operations.isEmpty();
    for (LinkOperation *operation : operations) {
        if (!operation->ReportsItself()) {
            toldByEngine = true;
            if (!operation->IncompleteText().isEmpty())
                lines.append(operation->IncompleteText());
        }
        operation->Fail(why.text);
    }
    const bool told = lines.size() > 1 || (why.alwaysTold && toldByEngine);
    if (why.text.isEmpty() || !told)
        return;
    QTimer::singleShot(0, this, [this, text = lines.join(u'\n')] { Messages::Error(text, this); });
}

void TForm1::LinkConnectFailed()
{
    EnableTabs(true);
    if (retryAllowed) {
        retryHost = IdTCPClient1->Host();
        retryTaskCount = TaskList.Count();
        Timer_openconn->start(RetryDelayMs);
        return;
    }
    // No attempt is left for this batch: drop it, or it would go out later with an unrelated
    // connection, perhaps to another thermostat.
    EndOperations({cannotConnectText(), true});
    TaskList.Clear();
    PktList.Clear();
    ShowBusy(false);
    DiscoveryConnectionEnded(); // a running discovery asks its next thermostat
}

void TForm1::Timer_openconnTimer()
{
    Timer_openconn->stop();
    OpenConnection(false, retray_counter);
}

void TForm1::IdTCPClient1Connected()
{
    EnableTabs(false);
    firstPollDone = false;
    Timer_readtcp->start(FirstPollMs);
    // Watch from the start, so a thermostat that never says a word cannot hold the link open.
    Timer_comm->start(ReplyWatchdogMs);
}

void TForm1::Timer_readtcpTimer()
{
    Timer_readtcp->setInterval(PollMs);
    firstPollDone = true;
    // Lines that answer nothing (junk) keep restarting the watchdog; this bounds the wait. A
    // reply being handled is an answer, however long its handler takes.
    if (wait_responce && !handlingPacket && replyDeadline.hasExpired()) {
        Timer_commTimer();
        return;
    }
    ReadArrivedInput();
}

void TForm1::ReadArrivedInput()
{
    // While a reply handler runs (perhaps a modal dialog), lines wait for its end.
    if (handlingPacket || !IdTCPClient1->IsConnected())
        return;
    try {
        do
            HandleLine(IdTCPClient1->ReadLine());
        while (IdTCPClient1->IsConnected() && IdTCPClient1->HasLine() && !handlingPacket);
    } catch (...) {
        EndLinkAfterError();
    }
}

void TForm1::HandleLine(const QString &line)
{
    if (!line.isEmpty()) {
        Timer_comm->start(ReplyWatchdogMs);
        firstStart = false;
        if (cmdMode) {
            const bool awaited = wait_responce;
            ParseCmdReply(line);
            if (awaited && !wait_responce)
                TaskAnswered();
        } else {
            ParseFrame(line);
        }
    }
    if (!PktList.IsEmpty())
        ProcessPacket();
    else
        ProcessTask();
}

void TForm1::EndLinkAfterError()
{
    Timer_readtcp->stop();
    CloseLink({connectionLostText()});
}

void TForm1::ProcessTask()
{
    if (wait_responce || !firstPollDone)
        return;
    if (TaskList.IsEmpty()) {
        CloseLink({});
        return;
    }
    const TtaskRecord task = std::move(TaskList.Get(0));
    TaskList.Delete(0);
    currentOperation = task.operation;
    if (const TaskRow *row = findTask(task.code))
        sendTask(*this, *row, task.build, lastModuleCommand);
    if (wait_responce)
        replyDeadline.setRemainingTime(replyLimitMs, Qt::PreciseTimer);
    else
        TaskAnswered(); // nothing to await: the task is done once it went out
}

// The outstanding task has its answer: its operation is done when none of its tasks is left.
void TForm1::TaskAnswered()
{
    const QPointer<LinkOperation> operation = std::exchange(currentOperation, nullptr);
    if (!operation || operation->HasEnded())
        return;
    for (int i = 0; i < TaskList.Count(); ++i)
        if (TaskList.Get(i).operation == operation)
            return;
    operation->Finish();
}

void TForm1::ProcessPacket()
{
    if (PktList.IsEmpty())
        return;
    // Off the queue before its handler runs: a handler that opens a modal dialog lets the
    // timers run meanwhile, and the packet must not be handled a second time.
    const TpktRecord packet = std::move(PktList.Get(0));
    PktList.Delete(0);
    if (const PacketHandler handle = findRoute(packet.code)) {
        const bool awaited = wait_responce;
        {
            const QScopedValueRollback<bool> running(handlingPacket, true);
            (this->*handle)(packet);
            if (currentOperation)
                emit currentOperation->Replied(packet);
        }
        if (awaited && !wait_responce)
            TaskAnswered();
    }
    if (!TaskList.IsEmpty())
        ProcessTask();
}

void TForm1::AcknowledgeReply(const TpktRecord &) { wait_responce = false; }

void TForm1::ConnectionReport(const TpktRecord &)
{
    Tab4Label1->setText(QStringLiteral("Dispositivo connesso all'indirizzo %1").arg(ipSensor));
    connectOK = true;
}

void TForm1::Timer_commTimer()
{
    Timer_comm->stop();
    if (!IdTCPClient1->IsConnected())
        return;
    const bool lastAttempt = retray_counter <= 1;
    CloseLink({noAnswerText(), lastAttempt});
    Tab4Label1->clear();
    connectOK = false;
    if (retray_counter > 0)
        --retray_counter;
    if (!lastAttempt)
        OpenConnection(true, retray_counter);
}

void TForm1::IdTCPClient1Disconnected()
{
    EndOperations(std::exchange(closeReason, {connectionLostText()}));
    EnableTabs(true);
    Timer_readtcp->stop();
    Timer_comm->stop();
    TaskList.Clear();
    PktList.Clear();
    wait_responce = false;
    // The module leaves command mode with the connection; the next one starts with frames.
    cmdMode = false;
    DiscoveryConnectionEnded();
    ShowBusy(false);
}
