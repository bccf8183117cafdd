// The program read and write as operations on the link, against tepidora-sim: what each range
// asks for or sends, what a read hands back, and that a transfer cut off hands back nothing.
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "link/thermostatlink.h"
#include "programs/programoperations.h"
#include "programtestutil.h"
#include "sim/simthermostat.h"
#include "tests/loopback.h"

// Registered so ProgramRange can be a column of the data-driven tests and be fetched with QFETCH.
Q_DECLARE_METATYPE(Programs::ProgramRange)

namespace {
// The simulator listens on this address in init, and each operation is given it to connect to.
const QString SimAddress = QString(Loopback::ProgramOperationsSim);
// Upper bound for each QTRY wait on an operation to end, so a transfer that hangs fails the test
// after five seconds instead of blocking it.
constexpr int TransferTimeoutMs = 5000;

// Monday 06:30 20.5, Tuesday 07:00 19.0, Wednesday 08:00 18.5, Sunday 22:00 17.0.
const Points SimWeek{{390, 205}, {1860, 190}, {3360, 185}, {9960, 170}};
// Jolly times are minutes of the day: 00:00 at 18.0 and 720, that is 12:00, at 20.0.
const Points SimJolly{{0, 180}, {720, 200}};

// One request per program, in the order sent: Monday to Sunday, then the Jolly program last. A
// week-only read is therefore the first seven, and a Jolly-only read the last one.
const QStringList AllReadRequests{"*MK0C00*#", "*MK0D00*#", "*MK0E00*#", "*MK0F00*#",
                                  "*MK1000*#", "*MK1100*#", "*MK1200*#", "*MK1300*#"};

// Monday 06:30 20.5 and Tuesday 07:00 19.0; the Jolly program 00:00 18.0.
const Points WrittenWeek{{390, 205}, {1860, 190}};
const Points WrittenJolly{{0, 180}};
// What a full write sends, in the same day-then-Jolly order. The five days with no written point
// still get a message each, all alike.
const QStringList AllWriteMessages{"*MK0410*8601CD00FFFFFFFF#", "*MK0510*4407BE00FFFFFFFF#", "*MK0608*FFFFFFFF#",
                                   "*MK0708*FFFFFFFF#",         "*MK0808*FFFFFFFF#",         "*MK0908*FFFFFFFF#",
                                   "*MK0A08*FFFFFFFF#",         "*MK0B10*0000B400FFFFFFFF#"};

// Turns what an operation hands back into (Time, Temp) pairs, so it can be compared with the
// Points tables.
Points pointsOf(const Programs::ProgramPoints &points)
{
    Points result;
    for (const ProgramPoint &point : points)
        result.append({point.Time, point.Temp});
    return result;
}

// Builds the list that the simulator or a write takes from a Points table.
ProgramPointList listOf(const Points &points)
{
    ProgramPointList list;
    Fill(list, points);
    return list;
}
} // namespace

class TestProgramOperations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readAsksForItsRange_data();
    void readAsksForItsRange();
    void readCutOffHandsBackNothing();
    void writeSendsItsRangeAsItWasAtTheStart_data();
    void writeSendsItsRangeAsItWasAtTheStart();
    void writeCutOffFails();

private:
    // Made anew in init for each test, so no test sees another test's simulator or link.
    std::unique_ptr<SimThermostat> sim;
    std::unique_ptr<ThermostatLink> link;
};

void TestProgramOperations::init()
{
    sim = std::make_unique<SimThermostat>();
    QString error;
    // The test stops here if the simulator cannot listen, showing the reason it gave.
    QVERIFY2(sim->Listen(SimAddress, SimThermostat::DefaultPort, &error), qPrintable(error));
    sim->programs.SetWeek(listOf(SimWeek));
    sim->programs.SetJolly(listOf(SimJolly));
    link = std::make_unique<ThermostatLink>();
}

void TestProgramOperations::cleanup()
{
    // The link goes before the simulator, and an operation still parented to the link is deleted
    // with it.
    link.reset();
    sim.reset();
}

void TestProgramOperations::readAsksForItsRange_data()
{
    QTest::addColumn<Programs::ProgramRange>("range");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<Points>("week");
    QTest::addColumn<Points>("jolly");
    QTest::newRow("both programs") << Programs::BothPrograms << AllReadRequests << SimWeek << SimJolly;
    // A week-only read asks for the seven days only and hands back an empty Jolly program.
    QTest::newRow("the week") << Programs::WeekProgramOnly << AllReadRequests.mid(0, 7) << SimWeek << Points{};
    QTest::newRow("the Jolly program") << Programs::JollyProgramOnly << QStringList{"*MK1300*#"} << Points{}
                                       << SimJolly;
    // The range holds the first and last day, Monday being 0, and whether the Jolly program is
    // included. Days 1 to 3 ask for three days and hand back only the points on them: 1860
    // (Tuesday 07:00) and 3360 (Wednesday 08:00).
    QTest::newRow("Tuesday to Thursday") << Programs::ProgramRange{1, 3, false}
                                         << QStringList{"*MK0D00*#", "*MK0E00*#", "*MK0F00*#"}
                                         << Points{{1860, 190}, {3360, 185}} << Points{};
    // Day 6 alone with the Jolly program: Sunday's request, then the Jolly one. Of the week, only
    // 9960 comes back, which is Sunday 22:00.
    QTest::newRow("Sunday and the Jolly program")
        << Programs::ProgramRange{6, 6, true} << QStringList{"*MK1200*#", "*MK1300*#"} << Points{{9960, 170}}
        << SimJolly;
}

