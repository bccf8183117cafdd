#include "link/thermostatlink.h"

#include <QScopedValueRollback>
#include <QTimer>
#include <optional>
#include <utility>
#include <vector>

#include "link/cmdreplyrules.h"
#include "link/frames.h"
#include "link/linktrace.h"
#include "link/tcpclient.h"

namespace {

constexpr int FirstPollMs = 500;
constexpr int PollMs = 50;
constexpr int ReplyWatchdogMs = 5000;
constexpr int RetryDelayMs = 2000;

QString cannotConnectText() { return QStringLiteral("Impossibile comunicare con il sensore"); }
QString noAnswerText() { return QStringLiteral("Il sensore non risponde"); }
QString connectionLostText() { return QStringLiteral("La connessione con il sensore si è interrotta."); }
QString unreadableText() { return QStringLiteral("Impossibile leggere la risposta del sensore."); }
QString abandonedText(const QString &waitingHost, const QString &newHost)
{
    return QStringLiteral("Il nuovo tentativo di connessione al termostato %1 è stato abbandonato per una "
                          "richiesta al termostato %2.")
        .arg(waitingHost, newHost);
}

enum class Wait { Set, None };
enum class Mode { Keep, Command, Frame };
enum class Ending { Write, Line };

// The code of the frame that answers a task, when it awaits one: a reply carries its request's
// code, an acknowledgement its message's. The module's commands are answered by lines its reply
// rules read.
constexpr int NoFrame = -1;
constexpr int codeOfDay(MessageCode monday, Task task, Task mondayTask)
{
    return Code(monday) + static_cast<int>(task) - static_cast<int>(mondayTask);
}

// One row of the task table. A task sends the row's fixed text, or what the builder queued
// with it makes; the flags change just before the text goes out. A task with neither, or whose
// builder refuses to send, is dropped like a code outside the table and nothing is awaited.
// Only a frame of the reply code ends its wait.
struct TaskRow {
    Task code;
    Wait wait;
    Mode mode;
    Ending ending;
    int reply = NoFrame;
    QString text = {};
};

TaskRow readProgram(Task task)
{
    return {task, Wait::Set, Mode::Keep, Ending::Write,
            codeOfDay(MessageCode::ReadProgramMonday, task, Task::ReadProgramMonday)};
}

TaskRow writeProgram(Task task)
{
    return {task, Wait::Set, Mode::Keep, Ending::Write,
            codeOfDay(MessageCode::DayProgramMonday, task, Task::WriteProgramMonday)};
}

TaskRow request(Task task, MessageCode code) // a fixed request, answered with its own code
{
    return {task, Wait::Set, Mode::Keep, Ending::Write, Code(code), Frames::Build(code)};
}

TaskRow message(Task task, MessageCode code) // built as it goes out, answered with its code
{
    return {task, Wait::Set, Mode::Keep, Ending::Write, Code(code)};
}

TaskRow moduleCommand(Task task, Ending ending) { return {task, Wait::Set, Mode::Command, ending}; }

const std::vector<TaskRow> &taskTable()
{
    using enum Task;
    static const std::vector<TaskRow> rows{
        request(StatusRequest, MessageCode::Status),
        request(NameRequest, MessageCode::Name),
        request(MacRequest, MessageCode::Mac),
        request(AdvancedRequest, MessageCode::AdvancedRequest),
        {LeaveCommandMode, Wait::None, Mode::Frame, Ending::Write, NoFrame,
         Frames::Build(MessageCode::Closing, {0x00})},
        // Built by the feature that queues them, as they go out.
        readProgram(ReadProgramMonday),
        readProgram(ReadProgramTuesday),
        readProgram(ReadProgramWednesday),
        readProgram(ReadProgramThursday),
        readProgram(ReadProgramFriday),
        readProgram(ReadProgramSaturday),
        readProgram(ReadProgramSunday),
        message(ReadJollyProgram, MessageCode::ReadJollyProgram),
        writeProgram(WriteProgramMonday),
        writeProgram(WriteProgramTuesday),
        writeProgram(WriteProgramWednesday),
        writeProgram(WriteProgramThursday),
        writeProgram(WriteProgramFriday),
        writeProgram(WriteProgramSaturday),
        writeProgram(WriteProgramSunday),
        message(WriteJollyProgram, MessageCode::JollyProgram),
        message(SendClock, MessageCode::Clock),
        message(SendSettings, MessageCode::Settings),
        message(SendAdvanced, MessageCode::Advanced),
        message(NameWrite, MessageCode::NameWrite),
        // The Wi-Fi module's commands; a set command takes its field's text as it goes out.
        moduleCommand(EnterCommandMode, Ending::Write),
        moduleCommand(GetWlan, Ending::Line),
        moduleCommand(GetIp, Ending::Line),
        moduleCommand(GetDns, Ending::Line),
        moduleCommand(SetSsid, Ending::Line),
        moduleCommand(SetPassPhrase, Ending::Line),
        moduleCommand(SetIpAddress, Ending::Line),
        moduleCommand(SetGateway, Ending::Line),
        moduleCommand(SetDns, Ending::Line),
        moduleCommand(SetDhcp, Ending::Line),
        moduleCommand(SaveModuleSettings, Ending::Line),
        moduleCommand(ExitCommandMode, Ending::Line),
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

// Frames told to the tabs though no task awaits them: the thermostat's connection report, which
// leaves the wait in place, and its status, shown whenever it is told.
bool toldUnasked(int code) { return code == Code(MessageCode::ConnectionReport) || code == Code(MessageCode::Status); }

} // namespace

QList<Task> TaskRange(Task first, Task last)
{
    QList<Task> codes;
    for (int code = static_cast<int>(first); code <= static_cast<int>(last); ++code)
        codes.append(static_cast<Task>(code));
    return codes;
}

QList<LinkTask> TasksOf(const QList<Task> &codes, const std::function<std::optional<QString>(Task)> &build)
{
    QList<LinkTask> tasks;
    for (const Task code : codes)
        tasks.append({code, [build, code] { return build(code); }});
    return tasks;
}

ThermostatLink::ThermostatLink(QObject *parent)
    : QObject(parent),
      IdTCPClient1(new TcpLineClient(this)),
      Timer_readtcp(new QTimer(this)),
      Timer_comm(new QTimer(this)),
      Timer_openconn(new QTimer(this)),
      closeReason{connectionLostText()}
{
    IdTCPClient1->setObjectName("IdTCPClient1");
    Timer_readtcp->setObjectName("Timer_readtcp");
    Timer_comm->setObjectName("Timer_comm");
    Timer_openconn->setObjectName("Timer_openconn");
    Timer_readtcp->setInterval(PollMs);
    Timer_comm->setInterval(ReplyWatchdogMs);
    Timer_openconn->setInterval(RetryDelayMs);
    connect(IdTCPClient1, &TcpLineClient::Connected, this, &ThermostatLink::IdTCPClient1Connected);
    connect(IdTCPClient1, &TcpLineClient::Disconnected, this, &ThermostatLink::IdTCPClient1Disconnected);
    connect(IdTCPClient1, &TcpLineClient::ConnectFailed, this, &ThermostatLink::LinkConnectFailed);
    connect(IdTCPClient1, &TcpLineClient::InputReady, this, &ThermostatLink::ReadArrivedInput);
    connect(Timer_readtcp, &QTimer::timeout, this, &ThermostatLink::Timer_readtcpTimer);
    connect(Timer_comm, &QTimer::timeout, this, &ThermostatLink::Timer_commTimer);
    connect(Timer_openconn, &QTimer::timeout, this, &ThermostatLink::Timer_openconnTimer);
    // A coarse timer may fire up to 5 % early: the first request must not leave before
    // 500 ms, the watchdog must give the thermostat its 5 s, the retry its 2 s.
    for (QTimer *timer : {Timer_readtcp, Timer_comm, Timer_openconn})
        timer->setTimerType(Qt::PreciseTimer);
}

LinkOperation *ThermostatLink::Queue(const QList<LinkTask> &tasks, const QString &incompleteText,
                                     LinkOperation::Reporting reporting)
{
    auto *operation = new LinkOperation(incompleteText, reporting, this);
    for (const LinkTask &task : tasks)
        TaskList.Add(TtaskRecord{static_cast<int>(task.code), task.build, operation});
    if (tasks.isEmpty()) // nothing to wait for: done once the caller has connected to it
        QTimer::singleShot(0, operation, &LinkOperation::Finish);
    return operation;
}

void ThermostatLink::Open(const QString &host)
{
    SetHost(host);
    OpenConnection(true, ConnectionAttempts);
}

void ThermostatLink::SetHost(const QString &host) { IdTCPClient1->SetHost(host); }
QString ThermostatLink::Host() const { return IdTCPClient1->Host(); }
bool ThermostatLink::IsConnected() const { return IdTCPClient1->IsConnected(); }
bool ThermostatLink::RetryPending() const { return Timer_openconn->isActive(); }

bool ThermostatLink::IsIdle() const
{
    return !IdTCPClient1->IsConnected() && !IdTCPClient1->IsConnecting() && !Timer_openconn->isActive();
}

void ThermostatLink::OpenConnection(bool retry, std::uint8_t attempts)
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
    emit Busy(true);
    emit TabsLocked(true); // locked while connecting, so no second request can start meanwhile
    qCDebug(lcLink) << "connecting to" << IdTCPClient1->Host();
    IdTCPClient1->Connect();
}

void ThermostatLink::AbandonPendingRetry(int taskCount)
{
    QList<LinkOperation *> abandoned;
    for (int i = 0; i < taskCount && !TaskList.IsEmpty(); ++i) {
        if (LinkOperation *operation = TaskList.Get(0).operation; operation && !abandoned.contains(operation))
            abandoned.append(operation);
        TaskList.Delete(0);
    }
    FailOperations(abandoned, {abandonedText(retryHost, IdTCPClient1->Host())});
}

void ThermostatLink::CloseLink(const LinkEnd &why)
{
    closeReason = why;
    IdTCPClient1->Disconnect();
}

void ThermostatLink::Stop()
{
    Timer_openconn->stop();
    if (IdTCPClient1->IsConnected()) {
        Timer_readtcp->stop();
        CloseLink({}); // the disconnection handling does the rest
        return;
    }
    // Connecting, or waiting to retry: no connection is open, so no disconnection handling runs.
    IdTCPClient1->Disconnect();
    EndOperations({});
    TaskList.Clear();
    PktList.Clear();
    emit TabsLocked(false);
    emit Busy(false);
}

bool ThermostatLink::CloseAfterError(const QString &message)
{
    if (!IdTCPClient1->IsConnected())
        return false;
    CloseLink({message, true});
    emit ConnectionAbandoned();
    return true;
}

void ThermostatLink::AbandonCurrentOperation()
{
    if (LinkOperation *operation = std::exchange(currentOperation, nullptr)) {
        for (int i = TaskList.Count() - 1; i >= 0; --i)
            if (TaskList.Get(i).operation == operation)
                TaskList.Delete(i);
        operation->Fail({});
    }
    CloseLink({connectionLostText()});
}

void ThermostatLink::EndOperations(const LinkEnd &why)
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
// there is, nothing is said. The message waits for the event loop, so no dialog opens in the
// middle of the link's own handling.
void ThermostatLink::FailOperations(const QList<LinkOperation *> &operations, const LinkEnd &why)
{
    QStringList lines{why.text};
    bool toldByLink = operations.isEmpty();
    for (LinkOperation *operation : operations) {
        if (!operation->ReportsItself()) {
            toldByLink = true;
            if (!operation->IncompleteText().isEmpty())
                lines.append(operation->IncompleteText());
        }
        operation->Fail(why.text);
    }
    const bool told = lines.size() > 1 || (why.alwaysTold && toldByLink);
    if (why.text.isEmpty() || !told)
        return;
    QTimer::singleShot(0, this, [this, message = lines.join(u'\n')] { emit Failure(message); });
}

void ThermostatLink::LinkConnectFailed()
{
    qCDebug(lcLink) << "connect failed:" << IdTCPClient1->Host();
    emit TabsLocked(false);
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
    emit Busy(false);
    emit ConnectionEnded(); // a running discovery asks its next thermostat
}

void ThermostatLink::Timer_openconnTimer()
{
    Timer_openconn->stop();
    OpenConnection(false, retray_counter);
}

void ThermostatLink::IdTCPClient1Connected()
{
    qCDebug(lcLink) << "connected to" << IdTCPClient1->Host();
    emit TabsLocked(true);
    firstPollDone = false;
    Timer_readtcp->start(FirstPollMs);
    // Watch from the start, so a thermostat that never says a word cannot hold the link open.
    Timer_comm->start(ReplyWatchdogMs);
    emit Connected();
}

void ThermostatLink::Timer_readtcpTimer()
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

void ThermostatLink::ReadArrivedInput()
{
    // While a reply is being handled (its handler may hold a modal dialog), lines wait.
    if (handlingPacket || !IdTCPClient1->IsConnected())
        return;
    try {
        do
            HandleLine(IdTCPClient1->ReadLine());
        while (IdTCPClient1->IsConnected() && IdTCPClient1->HasLine() && !handlingPacket);
    } catch (const Frames::ConversionError &) {
        EndLinkAfterError(unreadableText());
    } catch (const TcpLineClient::LineTooLong &) {
        EndLinkAfterError(unreadableText());
    } catch (...) {
        EndLinkAfterError(connectionLostText());
    }
}

void ThermostatLink::HandleLine(const QString &line)
{
    if (!line.isEmpty()) {
        qCDebug(lcLink).noquote() << "received" << LinkTrace::Masked(line);
        Timer_comm->start(ReplyWatchdogMs);
        firstStart = false;
        if (cmdMode)
            ParseCmdReply(line);
        else
            ParseFrame(line);
    }
    if (!PktList.IsEmpty())
        ProcessPacket();
    else
        ProcessTask();
}

void ThermostatLink::ParseFrame(const QString &line)
{
    if (std::optional<TpktRecord> packet = Frames::Decode(line))
        PktList.Add(std::move(*packet));
}

// A line the Wi-Fi module sent in command mode, read by the reply rules: what it ends here, and
// what it says to the operation that sent the command.
void ThermostatLink::ParseCmdReply(const QString &line)
{
    const Module::ReplyEffects effects = Module::ReadReply(line, lastModuleCommand);
    const bool awaited = wait_responce;
    if (effects.endWait)
        wait_responce = false;
    if (effects.leaveCommandMode)
        cmdMode = false;
    if (currentOperation)
        emit currentOperation->ModuleReplied(effects);
    if (awaited && !wait_responce)
        TaskAnswered();
}

void ThermostatLink::EndLinkAfterError(const QString &reason)
{
    Timer_readtcp->stop();
    CloseLink({reason});
}

void ThermostatLink::ProcessTask()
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
    SendTask(task);
    if (wait_responce)
        replyDeadline.setRemainingTime(replyLimitMs, Qt::PreciseTimer);
    else
        TaskAnswered(); // nothing to await: the task is done once it went out
}

