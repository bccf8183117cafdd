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

QList<LinkTask> TasksOf(const QList<Task> &codes)
{
    QList<LinkTask> tasks;
    for (const Task code : codes)
        tasks.append({code});
    return tasks;
}

ThermostatLink::ThermostatLink(QObject *parent)
    : QObject(parent),
      connection(new TcpLineClient(this)),
      pollTimer(new QTimer(this)),
      watchdogTimer(new QTimer(this)),
      retryTimer(new QTimer(this)),
      closeReason{LinkFailure::ConnectionLost}
{
    pollTimer->setInterval(PollMs);
    watchdogTimer->setInterval(ReplyWatchdogMs);
    retryTimer->setInterval(RetryDelayMs);
    connect(connection, &TcpLineClient::Connected, this, &ThermostatLink::ConnectionOpened);
    connect(connection, &TcpLineClient::Disconnected, this, &ThermostatLink::ConnectionClosed);
    connect(connection, &TcpLineClient::ConnectFailed, this, &ThermostatLink::ConnectFailed);
    connect(connection, &TcpLineClient::InputReady, this, &ThermostatLink::ReadArrivedInput);
    connect(pollTimer, &QTimer::timeout, this, &ThermostatLink::PollTick);
    connect(watchdogTimer, &QTimer::timeout, this, &ThermostatLink::ReplyOverdue);
    connect(retryTimer, &QTimer::timeout, this, &ThermostatLink::RetryConnect);
    // A coarse timer may fire up to 5 % early: the first request must not leave before
    // 500 ms, the watchdog must give the thermostat its 5 s, the retry its 2 s.
    for (QTimer *timer : {pollTimer, watchdogTimer, retryTimer})
        timer->setTimerType(Qt::PreciseTimer);
}

LinkOperation *ThermostatLink::Queue(const QString &host, const QList<LinkTask> &tasks, OperationKind kind,
                                     LinkOperation::Reporting reporting)
{
    auto *operation = new LinkOperation(kind, reporting, this);
    for (const LinkTask &task : tasks)
        queue.Add(QueuedTask{static_cast<int>(task.code), task.build, operation});
    if (tasks.isEmpty()) // nothing to wait for: done once the caller has connected to it
        QTimer::singleShot(0, operation, &LinkOperation::Finish);
    const bool joins = (state == State::Connecting || state == State::Connected) && connection->Host() == host;
    if (!joins)
        OpenConnection(host, true, attemptsPerRequest);
    return operation;
}

void ThermostatLink::SetState(State next)
{
    if (std::exchange(state, next) != next)
        emit StateChanged(next);
}

void ThermostatLink::OpenConnection(const QString &host, bool retry, std::uint8_t attempts)
{
    retriesLeft = attempts;
    if (retryTimer->isActive()) {
        // This connection replaces the pending retry, which would otherwise close it and drop
        // its tasks. The waiting batch rides along only when it is for the same thermostat.
        retryTimer->stop();
        if (connection->Host() != host)
            AbandonPendingRetry(retryTaskCount, host);
    }
    if (connection->IsConnected()) {
        connection->DiscardInput();
        CloseLink({LinkFailure::ConnectionLost});
    }
    connection->SetHost(host);
    retryAllowed = retry;
    SetState(State::Connecting); // so no second request can start meanwhile
    qCDebug(lcLink) << "connecting to" << host;
    connection->Connect();
}

void ThermostatLink::AbandonPendingRetry(int taskCount, const QString &newHost)
{
    QList<LinkOperation *> abandoned;
    for (int i = 0; i < taskCount && !queue.IsEmpty(); ++i) {
        if (LinkOperation *operation = queue.Get(0).operation; operation && !abandoned.contains(operation))
            abandoned.append(operation);
        queue.Delete(0);
    }
    FailOperations(abandoned, {LinkFailure::Abandoned, false, {}, newHost});
}
void ThermostatLink::CloseLink(const LinkEnd &why)
{
    closeReason = why;
    connection->Disconnect();
}

void ThermostatLink::Stop()
{
    retryTimer->stop();
    if (connection->IsConnected()) {
        pollTimer->stop();
        CloseLink({}); // the disconnection handling does the rest
        return;
    }
    // Connecting, or waiting to retry: no connection is open, so no disconnection handling runs.
    connection->Disconnect();
    EndOperations({});
    queue.Clear();
    packets.Clear();
    SetState(State::Idle);
}

bool ThermostatLink::CloseAfterError(const QString &message)
{
    if (!connection->IsConnected())
        return false;
    CloseLink({LinkFailure::Error, true, message});
    emit ConnectionAbandoned();
    return true;
}

