/*
 * Checks how a week or Jolly program becomes bands to draw, and the Italian texts about them.
 * ComputeBands takes a point list and a week flag. It returns the number of rows (7 for a week, 1
 * for Jolly), the bands, and how many points fell outside the range and were left out. Each band
 * names its row, its start and end minute within the row, the from and to program minutes, its
 * temperature and the index of the point that holds it. BandText formats one band and BandsNote
 * formats a note about a whole result. The locale is set to Italian once for the whole case, so
 * day names, decimal commas and messages match the expected strings.
 */
#include <QLocale>
#include <QTest>

#include "programs/weekbands.h"
#include "programtestutil.h"

using namespace Programs;

namespace {
// A band as {row, start, end, from, to, temp, point}.
using BandRow = QList<int>;
using BandRows = QList<BandRow>;

// Flattens each band into BandRow's field order, so a failing QCOMPARE shows the differing band as
// a plain list of numbers.
BandRows rowsOf(const ProgramBands &bands)
{
    BandRows rows;
    for (const Band &b : bands.bands)
        rows.append({b.row, b.start, b.end, b.from, b.to, b.temp, b.point});
    return rows;
}

// The whole days from `first` to `last` held by one period.
BandRows wholeDays(int first, int last, int from, int to, int temp, int point)
{
    BandRows rows;
    // Start 0 and end 1440 mean the band fills its row; from, to, temp and point repeat unchanged
    // on every day.
    for (int day = first; day <= last; ++day)
        rows.append({day, 0, 1440, from, to, temp, point});
    return rows;
}

// Sets only from, to and temp, the values the bandText rows vary; row, start, end and point are
// zero.
Band band(int from, int to, int temp) { return Band{0, 0, 0, from, to, temp, 0}; }
} // namespace

class TestWeekBands : public QObject {
    Q_OBJECT

private slots:
    // Set before any test runs, so temperatures in tenths print with a comma (205 as 20,5 °C) and
    // days print as Lunedì to Domenica.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void computeBands_data();
    void computeBands();
    void bandText_data();
    void bandText();
    void note_data();
    void note();
};

void TestWeekBands::computeBands_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("week");
    QTest::addColumn<BandRows>("bands");
    QTest::addColumn<int>("leftOut");

    QTest::newRow("no points") << Points{} << true << BandRows{} << 0;
    QTest::newRow("no Jolly points") << Points{} << false << BandRows{} << 0;
    // One point at 1830 (Tuesday 06:30, 1440 + 390) holds all week and wraps round to itself, so
    // every band has from = to = 1830. Only Tuesday's row is split, at 390 where the point's own
    // time falls.
    QTest::newRow("one point holds the whole week, cut at midnights") << Points{{1830, 205}} << true
                                                                      << BandRows{{0, 0, 1440, 1830, 1830, 205, 0},
                                                                                  {1, 0, 390, 1830, 1830, 205, 0},
                                                                                  {1, 390, 1440, 1830, 1830, 205, 0}}
                                                                             + wholeDays(2, 6, 1830, 1830, 205, 0)
                                                                      << 0;
    // Point 0 at 390 holds until 4200, which is Wednesday 22:00 (2880 + 1320). Point 1 holds from
    // there through Sunday and round to Monday 06:30, so Monday's row opens with point 1's band
    // 0–390.
    QTest::newRow("points on two days: the last holds through Sunday until the first")
        << Points{{390, 205}, {4200, 160}} << true
        << BandRows{{0, 0, 390, 4200, 390, 160, 1},
                    {0, 390, 1440, 390, 4200, 205, 0},
                    {1, 0, 1440, 390, 4200, 205, 0},
                    {2, 0, 1320, 390, 4200, 205, 0},
                    {2, 1320, 1440, 4200, 390, 160, 1}}
               + wholeDays(3, 6, 4200, 390, 160, 1)
        << 0;
    // 10079 is Sunday 23:59 (6 × 1440 + 1439), so Sunday ends with a one-minute band 1439–1440 for
    // point 1. That band's to is 0 because it wraps to point 0.
    QTest::newRow("points at week minutes 0 and 10079")
        << Points{{0, 180}, {10079, 160}} << true
        << wholeDays(0, 5, 0, 10079, 180, 0)
               + BandRows{{6, 0, 1439, 0, 10079, 180, 0}, {6, 1439, 1440, 10079, 0, 160, 1}}
        << 0;
    QTest::newRow("Jolly: one point at midnight holds the day")
        << Points{{0, 180}} << false << BandRows{{0, 0, 1440, 0, 0, 180, 0}} << 0;
    QTest::newRow("equal times: the one listed last holds, the other has no band")
        << Points{{390, 200}, {390, 180}, {600, 190}} << false
        << BandRows{{0, 0, 390, 600, 390, 190, 2}, {0, 390, 600, 390, 600, 200, 0}, {0, 600, 1440, 600, 390, 190, 2}}
        << 0;
    // A Jolly day runs from 0 to 1439, so 1440 and -1 are left out (leftOut 2). The remaining
    // bands keep their points' original indexes, 2 and 3.
    QTest::newRow("points outside the day are left out")
        << Points{{1440, 150}, {-1, 100}, {0, 180}, {720, 200}} << false
        << BandRows{{0, 0, 720, 0, 720, 180, 2}, {0, 720, 1440, 720, 0, 200, 3}} << 2;
    // A week runs from 0 to 10079, so -5 and 10080 are counted out. The remaining point, index 2
    // at 4320 (Thursday 00:00), sits on a midnight and fills all seven rows with no extra split.
    QTest::newRow("points outside the week are left out")
        << Points{{-5, 100}, {10080, 120}, {4320, 200}} << true << wholeDays(0, 6, 4320, 4320, 200, 2) << 2;
    // With nothing in range no band is made, yet computeBands still expects 7 rows.
    QTest::newRow("only points outside: nothing drawn") << Points{{10080, 200}} << true << BandRows{} << 1;
    // Bands follow time order, but each names its point's index in the list as given, not its
    // place after sorting.
    QTest::newRow("unsorted program: bands name the points' own indexes")
        << Points{{720, 200}, {0, 180}} << false
        << BandRows{{0, 0, 720, 0, 720, 180, 1}, {0, 720, 1440, 720, 0, 200, 0}} << 0;
}

