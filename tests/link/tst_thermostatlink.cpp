// The thermostat link against tepidora-sim, without any window: the wire order, the timers, the
// routing of replies, the failures, and what the link reports of each.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

#include "link/frames.h"
#include "link/linktrace.h"
#include "link/thermostatlink.h"
#include "sim/simthermostat.h"
#include "tests/loopback.h"
#include "ui/linkmessages.h"

using Behaviour = SimThermostat::Behaviour;
// Declaring the metatype lets Behaviour be used as a QTest data column.
Q_DECLARE_METATYPE(SimThermostat::Behaviour)

namespace {
// Each role has its own loopback address: the simulator, an address with nothing listening, and
// the junk device.
const QString SimAddress = QString(Loopback::LinkSim);
const QString NobodyAddress = QString(Loopback::LinkNobody);
const QString JunkAddress = QString(Loopback::LinkJunk);
const QString StatusRequest = QStringLiteral("*MK1600*#");
const QString NameRequest = QStringLiteral("*MK1900*#");
// This is the window text for a thermostat that cannot be reached after its attempts.
const QString CannotConnect = QStringLiteral("Impossibile comunicare con il sensore");
// This is the window text for a connection that the reply watchdog or the reply limit ended on the
// last attempt.
const QString NoAnswer = QStringLiteral("Il sensore non risponde");

// A device that answers nothing but sends a junk line every 100 ms on each connection: every
// line restarts the reply watchdog.
class JunkDevice : public QObject {
public:
    // Connections are kept as they are accepted, and the timer writes the junk line to every one
    // of them, starting at construction.
    JunkDevice()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // The loop takes every pending connection, so two arriving together are both kept.
            while (QTcpSocket *peer = server.nextPendingConnection())
                peers.append(peer);
        });
        connect(&junk, &QTimer::timeout, this, [this] {
            for (QTcpSocket *peer : std::as_const(peers))
                peer->write("?? junk ??\r\n");
        });
        junk.start(100);
    }
    // Listening on the simulator's default port lets the link dial this device as it would a
    // thermostat.
    bool Listen(const QString &address) { return server.listen(QHostAddress(address), SimThermostat::DefaultPort); }
    int ConnectionCount() const { return static_cast<int>(peers.size()); }

private:
    QTcpServer server;
    QTimer junk;
    QList<QTcpSocket *> peers; // owned by the server
};

// What the link reports, as a window would show it, with the moments of its events.
class LinkReports : public QObject {
public:
    // The clock starts here, so every recorded moment is in milliseconds since the reports were
    // created.
    explicit LinkReports(ThermostatLink &link)
    {
        clock.start();
        connect(&link, &ThermostatLink::StateChanged, this, [this](ThermostatLink::State state) {
            using State = ThermostatLink::State;
            // busy is true for any state but Idle, and locked only while connecting or connected.
            // A pending retry therefore leaves the link busy but unlocked.
            busy = state != State::Idle;
            locked = state == State::Connecting || state == State::Connected;
            // Each move to a state other than Connecting or Connected is recorded. For example,
            // two refused connects give two entries.
            if (!locked)
                unlockedAt.append(clock.elapsed());
            if (state == State::Connected)
                connectedAt.append(clock.elapsed());
        });
        connect(&link, &ThermostatLink::ConnectionEnded, this, [this] { endedAt.append(clock.elapsed()); });
        connect(&link, &ThermostatLink::PacketReceived, this, [this](const Packet &packet) {
            // These are the codes of packets the link passed on to listeners. Dropped frames do
            // not appear.
            codes.append(packet.code);
            receivedAt.append(clock.elapsed());
        });
        connect(&link, &ThermostatLink::ConnectionReportReceived, this, [this] { ++reports; });
        connect(&link, &ThermostatLink::Failure, this,
                [this](const LinkFailureReport &failure) { failures.append(LinkFailureMessage(failure)); });
    }

    QElapsedTimer clock;
    bool busy = false;
    bool locked = false;
    QList<qint64> unlockedAt; // each connect that failed, and each close
    QList<qint64> connectedAt;
    QList<qint64> endedAt;
    QList<int> codes; // of the replies routed
    QList<qint64> receivedAt;
    int reports = 0;
    QStringList failures;
};

} // namespace

class TestThermostatLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void batchGoesOutOneRequestPerReply_data();
    void batchGoesOutOneRequestPerReply();
    void closingMessageAndUnknownCodesAwaitNothing();
    void routesReplies_data();
    void routesReplies();
    void unreachableThermostatGivesMessageAfterTwoAttempts();
    void failedBatchDoesNotGoOutWithALaterConnection();
    void unansweredConnectKeepsTheEventLoopTurning();
    void silentThermostatEndsByWatchdog_data();
    void silentThermostatEndsByWatchdog();
    void junkLinesCannotHoldARequestForEver_data();
    void junkLinesCannotHoldARequestForEver();
    void replyLimitCountsFromEachRequest();
    void faultyConnectionEndsSilently_data();
    void faultyConnectionEndsSilently();
    void faultyConnectionSaysWhy_data();
    void faultyConnectionSaysWhy();
    void connectionReportLeavesWaitInPlace();
    void pendingRetryDoesNotCloseNewerConnection_data();
    void pendingRetryDoesNotCloseNewerConnection();
    void replyHandlerWithNestedLoopRunsOnce();
    void commandModeEndsWithConnection();
    void operationEndsOnceWithItsLastReply();
    void endedOperationsLeaveNothingBehind_data();
    void endedOperationsLeaveNothingBehind();
    void operationWithoutTasksFinishesAtOnce();
    void lastTaskWithoutReplyFinishesAsItGoesOut();
    void traceShowsTheExchangeButNeverThePassPhrase();

private:
    // As a feature does: queues the tasks for host (the simulator by default), with the given
    // attempts per request.
    LinkOperation *runTasks(std::initializer_list<Task> tasks, const QString &host = {}, std::uint8_t attempts = 5);
    // This queues on the simulator with the given kind. Unlike runTasks, it leaves
    // attemptsPerRequest as it is.
    LinkOperation *run(const QList<LinkTask> &tasks, OperationKind kind = OperationKind::Unnamed);
    bool idle() const { return link->CurrentState() == ThermostatLink::State::Idle; }
    void verifyEndedCleanly();

    std::unique_ptr<SimThermostat> sim;
    std::unique_ptr<ThermostatLink> link;
    std::unique_ptr<LinkReports> reports;
};

void TestThermostatLink::init()
{
    // A new simulator per test and per row keeps Received and ConnectionCount counting from zero.
    sim = std::make_unique<SimThermostat>();
    QString error;
    QVERIFY2(sim->Listen(SimAddress, SimThermostat::DefaultPort, &error), qPrintable(error));
    link = std::make_unique<ThermostatLink>();
    reports = std::make_unique<LinkReports>(*link);
}

void TestThermostatLink::cleanup()
{
    reports.reset();
    link.reset();
    sim.reset();
}

LinkOperation *TestThermostatLink::runTasks(std::initializer_list<Task> tasks, const QString &host,
                                            std::uint8_t attempts)
{
    // The value stays on the link for every later call in the same test. The default of 5 applies
    // when no value is passed.
    link->attemptsPerRequest = attempts;
    // An empty host means the simulator.
    return link->Queue(host.isEmpty() ? SimAddress : host, TasksOf(tasks), OperationKind::Unnamed);
}

LinkOperation *TestThermostatLink::run(const QList<LinkTask> &tasks, OperationKind kind)
{
    return link->Queue(SimAddress, tasks, kind);
}

void TestThermostatLink::verifyEndedCleanly()
{
    // The 10 s allowance covers the slowest ending path. Once idle, the reports must show the link
    // neither locked nor busy.
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
    QVERIFY(!reports->locked);
    QVERIFY(!reports->busy);
}

void TestThermostatLink::batchGoesOutOneRequestPerReply_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::newRow("whole replies") << Behaviour::Normal;
    QTest::newRow("replies in pieces") << Behaviour::SplitReply;
}

void TestThermostatLink::batchGoesOutOneRequestPerReply()
{
    QFETCH(Behaviour, behaviour);
    sim->SetBehaviour(behaviour);
    QList<qint64> sentAt;
    // This starts true and is ANDed for each message, so one request arriving while the link is
    // unlocked makes it false.
    bool lockedWhileSending = true;
    connect(sim.get(), &SimThermostat::MessageReceived, this, [&] {
        sentAt.append(reports->clock.elapsed());
        lockedWhileSending = lockedWhileSending && reports->locked;
    });
    // Before any exchange, the link has heard no thermostat.
    QVERIFY(!link->HasHeardAThermostat());
    runTasks({Task::StatusRequest, Task::NameRequest});

    verifyEndedCleanly();
    QCOMPARE(sim->Received(), QStringList({StatusRequest, NameRequest}));
    QVERIFY(lockedWhileSending);
    // This is measured from the moment the link reported Connected.
    QVERIFY2(sentAt[0] - reports->connectedAt[0] >= 500, "the first request waits for the poll's first tick");
    // The next request follows the reply at once, not at the next poll tick.
    QVERIFY2(sentAt[1] - sentAt[0] < (behaviour == Behaviour::SplitReply ? 200 : 40), "reply handled late");
    // The poll ticks every 50 ms after its first tick: the next one closes the link.
    const qint64 closedAfter = reports->endedAt[0] - sentAt[1];
    // SplitReply gets more room because its replies arrive in pieces.
    QVERIFY2(closedAfter < (behaviour == Behaviour::SplitReply ? 250 : 150),
             qPrintable(QStringLiteral("closed %1 ms after the last request").arg(closedAfter)));
    QCOMPARE(reports->codes, QList<int>({Code(MessageCode::Status), Code(MessageCode::Name)}));
    QVERIFY(link->HasHeardAThermostat());
    QVERIFY(reports->failures.isEmpty());
    // Both requests and their replies use one connection.
    QCOMPARE(sim->ConnectionCount(), 1);
}