void ThermostatLink::AbandonCurrentOperation()
{
    if (LinkOperation *operation = std::exchange(currentOperation, nullptr)) {
        for (int i = queue.Count() - 1; i >= 0; --i)
            if (queue.Get(i).operation == operation)
                queue.Delete(i);
        operation->Fail(LinkFailure::Refused);
    }
    CloseLink({LinkFailure::ConnectionLost});
}

void ThermostatLink::EndOperations(const LinkEnd &why)
{
    QList<LinkOperation *> pending;
    const auto note = [&pending](LinkOperation *operation) {
        if (operation && !operation->HasEnded() && !pending.contains(operation))
            pending.append(operation);
    };
    note(std::exchange(currentOperation, nullptr));
    for (int i = 0; i < queue.Count(); ++i)
        note(queue.Get(i).operation);
    FailOperations(pending, why);
}

// One report for one failure, however many operations it ends: the reason, then the operations
// it left undone. Operations that report themselves are not named, and when they are all there
// is, nothing is reported. The report waits for the event loop, so no dialog opens in the middle
// of the link's own handling.
void ThermostatLink::FailOperations(const QList<LinkOperation *> &operations, const LinkEnd &why)
{
    LinkFailureReport report{why.reason, connection->Host(), why.newHost, why.message, {}};
    bool toldByLink = operations.isEmpty();
    for (LinkOperation *operation : operations) {
        if (!operation->ReportsItself()) {
            toldByLink = true;
            if (operation->Kind() != OperationKind::Unnamed)
                report.undone.append(operation->Kind());
        }
        operation->Fail(why.reason);
    }
    const bool told = !report.undone.isEmpty() || (why.alwaysTold && toldByLink);
    if (why.reason == LinkFailure::Stopped || !told)
        return;
    QTimer::singleShot(0, this, [this, report] { emit Failure(report); });
}

void ThermostatLink::ConnectFailed()
{
    qCDebug(lcLink) << "connect failed:" << connection->Host();
    if (retryAllowed) {
        retryTaskCount = queue.Count();
        retryTimer->start(RetryDelayMs);
        SetState(State::WaitingToRetry);
        return;
    }
    // No attempt is left for this batch: drop it, or it would go out later with an unrelated
    // connection, perhaps to another thermostat.
    EndOperations({LinkFailure::CannotConnect, true});
    queue.Clear();
    packets.Clear();
    SetState(State::Idle);
    emit ConnectionEnded();
}

void ThermostatLink::RetryConnect()
{
    retryTimer->stop();
    OpenConnection(connection->Host(), false, retriesLeft);
}

void ThermostatLink::ConnectionOpened()
{
    qCDebug(lcLink) << "connected to" << connection->Host();
    SetState(State::Connected);
    firstPollDone = false;
    pollTimer->start(FirstPollMs);
    // Watch from the start, so a thermostat that never says a word cannot hold the link open.
    watchdogTimer->start(ReplyWatchdogMs);
}

void ThermostatLink::PollTick()
{
    pollTimer->setInterval(PollMs);
    firstPollDone = true;
    // Lines that answer nothing (junk) keep restarting the watchdog; this bounds the wait. A
    // reply being handled is an answer, however long its handler takes.
    if (responseAwaited && !handlingPacket && replyDeadline.hasExpired()) {
        ReplyOverdue();
        return;
    }
    ReadArrivedInput();
}

void ThermostatLink::ReadArrivedInput()
{
    // While a reply is being handled (its handler may hold a modal dialog), lines wait.
    if (handlingPacket || !connection->IsConnected())
        return;
    try {
        do
            HandleLine(connection->ReadLine());
        while (connection->IsConnected() && connection->HasLine() && !handlingPacket);
    } catch (const Frames::ConversionError &) {
        EndLinkAfterError(LinkFailure::AnswerUnreadable);
    } catch (const TcpLineClient::LineTooLong &) {
        EndLinkAfterError(LinkFailure::AnswerUnreadable);
    } catch (...) {
        EndLinkAfterError(LinkFailure::ConnectionLost);
    }
}

void ThermostatLink::HandleLine(const QString &line)
{
    if (!line.isEmpty()) {
        qCDebug(lcLink).noquote() << "received" << LinkTrace::Masked(line);
        watchdogTimer->start(ReplyWatchdogMs);
        firstStart = false;
        if (cmdMode)
            ParseCmdReply(line);
        else
            ParseFrame(line);
    }
    if (!packets.IsEmpty())
        ProcessPacket();
    else
        ProcessTask();
}

