#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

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

// The one connection to a thermostat: one task queue, at most one unanswered request.
//
// A caller queues an operation (its tasks) and opens the connection; the link connects to port
// 2000 of the host, sends the tasks one at a time, each only after the reply to the one before
// has been handled, reports every reply, and closes once nothing is queued or awaited: at the
// poll's next tick, or at once when the feature calls LeaveIfDone.
// Each operation ends once, done or failed; a failure is reported once, as Failure, with the
// reason and what each operation left undone.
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
    // The watchdog's count for a user's request: a connection it ends is opened again while the
    // count lasts, though the operations it cut have failed, have been told, and are not sent
    // again.
    static constexpr std::uint8_t ConnectionAttempts = 5;
    // However many lines arrive meanwhile (each restarts the watchdog), a request unanswered
    // this long ends the connection as the watchdog does.
    static constexpr int ReplyLimitMs = 30000;

    explicit ThermostatLink(QObject *parent = nullptr);

    // Queues the tasks behind any others as one operation; the caller then opens the
    // connection. incompleteText is what the user reads when it does not complete. With no
    // tasks the operation finishes at the event loop's next turn.
    LinkOperation *Queue(const QList<LinkTask> &tasks, const QString &incompleteText,
                         LinkOperation::Reporting reporting = LinkOperation::Reporting::ByLink);
    // Opens a connection to host for the tasks queued, with the attempts of a user's request.
    void Open(const QString &host);
    void SetHost(const QString &host);
    QString Host() const;
    // Opens a connection to the current host and runs the queue; retry allows one more attempt
    // 2 s after a failed connect.
    void OpenConnection(bool retry, std::uint8_t attempts);
    // Closes the connection at once when nothing is queued, awaited or left to handle, instead
    // of at the poll's next tick.
    void LeaveIfDone();

    // A builder's refusal: the running operation ends without a word (its builder has told the
    // user why), and the connection with it.
    void AbandonCurrentOperation();
    // Ends whatever the link is doing (a connection, a connect, a pending retry); the operations
    // not yet ended fail without a word.
    void Stop();
    // An error outside the link's own handling: an open connection is closed, and the message,
    // with what the closed connection left undone, is reported as Failure. False, and nothing
    // done, when no connection was open.
    bool CloseAfterError(const QString &message);

    bool IsIdle() const; // no connection open, none being opened, no retry pending
    bool IsConnected() const;
    bool RetryPending() const; // a failed connect waits for its one more attempt
    bool IsAwaitingReply() const { return wait_responce; }
    bool InCommandMode() const { return cmdMode; }
    int QueuedTaskCount() const { return TaskList.Count(); }
    // Whether any thermostat has said a word since the program started.
    bool HasHeardAThermostat() const { return !firstStart; }
    std::uint8_t AttemptsLeft() const { return retray_counter; }

    int replyLimitMs = ReplyLimitMs; // tests shorten it

signals:
    void Busy(bool busy);         // a connection is being opened, is open, or waits for its retry
    void TabsLocked(bool locked); // while connecting or connected, no second request may start
    void Connected();             // a connection opened
    void ConnectionEnded();       // a connection closed, or was given up for good
    // The reply to the outstanding task, whoever asked; a connection report or a status frame
    // whenever it comes.
    void PacketReceived(const TpktRecord &packet);
    void ConnectionReportReceived(); // code 0x14, which leaves the wait in place
    // The watchdog or an error closed the connection: a connection report no longer holds.
    void ConnectionAbandoned();
    void Failure(const QString &message); // one message for one failure, for the user

private:
    // Why a connection ends, or was given up, before its operations did: what the user reads
    // first, and whether it is said even when no operation has anything to add.
    struct LinkEnd {
        QString text;
        bool alwaysTold = false;
    };

    // Sends the first queued task, or closes the connection when nothing is queued or awaited.
    void ProcessTask();
    void IdTCPClient1Connected();
    void IdTCPClient1Disconnected();
    void LinkConnectFailed();
    void Timer_readtcpTimer();
    void Timer_commTimer();
    void Timer_openconnTimer();
    void ReadArrivedInput();
    void HandleLine(const QString &line);
    void ParseFrame(const QString &line);
    void ParseCmdReply(const QString &line);
    void ProcessPacket();
    void SendTask(const TtaskRecord &task);
    void TaskAnswered();
    void CloseLink(const LinkEnd &why);
    void EndLinkAfterError(const QString &reason);
    void AbandonPendingRetry(int taskCount);
    // Every operation with a task queued or awaited fails for that reason.
    void EndOperations(const LinkEnd &why);
    void FailOperations(const QList<LinkOperation *> &operations, const LinkEnd &why);

    TcpLineClient *IdTCPClient1 = nullptr;
    QTimer *Timer_readtcp = nullptr;
    QTimer *Timer_comm = nullptr;
    QTimer *Timer_openconn = nullptr;
    TtaskRecordList TaskList;
    TpktRecordList PktList;

    bool wait_responce = false;
    int awaitedReply = -1; // the code of the frame that ends the wait
    bool cmdMode = false;
    bool firstStart = true;
    std::uint8_t retray_counter = 0;
    bool firstPollDone = false;   // the first request waits for the poll's first tick
    bool handlingPacket = false;  // a reply is being handled (its handler may open a modal dialog)
    bool retryAllowed = false;    // the attempt in progress may be retried once
    QString retryHost;            // a retry is pending for this host ...
    int retryTaskCount = 0;       // ... with this many tasks of its batch at the queue's head
    QDeadlineTimer replyDeadline; // the awaited reply is too late once this has expired
    // The command last sent in command mode, as it went on the wire: the module echoes it.
    QString lastModuleCommand;
    QPointer<LinkOperation> currentOperation; // the operation of the task sent last, until answered
    LinkEnd closeReason;                      // why the connection now closing ends
};