void TestThermostatLink::closingMessageAndUnknownCodesAwaitNothing()
{
    // 200 lies beyond the task table. It sends nothing and awaits nothing.
    const auto outsideTheTable = static_cast<Task>(200);
    runTasks({Task::LeaveCommandMode, outsideTheTable, Task::StatusRequest});
    verifyEndedCleanly();
    // LeaveCommandMode sends the closing message and awaits no reply, the unknown task sends
    // nothing, and then the status request goes out at once.
    QCOMPARE(sim->Received(), QStringList({QStringLiteral("*MK0102*00#"), StatusRequest}));
}

void TestThermostatLink::routesReplies_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("frame"); // the thermostat's answer
    QTest::addColumn<bool>("endsWait"); // and reaches the operation that asked
    QTest::addColumn<bool>("reported"); // to those who listen

    // The task is stored as an int column, so the data table needs no metatype for Task.
    const auto row = [](const char *name, Task task, const QString &request, const QString &frame, bool endsWait,
                        bool reported) {
        QTest::newRow(name) << int(task) << request << frame << endsWait << reported;
    };
    const QString statusRequest = StatusRequest;
    const QString clock = "*MK030C*0D0101070C00#";
    const QString wednesday = "*MK0608*FFFFFFFF#";
    // In these rows the code that answers the request arrives, releases the wait and is reported.
    row("status reply", Task::StatusRequest, statusRequest, "*MK1600*#", true, true);
    row("name reply", Task::NameRequest, NameRequest, "*MK1902*41#", true, true);
    row("advanced settings reply", Task::AdvancedRequest, "*MK1B00*#", "*MK1B00*#", true, true);
    row("Monday's program reply", Task::ReadProgramMonday, "*MK0C00*#", "*MK0C00*#", true, true);
    row("Tuesday's program reply", Task::ReadProgramTuesday, "*MK0D00*#", "*MK0D08*2E07B400#", true, true);
    row("Jolly program reply", Task::ReadJollyProgram, "*MK1300*#", "*MK1300*#", true, true);
    row("Wednesday's acknowledgement", Task::WriteProgramWednesday, wednesday, "*MK0600*#", true, true);
    row("Jolly program acknowledgement", Task::WriteJollyProgram, "*MK0B08*FFFFFFFF#", "*MK0B00*#", true, true);
    row("clock acknowledgement", Task::SendClock, clock, "*MK0300*#", true, true);
    row("settings acknowledgement", Task::SendSettings, "*MK170E*00C8000105000A#", "*MK1700*#", true, true);
    row("advanced settings acknowledgement", Task::SendAdvanced, "*MK1C04*0001#", "*MK1C00*#", true, true);
    row("name write acknowledgement", Task::NameWrite, "*MK1A02*41#", "*MK1A00*#", true, true);
    // A frame of another code answers nothing: the wait stays, the operation hears nothing.
    row("program request answered with the clock's code", Task::ReadProgramTuesday, "*MK0D00*#", "*MK0300*#", false,
        false);
    row("Tuesday's request answered with Monday's code", Task::ReadProgramTuesday, "*MK0D00*#", "*MK0C00*#", false,
        false);
    row("Jolly request answered with Sunday's code", Task::ReadJollyProgram, "*MK1300*#", "*MK1200*#", false, false);
    row("day message answered with another day's code", Task::WriteProgramWednesday, wednesday, "*MK0500*#", false,
        false);
    row("day message answered with a program reply", Task::WriteProgramWednesday, wednesday, "*MK0E00*#", false, false);
    row("clock answered with the settings' code", Task::SendClock, clock, "*MK1700*#", false, false);
    row("status request answered with a name", Task::StatusRequest, statusRequest, "*MK1902*41#", false, false);
    row("status request answered with an acknowledgement", Task::StatusRequest, statusRequest, "*MK1C00*#", false,
        false);
    // The thermostat's status is shown whenever it comes, but answers only the status request.
    row("a status frame is no name", Task::NameRequest, NameRequest, "*MK1600*#", false, true);
    row("connection report keeps the wait", Task::StatusRequest, statusRequest, "*MK1400*#", false, true);
    // In the rows from here on, the frame is neither routed nor reported, and the wait stays.
    row("closing code dropped", Task::StatusRequest, statusRequest, "*MK0100*#", false, false);
    row("code 2 dropped", Task::StatusRequest, statusRequest, "*MK0200*#", false, false);
    row("code 0x15 dropped", Task::StatusRequest, statusRequest, "*MK1500*#", false, false);
    row("code 0x1D dropped", Task::StatusRequest, statusRequest, "*MK1D00*#", false, false);
    row("code outside catalogue dropped", Task::StatusRequest, statusRequest, "*MK2A00*#", false, false);
    // The line is not a frame at all.
    row("a line without a frame", Task::StatusRequest, statusRequest, "AOK", false, false);
}

