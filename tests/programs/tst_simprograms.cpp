// tepidora-sim's programs: what it stores from the program messages and answers to the reads.
#include <QTemporaryDir>
#include <QTest>

#include "programs/programfile.h"
#include "programtestutil.h"
#include "sim/simthermostat.h"
#include "tests/link/simexchange.h"
#include "tests/loopback.h"

namespace {
// Each answersProgramMessages row makes its own SimThermostat as a local, so it is destroyed at
// the end of the row before the next row listens on this same address.
const QString SimAddress = Loopback::TransferSimTests;

// Keeps only Time and Temp of each stored point, so the sim's days can be compared with the Points
// literals the tests write.
Points pointsOf(const std::vector<ProgramPoint> &points)
{
    Points result;
    for (const ProgramPoint &point : points)
        result.append({point.Time, point.Temp});
    return result;
}

// Makes count points on one day, half an hour apart from that day's midnight, with temperatures
// rising by one from 200. For example, manyOnDay(2, 3) gives {2880, 200}, {2910, 201} and {2940,
// 202]. With count 30 the last point is at 2880 + 870 = 3750, still inside day 2, so only a count
// limit can cut them.
Points manyOnDay(int day, int count)
{
    Points points;
    for (int i = 0; i < count; ++i)
        points.append({day * 1440 + i * 30, 200 + i});
    return points;
}
} // namespace

class TestSimPrograms : public QObject {
    Q_OBJECT
private slots:
    void answersProgramMessages_data();
    void answersProgramMessages();
    void weekGoesToItsDays();
    void jollyKeepsTheFirst24();
    void loadsProgramFiles();
    void refusesFilesItCannotLoad();
};

// Each row sends its whole request as one stream and expects the replies joined in order, each
// closed by \r\n. strayBytes is copied into the sim before it listens; the odd-reply row expects
// its read reply to carry more bytes after the stored points than the plain rows do.
void TestSimPrograms::answersProgramMessages_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("strayBytes");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("empty day") << QByteArray("*MK0D00*#") << 0 << QByteArray("*MK0D00*#\r\n");
    QTest::newRow("Monday stored and read back") << QByteArray("*MK0418*8601CD002805AA00FFFFFFFF#*MK0C00*#") << 0
                                                 << QByteArray("*MK0400*#\r\n*MK0C10*8601CD002805AA00#\r\n");
    // The Sunday write leaves the Monday read empty, so a write fills only the day it names.
    QTest::newRow("Sunday stored, Monday still empty") << QByteArray("*MK0A10*5F27C800FFFFFFFF#*MK0C00*#*MK1200*#") << 0
                                                       << QByteArray("*MK0A00*#\r\n*MK0C00*#\r\n*MK1208*5F27C800#\r\n");
    QTest::newRow("Jolly stored and read back")
        << QByteArray("*MK0B10*0000B400FFFFFFFF#*MK1300*#") << 0 << QByteArray("*MK0B00*#\r\n*MK1308*0000B400#\r\n");
    // Two writes to the same day come before the read, and the read shows no points. The second,
    // empty write has therefore replaced the first rather than adding to it.
    QTest::newRow("a later write replaces the day") << QByteArray("*MK0410*8601CD00FFFFFFFF#*MK0408*FFFFFFFF#*MK0C00*#")
                                                    << 0 << QByteArray("*MK0400*#\r\n*MK0400*#\r\n*MK0C00*#\r\n");
    QTest::newRow("odd replies: three stray bytes after the points")
        << QByteArray("*MK0410*8601CD00FFFFFFFF#*MK0C00*#") << int(SimPrograms::OddReplyBytes)
        << QByteArray("*MK0400*#\r\n*MK0C0E*8601CD00101112#\r\n");
}

