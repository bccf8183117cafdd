// The connection engine driven through the real window against tepidora-sim.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QLabel>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/busypicture.h"
#include "app/main.h"
#include "link/tcpclient.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

using Behaviour = SimThermostat::Behaviour;
// Lets Behaviour travel as a QTest data column, so the data functions can add rows with it and the
// tests can read it back with QFETCH.
Q_DECLARE_METATYPE(SimThermostat::Behaviour)

namespace {
// Each address comes from Loopback, so the sim, the nobody host and the junk device each bind an
// address of their own while sharing one port.
const QString SimAddress = QString(Loopback::LinkE2eSim);
const QString NobodyAddress = QString(Loopback::LinkE2eNobody);
const QString JunkAddress = QString(Loopback::LinkE2eJunk);
// The exact request texts the sim records for a status and a name request. They are compared whole
// against sim().Received().
const QString StatusRequest = QStringLiteral("*MK1600*#");
const QString NameRequest = QStringLiteral("*MK1900*#");

// A device that answers nothing but sends a junk line every 100 ms on each connection: every
// line restarts the reply watchdog.
class JunkDevice : public QObject {
public:
    // Accepts connections and sends junk to every peer it has accepted. It never replies to
    // anything the peer sends.
    JunkDevice()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Drains the whole queue, since a single newConnection signal can stand for more than
            // one waiting connection.
            while (QTcpSocket *peer = server.nextPendingConnection())
                peers.append(peer);
        });
        connect(&junk, &QTimer::timeout, this, [this] {
            for (QTcpSocket *peer : std::as_const(peers))
                peer->write("?? junk ??\r\n");
        });
        // Starts at construction. Until a peer connects, each tick writes to an empty list.
        junk.start(100);
    }
    // Listens on the thermostat's default port, so the form reaches it as a thermostat just by
    // switching host address.
    bool Listen(const QString &address) { return server.listen(QHostAddress(address), SimThermostat::DefaultPort); }
    // Peers are appended and never removed, so a reconnect raises the count: 2 means the form
    // connected a second time.
    int ConnectionCount() const { return static_cast<int>(peers.size()); }

private:
    QTcpServer server;
    QTimer junk;
    QList<QTcpSocket *> peers; // owned by the server
};

// Runs a nested event loop, as a modal dialog opened inside an event handler would.
class ModalOnHide : public QObject {
public:
    // Length of the nested loop. The reply-limit test sets the limit to half of it, 200 ms, so the
    // limit always runs out while the dialog is open.
    static constexpr int OpenMs = 400;
    std::function<void()> whileOpen;
    // Returning false lets the hide reach the widget as usual. The filter only adds a delay and a
    // callback.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && whileOpen) {
            // Clears whileOpen before the nested loop runs, so a second Hide during or after it
            // finds nothing to run. The callback therefore runs once.
            const auto run = std::exchange(whileOpen, nullptr);
            QEventLoop dialog;
            QTimer::singleShot(OpenMs, &dialog, &QEventLoop::quit);
            dialog.exec();
            // Runs after the 400 ms loop has ended, so it records the state as the dialog closes.
            run();
        }
        return false;
    }
};
} // namespace

// Each slot drives the form's link against the sim and checks the outcome through signals, the
// sim's record and the form's own fields.
class TestLinkE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void batchGoesOutOneRequestPerReply_data();
    void batchGoesOutOneRequestPerReply();
    void closingMessageAndUnknownCodesAwaitNothing();
    void unreachableThermostatGivesMessageAfterTwoAttempts();
    void failedBatchDoesNotGoOutWithALaterConnection();
    void unansweredConnectKeepsWindowResponsive();
    void silentThermostatEndsByWatchdog_data();
    void silentThermostatEndsByWatchdog();
    void junkLinesCannotHoldARequestForEver_data();
    void junkLinesCannotHoldARequestForEver();
    void replyLimitCountsFromEachRequest();
    void faultyConnectionEndsSilently_data();
    void faultyConnectionEndsSilently();
    void connectionReportLeavesWaitInPlace();
    void pendingRetryDoesNotCloseNewerConnection_data();
    void pendingRetryDoesNotCloseNewerConnection();
    void replyHandlerWithModalDialogRunsOnce();
    void commandModeEndsWithConnection();