// The request is answered with the frame: whether it released the wait shows in the MAC request,
// which goes out in the same step as the reply's handling, or stays queued.
void TestThermostatLink::routesReplies()
{
    QFETCH(int, task);
    QFETCH(QString, request);
    QFETCH(QString, frame);
    QFETCH(bool, endsWait);
    QFETCH(bool, reported);
    // The simulator answers the request's code with the row's frame and nothing else.
    sim->OnFrame(Frames::Decode(request)->code, [frame](const Packet &) { return QStringList{frame}; });
    // The MAC request is never answered, so the link stays on it and the state can be inspected.
    sim->OnFrame(MessageCode::Mac, [](const Packet &) { return QStringList(); }); // awaited for ever
    LinkOperation *operation =
        run({{Task(task), [request] { return std::optional<QString>(request); }}, {Task::MacRequest}});
    QList<int> heard;
    connect(operation, &LinkOperation::Replied, this, [&heard](const Packet &packet) { heard.append(packet.code); });
    QTRY_VERIFY(link->HasHeardAThermostat());

    QCOMPARE(sim->Received().value(0), request);
    // For example, when the frame ends the wait, the MAC request is taken too, for 2 tasks.
    // Otherwise only the first task is taken.
    QCOMPARE(operation->TasksTaken(), endsWait ? 2 : 1);
    QCOMPARE(operation->TasksDone(), operation->TasksTaken() - 1); // the request still, or the MAC request now
    QCOMPARE(heard.size(), endsWait ? 1 : 0);
    QCOMPARE(reports->codes.size(), reported ? 1 : 0);
    // Only the connection report frame counts as a report.
    QCOMPARE(reports->reports, frame == "*MK1400*#" ? 1 : 0);
    // Stop ends the wait for the MAC reply at once instead of waiting for the watchdog.
    link->Stop();
    verifyEndedCleanly();
}

void TestThermostatLink::unreachableThermostatGivesMessageAfterTwoAttempts()
{
    sim->SetBehaviour(Behaviour::Refuse);
    bool usableDuringRetry = false;
    bool busyDuringRetry = false;
    // At 300 ms, the first connect has already been refused and the retry not yet made. The link
    // should then be unlocked yet still busy.
    QTimer::singleShot(300, this, [&] {
        usableDuringRetry = !reports->locked;
        busyDuringRetry = reports->busy;
    });
    runTasks({Task::StatusRequest, Task::NameRequest});

    QTRY_COMPARE_WITH_TIMEOUT(reports->failures.size(), 1, 5000);
    QCOMPARE(reports->unlockedAt.size(), 2);
    // The two refusals should be about 2 s apart: between 1900 and 2600 ms.
    const qint64 retryAfter = reports->unlockedAt[1] - reports->unlockedAt[0];
    QVERIFY2(retryAfter >= 1900 && retryAfter < 2600, "retry 2 s after the failure");
    QVERIFY(usableDuringRetry);
    QVERIFY(busyDuringRetry);
    QCOMPARE(reports->failures[0], CannotConnect);
    QVERIFY(!reports->locked);
    QVERIFY(!reports->busy);
    QVERIFY(idle()); // no third attempt: none connecting, no retry pending
}

void TestThermostatLink::failedBatchDoesNotGoOutWithALaterConnection()
{
    // Nothing listens there, so this batch ends with the one failure message.
    runTasks({Task::StatusRequest}, NobodyAddress);
    QTRY_COMPARE_WITH_TIMEOUT(reports->failures.size(), 1, 5000);

    // The simulator receives only the name request, so the failed status batch was not kept for
    // this later connection.
    runTasks({Task::NameRequest});
    verifyEndedCleanly();
    QCOMPARE(sim->Received(), QStringList({NameRequest}));
}

void TestThermostatLink::unansweredConnectKeepsTheEventLoopTurning()
{
    // Unanswered leaves the connect without a reply, so it ends only by timing out.
    sim->SetBehaviour(Behaviour::Unanswered);
    int ticks = 0;
    bool lockedAndBusy = true;
    QTimer heartbeat;
    connect(&heartbeat, &QTimer::timeout, this, [&] {
        ++ticks;
        // The check applies only while the first connect is still pending.
        if (reports->unlockedAt.isEmpty())
            lockedAndBusy = lockedAndBusy && reports->locked && reports->busy;
    });
    // A 20 ms heartbeat gives about 100 ticks in 2 s. At least 60 shows the loop was not blocked.
    heartbeat.start(20);
    const qint64 startedAt = reports->clock.elapsed();
    runTasks({Task::StatusRequest});

    QTRY_VERIFY_WITH_TIMEOUT(!reports->unlockedAt.isEmpty(), 4000);
    const qint64 failedAfter = reports->unlockedAt[0] - startedAt;
    QVERIFY2(failedAfter >= 1900 && failedAfter < 2600, "connect gives up after 2000 ms");
    QVERIFY2(ticks >= 60, "the event loop kept turning while connecting");
    QVERIFY(lockedAndBusy);
    // A single connect that gave up brings no message yet. Stop clears the pending retry.
    QVERIFY(reports->failures.isEmpty());
    link->Stop();
}