void ThermostatLink::SendTask(const TtaskRecord &task)
{
    const TaskRow *row = findTask(task.code);
    if (!row)
        return;
    const std::optional<QString> text = task.build            ? task.build()
                                        : row->text.isEmpty() ? std::nullopt
                                                              : std::optional<QString>(row->text);
    if (!text)
        return;
    if (row->wait == Wait::Set) {
        wait_responce = true;
        awaitedReply = row->reply;
    }
    if (row->mode != Mode::Keep)
        cmdMode = row->mode == Mode::Command;
    if (row->mode == Mode::Command) // as the module will echo it
        lastModuleCommand = TcpLineClient::FromAscii(TcpLineClient::ToAscii(*text));
    qCDebug(lcLink).noquote() << "sent" << LinkTrace::Masked(*text);
    if (row->ending == Ending::Line)
        IdTCPClient1->WriteLine(*text);
    else
        IdTCPClient1->Write(*text);
}

void ThermostatLink::LeaveIfDone()
{
    if (IdTCPClient1->IsConnected() && PktList.IsEmpty())
        ProcessTask();
}

// The outstanding task has its answer: its operation is done when none of its tasks is left.
void ThermostatLink::TaskAnswered()
{
    const QPointer<LinkOperation> operation = std::exchange(currentOperation, nullptr);
    if (!operation || operation->HasEnded())
        return;
    for (int i = 0; i < TaskList.Count(); ++i)
        if (TaskList.Get(i).operation == operation)
            return;
    operation->Finish();
}

