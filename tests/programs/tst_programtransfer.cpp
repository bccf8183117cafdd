// The program transfer's messages, reply decoding and write checks, without a window.
#include <QLocale>
#include <QTest>

#include "programs/programtransfer.h"
#include "programtestutil.h"

using namespace Programs;

namespace {
// Minutes in a day. Weekly times count minutes from Monday 00:00, so day d starts at d × 1440.
constexpr int Day = 1440;
using Point = QPair<int, int>;

// The write message as the thermostat expects it, spelled out independently of the code under
// test: "*MK" code length "*", four hex pairs per point (Time and Temp low byte first), the end
// marker and "#".
QString expectedFrame(int code, const Points &points)
{
    // The length is 8 hex characters per point plus 8 for the end marker. Two points give 0x18,
    // and 24 points give 24 × 8 + 8 = 200 = 0xC8.
    QString frame = QString::asprintf("*MK%.2X%.2X*", code, int(points.size()) * 8 + 8);
    for (const auto &[time, temp] : points)
        frame += QString::asprintf("%.2X%.2X%.2X%.2X", time & 0xFF, time >> 8, temp & 0xFF, temp >> 8);
    return frame + "FFFFFFFF#";
}

// count points on one day, every 30 minutes from midnight, temperatures 150, 151, ...
Points dayOfPoints(int day, int count)
{
    Points points;
    for (int i = 0; i < count; ++i)
        points.append({day * Day + i * 30, 150 + i});
    return points;
}

Packet packet(int code, const QByteArray &bytes)
{
    // The packet's size field is the byte count of the data, and the data is copied as unsigned
    // bytes.
    return {code, int(bytes.size()), std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}
} // namespace

class TestProgramTransfer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

    void readRequests_data();
    void readRequests();
    void dayFrames_data();
    void dayFrames();
    void everyDayPickedFromALargeWeek();
    void jollyFrames_data();
    void jollyFrames();
    void replyPoints_data();
    void replyPoints();
    void replyCodes();
    void firstUnfitPoint_data();
    void firstUnfitPoint();
    void unfitPointMessage();
    void overfullPrograms_data();
    void overfullPrograms();
    void overfullQuestion_data();
    void overfullQuestion();
};

void TestProgramTransfer::readRequests_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QString>("frame");
    // A read request carries only the code and length 00. The codes run from 0C for Monday to 12
    // for Sunday, and 13 is the Jolly program.
    QTest::newRow("Monday") << Task::ReadProgramMonday << "*MK0C00*#";
    QTest::newRow("Tuesday") << Task::ReadProgramTuesday << "*MK0D00*#";
    QTest::newRow("Sunday") << Task::ReadProgramSunday << "*MK1200*#";
    QTest::newRow("Jolly") << Task::ReadJollyProgram << "*MK1300*#";
}

void TestProgramTransfer::readRequests()
{
    QFETCH(Task, task);
    QFETCH(QString, frame);
    QCOMPARE(ReadRequestFrame(task), frame);
}