private:
    TForm1 &form() { return fixture->form(); }
    SimThermostat &sim() { return fixture->sim; }
    // The tab widget is disabled while the link holds a connection, so true means the window is
    // unlocked.
    bool tabsEnabled() { return form().PageControl1->isEnabled(); }
    // Busy means the picture is both visible and animating. A hidden picture, or one that is shown
    // but still, counts as not busy.
    bool busyShown() { return !form().Image11->isHidden() && form().Image11->IsAnimated(); }
    void verifyEndedCleanly();
    // Rebuilt for every test function and data row by init and cleanup, so no connection, timer or
    // sim setting carries over.
    std::unique_ptr<E2eFixture> fixture;
};

// The fixture binds the sim to SimAddress. Tests that use another host pass it to RunTasks or
// SetHost.
void TestLinkE2e::init() { fixture = std::make_unique<E2eFixture>(SimAddress, E2eFixture::Startup::Skip); }
// Destroying the fixture closes the sim and form before the next row's init builds fresh ones.
void TestLinkE2e::cleanup() { fixture.reset(); }

// The shared end-of-batch check: once the link is idle, the window must be unlocked and not busy,
// with no tasks, packets or awaited reply left behind.
void TestLinkE2e::verifyEndedCleanly()
{
    QVERIFY(fixture->WaitUntilIdle());
    QVERIFY(tabsEnabled());
    QVERIFY(!busyShown());
    QVERIFY(form().TaskList.IsEmpty());
    QVERIFY(form().PktList.IsEmpty());
    QVERIFY(!form().wait_responce);
}

void TestLinkE2e::batchGoesOutOneRequestPerReply_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::newRow("whole replies") << Behaviour::Normal;
    QTest::newRow("replies in pieces") << Behaviour::SplitReply;
}

// The sim records the arrival time of each request, and the client's signals mark when it
// connected and closed, all against one clock.
void TestLinkE2e::batchGoesOutOneRequestPerReply()
{
    QFETCH(Behaviour, behaviour);
    sim().SetBehaviour(behaviour);
    QElapsedTimer clock;
    qint64 connectedAt = -1;
    qint64 closedAt = -1;
    QList<qint64> sentAt;
    // Starts true and is ANDed on every request, so a single request sent while the tabs were
    // enabled fails the check.
    bool lockedWhileSending = true;
    connect(form().IdTCPClient1, &TcpLineClient::Connected, this, [&] { connectedAt = clock.elapsed(); });
    connect(form().IdTCPClient1, &TcpLineClient::Disconnected, this, [&] { closedAt = clock.elapsed(); });
    connect(&sim(), &SimThermostat::MessageReceived, this, [&] {
        sentAt.append(clock.elapsed());
        lockedWhileSending = lockedWhileSending && !tabsEnabled();
    });
    clock.start();
    fixture->RunTasks({Task::StatusRequest, Task::NameRequest});

    verifyEndedCleanly();
    QCOMPARE(sim().Received(), QStringList({StatusRequest, NameRequest}));
    QVERIFY(lockedWhileSending);
    // 500 ms is the first poll tick. Later ticks are 50 ms apart, which bounds the close at under
    // 150 ms after the last request, or 250 ms for split replies.
    QVERIFY2(sentAt[0] - connectedAt >= 500, "the first request waits for the poll's first tick");
    // The next request follows the reply at once, not at the next poll tick.
    QVERIFY2(sentAt[1] - sentAt[0] < (behaviour == Behaviour::SplitReply ? 200 : 40), "reply handled late");
    // The poll ticks every 50 ms after its first tick: the next one closes the link.
    QVERIFY2(closedAt - sentAt[1] < (behaviour == Behaviour::SplitReply ? 250 : 150),
             qPrintable(QStringLiteral("closed %1 ms after the last request").arg(closedAt - sentAt[1])));
    QCOMPARE(form().Tab1Label8->text(), sim().name);
    QVERIFY(!form().firstStart);
    QVERIFY(fixture->recorder.messages.isEmpty());
    // The whole batch used a single connection.
    QCOMPARE(sim().ConnectionCount(), 1);
}