void TestThermostatLink::silentThermostatEndsByWatchdog_data()
{
    QTest::addColumn<bool>("answersFirst"); // the status request is answered, after a while
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("messages");
    QTest::newRow("never a word, attempts left: reconnects") << false << 2 << 2 << 0;
    QTest::newRow("never a word, last attempt: message") << false << 1 << 1 << 1;
    QTest::newRow("silent after a reply: 5 s from that line") << true << 1 << 1 << 1;
}

void TestThermostatLink::silentThermostatEndsByWatchdog()
{
    QFETCH(bool, answersFirst);
    QFETCH(int, attempts);
    QFETCH(int, connections);
    QFETCH(int, messages);
    if (answersFirst) {
        // Each reply comes after 1 s, and the name request is never answered.
        sim->replyDelayMs = 1000;
        sim->OnFrame(MessageCode::Name, [](const Packet &) { return QStringList(); });
    } else {
        sim->SetBehaviour(Behaviour::Silent);
    }
    // The attempts come from the row. A value of 1 makes this connection the last attempt.
    runTasks({Task::StatusRequest, Task::NameRequest}, {}, static_cast<std::uint8_t>(attempts));

    QTRY_VERIFY2_WITH_TIMEOUT(
        sim->ConnectionCount() == connections && reports->failures.size() == messages && idle(),
        qPrintable(
            QStringLiteral("%1 connections, %2 messages").arg(sim->ConnectionCount()).arg(reports->failures.size())),
        9000);
    // On the first connection: when it opened or last received a line, and when it closed.
    const qint64 lastHeardAt = answersFirst ? reports->receivedAt[0] : reports->connectedAt[0];
    // The watchdog should close the connection 5 s after the last word: between 4900 and 5500 ms.
    const qint64 silence = reports->endedAt[0] - lastHeardAt;
    QVERIFY2(silence >= 4900 && silence < 5500,
             qPrintable(QStringLiteral("the watchdog closes 5 s after the last word, not %1 ms").arg(silence)));
    verifyEndedCleanly();
    // When the status reply has come, the name request also goes out, so 2 requests arrive.
    // Otherwise only the status request does.
    QCOMPARE(sim->Received().size(), answersFirst ? 2 : 1);
    if (messages)
        QCOMPARE(reports->failures[0], NoAnswer);
}

void TestThermostatLink::junkLinesCannotHoldARequestForEver_data()
{
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("messages");
    QTest::newRow("attempts left: reconnects") << 5 << 2 << 0;
    QTest::newRow("last attempt: message") << 1 << 1 << 1;
}

// Ends as the watchdog would end a silent connection, only the junk restarts the watchdog.
// The limit is 30 s; shortened here to 1.5 s, which the 5 s watchdog cannot explain.
void TestThermostatLink::junkLinesCannotHoldARequestForEver()
{
    QFETCH(int, attempts);
    QFETCH(int, connections);
    QFETCH(int, messages);
    constexpr int LimitMs = 1500;
    // For example, the request leaves at 500 ms and the limit ends it at 500 + 1500 = 2000 ms,
    // well before any 5 s watchdog.
    constexpr int EndsAfterMs = 500 + LimitMs; // the request leaves at the first poll
    JunkDevice device;
    QVERIFY(device.Listen(JunkAddress));
    // The reply limit is shortened on the link for this test only, since each test has a new link.
    link->replyLimitMs = LimitMs;
    QElapsedTimer clock;
    clock.start();
    runTasks({Task::StatusRequest}, JunkAddress, static_cast<std::uint8_t>(attempts));

    QTRY_VERIFY_WITH_TIMEOUT(device.ConnectionCount() == connections && reports->failures.size() == messages && idle(),
                             6000);
    const qint64 elapsed = clock.elapsed();
    // The junk lines restart the watchdog, so only the reply limit can end the wait inside this
    // window.
    QVERIFY2(elapsed >= EndsAfterMs - 100 && elapsed < EndsAfterMs + 1500,
             qPrintable(QStringLiteral("ended after %1 ms").arg(elapsed)));
    verifyEndedCleanly();
    if (messages)
        QCOMPARE(reports->failures[0], NoAnswer);
}

// A batch may last longer than the limit as long as each request has its answer in time.
void TestThermostatLink::replyLimitCountsFromEachRequest()
{
    // Each reply takes 600 ms, which is within the 1000 ms limit. The three replies together take
    // over 1800 ms.
    link->replyLimitMs = 1000;
    sim->replyDelayMs = 600;
    runTasks({Task::StatusRequest, Task::NameRequest, Task::StatusRequest});
    verifyEndedCleanly();
    QCOMPARE(sim->Received(), QStringList({StatusRequest, NameRequest, StatusRequest}));
    QCOMPARE(sim->ConnectionCount(), 1);
    QVERIFY(reports->failures.isEmpty());
}