void TestProgramTransfer::dayFrames_data()
{
    QTest::addColumn<Points>("week");
    QTest::addColumn<int>("day");
    QTest::addColumn<std::optional<QString>>("frame");

    const Points monday{{390, 205}, {1320, 170}};
    // Even an empty day sends the end marker. Day codes run from 04 for Monday to 0A for Sunday.
    QTest::newRow("empty Monday") << Points{} << 0 << std::optional<QString>("*MK0408*FFFFFFFF#");
    QTest::newRow("empty Sunday") << Points{} << 6 << std::optional<QString>("*MK0A08*FFFFFFFF#");
    QTest::newRow("Monday 06:30 20.5 and 22:00 17.0")
        << monday << 0 << std::optional<QString>("*MK0418*8601CD002805AA00FFFFFFFF#");
    // Tuesday covers 1440 to 2879, so 1439 and 2880 are left out. 1440 = 0x5A0 gives A005, and
    // 2879 = 0xB3F gives 3F0B.
    QTest::newRow("other days' points stay out") << (Points{{1439, 180}, {1440, 190}, {2879, 200}, {2880, 210}}) << 1
                                                 << std::optional<QString>("*MK0518*A005BE003F0BC800FFFFFFFF#");
    // 10079 is the week's last minute, 0x275F, which gives 5F27.
    QTest::newRow("Sunday 23:59") << Points{{10079, 200}} << 6 << std::optional<QString>("*MK0A10*5F27C800FFFFFFFF#");
    QTest::newRow("list order, not time order")
        << Points{{1320, 170}, {390, 205}} << 0 << std::optional<QString>("*MK0418*2805AA008601CD00FFFFFFFF#");
    QTest::newRow("30 points: the first 24, length C8")
        << dayOfPoints(2, 30) << 2 << std::optional<QString>(expectedFrame(0x06, dayOfPoints(2, 24)));
    QTest::newRow("largest temperature that fits")
        << Points{{390, 65535}} << 0 << std::optional<QString>("*MK0410*8601FFFFFFFFFFFF#");
    // An empty optional means no frame is built when a point cannot be encoded in two bytes.
    QTest::newRow("temperature past two bytes: nothing") << Points{{390, 65536}} << 0 << std::optional<QString>();
    QTest::newRow("negative temperature: nothing") << Points{{390, -1}} << 0 << std::optional<QString>();
    // The 25th point's temperature does not fit, but it is past the 24 that are sent, so the frame
    // is still built.
    QTest::newRow("past the 24th an unfit point is not carried")
        << dayOfPoints(0, 24) + Points{{1430, 70000}} << 0
        << std::optional<QString>(expectedFrame(0x04, dayOfPoints(0, 24)));
}

void TestProgramTransfer::dayFrames()
{
    QFETCH(Points, week);
    QFETCH(int, day);
    QFETCH(std::optional<QString>, frame);
    ProgramPointList program;
    Fill(program, week);
    QCOMPARE(DayProgramFrame(program, day), frame);
}

void TestProgramTransfer::everyDayPickedFromALargeWeek()
{
    // 280 points, more than a byte counts: each day still gets its own first 24.
    ProgramPointList program;
    Points all;
    for (int day = 0; day < 7; ++day)
        all += dayOfPoints(day, 40);
    Fill(program, all);
    for (int day = 0; day < 7; ++day)
        QCOMPARE(DayProgramFrame(program, day), expectedFrame(0x04 + day, dayOfPoints(day, 24)));
}

void TestProgramTransfer::jollyFrames_data()
{
    QTest::addColumn<Points>("jolly");
    QTest::addColumn<std::optional<QString>>("frame");

    // The Jolly program's code is 0B.
    QTest::newRow("empty") << Points{} << std::optional<QString>("*MK0B08*FFFFFFFF#");
    QTest::newRow("two points") << Points{{0, 180}, {390, 205}}
                                << std::optional<QString>("*MK0B18*0000B4008601CD00FFFFFFFF#");
    QTest::newRow("30 points: the first 24, length C8")
        << dayOfPoints(0, 30) << std::optional<QString>(expectedFrame(0x0B, dayOfPoints(0, 24)));
    // 2000 = 0x7D0 gives D007. Building the Jolly frame does not limit the time to one day, unlike
    // FirstUnfitPoint, which flags 1440.
    QTest::newRow("time past the day goes as it stands")
        << Points{{2000, 200}} << std::optional<QString>("*MK0B10*D007C800FFFFFFFF#");
    // One point that cannot be encoded leaves the whole frame empty.
    QTest::newRow("time past two bytes: nothing") << Points{{0, 180}, {65536, 200}} << std::optional<QString>();
}

void TestProgramTransfer::jollyFrames()
{
    QFETCH(Points, jolly);
    QFETCH(std::optional<QString>, frame);
    ProgramPointList program;
    Fill(program, jolly);
    QCOMPARE(JollyProgramFrame(program), frame);
}