void ThermostatLink::ParseFrame(const QString &line)
{
    if (std::optional<Packet> packet = Frames::Decode(line))
        packets.Add(std::move(*packet));
}

// A line the Wi-Fi module sent in command mode, read by the reply rules: what it ends here, and
// what it says to the operation that sent the command.
void ThermostatLink::ParseCmdReply(const QString &line)
{
    const Module::ReplyEffects effects = Module::ReadReply(line, lastModuleCommand);
    const bool awaited = responseAwaited;
    if (effects.endWait)
        responseAwaited = false;
    if (effects.leaveCommandMode)
        cmdMode = false;
    if (currentOperation)
        emit currentOperation->ModuleReplied(effects);
    if (awaited && !responseAwaited)
        TaskAnswered();
}

void ThermostatLink::EndLinkAfterError(LinkFailure reason)
{
    pollTimer->stop();
    CloseLink({reason});
}

void ThermostatLink::ProcessTask()
{
    if (responseAwaited || !firstPollDone)
        return;
    if (queue.IsEmpty()) {
        CloseLink({});
        return;
    }
    const QueuedTask task = std::move(queue.Get(0));
    queue.Delete(0);
    currentOperation = task.operation;
    if (currentOperation)
        currentOperation->NoteTaskTaken();
    SendTask(task);
    if (responseAwaited)
        replyDeadline.setRemainingTime(replyLimitMs, Qt::PreciseTimer);
    else
        TaskAnswered(); // nothing to await: the task is done once it went out
}

void ThermostatLink::SendTask(const QueuedTask &task)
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
        responseAwaited = true;
        awaitedReply = row->reply;
    }
    if (row->mode != Mode::Keep)
        cmdMode = row->mode == Mode::Command;
    if (row->mode == Mode::Command) // as the module will echo it
        lastModuleCommand = TcpLineClient::FromAscii(TcpLineClient::ToAscii(*text));
    qCDebug(lcLink).noquote() << "sent" << LinkTrace::Masked(*text);
    if (row->ending == Ending::Line)
        connection->WriteLine(*text);
    else
        connection->Write(*text);
}

void ThermostatLink::LeaveIfDone()
{
    if (connection->IsConnected() && packets.IsEmpty())
        ProcessTask();
}

// The outstanding task has its answer: its operation is done when none of its tasks is left.
void ThermostatLink::TaskAnswered()
{
    const QPointer<LinkOperation> operation = std::exchange(currentOperation, nullptr);
    if (!operation || operation->HasEnded())
        return;
    operation->NoteTaskDone();
    for (int i = 0; i < queue.Count(); ++i)
        if (queue.Get(i).operation == operation)
            return;
    operation->Finish();
}

// A frame answers the outstanding task only when it carries the code that task awaits; any other
// neither ends the wait nor reaches the operation, and only some are told to the tabs.
void ThermostatLink::ProcessPacket()
{
    if (packets.IsEmpty())
        return;
    // Off the queue before it is handled: a handler that opens a modal dialog lets the timers
    // run meanwhile, and the packet must not be handled a second time.
    const Packet packet = std::move(packets.Get(0));
    packets.Delete(0);
    const bool answers = responseAwaited && packet.code == awaitedReply;
    if (answers || toldUnasked(packet.code)) {
        const QScopedValueRollback<bool> handling(handlingPacket, true);
        if (packet.code == Code(MessageCode::ConnectionReport))
            emit ConnectionReportReceived();
        emit PacketReceived(packet);
        if (answers && currentOperation)
            emit currentOperation->Replied(packet);
    }
    if (answers && responseAwaited) {
        responseAwaited = false;
        TaskAnswered();
    }
    if (!queue.IsEmpty())
        ProcessTask();
}

void ThermostatLink::ReplyOverdue()
{
    watchdogTimer->stop();
    if (!connection->IsConnected())
        return;
    const bool lastAttempt = retriesLeft <= 1;
    CloseLink({LinkFailure::NoAnswer, lastAttempt});
    emit ConnectionAbandoned();
    if (retriesLeft > 0)
        --retriesLeft;
    if (!lastAttempt)
        OpenConnection(connection->Host(), true, retriesLeft);
}

void ThermostatLink::ConnectionClosed()
{
    qCDebug(lcLink) << "closed" << connection->Host();
    EndOperations(std::exchange(closeReason, {LinkFailure::ConnectionLost}));
    pollTimer->stop();
    watchdogTimer->stop();
    queue.Clear();
    packets.Clear();
    responseAwaited = false;
    // The module leaves command mode with the connection; the next one starts with frames.
    cmdMode = false;
    SetState(State::Idle);
    emit ConnectionEnded();
}