void TestThermostatLink::faultyConnectionEndsSilently_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::newRow("bad frame") << Behaviour::BadFrame;
    QTest::newRow("over-long line") << Behaviour::OverlongLine;
    QTest::newRow("closes mid-batch") << Behaviour::CloseMidBatch;
}

// Tasks that no operation told of end with the connection without a word.
void TestThermostatLink::faultyConnectionEndsSilently()
{
    QFETCH(Behaviour, behaviour);
    sim->SetBehaviour(behaviour);
    // The connection fails during the status exchange, so the advanced request never goes out.
    runTasks({Task::StatusRequest, Task::NameRequest, Task::AdvancedRequest});
    verifyEndedCleanly(); // idle: no retry pending, and the watchdog ended with the link
    QCOMPARE(sim->ConnectionCount(), 1);
    QVERIFY(reports->failures.isEmpty());
    QCOMPARE(sim->Received().value(0), StatusRequest);
    QVERIFY(!sim->Received().contains(QStringLiteral("*MK1B00*#")));
}

void TestThermostatLink::faultyConnectionSaysWhy_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::addColumn<QString>("reason");
    const QString unreadable = QStringLiteral("Impossibile leggere la risposta del sensore.");
    QTest::newRow("bad frame") << Behaviour::BadFrame << unreadable;
    QTest::newRow("over-long line") << Behaviour::OverlongLine << unreadable;
    QTest::newRow("closed by the thermostat")
        << Behaviour::CloseMidBatch << QStringLiteral("La connessione con il sensore si è interrotta.");
}

// A reply the link cannot read ends the connection from this side: the user reads that, not that
// the thermostat broke it off.
void TestThermostatLink::faultyConnectionSaysWhy()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(QString, reason);
    sim->SetBehaviour(behaviour);
    // The StatusRead kind makes the failure name the operation. This is the sentence after the
    // newline below.
    run(TasksOf({Task::StatusRequest, Task::NameRequest}), OperationKind::StatusRead);
    verifyEndedCleanly();
    // The failure text is the reason, a newline, then the sentence for the status read.
    QTRY_COMPARE(reports->failures,
                 QStringList{reason + QStringLiteral("\nLo stato del termostato non è stato letto.")});
    QCOMPARE(sim->Received().value(0), StatusRequest);
}

void TestThermostatLink::connectionReportLeavesWaitInPlace()
{
    sim->replyDelayMs = 300;
    // The report is sent as soon as the status request arrives, inside the 300 ms before its
    // reply.
    connect(sim.get(), &SimThermostat::MessageReceived, this, [this](const QString &message) {
        if (message == StatusRequest)
            sim->SendConnectionReport();
    });
    const LinkOperation *reading = runTasks({Task::StatusRequest, Task::NameRequest});

    QTRY_COMPARE_WITH_TIMEOUT(reports->reports, 1, 2000);
    // The report ended nothing: no task is done, and only the status request has gone out.
    QCOMPARE(reading->TasksDone(), 0); // the status request still awaits its reply
    QCOMPARE(sim->Received().size(), 1);
    verifyEndedCleanly();
    QCOMPARE(sim->Received(), QStringList({StatusRequest, NameRequest}));
}

void TestThermostatLink::pendingRetryDoesNotCloseNewerConnection_data()
{
    QTest::addColumn<QString>("firstHost");
    QTest::addColumn<QStringList>("expected");
    // On the same host, the queued name request goes out on the new connection together with the
    // retried status request.
    QTest::newRow("same thermostat: waiting batch rides along")
        << SimAddress << QStringList{StatusRequest, NameRequest};
    QTest::newRow("other thermostat: waiting batch dropped") << NobodyAddress << QStringList{NameRequest};
}

void TestThermostatLink::pendingRetryDoesNotCloseNewerConnection()
{
    QFETCH(QString, firstHost);
    QFETCH(QStringList, expected);
    sim->SetBehaviour(Behaviour::Refuse);
    runTasks({Task::StatusRequest}, firstHost);
    // The first connect has been refused while the link is not idle, which means a retry is
    // waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!reports->unlockedAt.isEmpty() && !idle(), 2000); // the retry waits

    sim->SetBehaviour(Behaviour::Normal);
    // The simulator now accepts, and this request is queued for it while the retry waits.
    runTasks({Task::NameRequest}); // the user's own request during the retry delay
    verifyEndedCleanly();          // idle: the retry that was pending can no longer fire
    QCOMPARE(sim->Received(), expected);
    // Only one connection is made, so the pending retry did not open a second one or close this
    // one.
    QCOMPARE(sim->ConnectionCount(), 1);
    QVERIFY(reports->failures.isEmpty());
}