void TestLinkE2e::closingMessageAndUnknownCodesAwaitNothing()
{
    // 200 is a task code outside the table. The test checks that it sends nothing and does not
    // stall the status request queued after it.
    const auto outsideTheTable = static_cast<Task>(200);
    fixture->RunTasks({Task::LeaveCommandMode, outsideTheTable, Task::StatusRequest});
    verifyEndedCleanly();
    // The leave-command message goes out and nothing waits for a reply to it, so the status
    // request follows on the same batch.
    QCOMPARE(sim().Received(), QStringList({QStringLiteral("*MK0102*00#"), StatusRequest}));
    QVERIFY(!form().cmdMode);
}

void TestLinkE2e::unreachableThermostatGivesMessageAfterTwoAttempts()
{
    sim().SetBehaviour(Behaviour::Refuse);
    QElapsedTimer clock;
    QList<qint64> failedAt;
    bool usableDuringRetry = false;
    bool busyDuringRetry = false;
    connect(form().IdTCPClient1, &TcpLineClient::ConnectFailed, this, [&] {
        failedAt.append(clock.elapsed());
        // Only after the first failure: 300 ms later, inside the 2 s retry delay, the window
        // should already be usable while the busy picture still shows.
        if (failedAt.size() == 1)
            QTimer::singleShot(300, this, [&] {
                usableDuringRetry = tabsEnabled();
                busyDuringRetry = busyShown();
            });
    });
    clock.start();
    fixture->RunTasks({Task::StatusRequest, Task::NameRequest});

    QTRY_COMPARE_WITH_TIMEOUT(fixture->recorder.messages.size(), 1, 5000);
    QCOMPARE(failedAt.size(), 2);
    // The second failure must come 2 s after the first, with 100 ms of slack before and 600 ms
    // after.
    QVERIFY2(failedAt[1] - failedAt[0] >= 1900 && failedAt[1] - failedAt[0] < 2600, "retry 2 s after the failure");
    QVERIFY(usableDuringRetry);
    QVERIFY(busyDuringRetry);
    QCOMPARE(fixture->recorder.messages[0].kind, Messages::Kind::Error);
    QCOMPARE(fixture->recorder.messages[0].title, QStringLiteral("Errore"));
    QCOMPARE(fixture->recorder.messages[0].text, QStringLiteral("Impossibile comunicare con il sensore"));
    QVERIFY(tabsEnabled());
    QVERIFY(!busyShown());
    QVERIFY(fixture->IsIdle()); // no third attempt: none connecting, no retry pending
    QVERIFY(form().TaskList.IsEmpty());
}

// A batch that fails against a host the sim does not serve must be dropped, so a later batch to
// the sim sends only its own request.
void TestLinkE2e::failedBatchDoesNotGoOutWithALaterConnection()
{
    fixture->RunTasks({Task::StatusRequest}, NobodyAddress);
    QTRY_COMPARE_WITH_TIMEOUT(fixture->recorder.messages.size(), 1, 5000);
    QVERIFY(form().TaskList.IsEmpty());

    fixture->RunTasks({Task::NameRequest});
    verifyEndedCleanly();
    QCOMPARE(sim().Received(), QStringList({NameRequest}));
}

void TestLinkE2e::unansweredConnectKeepsWindowResponsive()
{
    sim().SetBehaviour(Behaviour::Unanswered);
    QElapsedTimer clock;
    qint64 failedAt = -1;
    int ticks = 0;
    bool lockedAndBusy = true;
    // Ticks every 20 ms, so 2000 ms of connecting gives about 100 ticks. At least 60 shows the
    // event loop was not blocked during the connect.
    QTimer heartbeat;
    connect(&heartbeat, &QTimer::timeout, this, [&] {
        ++ticks;
        // Samples only until the connect fails, checking that the window stayed locked and busy
        // throughout.
        if (failedAt < 0)
            lockedAndBusy = lockedAndBusy && !tabsEnabled() && busyShown();
    });
    connect(form().IdTCPClient1, &TcpLineClient::ConnectFailed, this, [&] { failedAt = clock.elapsed(); });
    heartbeat.start(20);
    clock.start();
    fixture->RunTasks({Task::StatusRequest});

    QTRY_VERIFY_WITH_TIMEOUT(failedAt >= 0, 4000);
    QVERIFY2(failedAt >= 1900 && failedAt < 2600, "connect gives up after 2000 ms");
    QVERIFY2(ticks >= 60, "the event loop kept turning while connecting");
    QVERIFY(lockedAndBusy);
    // Checked right after the first failed connect, when no message has been shown.
    QVERIFY(fixture->recorder.messages.isEmpty());
}