void TestProgramOperations::readAsksForItsRange()
{
    QFETCH(Programs::ProgramRange, range);
    QFETCH(QStringList, requests);
    QFETCH(Points, week);
    QFETCH(Points, jolly);
    // Parented to the link, so cleanup deletes it if it never ends. The QPointer lets the test see
    // it go without holding a dangling pointer.
    QPointer<ProgramsRead> reading = new ProgramsRead(*link, SimAddress, range, link.get());
    QList<QPair<Points, Points>> results;
    // Finished is caught with a lambda, so its arguments are converted to Points at once; exactly
    // one call is expected.
    connect(reading, &ProgramsRead::Finished, this,
            [&](const Programs::ProgramPoints &weekRead, const Programs::ProgramPoints &jollyRead) {
                results.append({pointsOf(weekRead), pointsOf(jollyRead)});
            });
    QSignalSpy failures(reading, &ProgramsRead::Failed);

    QTRY_VERIFY_WITH_TIMEOUT(reading.isNull(), TransferTimeoutMs); // it goes once it has ended
    // Compared as an ordered list, so this checks both which requests went out and their order.
    QCOMPARE(sim->Received(), requests);
    QCOMPARE(failures.size(), 0);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0].first, week);
    QCOMPARE(results[0].second, jolly);
}

// The connection closes after Monday's reply: the read fails and hands back no program at all.
void TestProgramOperations::readCutOffHandsBackNothing()
{
    sim->SetBehaviour(SimThermostat::Behaviour::CloseMidBatch);
    // With one reply allowed, the simulator answers Monday's request and then closes, so the
    // second request never arrives.
    sim->closeAfterReplies = 1;
    QPointer<ProgramsRead> reading = new ProgramsRead(*link, SimAddress, Programs::BothPrograms, link.get());
    QSignalSpy finished(reading, &ProgramsRead::Finished);
    QSignalSpy failures(reading, &ProgramsRead::Failed);

    QTRY_VERIFY_WITH_TIMEOUT(reading.isNull(), TransferTimeoutMs);
    QCOMPARE(sim->Received(), QStringList{"*MK0C00*#"});
    QCOMPARE(finished.size(), 0);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures[0][0].value<LinkFailure>(), LinkFailure::ConnectionLost);
}

void TestProgramOperations::writeSendsItsRangeAsItWasAtTheStart_data()
{
    QTest::addColumn<Programs::ProgramRange>("range");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("both programs") << Programs::BothPrograms << AllWriteMessages;
    QTest::newRow("the week") << Programs::WeekProgramOnly << AllWriteMessages.mid(0, 7);
    QTest::newRow("the Jolly program") << Programs::JollyProgramOnly << AllWriteMessages.mid(7);
    QTest::newRow("Tuesday and Wednesday") << Programs::ProgramRange{1, 2, false} << AllWriteMessages.mid(1, 2);
}

void TestProgramOperations::writeSendsItsRangeAsItWasAtTheStart()
{
    QFETCH(Programs::ProgramRange, range);
    QFETCH(QStringList, messages);
    // Not const, so they can be changed after the write has been created.
    ProgramPointList week = listOf(WrittenWeek);
    ProgramPointList jolly = listOf(WrittenJolly);
    QPointer<ProgramsWrite> writing = new ProgramsWrite(*link, SimAddress, range, week, jolly, link.get());
    QSignalSpy finished(writing, &ProgramsWrite::Finished);
    QSignalSpy failures(writing, &ProgramsWrite::Failed);
    Fill(week, {{600, 300}}); // changed while the write runs
    Fill(jolly, {{0, 300}, {600, 250}});

    QTRY_VERIFY_WITH_TIMEOUT(writing.isNull(), TransferTimeoutMs);
    // The messages still carry WrittenWeek and WrittenJolly, not the points filled in after
    // construction: the write works from what it was given at the start.
    QCOMPARE(sim->Received(), messages);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(failures.size(), 0);
}

// The connection closes after Monday's acknowledgement: the write fails, and no other message
// went out.
void TestProgramOperations::writeCutOffFails()
{
    sim->SetBehaviour(SimThermostat::Behaviour::CloseMidBatch);
    // One acknowledgement allowed: Monday's message is acknowledged, the connection closes, and
    // Tuesday's is never sent.
    sim->closeAfterReplies = 1;
    const ProgramPointList week = listOf(WrittenWeek);
    const ProgramPointList jolly = listOf(WrittenJolly);
    QPointer<ProgramsWrite> writing =
        new ProgramsWrite(*link, SimAddress, Programs::BothPrograms, week, jolly, link.get());
    QSignalSpy finished(writing, &ProgramsWrite::Finished);
    QSignalSpy failures(writing, &ProgramsWrite::Failed);

    QTRY_VERIFY_WITH_TIMEOUT(writing.isNull(), TransferTimeoutMs);
    QCOMPARE(sim->Received(), AllWriteMessages.mid(0, 1));
    QCOMPARE(finished.size(), 0);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures[0][0].value<LinkFailure>(), LinkFailure::ConnectionLost);
}

QTEST_MAIN(TestProgramOperations)
#include "tst_programoperations.moc"
