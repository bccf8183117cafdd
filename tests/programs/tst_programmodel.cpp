/*
 * Tests the program tab's model functions on ProgramPointList values and plain numbers. They cover
 * editing and sorting points, the text of each listed line in the weekly and the Jolly form, the
 * mapping of the tab's choices to days and temperatures, and the rules that allow or refuse an
 * edit. Times are minutes, of the week in weekly programs and of the day in Jolly ones, and
 * temperatures are tenths of a degree.
 */
#include <QLocale>
#include <QTest>

#include "programs/programmodel.h"
#include "programtestutil.h"

using namespace Programs;

class TestProgramModel : public QObject {
    Q_OBJECT

private slots:
    void setProgramPoint_data();
    void setProgramPoint();
    void sortOrdersByTimeThenTemp();
    void compareProgRecords();
    void weekLine_data();
    void weekLine();
    void jollyLine_data();
    void jollyLine();
    void programLinesFollowListOrder();
    void daysOfChoice_data();
    void daysOfChoice();
    void tempOfChoice_data();
    void tempOfChoice();
    void jollyAccepts_data();
    void jollyAccepts();
    void lineDeletable_data();
    void lineDeletable();
};

void TestProgramModel::setProgramPoint_data()
{
    QTest::addColumn<Points>("before");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("temp");
    QTest::addColumn<Points>("after");

    QTest::newRow("empty program gets the point") << Points{} << 390 << 205 << Points{{390, 205}};
    QTest::newRow("same time updates, no new point")
        << Points{{390, 180}, {1830, 190}} << 390 << 205 << Points{{390, 205}, {1830, 190}};
    // SetProgramPoint does not sort: a new time goes to the end, and every point already at that
    // time takes the new temperature.
    QTest::newRow("new time appended at the end, unsorted")
        << Points{{1830, 190}} << 390 << 205 << Points{{1830, 190}, {390, 205}};
    QTest::newRow("every point with that time updated")
        << Points{{390, 180}, {600, 170}, {390, 190}} << 390 << 205 << Points{{390, 205}, {600, 170}, {390, 205}};
}

void TestProgramModel::setProgramPoint()
{
    QFETCH(Points, before);
    QFETCH(int, time);
    QFETCH(int, temp);
    QFETCH(Points, after);
    ProgramPointList program;
    Fill(program, before);
    SetProgramPoint(program, time, temp);
    QCOMPARE(PointsOf(program), after);
}

void TestProgramModel::sortOrdersByTimeThenTemp()
{
    ProgramPointList program;
    Fill(program, {{9030, 180}, {0, 200}, {390, 210}, {-5, 100}, {390, 190}, {10079, 170}});
    SortProgram(program);
    // Ties on time are ordered by temperature, so 390 with 190 comes before 390 with 210.
    QCOMPARE(PointsOf(program), (Points{{-5, 100}, {0, 200}, {390, 190}, {390, 210}, {9030, 180}, {10079, 170}}));
}

void TestProgramModel::compareProgRecords()
{
    QVERIFY(CompareProgRecords({390, 300}, {1830, 100}) < 0);
    QVERIFY(CompareProgRecords({1830, 100}, {390, 300}) > 0);
    // The comparison looks at time alone: equal times give 0 whatever the temperatures.
    QCOMPARE(CompareProgRecords({390, 100}, {390, 300}), 0);
    // No overflow at the ends of the range a file can bring.
    QVERIFY(CompareProgRecords({INT_MIN, 0}, {INT_MAX, 0}) < 0);
    QVERIFY(CompareProgRecords({INT_MAX, 0}, {INT_MIN, 0}) > 0);
}

namespace {
// Italian is the usual locale; the English rows show that only the decimal separator follows the
// locale, while day names and words stay Italian.
const QLocale Italian(QLocale::Italian, QLocale::Italy);
const QLocale English(QLocale::English, QLocale::UnitedStates);
} // namespace

void TestProgramModel::weekLine_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("temp");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line");

    // 1830 is 1440 + 390, the second day at 06:30, and 205 tenths prints as 20,5 or 20.5.
    QTest::newRow("Tuesday, Italian") << 1830 << 205 << Italian << "Martedì 06:30 Temperatura 20,5 °C";
    QTest::newRow("Tuesday, English") << 1830 << 205 << English << "Martedì 06:30 Temperatura 20.5 °C";
    QTest::newRow("first minute") << 0 << 180 << Italian << "Lunedì 00:00 Temperatura 18,0 °C";
    // 10079 is 6 × 1440 + 1439, Sunday 23:59; in the next row 7590 is 5 × 1440 + 390, Saturday
    // 06:30.
    QTest::newRow("last minute") << 10079 << 409 << Italian << "Domenica 23:59 Temperatura 40,9 °C";
    QTest::newRow("lowest choice") << 7590 << 50 << Italian << "Sabato 06:30 Temperatura 5,0 °C";
    // Times outside 0 to 10079 are not clock times and are listed as the raw minute.
    QTest::newRow("past the week") << 10080 << 200 << Italian << "Minuto 10080 Temperatura 20,0 °C";
    QTest::newRow("before the week") << -1 << 200 << Italian << "Minuto -1 Temperatura 20,0 °C";
    // -5 tenths keeps its minus sign even though the whole degrees are 0.
    QTest::newRow("negative temperature") << 390 << -5 << Italian << "Lunedì 06:30 Temperatura -0,5 °C";
}