void TestWeekBands::computeBands()
{
    QFETCH(Points, points);
    QFETCH(bool, week);
    QFETCH(BandRows, bands);
    QFETCH(int, leftOut);
    ProgramPointList program;
    Fill(program, points);
    const ProgramBands computed = ComputeBands(program, week);
    // The number of rows depends only on the week flag, even when there are no bands.
    QCOMPARE(computed.rows, week ? 7 : 1);
    QCOMPARE(rowsOf(computed), bands);
    QCOMPARE(computed.leftOut, leftOut);
}

void TestWeekBands::bandText_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("week");
    QTest::addColumn<QString>("text");

    QTest::newRow("same day") << 390 << 600 << true << "Lunedì 06:30 - 10:00, 20,5 °C";
    // When the end falls on another day, both days are named; 1830 is Tuesday 06:30.
    QTest::newRow("into the next day") << 1320 << 1830 << true << "Lunedì 22:00 - Martedì 06:30, 20,5 °C";
    // An end of exactly 1440 is shown as 24:00 of the same day rather than Tuesday 00:00.
    QTest::newRow("up to midnight") << 1320 << 1440 << true << "Lunedì 22:00 - 24:00, 20,5 °C";
    QTest::newRow("through Sunday midnight") << 9960 << 390 << true << "Domenica 22:00 - Lunedì 06:30, 20,5 °C";
    // A to of 0 after a Sunday start wraps the week, and it is shown as Sunday 24:00, not Monday
    // 00:00.
    QTest::newRow("up to Sunday midnight") << 9960 << 0 << true << "Domenica 22:00 - 24:00, 20,5 °C";
    // from equal to to means one point holds the whole week, so both ends name Monday 06:30.
    QTest::newRow("one point, the whole week") << 390 << 390 << true << "Lunedì 06:30 - Lunedì 06:30, 20,5 °C";
    QTest::newRow("Jolly") << 390 << 600 << false << "06:30 - 10:00, 20,5 °C";
    QTest::newRow("Jolly, last point") << 1320 << 0 << false << "22:00 - 24:00, 20,5 °C";
    // A lone Jolly point at 0 has from = to = 0, and the text shows it as 00:00 - 24:00.
    QTest::newRow("Jolly, one point") << 0 << 0 << false << "00:00 - 24:00, 20,5 °C";
    // A Jolly end earlier than its start is printed as it stands, with no day name.
    QTest::newRow("Jolly from a file, not starting at midnight") << 1320 << 390 << false << "22:00 - 06:30, 20,5 °C";
}

void TestWeekBands::bandText()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, week);
    QFETCH(QString, text);
    QCOMPARE(BandText(band(from, to, 205), week), text);
}

void TestWeekBands::note_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("week");
    QTest::addColumn<QString>("note");

    // An empty note means there is nothing to report. When nothing can be drawn, the no-points
    // sentence comes first and the left-out count follows, with 1 punto/è in the singular and 2
    // punti/sono in the plural.
    QTest::newRow("empty") << Points{} << true << "Il programma non ha punti.";
    QTest::newRow("all drawn") << Points{{0, 180}} << false << "";
    QTest::newRow("one left out") << Points{{0, 180}, {10080, 200}} << true
                                  << "1 punto fuori dalla settimana non è mostrato.";
    QTest::newRow("only points left out")
        << Points{{1440, 180}, {-1, 200}} << false
        << "Il programma non ha punti da mostrare. 2 punti fuori dalla giornata non sono mostrati.";
}

void TestWeekBands::note()
{
    QFETCH(Points, points);
    QFETCH(bool, week);
    QFETCH(QString, note);
    ProgramPointList program;
    Fill(program, points);
    QCOMPARE(BandsNote(ComputeBands(program, week), week), note);
}

QTEST_GUILESS_MAIN(TestWeekBands)
#include "tst_weekbands.moc"