// A handler of the status reply runs a nested event loop, as a modal dialog would, past the
// reply limit: the reply has come, so the connection stays, and nothing moves on meanwhile.
void TestThermostatLink::replyHandlerWithNestedLoopRunsOnce()
{
    constexpr int OpenMs = 400;
    // The limit is 200 ms, half the 400 ms the nested loop stays open.
    link->replyLimitMs = OpenMs / 2;
    int handled = 0;
    int requestsWhileOpen = -1;
    connect(link.get(), &ThermostatLink::PacketReceived, this, [&](const Packet &packet) {
        // Only the first status packet opens the loop. handled still counts every call.
        if (packet.code != Code(MessageCode::Status) || handled++ > 0)
            return;
        QEventLoop dialog;
        QTimer::singleShot(OpenMs, &dialog, &QEventLoop::quit);
        dialog.exec();
        // This counts the requests that had arrived when the loop ended: only the status request,
        // so nothing moved on meanwhile.
        requestsWhileOpen = static_cast<int>(sim->Received().size());
    });
    runTasks({Task::StatusRequest, Task::NameRequest});

    verifyEndedCleanly();
    QCOMPARE(handled, 1);
    QCOMPARE(requestsWhileOpen, 1);
    QCOMPARE(sim->Received(), QStringList({StatusRequest, NameRequest}));
    QCOMPARE(sim->ConnectionCount(), 1);
    QVERIFY(reports->failures.isEmpty());
}

void TestThermostatLink::commandModeEndsWithConnection()
{
    sim->SetBehaviour(Behaviour::Silent);
    run({{Task::EnterCommandMode, [] { return std::optional<QString>("$$$"); }}});
    QTRY_VERIFY_WITH_TIMEOUT(!sim->Received().isEmpty(), 2000);
    // Closing from the simulator's side ends the connection that was left in command mode.
    sim->CloseConnections();
    verifyEndedCleanly();

    sim->SetBehaviour(Behaviour::Normal);
    runTasks({Task::NameRequest});
    verifyEndedCleanly();
    // A later connection reads frames as usual, so command mode did not outlast its connection.
    QCOMPARE(reports->codes, QList<int>{Code(MessageCode::Name)});
}

// An operation hears the replies to its own tasks and ends once, after the last of them.
void TestThermostatLink::operationEndsOnceWithItsLastReply()
{
    LinkOperation *first = run(TasksOf({Task::StatusRequest}));
    // Signals are connected after Queue returns. The test relies on no reply or ending being
    // emitted during Queue itself.
    LinkOperation *second = run(TasksOf({Task::NameRequest, Task::AdvancedRequest}));
    QList<int> firstHeard, secondHeard;
    QStringList ends;
    connect(first, &LinkOperation::Replied, this, [&](const Packet &packet) { firstHeard.append(packet.code); });
    connect(second, &LinkOperation::Replied, this, [&](const Packet &packet) { secondHeard.append(packet.code); });
    connect(first, &LinkOperation::Finished, this, [&] { ends.append("first"); });
    connect(second, &LinkOperation::Finished, this, [&] { ends.append("second"); });
    verifyEndedCleanly();

    QCOMPARE(firstHeard, QList<int>{Code(MessageCode::Status)});
    QCOMPARE(secondHeard, QList<int>({Code(MessageCode::Name), Code(MessageCode::AdvancedRequest)}));
    // Each operation ends once, in the order they were queued.
    QCOMPARE(ends, QStringList({"first", "second"}));
}

// However an operation ends, nothing of it stays with the link once the event loop has turned:
// a window runs thousands of them.
enum class OperationEnd { Finished, ConnectFailed, Abandoned, Stopped };
Q_DECLARE_METATYPE(OperationEnd)

void TestThermostatLink::endedOperationsLeaveNothingBehind_data()
{
    QTest::addColumn<OperationEnd>("end");
    QTest::newRow("finished") << OperationEnd::Finished;
    QTest::newRow("failed to connect") << OperationEnd::ConnectFailed;
    QTest::newRow("abandoned by its builder") << OperationEnd::Abandoned;
    QTest::newRow("stopped while connecting") << OperationEnd::Stopped;
}

void TestThermostatLink::endedOperationsLeaveNothingBehind()
{
    QFETCH(OperationEnd, end);
    constexpr int Operations = 20;
    // This is the baseline, so any operation left as a child of the link shows up in the count.
    const qsizetype childrenBefore = link->children().size();
    // The builder abandons the current operation and returns no text, so nothing is sent for it.
    const TaskBuilder abandoning = [this]() -> std::optional<QString> {
        link->AbandonCurrentOperation();
        return std::nullopt;
    };
    int ended = 0;
    for (int i = 0; i < Operations; ++i) {
        LinkOperation *operation =
            link->Queue(end == OperationEnd::ConnectFailed ? NobodyAddress : SimAddress,
                        {{Task::StatusRequest, end == OperationEnd::Abandoned ? abandoning : TaskBuilder()}},
                        OperationKind::Unnamed);
        connect(operation, &LinkOperation::Finished, this, [&ended] { ++ended; });
        // Both endings are counted, and for every kind of end their total must equal Operations.
        connect(operation, &LinkOperation::Failed, this, [&ended] { ++ended; });
    }
    if (end == OperationEnd::Stopped)
        link->Stop();
    verifyEndedCleanly();
    QCOMPARE(ended, Operations);

    // The count is retried until the event loop has deleted every operation that ended.
    QTRY_COMPARE(link->findChildren<LinkOperation *>().size(), 0);
    QCOMPARE(link->children().size(), childrenBefore);
}