void TestLinkE2e::silentThermostatEndsByWatchdog_data()
{
    QTest::addColumn<bool>("answersFirst"); // the status request is answered, after a while
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("messages");
    // Columns are the attempts given to OpenConnection, then the connections the sim should count
    // and the messages expected once the link is idle.
    QTest::newRow("never a word, attempts left: reconnects") << false << 2 << 2 << 0;
    QTest::newRow("never a word, last attempt: message") << false << 1 << 1 << 1;
    QTest::newRow("silent after a reply: 5 s from that line") << true << 1 << 1 << 1;
}

void TestLinkE2e::silentThermostatEndsByWatchdog()
{
    QFETCH(bool, answersFirst);
    QFETCH(int, attempts);
    QFETCH(int, connections);
    QFETCH(int, messages);
    if (answersFirst) {
        // Status replies arrive after 1 s and name requests get an empty reply list, so the
        // watchdog measures from the status reply line.
        sim().replyDelayMs = 1000;
        sim().OnFrame(MessageCode::Name, [](const TpktRecord &) { return QStringList(); });
    } else {
        sim().SetBehaviour(Behaviour::Silent);
    }
    QElapsedTimer clock;
    // On the first connection: when it opened or last received a line, and when it closed.
    qint64 lastHeardAt = -1;
    qint64 closedAt = -1;
    // Stamps the time of the connect and of each received line, but only until the first
    // connection closes, so a reconnect cannot move the reference.
    const auto heard = [&] {
        if (closedAt < 0)
            lastHeardAt = clock.elapsed();
    };
    connect(form().IdTCPClient1, &TcpLineClient::Connected, this, heard);
    connect(form().IdTCPClient1, &TcpLineClient::InputReady, this, heard);
    connect(form().IdTCPClient1, &TcpLineClient::Disconnected, this, [&] {
        if (closedAt < 0)
            closedAt = clock.elapsed();
    });
    form().IdTCPClient1->SetHost(SimAddress);
    // Queues the tasks and opens the connection directly instead of through RunTasks, so the test
    // chooses the attempt count.
    form().TaskList.Add(Task::StatusRequest);
    form().TaskList.Add(Task::NameRequest);
    clock.start();
    form().OpenConnection(true, static_cast<std::uint8_t>(attempts));

    QTRY_VERIFY2_WITH_TIMEOUT(sim().ConnectionCount() == connections && fixture->recorder.messages.size() == messages
                                  && fixture->IsIdle(),
                              qPrintable(QStringLiteral("%1 connections, %2 messages")
                                             .arg(sim().ConnectionCount())
                                             .arg(fixture->recorder.messages.size())),
                              9000);
    // Example: with answersFirst, the status reply comes about 1000 ms after the request and the
    // close about 5000 ms later, so silence is about 5000.
    const qint64 silence = closedAt - lastHeardAt;
    QVERIFY2(silence >= 4900 && silence < 5500,
             qPrintable(QStringLiteral("the watchdog closes 5 s after the last word, not %1 ms").arg(silence)));
    verifyEndedCleanly();
    // Two requests when the status reply let the name request go out, otherwise only the
    // unanswered status request.
    QCOMPARE(sim().Received().size(), answersFirst ? 2 : 1);
    if (messages) {
        QCOMPARE(fixture->recorder.messages[0].title, QStringLiteral("Errore"));
        QCOMPARE(fixture->recorder.messages[0].text, QStringLiteral("Il sensore non risponde"));
    } else {
        // With attempts left, the counter drops by one per reconnect: 2 attempts leave 1.
        QCOMPARE(int(form().retray_counter), attempts - 1);
    }
}

void TestLinkE2e::junkLinesCannotHoldARequestForEver_data()
{
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("messages");
    QTest::newRow("attempts left: reconnects") << 5 << 2 << 0;
    QTest::newRow("last attempt: message") << 1 << 1 << 1;
}