// A frame answers the outstanding task only when it carries the code that task awaits; any other
// neither ends the wait nor reaches the operation, and only some are told to the tabs.
void ThermostatLink::ProcessPacket()
{
    if (PktList.IsEmpty())
        return;
    // Off the queue before it is handled: a handler that opens a modal dialog lets the timers
    // run meanwhile, and the packet must not be handled a second time.
    const TpktRecord packet = std::move(PktList.Get(0));
    PktList.Delete(0);
    const bool answers = wait_responce && packet.code == awaitedReply;
    if (answers || toldUnasked(packet.code)) {
        const QScopedValueRollback<bool> handling(handlingPacket, true);
        if (packet.code == Code(MessageCode::ConnectionReport))
            emit ConnectionReportReceived();
        emit PacketReceived(packet);
        if (answers && currentOperation)
            emit currentOperation->Replied(packet);
    }
    if (answers && wait_responce) {
        wait_responce = false;
        TaskAnswered();
    }
    if (!TaskList.IsEmpty())
        ProcessTask();
}

void ThermostatLink::Timer_commTimer()
{
    Timer_comm->stop();
    if (!IdTCPClient1->IsConnected())
        return;
    const bool lastAttempt = retray_counter <= 1;
    CloseLink({noAnswerText(), lastAttempt});
    emit ConnectionAbandoned();
    if (retray_counter > 0)
        --retray_counter;
    if (!lastAttempt)
        OpenConnection(true, retray_counter);
}

void ThermostatLink::IdTCPClient1Disconnected()
{
    qCDebug(lcLink) << "closed" << IdTCPClient1->Host();
    EndOperations(std::exchange(closeReason, {connectionLostText()}));
    emit TabsLocked(false);
    Timer_readtcp->stop();
    Timer_comm->stop();
    TaskList.Clear();
    PktList.Clear();
    wait_responce = false;
    // The module leaves command mode with the connection; the next one starts with frames.
    cmdMode = false;
    emit ConnectionEnded();
    emit Busy(false);
}