// An operation with nothing to send ends as soon as its caller has connected to it, without a
// connection's time, and without failing when the connection then opened closes.
void TestThermostatLink::operationWithoutTasksFinishesAtOnce()
{
    // The list holds no tasks.
    LinkOperation *nothing = run({}, OperationKind::StatusRead);
    QStringList ends;
    connect(nothing, &LinkOperation::Finished, this, [&] { ends.append("finished"); });
    connect(nothing, &LinkOperation::Failed, this, [&] { ends.append("failed"); });
    // Nothing is emitted inside Queue, so these connections are in time to hear the ending.
    QVERIFY(ends.isEmpty()); // the caller connects first
    // It must end within 200 ms, far less than a connection takes.
    QTRY_COMPARE_WITH_TIMEOUT(ends, QStringList{"finished"}, 200);
    verifyEndedCleanly();
    QCOMPARE(ends, QStringList{"finished"});
    QVERIFY(reports->failures.isEmpty());
    // Nothing reached the simulator.
    QVERIFY(sim->Received().isEmpty());
}

// The Network tab's write ends with the closing message, which nothing answers: the operation is
// done once it went out, and the thermostat closing the connection after it fails nothing.
void TestThermostatLink::lastTaskWithoutReplyFinishesAsItGoesOut()
{
    connect(sim.get(), &SimThermostat::MessageReceived, this, [this](const QString &message) {
        if (message == QStringLiteral("*MK0102*00#"))
            QTimer::singleShot(0, sim.get(), &SimThermostat::CloseConnections);
    });
    LinkOperation *writing = run(TasksOf({Task::StatusRequest, Task::LeaveCommandMode}), OperationKind::ModuleWrite);
    QStringList ends;
    connect(writing, &LinkOperation::Finished, this, [&] { ends.append("finished"); });
    connect(writing, &LinkOperation::Failed, this, [&] { ends.append("failed"); });
    verifyEndedCleanly();
    QCOMPARE(sim->Received(), QStringList({StatusRequest, QStringLiteral("*MK0102*00#")}));
    QCOMPARE(ends, QStringList{"finished"});
    QVERIFY(reports->failures.isEmpty());
}

// With the trace on, each connect, close, text sent and line received is written, and the pass
// phrase nowhere: not in the command that sets it, nor its echo, nor the listing of the module.
void TestThermostatLink::traceShowsTheExchangeButNeverThePassPhrase()
{
    // The list is static because the handler must be a lambda without captures to convert to a
    // QtMessageHandler.
    static QStringList traced;
    traced.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &text) {
            // Only messages of the link's trace category are kept.
            if (QByteArrayView(context.category) == "tepidora.link")
                traced.append(text);
        });
    LinkTrace::TurnOn();
    // The simulator already holds a phrase, so the get wlan listing includes one to mask.
    sim->module.passPhrase = QStringLiteral("vecchia-segreta");
    // A 20 ms guard time keeps the escape from delaying the test.
    sim->escapeGuardMs = 20;
    // This gives a builder that returns the fixed command text each time.
    const auto command = [](const char *text) { return [text] { return std::optional<QString>(text); }; };
    run({{Task::EnterCommandMode, command("$$$")},
         {Task::GetWlan, command("get wlan")},
         {Task::SetPassPhrase, command("set wlan phrase nuova-segreta")},
         {Task::ExitCommandMode, command("exit")},
         {Task::LeaveCommandMode}});
    verifyEndedCleanly();
    // Switching the category's debug output off keeps the trace from spilling into later tests.
    QLoggingCategory::setFilterRules(QStringLiteral("tepidora.link.debug=false"));
    // The previous handler is restored, so later tests log as before.
    qInstallMessageHandler(previous);

    const QString trace = traced.join(u'\n');
    for (const char *expected :
         {"connecting to", "connected to", "sent $$$", "received CMD", "sent get wlan", "received Passphrase=***",
          "sent set wlan phrase ***", "received AOK", "sent *MK0102*00#", "closed"})
        QVERIFY2(trace.contains(QLatin1StringView(expected)), expected);
    // Both the old and the new phrase contain "segreta". Neither may appear, whether in the
    // listing, the command or its echo.
    QVERIFY2(!trace.contains("segreta"), qPrintable(trace));
    // The simulator still stored the new phrase, so the masking applies only to the trace.
    QCOMPARE(sim->module.passPhrase, QString("nuova-segreta"));
}

QTEST_MAIN(TestThermostatLink)
#include "tst_thermostatlink.moc"