// strayReplyBytes is set before Listen, so it is in place before any request arrives.
// ExchangeWithSim is passed the expected reply's length, and what it returns must equal the whole
// joined reply.
void TestSimPrograms::answersProgramMessages()
{
    QFETCH(QByteArray, request);
    QFETCH(int, strayBytes);
    QFETCH(QByteArray, reply);
    SimThermostat sim;
    sim.programs.strayReplyBytes = strayBytes;
    QVERIFY(sim.Listen(SimAddress));
    QCOMPARE(ExchangeWithSim(SimAddress, request, reply.size()), reply);
}

// Points go to the day their minute falls in: 1830 goes to day 1 and 390 to day 0, even though
// both come after day 2's points in the list. Day 2's 30 points are cut to the first 24 in list
// order. Minutes 10080 and -1 lie outside the week and are dropped, and {400, 70000} is missing
// from day 0 as well. Days 3 onward stay empty.
void TestSimPrograms::weekGoesToItsDays()
{
    ProgramPointList week;
    Fill(week, manyOnDay(2, 30) + Points{{1830, 190}, {390, 205}, {10080, 200}, {-1, 200}, {400, 70000}});
    SimPrograms programs;
    programs.SetWeek(week);
    QCOMPARE(pointsOf(programs.days[0]), (Points{{390, 205}}));
    QCOMPARE(pointsOf(programs.days[1]), (Points{{1830, 190}}));
    QCOMPARE(pointsOf(programs.days[2]), manyOnDay(2, 24));
    for (std::size_t day = 3; day < programs.days.size(); ++day)
        QVERIFY(programs.days[day].empty());
}

// Thirty points on the one Jolly day are cut to the first 24, the same limit a week day gets in
// weekGoesToItsDays.
void TestSimPrograms::jollyKeepsTheFirst24()
{
    ProgramPointList jolly;
    Fill(jolly, manyOnDay(0, 30));
    SimPrograms programs;
    programs.SetJolly(jolly);
    QCOMPARE(pointsOf(programs.jolly), manyOnDay(0, 24));
}

// Starting from Sample() makes a loaded file visible as a change. An empty file name leaves that
// part as it was, as the kept Jolly shows, and the second call then loads only the Jolly. Week
// minute 8640 lands on day 6 because 8640 / 1440 = 6.
void TestSimPrograms::loadsProgramFiles()
{
    QTemporaryDir folder;
    ProgramPointList week, jolly;
    Fill(week, {{390, 205}, {8640, 180}});
    Fill(jolly, {{0, 160}});
    const QString weekFile = folder.filePath("casa.wk"), jollyFile = folder.filePath("festa.jl");
    QCOMPARE(Programs::SaveProgramFile(week, weekFile).status, Programs::ProgramFileStatus::Ok);
    QCOMPARE(Programs::SaveProgramFile(jolly, jollyFile).status, Programs::ProgramFileStatus::Ok);

    SimPrograms programs = SimPrograms::Sample();
    QString error;
    QVERIFY(programs.LoadFiles(weekFile, QString(), &error));
    QCOMPARE(pointsOf(programs.days[0]), (Points{{390, 205}}));
    QCOMPARE(pointsOf(programs.days[6]), (Points{{8640, 180}}));
    QCOMPARE(pointsOf(programs.jolly), pointsOf(SimPrograms::Sample().jolly)); // no Jolly file: kept
    QVERIFY(programs.LoadFiles(QString(), jollyFile, &error));
    QCOMPARE(pointsOf(programs.jolly), (Points{{0, 160}}));
}

// A missing file and a file holding plain text must both make LoadFiles return false. The error
// text must contain the file's own path, so the message tells which file failed.
void TestSimPrograms::refusesFilesItCannotLoad()
{
    QTemporaryDir folder;
    QFile text(folder.filePath("note.wk"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a program");
    text.close();
    for (const QString &name : {folder.filePath("missing.wk"), text.fileName()}) {
        SimPrograms programs;
        QString error;
        QVERIFY(!programs.LoadFiles(name, QString(), &error));
        QVERIFY2(error.contains(name), qPrintable(error));
    }
}

// No widgets are made here, so a GUI-less test application is enough.
QTEST_GUILESS_MAIN(TestSimPrograms)
#include "tst_simprograms.moc"