void TestProgramModel::weekLine()
{
    QFETCH(int, time);
    QFETCH(int, temp);
    QFETCH(QLocale, locale);
    QFETCH(QString, line);
    QCOMPARE(WeekProgramLine({time, temp}, locale), line);
}

void TestProgramModel::jollyLine_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("temp");
    QTest::addColumn<QString>("line");

    QTest::newRow("midnight") << 0 << 180 << "00:00 Temperatura 18,0 °C";
    QTest::newRow("last minute") << 1439 << 225 << "23:59 Temperatura 22,5 °C";
    // What the list says is what the program holds: a minute past the day is no clock time
    // (listed as one, the list showed 00:00 while "Aggiungi" asked for a point at 00:00).
    QTest::newRow("first minute past the day") << 1440 << 180 << "Minuto 1440 Temperatura 18,0 °C";
    // A Jolly line uses a clock time only for minutes 0 to 1439; any other time, including a week
    // minute loaded from a weekly file, is listed as the raw minute.
    QTest::newRow("week minute from a .wk file") << 1830 << 205 << "Minuto 1830 Temperatura 20,5 °C";
    QTest::newRow("negative time") << -30 << 205 << "Minuto -30 Temperatura 20,5 °C";
}

void TestProgramModel::jollyLine()
{
    QFETCH(int, time);
    QFETCH(int, temp);
    QFETCH(QString, line);
    QCOMPARE(JollyProgramLine({time, temp}, Italian), line);
}

void TestProgramModel::programLinesFollowListOrder()
{
    ProgramPointList program;
    Fill(program, {{1830, 205}, {0, 180}});
    // Lines follow list order, not time order, in both forms.
    QCOMPARE(ProgramLines(program, true, Italian),
             (QStringList{"Martedì 06:30 Temperatura 20,5 °C", "Lunedì 00:00 Temperatura 18,0 °C"}));
    QCOMPARE(ProgramLines(program, false, Italian),
             (QStringList{"Minuto 1830 Temperatura 20,5 °C", "00:00 Temperatura 18,0 °C"}));
}

void TestProgramModel::daysOfChoice_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<std::vector<int>>("days");

    for (int day = 0; day < 7; ++day)
        QTest::addRow("single day %d", day) << day << std::vector<int>{day};
    // Choices 0 to 6 are single days, 7 is Monday to Friday, 8 the weekend and 9 every day; any
    // other choice gives no days.
    QTest::newRow("Lun.-Ven.") << 7 << std::vector<int>{0, 1, 2, 3, 4};
    QTest::newRow("Sab.-Dom.") << 8 << std::vector<int>{5, 6};
    QTest::newRow("Tutti i giorni") << 9 << std::vector<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("no choice") << -1 << std::vector<int>{};
}

void TestProgramModel::daysOfChoice()
{
    QFETCH(int, choice);
    QFETCH(std::vector<int>, days);
    QCOMPARE(DaysOfChoice(choice), days);
}

void TestProgramModel::tempOfChoice_data()
{
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("tenth");
    QTest::addColumn<int>("temp");

    // temp is (degree + 5) × 10 + tenth: degree 15 and tenth 5 give 20 × 10 + 5 = 205.
    QTest::newRow("05 and 0") << 0 << 0 << 50;
    QTest::newRow("20 and 5") << 15 << 5 << 205;
    QTest::newRow("40 and 9") << 35 << 9 << 409;
}

void TestProgramModel::tempOfChoice()
{
    QFETCH(int, degree);
    QFETCH(int, tenth);
    QFETCH(int, temp);
    QCOMPARE(TempOfChoice(degree, tenth), temp);
}

void TestProgramModel::jollyAccepts_data()
{
    QTest::addColumn<Points>("jolly");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("accepted");

    // An empty Jolly program accepts only a point at minute 0; once it starts at 0 any minute is
    // accepted, and one that starts later refuses every minute, midnight included.
    QTest::newRow("empty, midnight") << Points{} << 0 << true;
    QTest::newRow("empty, 06:30") << Points{} << 390 << false;
    QTest::newRow("starts at midnight, any minute") << Points{{0, 180}} << 390 << true;
    QTest::newRow("starts later, refuses other minutes") << Points{{390, 180}} << 600 << false;
    QTest::newRow("starts later, refuses even midnight") << Points{{390, 180}} << 0 << false;
}

void TestProgramModel::jollyAccepts()
{
    QFETCH(Points, jolly);
    QFETCH(int, minute);
    QFETCH(bool, accepted);
    ProgramPointList program;
    Fill(program, jolly);
    QCOMPARE(JollyAccepts(program, minute), accepted);
}

void TestProgramModel::lineDeletable_data()
{
    QTest::addColumn<bool>("week");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("deletable");

    QTest::newRow("week, first of many") << true << 0 << 3 << true;
    // In the Jolly program the first line can be deleted only when it is the sole line; later rows
    // and weekly rows can be deleted.
    QTest::newRow("jolly, first of many") << false << 0 << 3 << false;
    QTest::newRow("jolly, first alone") << false << 0 << 1 << true;
    QTest::newRow("jolly, a later line") << false << 2 << 3 << true;
}

void TestProgramModel::lineDeletable()
{
    QFETCH(bool, week);
    QFETCH(int, row);
    QFETCH(int, lines);
    QFETCH(bool, deletable);
    QCOMPARE(LineDeletable(week, row, lines), deletable);
}

QTEST_APPLESS_MAIN(TestProgramModel)
#include "tst_programmodel.moc"
