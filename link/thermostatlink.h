#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/linkfailure.h"
#include "link/linkoperation.h"
#include "link/packets.h"
#include "link/tasks.h"

class QTimer;
class TcpLineClient;

// One task of an operation: its code, and the builder of its text when the task table gives
// none; the builder runs as the task goes out.
struct LinkTask {
    Task code;
    TaskBuilder build = {};
};

// The task codes first ... last, in order.
QList<Task> TaskRange(Task first, Task last);
// The tasks of codes, in order, each built by build as it goes out.
QList<LinkTask> TasksOf(const QList<Task> &codes, const std::function<std::optional<QString>(Task)> &build);
// The tasks of codes, in order, each sending the text the task table gives it.
QList<LinkTask> TasksOf(const QList<Task> &codes);

// The one connection to a thermostat at a time: one task queue, at most one unanswered request.
//
// A caller queues an operation (its tasks) for a thermostat; the link connects to port 2000 of
// that host, sends the tasks one at a time, each only after the reply to the one before has been
// handled, reports every reply, and closes once nothing is queued or awaited: at the poll's next
// tick, or at once when the feature calls LeaveIfDone.
// Each operation ends once, done or failed; a failure is reported once, as Failure, with the
// reason and the operations it left undone. The link says nothing to the user itself.
//
// Wire order. Requests leave only from ProcessTask, which sends the first queued task and
// nothing while a reply is awaited or before the poll's first tick, 500 ms after the connection
// opened. Received lines are handled one at a time, in arrival order, both when they arrive and
// on the poll's tick; every line is followed by the routing of a packet or by ProcessTask
// exactly as on a tick. So the requests go out in the same order as with a line per tick, only
// without waiting for the ticks.
class ThermostatLink : public QObject {
    Q_OBJECT
public:
    // The watchdog's count for a request: a connection it ends is opened again while the count
    // lasts, though the operations it cut have failed, have been told, and are not sent again.
    static constexpr std::uint8_t ConnectionAttempts = 5;
    // However many lines arrive meanwhile (each restarts the watchdog), a request unanswered
    // this long ends the connection as the watchdog does.
    static constexpr int ReplyLimitMs = 30000;

    enum class State {
        Idle,           // no connection, none being opened, no retry pending
        Connecting,     // a connection is being opened
        WaitingToRetry, // a failed connect waits 2 s for its one more attempt
        Connected,
    };

    explicit ThermostatLink(QObject *parent = nullptr);

    // Queues the tasks for host behind any others, as one operation, and opens a connection to
    // host with the attempts of a new request. A connection being opened to, or open with, the
    // same host takes the tasks as they are; a retry pending for another host is abandoned, and
    // its operations fail as Abandoned. With no tasks the operation finishes at the event loop's
    // next turn.
    LinkOperation *Queue(const QString &host, const QList<LinkTask> &tasks, OperationKind kind,
                         LinkOperation::Reporting reporting = LinkOperation::Reporting::ByLink);
    // Closes the connection at once when nothing is queued, awaited or left to handle, instead
    // of at the poll's next tick.
    void LeaveIfDone();

    // A builder's refusal: the running operation fails as Refused (its builder has told the user
    // why), and the connection ends with it.
    void AbandonCurrentOperation();
    // Ends whatever the link is doing (a connection, a connect, a pending retry); the operations
    // not yet ended fail as Stopped, without a report.
    void Stop();
    // An error outside the link's own handling: an open connection is closed, and the failure,
    // an Error with this message, is reported with what the closed connection left undone.
    // False, and nothing done, when no connection was open.
    bool CloseAfterError(const QString &message);

    State CurrentState() const { return state; }
    // Whether any thermostat has said a word since the program started.
    bool HasHeardAThermostat() const { return !firstStart; }

    int replyLimitMs = ReplyLimitMs;                      // tests shorten it ...
    std::uint8_t attemptsPerRequest = ConnectionAttempts; // ... and lower it

signals:
    void StateChanged(ThermostatLink::State state);
    void ConnectionEnded(); // a connection closed, or was given up for good
    // The reply to the outstanding task, whoever asked; a connection report or a status frame
    // whenever it comes.
    void PacketReceived(const Packet &packet);
    void ConnectionReportReceived(); // code 0x14, which leaves the wait in place
    // The watchdog or an error closed the connection: a connection report no longer holds.
    void ConnectionAbandoned();
    void Failure(const LinkFailureReport &failure); // one report for one failure

private:
    // Why a connection ends, or was given up, before its operations did, and whether the user is
    // told even when no operation has anything to add.
    struct LinkEnd {
        LinkFailure reason = LinkFailure::Stopped;
        bool alwaysTold = false;
        QString message = {}; // Error: what went wrong
        QString newHost = {}; // Abandoned: the thermostat of the request that replaced the retry
    };

    // Opens a connection to host and runs the queue; retry allows one more attempt 2 s after a
    // failed connect.
    void OpenConnection(const QString &host, bool retry, std::uint8_t attempts);
    void SetState(State next);
    // Sends the first queued task, or closes the connection when nothing is queued or awaited.
    void ProcessTask();
    void ConnectionOpened();
    void ConnectionClosed();
    void ConnectFailed();
    void PollTick();
    void ReplyOverdue();
    void RetryConnect();
    void ReadArrivedInput();
    void HandleLine(const QString &line);
    void ParseFrame(const QString &line);
    void ParseCmdReply(const QString &line);
    void ProcessPacket();
    void SendTask(const QueuedTask &task);
    void TaskAnswered();
    void CloseLink(const LinkEnd &why);
    void EndLinkAfterError(LinkFailure reason);
    void AbandonPendingRetry(int taskCount, const QString &newHost);
    // Every operation with a task queued or awaited fails for that reason.
    void EndOperations(const LinkEnd &why);
    void FailOperations(const QList<LinkOperation *> &operations, const LinkEnd &why);

    TcpLineClient *connection = nullptr;
    QTimer *pollTimer = nullptr;
    QTimer *watchdogTimer = nullptr;
    QTimer *retryTimer = nullptr;
    TaskQueue queue;
    PacketList packets;

    State state = State::Idle;
    bool responseAwaited = false;
    int awaitedReply = -1; // the code of the frame that ends the wait
    bool cmdMode = false;
    bool firstStart = true;
    std::uint8_t retriesLeft = 0;
    bool firstPollDone = false;   // the first request waits for the poll's first tick
    bool handlingPacket = false;  // a reply is being handled (its handler may open a modal dialog)
    bool retryAllowed = false;    // the attempt in progress may be retried once
    int retryTaskCount = 0;       // a retry is pending with this many tasks of its batch at the queue's head
    QDeadlineTimer replyDeadline; // the awaited reply is too late once this has expired
    // The command last sent in command mode, as it went on the wire: the module echoes it.
    QString lastModuleCommand;
    QPointer<LinkOperation> currentOperation; // the operation of the task sent last, until answered
    LinkEnd closeReason;                      // why the connection now closing ends
};