void TestProgramTransfer::replyPoints_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Points>("points");

    // Each point is four bytes, time then temperature, each an unsigned 16-bit value with the low
    // byte first. A trailing piece shorter than four bytes is dropped.
    QTest::newRow("no data") << QByteArray() << Points{};
    QTest::newRow("one point") << QByteArray::fromHex("8601CD00") << Points{{390, 205}};
    QTest::newRow("two points in order") << QByteArray::fromHex("2805AA008601CD00") << Points{{1320, 170}, {390, 205}};
    QTest::newRow("unsigned 16-bit") << QByteArray::fromHex("FFFFFF7F") << Points{{65535, 32767}};
    QTest::newRow("incomplete rest ignored") << QByteArray::fromHex("8601CD00101112") << Points{{390, 205}};
    QTest::newRow("too short for a point") << QByteArray::fromHex("8601CD") << Points{};
}

void TestProgramTransfer::replyPoints()
{
    QFETCH(QByteArray, data);
    QFETCH(Points, points);
    ProgramPointList decoded;
    // The reply code has no effect on the expected points here.
    for (const ProgramPoint &point : ReplyPoints(packet(0x0C, data)))
        decoded.Add(point.Time, point.Temp);
    QCOMPARE(PointsOf(decoded), points);
}

void TestProgramTransfer::replyCodes()
{
    // Only 0x0C starts a week read, and only 0x13 is a Jolly reply, across the codes from 0x0C to
    // 0x13.
    QVERIFY(StartsWeekRead(0x0C));
    for (int code = 0x0D; code <= 0x13; ++code)
        QVERIFY(!StartsWeekRead(code));
    QVERIFY(IsJollyReply(0x13));
    for (int code = 0x0C; code <= 0x12; ++code)
        QVERIFY(!IsJollyReply(code));
}

void TestProgramTransfer::firstUnfitPoint_data()
{
    QTest::addColumn<Points>("week");
    QTest::addColumn<Points>("jolly");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("inWeek");
    QTest::addColumn<Point>("point");

    // The boundaries that still fit are a weekly time up to 10079, a Jolly time up to 1439 and a
    // temperature up to 65535.
    const Points fine{{0, 0}, {10079, 409}, {9000, 65535}};
    const Points fineJolly{{0, 0}, {1439, 409}, {600, 65535}};
    QTest::newRow("everything fits") << fine << fineJolly << false << false << Point{};
    QTest::newRow("weekly temperature past two bytes")
        << fine + Points{{390, 65536}} << fineJolly << true << true << Point{390, 65536};
    QTest::newRow("weekly minute past Sunday 23:59")
        << fine + Points{{10080, 200}} << fineJolly << true << true << Point{10080, 200};
    QTest::newRow("weekly minute far past the week")
        << Points{{20000, 200}} << fineJolly << true << true << Point{20000, 200};
    QTest::newRow("Jolly minute past 23:59") << fine << Points{{1440, 180}} << true << false << Point{1440, 180};
    QTest::newRow("Jolly minute of a later day") << fine << Points{{5000, 180}} << true << false << Point{5000, 180};
    QTest::newRow("weekly negative time") << Points{{-1, 200}} << Points{} << true << true << Point{-1, 200};
    QTest::newRow("Jolly time past two bytes")
        << fine << Points{{0, 180}, {70000, 200}} << true << false << Point{70000, 200};
    // The weekly program is checked before the Jolly one, and each in list order, so {390, -5} is
    // found before {400, 70000}.
    QTest::newRow("the first in list order, weekly before Jolly")
        << Points{{390, -5}, {400, 70000}} << Points{{0, -1}} << true << true << Point{390, -5};
}

void TestProgramTransfer::firstUnfitPoint()
{
    QFETCH(Points, week);
    QFETCH(Points, jolly);
    QFETCH(bool, found);
    QFETCH(bool, inWeek);
    QFETCH(Point, point);
    ProgramPointList weekProgram, jollyProgram;
    Fill(weekProgram, week);
    Fill(jollyProgram, jolly);
    const std::optional<UnfitPoint> unfit = FirstUnfitPoint(weekProgram, jollyProgram);
    QCOMPARE(unfit.has_value(), found);
    if (found) {
        QCOMPARE(unfit->week, inWeek);
        QCOMPARE((Point{unfit->point.Time, unfit->point.Temp}), point);
    }
}

