// The engine's routing and state handling, on a window that never connects.
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/main.h"
#include "link/frames.h"
#include "tests/app/appfixture.h"

// Each test gets a fresh hidden window from init and drops it in cleanup. Tests drive the window's
// engine methods directly and read its fields.
class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void routesReplies_data();
    void routesReplies();
    void parseFrameQueuesFramedLinesOnly();
    void disconnectionResetsTheLink();
    void watchdogWithoutConnectionDoesNothing();

private:
    WorkingFolder workDir; // settings pointing at loopback, though this window never connects
    // Created before the window and reset after it, so it exists for the window's whole life. The
    // watchdog test checks that it catches no message.
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<AppWindows> windows;
    // Points into windows. It is cleared before windows is reset so it never refers to a destroyed
    // form.
    TForm1 *form = nullptr;
};

void TestEngine::init()
{
    recorder = std::make_unique<MessageRecorder>();
    windows = std::make_unique<AppWindows>(AppWindows::Start::Hidden);
    form = &windows->form();
}

void TestEngine::cleanup()
{
    form = nullptr;
    windows.reset();
    recorder.reset();
}

// Each row is one frame that must queue exactly one packet. Starting from wait_responce true,
// waitAfter and reportAfter give that flag and connectOK after ProcessPacket. Every listed reply
// or acknowledgement ends the wait. The connection report keeps the wait and sets connectOK. Codes
// 01, 02, 15, 1D and codes outside the catalogue are dropped and leave the wait on.
void TestEngine::routesReplies_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("waitAfter");
    QTest::addColumn<bool>("reportAfter");
    QTest::newRow("clock ack") << "*MK0300*#" << false << false;
    QTest::newRow("Jolly program ack") << "*MK0B00*#" << false << false;
    QTest::newRow("settings ack") << "*MK1700*#" << false << false;
    QTest::newRow("name write ack") << "*MK1A00*#" << false << false;
    QTest::newRow("advanced settings ack") << "*MK1C00*#" << false << false;
    QTest::newRow("status reply") << "*MK1600*#" << false << false;
    // Its length field 02 matches the one data byte 41, so the packet carries data.
    QTest::newRow("name reply") << "*MK1902*41#" << false << false;
    QTest::newRow("Monday's program reply") << "*MK0C00*#" << false << false;
    QTest::newRow("Jolly program reply") << "*MK1300*#" << false << false;
    QTest::newRow("MAC reply") << "*MK1800*#" << false << false;
    QTest::newRow("advanced settings reply") << "*MK1B00*#" << false << false;
    QTest::newRow("connection report keeps the wait") << "*MK1400*#" << true << true;
    QTest::newRow("closing code dropped") << "*MK0100*#" << true << false;
    QTest::newRow("code 2 dropped") << "*MK0200*#" << true << false;
    QTest::newRow("code 0x15 dropped") << "*MK1500*#" << true << false;
    QTest::newRow("code 0x1D dropped") << "*MK1D00*#" << true << false;
    QTest::newRow("code outside catalogue dropped") << "*MK2A00*#" << true << false;
}

void TestEngine::routesReplies()
{
    QFETCH(QString, frame);
    QFETCH(bool, waitAfter);
    QFETCH(bool, reportAfter);
    // Starting each row in the waiting state lets the row show whether the packet ends the wait.
    form->wait_responce = true;
    form->ParseFrame(frame);
    QCOMPARE(form->PktList.Count(), 1);
    form->ProcessPacket();
    QVERIFY(form->PktList.IsEmpty());
    QCOMPARE(form->wait_responce, waitAfter);
    QCOMPARE(form->connectOK, reportAfter);
}

// A reply from the module and a line with a blank after "#" queue nothing. A framed line whose
// length claims more digits than it has throws and queues nothing either. Well-formed frames are
// queued in the order they arrive.
void TestEngine::parseFrameQueuesFramedLinesOnly()
{
    form->ParseFrame(QStringLiteral("AOK"));
    form->ParseFrame(QStringLiteral("*MK1600*# "));
    QVERIFY(form->PktList.IsEmpty());
    QVERIFY_THROWS_EXCEPTION(Frames::ConversionError, form->ParseFrame(QStringLiteral("*MK1904*41#")));
    QVERIFY(form->PktList.IsEmpty());
    form->ParseFrame(QStringLiteral("*MK1600*#"));
    form->ParseFrame(QStringLiteral("*MK1900*#"));
    QCOMPARE(form->PktList.Count(), 2);
    QCOMPARE(form->PktList.Get(0).code, Code(MessageCode::Status));
}

// The link state is set up as if mid-conversation before the disconnect handler runs. The test
// expects the tabs enabled again, both queues emptied and every mode flag cleared.
void TestEngine::disconnectionResetsTheLink()
{
    form->EnableTabs(false);
    form->TaskList.Add(Task::StatusRequest);
    form->ParseFrame(QStringLiteral("*MK1600*#"));
    form->wait_responce = true;
    form->cmdMode = true;
    form->findDeviceActive = true;
    form->IdTCPClient1Disconnected();
    QVERIFY(form->PageControl1->isEnabled());
    QVERIFY(form->TaskList.IsEmpty());
    QVERIFY(form->PktList.IsEmpty());
    QVERIFY(!form->wait_responce);
    QVERIFY(!form->cmdMode); // the next connection reads frames again
    QVERIFY(!form->findDeviceActive);
}

// No connection is ever made here. A timer tick should then leave the retry counter and connectOK
// as they were, and show no message.
void TestEngine::watchdogWithoutConnectionDoesNothing()
{
    form->retray_counter = 1;
    form->connectOK = true;
    form->Timer_commTimer();
    QCOMPARE(int(form->retray_counter), 1);
    QVERIFY(form->connectOK);
    QVERIFY(recorder->messages.isEmpty());
}

QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
