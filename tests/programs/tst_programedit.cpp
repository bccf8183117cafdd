/*
 * Checks the pure program edits on plain lists of points. CopyDay copies one day's points onto
 * other days of a week program, and Restore and Snapshot move points into and out of a
 * ProgramPointList. Test tables are written as Points, turned into ProgramPoints with toPoints
 * before a call, and results are turned back with fromPoints, so that QCOMPARE can compare and
 * print them as pairs.
 */
#include <QTest>

#include "programs/programedit.h"
#include "programtestutil.h"

using namespace Programs;

namespace {
ProgramPoints toPoints(const Points &points)
{
    ProgramPoints result;
    for (const auto &[time, temp] : points)
        result.push_back({time, temp});
    return result;
}

Points fromPoints(const ProgramPoints &points)
{
    Points result;
    for (const ProgramPoint &point : points)
        result.append({point.Time, point.Temp});
    return result;
}

// Minute at which each day starts in a week program, the day's index times 1440: Saturday is 5 ×
// 1440 = 7200 and Sunday is 6 × 1440 = 8640.
constexpr int Monday = 0, Tuesday = 1440, Wednesday = 2880, Saturday = 7200, Sunday = 8640;
} // namespace

// Lets the data table hold the list of target days as a column type.
Q_DECLARE_METATYPE(std::vector<int>)

class TestProgramEdit : public QObject {
    Q_OBJECT

private slots:
    void copyDay_data();
    void copyDay();
    void snapshotRestoresThePointsInOrder();
};

void TestProgramEdit::copyDay_data()
{
    QTest::addColumn<Points>("week");
    QTest::addColumn<int>("from");
    QTest::addColumn<std::vector<int>>("to");
    QTest::addColumn<Points>("result");

    const Points monday{{Monday + 390, 205}, {Monday + 1320, 160}};
    // Tuesday's point at 600 and Wednesday's at midnight go, each target gets Monday's 390 and
    // 1320 shifted by its day's start, and Saturday is untouched; the expected list stays in time
    // order.
    QTest::newRow("Monday onto Tuesday and Wednesday, replacing their points")
        << monday + Points{{Tuesday + 600, 190}, {Wednesday + 0, 170}, {Saturday + 480, 210}} << 0
        << std::vector<int>{1, 2}
        << monday
               + Points{{Tuesday + 390, 205},
                        {Tuesday + 1320, 160},
                        {Wednesday + 390, 205},
                        {Wednesday + 1320, 160},
                        {Saturday + 480, 210}};
    QTest::newRow("a day without points empties the targets")
        << monday + Points{{Saturday + 480, 210}, {Sunday + 500, 200}} << 2 << std::vector<int>{5, 6} << monday;
    // The copy keeps the minute within the day: Sunday + 1439 lands on Monday + 1439, and Monday's
    // own point at minute 100 is replaced.
    QTest::newRow("Sunday's points at the same times of day onto Monday")
        << Points{{Monday + 100, 150}, {Sunday + 1439, 180}} << 6 << std::vector<int>{0}
        << Points{{Monday + 1439, 180}, {Sunday + 1439, 180}};
    QTest::newRow("the source among the targets stays as it is")
        << monday << 0 << std::vector<int>{0, 1} << monday + Points{{Tuesday + 390, 205}, {Tuesday + 1320, 160}};
    QTest::newRow("a target named twice gets one copy")
        << monday << 0 << std::vector<int>{1, 1} << monday + Points{{Tuesday + 390, 205}, {Tuesday + 1320, 160}};
    QTest::newRow("points outside the week stay")
        << Points{{-5, 100}, {Monday + 390, 205}, {10080, 120}} << 0 << std::vector<int>{1}
        << Points{{-5, 100}, {Monday + 390, 205}, {Tuesday + 390, 205}, {10080, 120}};
    QTest::newRow("points of equal time are both copied")
        << Points{{Monday + 390, 205}, {Monday + 390, 180}} << 0 << std::vector<int>{2}
        << Points{{Monday + 390, 205}, {Monday + 390, 180}, {Wednesday + 390, 205}, {Wednesday + 390, 180}};
    QTest::newRow("days outside the week are passed over") << monday << 0 << std::vector<int>{-1, 7} << monday;
    QTest::newRow("a source outside the week copies nothing") << monday << 7 << std::vector<int>{0, 1} << monday;
}

void TestProgramEdit::copyDay()
{
    QFETCH(Points, week);
    QFETCH(int, from);
    QFETCH(std::vector<int>, to);
    QFETCH(Points, result);
    QCOMPARE(fromPoints(CopyDay(toPoints(week), from, to)), result);
}

void TestProgramEdit::snapshotRestoresThePointsInOrder()
{
    // Unsorted and with a repeated point, so that both the order and the repeat must come back.
    const Points points{{600, 190}, {390, 205}, {390, 205}};
    ProgramPointList program;
    // A point already in the list shows that Restore replaces its contents rather than adding to
    // them.
    Fill(program, {{1, 1}});
    Restore(program, toPoints(points));
    QCOMPARE(PointsOf(program), points);
    QCOMPARE(fromPoints(Snapshot(program)), points);
}

QTEST_GUILESS_MAIN(TestProgramEdit)
#include "tst_programedit.moc"