void TestProgramTransfer::unfitPointMessage()
{
    // 70000 tenths is shown as 7000,0, and minute 390 as Lunedì 06:30.
    QCOMPARE(UnfitPointMessage({true, {390, 70000}}),
             "Il programma settimanale contiene un punto fuori dai limiti del termostato:\n"
             "Lunedì 06:30 Temperatura 7000,0 °C\n"
             "Nessun programma è stato inviato: correggere o eliminare il punto.");
    QVERIFY(UnfitPointMessage({false, {70000, 200}}).startsWith("Il programma Jolly contiene"));
}

void TestProgramTransfer::overfullPrograms_data()
{
    QTest::addColumn<Points>("week");
    QTest::addColumn<Points>("jolly");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<bool>("jollyOver");

    // 24 points is the limit; only a 25th counts as overfull.
    QTest::newRow("24 a day and 24 in the Jolly program: none")
        << dayOfPoints(0, 24) + dayOfPoints(6, 24) << dayOfPoints(0, 24) << QList<int>{} << false;
    QTest::newRow("25 on Wednesday") << dayOfPoints(1, 3) + dayOfPoints(2, 25) << Points{} << QList<int>{2} << false;
    // Monday's 40 points are split around Sunday's 30, so points are counted per day over the
    // whole list, not by their position in it.
    QTest::newRow("Monday and Sunday, counted from the whole program")
        << dayOfPoints(6, 30) + dayOfPoints(0, 13) + dayOfPoints(0, 40).mid(13) << Points{} << QList<int>{0, 6}
        << false;
    QTest::newRow("25 in the Jolly program") << Points{} << dayOfPoints(0, 25) << QList<int>{} << true;
    // Day 7's times start at 10080, past the week, so no day counts them.
    QTest::newRow("points outside the week count for no day")
        << dayOfPoints(7, 30) << Points{} << QList<int>{} << false;
}

void TestProgramTransfer::overfullPrograms()
{
    QFETCH(Points, week);
    QFETCH(Points, jolly);
    QFETCH(QList<int>, days);
    QFETCH(bool, jollyOver);
    ProgramPointList weekProgram, jollyProgram;
    Fill(weekProgram, week);
    Fill(jollyProgram, jolly);
    const OverfullPrograms overfull = FindOverfullPrograms(weekProgram, jollyProgram);
    // The overfull days are compared in order, from Monday up.
    QCOMPARE(QList<int>(overfull.days.begin(), overfull.days.end()), days);
    QCOMPARE(overfull.jolly, jollyOver);
    QCOMPARE(overfull.Any(), !days.isEmpty() || jollyOver);
}

void TestProgramTransfer::overfullQuestion_data()
{
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<bool>("jolly");
    QTest::addColumn<QString>("named");

    // Names are joined with commas and "e" before the last one, and the Jolly program is named
    // last.
    QTest::newRow("one day") << QList<int>{6} << false << "Domenica";
    QTest::newRow("two days") << QList<int>{0, 1} << false << "Lunedì e Martedì";
    QTest::newRow("Jolly only") << QList<int>{} << true << "il programma Jolly";
    QTest::newRow("days and Jolly") << QList<int>{0, 2} << true << "Lunedì, Mercoledì e il programma Jolly";
}

void TestProgramTransfer::overfullQuestion()
{
    QFETCH(QList<int>, days);
    QFETCH(bool, jolly);
    QFETCH(QString, named);
    const OverfullPrograms overfull{std::vector<int>(days.begin(), days.end()), jolly};
    // The question is the statement with a newline and the prompt added.
    const QString statement =
        "Il termostato conserva al massimo 24 punti per giorno. Per " + named + " saranno inviati solo i primi 24.";
    QCOMPARE(OverfullStatement(overfull), statement);
    QCOMPARE(OverfullQuestion(overfull), statement + "\nInviare comunque?");
}

QTEST_GUILESS_MAIN(TestProgramTransfer)
#include "tst_programtransfer.moc"