// Ends as the watchdog would end a silent connection, only the junk restarts the watchdog.
// The limit is 30 s; shortened here to 1.5 s, which the 5 s watchdog cannot explain.
void TestLinkE2e::junkLinesCannotHoldARequestForEver()
{
    QFETCH(int, attempts);
    QFETCH(int, connections);
    QFETCH(int, messages);
    // EndsAfterMs is 500 + 1500 = 2000. The check accepts 1900 to 3499 ms.
    constexpr int LimitMs = 1500;
    constexpr int EndsAfterMs = 500 + LimitMs; // the request leaves at the first poll
    // On the stack, so it stops listening and drops its peers when the test returns.
    JunkDevice device;
    QVERIFY(device.Listen(JunkAddress));
    // Shortens the per-request reply limit on the form for this test only.
    form().replyLimitMs = LimitMs;
    form().IdTCPClient1->SetHost(JunkAddress);
    form().TaskList.Add(Task::StatusRequest);
    QElapsedTimer clock;
    clock.start();
    form().OpenConnection(true, static_cast<std::uint8_t>(attempts));

    QTRY_VERIFY_WITH_TIMEOUT(device.ConnectionCount() == connections && fixture->recorder.messages.size() == messages
                                 && fixture->IsIdle(),
                             6000);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= EndsAfterMs - 100 && elapsed < EndsAfterMs + 1500,
             qPrintable(QStringLiteral("ended after %1 ms").arg(elapsed)));
    verifyEndedCleanly();
    if (messages)
        QCOMPARE(fixture->recorder.messages[0].text, QStringLiteral("Il sensore non risponde"));
    else
        QCOMPARE(int(form().retray_counter), attempts - 1);
}

// A batch may last longer than the limit as long as each request has its answer in time.
void TestLinkE2e::replyLimitCountsFromEachRequest()
{
    // Three replies at 600 ms each make a batch of about 1.8 s, longer than the 1000 ms limit,
    // while each reply arrives 400 ms inside it.
    form().replyLimitMs = 1000;
    sim().replyDelayMs = 600;
    fixture->RunTasks({Task::StatusRequest, Task::NameRequest, Task::StatusRequest});
    verifyEndedCleanly();
    QCOMPARE(sim().Received(), QStringList({StatusRequest, NameRequest, StatusRequest}));
    // A single connection shows the limit never closed the link midway.
    QCOMPARE(sim().ConnectionCount(), 1);
    QVERIFY(fixture->recorder.messages.isEmpty());
}

void TestLinkE2e::faultyConnectionEndsSilently_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    QTest::newRow("bad frame") << Behaviour::BadFrame;
    QTest::newRow("over-long line") << Behaviour::OverlongLine;
    QTest::newRow("closes mid-batch") << Behaviour::CloseMidBatch;
}

void TestLinkE2e::faultyConnectionEndsSilently()
{
    QFETCH(Behaviour, behaviour);
    sim().SetBehaviour(behaviour);
    // Three tasks, so the check can show the batch stopped after the fault instead of running to
    // its end.
    fixture->RunTasks({Task::StatusRequest, Task::NameRequest, Task::AdvancedRequest});
    verifyEndedCleanly(); // idle: no retry pending, and the watchdog ended with the link
    QCOMPARE(sim().ConnectionCount(), 1);
    QVERIFY(fixture->recorder.messages.isEmpty());
    QCOMPARE(sim().Received().value(0), StatusRequest);
    // This request text must never reach the sim once the fault has happened.
    QVERIFY(!sim().Received().contains(QStringLiteral("*MK1B00*#")));
}

void TestLinkE2e::connectionReportLeavesWaitInPlace()
{
    sim().replyDelayMs = 300;
    // The report is sent as soon as the status request arrives, ahead of the status reply, which
    // the sim delays by 300 ms.
    connect(&sim(), &SimThermostat::MessageReceived, this, [this](const QString &message) {
        if (message == StatusRequest)
            sim().SendConnectionReport();
    });
    fixture->RunTasks({Task::StatusRequest, Task::NameRequest});

    QTRY_VERIFY_WITH_TIMEOUT(form().connectOK, 2000);
    // The report sets connectOK but leaves the status reply awaited, with nothing more sent until
    // it arrives.
    QVERIFY(form().wait_responce);
    QCOMPARE(sim().Received().size(), 1);
    // Tab4Label1 may be null, in which case the label check is skipped.
    if (form().Tab4Label1)
        QCOMPARE(form().Tab4Label1->text(),
                 QStringLiteral("Dispositivo connesso all'indirizzo %1").arg(form().ipSensor));
    verifyEndedCleanly();
    QCOMPARE(sim().Received(), QStringList({StatusRequest, NameRequest}));
}

void TestLinkE2e::pendingRetryDoesNotCloseNewerConnection_data()
{
    QTest::addColumn<QString>("firstHost");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("same thermostat: waiting batch rides along")
        << SimAddress << QStringList{StatusRequest, NameRequest};
    QTest::newRow("other thermostat: waiting batch dropped") << NobodyAddress << QStringList{NameRequest};
}

void TestLinkE2e::pendingRetryDoesNotCloseNewerConnection()
{
    QFETCH(QString, firstHost);
    QFETCH(QStringList, expected);
    sim().SetBehaviour(Behaviour::Refuse);
    fixture->RunTasks({Task::StatusRequest}, firstHost);
    // The retry timer being active means the refused first attempt is now in its retry delay.
    QTRY_VERIFY_WITH_TIMEOUT(form().Timer_openconn->isActive(), 2000);

    sim().SetBehaviour(Behaviour::Normal);
    fixture->RunTasks({Task::NameRequest}); // the user's own request during the retry delay
    // Waiting for idle also rules out a late retry closing the connection the second batch opened.
    verifyEndedCleanly();                   // idle: the retry that was pending can no longer fire
    QCOMPARE(sim().Received(), expected);
    // One accepted connection shows the retry made no second one.
    QCOMPARE(sim().ConnectionCount(), 1);
    QVERIFY(fixture->recorder.messages.isEmpty());
}

// The reply limit runs out while the handler holds its dialog: the reply has come, so the
// connection stays.
void TestLinkE2e::replyHandlerWithModalDialogRunsOnce()
{
    form().replyLimitMs = ModalOnHide::OpenMs / 2;
    // The status reply hides panel 6 (no next change); a dialog opens right there.
    ModalOnHide modal;
    int requestsWhileOpen = -1;
    // Records how many requests the sim holds as the dialog closes. A count of 1 means the name
    // request waited for the handler.
    modal.whileOpen = [&] { requestsWhileOpen = static_cast<int>(sim().Received().size()); };
    // The status reply's handling hides panel 6, which opens the nested loop while that handler is
    // still running.
    form().Tab1Panel6->installEventFilter(&modal);
    fixture->RunTasks({Task::StatusRequest, Task::NameRequest});

    verifyEndedCleanly();
    QCOMPARE(requestsWhileOpen, 1); // nothing moved on while the handler held its dialog
    QCOMPARE(sim().Received(), QStringList({StatusRequest, NameRequest}));
    QCOMPARE(sim().ConnectionCount(), 1);
    QVERIFY(fixture->recorder.messages.isEmpty());
    QCOMPARE(form().Tab1Label8->text(), sim().name);
}

void TestLinkE2e::commandModeEndsWithConnection()
{
    sim().SetBehaviour(Behaviour::Silent);
    fixture->RunTasks({Task::StatusRequest});
    // Waits until the silent sim has the request, so a connection is open when command mode is
    // set.
    QTRY_COMPARE_WITH_TIMEOUT(sim().Received().size(), 1, 2000);
    form().cmdMode = true; // as if a module command were outstanding
    // The close comes from the sim's side, and ending the connection must also clear command mode.
    sim().CloseConnections();
    verifyEndedCleanly();
    QVERIFY(!form().cmdMode);

    sim().SetBehaviour(Behaviour::Normal);
    // A following batch must work normally once command mode has been cleared.
    fixture->RunTasks({Task::NameRequest});
    verifyEndedCleanly();
    QCOMPARE(form().Tab1Label8->text(), sim().name);
}

// Builds the application and runs each slot, with init before and cleanup after every test
// function and data row.
QTEST_MAIN(TestLinkE2e)
#include "tst_link_e2e.moc"
