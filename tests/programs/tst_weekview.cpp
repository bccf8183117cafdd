// The week view window: what it draws for the shown program, how it follows every change, and
// choosing bands with the mouse and the keyboard.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "programlisting.h"
#include "programs/weekbands.h"
#include "programs/weekview.h"
#include "programtestutil.h"
#include "tests/app/appfixture.h"

namespace {
// Week-minute offsets of day starts, counting Monday 00:00 as 0.
constexpr int Tuesday = 1440, Wednesday = 2880;
// Four points: Monday 06:30 and 22:00, Tuesday 06:30 and Wednesday 12:00. The Wednesday point
// holds on round the week end until Monday 06:30.
const Points Week{{390, 205}, {1320, 160}, {Tuesday + 390, 205}, {Wednesday + 720, 230}};

// The bands as {row, start, end, temp, point}, to compare what is drawn with what is held.
QList<QList<int>> bandList(const Programs::ProgramBands &bands)
{
    QList<QList<int>> list;
    for (const Programs::Band &b : bands.bands)
        list.append({b.row, b.start, b.end, b.temp, b.point});
    return list;
}

// A minute inside the band away from the hour lines, where the picture shows its colour.
int sampleMinute(const Programs::Band &band)
{
    // Returns the first minute whose minute-of-hour lies between 20 and 40. For example, a band
    // starting at 1320 (22:00, minute 0) gives 1340. A band too short to reach such a minute falls
    // back to its midpoint.
    for (int minute = band.start; minute < band.end; ++minute)
        if (minute % 60 >= 20 && minute % 60 <= 40)
            return minute;
    return (band.start + band.end) / 2;
}

// The kinds of edit followsEveryChange makes; Q_DECLARE_METATYPE below lets Change be a test-data
// column.
enum class Change { Add, Delete, Load, Undo, SwitchToJolly };
} // namespace

Q_DECLARE_METATYPE(Change)

class TestWeekView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsAResizableWindowBesideTheTab();
    void addingAPointInTheEditorAddsItsBand();
    void pictureDrawsEachBandInItsPlace();
    void followsEveryChange_data();
    void followsEveryChange();
    void clickingABandSelectsItsLine();
    void keyboardChoosesBandsAndEscCloses();
    void tooltipGivesDayStartEndAndTemperature();
    void emptyProgramSaysSo();
    void pointsOutsideTheWeekAreCounted();
    void buttonIsReachedWithTab();

private:
    void open();
    WeekChart *chart() const { return view->Chart(); }
    QList<QList<int>> expectedBands() const;
    QString path(const QString &name) const { return QDir(workDir.Path()).filePath(name); }

    WorkingFolder workDir;
    // Its answerDialog is set in init to answer the file dialog that the load button opens.
    MessageRecorder recorder;
    std::unique_ptr<AppWindows> windows;
    MainWindow *form = nullptr;
    WeekView *view = nullptr;
    // Path that the file dialog answer selects; set it before clicking btn_loadTemp.
    QString chosenFile;
};

void TestWeekView::initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

// Fresh windows are built for each test, with the Settimana page current, the page that holds
// btn_weekView. Any dialog is answered by selecting chosenFile and accepting. The Week points are
// then shown as the week program, with an empty Jolly.
void TestWeekView::init()
{
    windows = std::make_unique<AppWindows>();
    form = &WithTabsBuilt(windows->form());
    View(*form).PageControl1->setCurrentWidget(View(*form).Settimana);
    recorder.answerDialog = [this](QDialog &dialog) {
        static_cast<QFileDialog &>(dialog).selectFile(chosenFile);
        return int(QDialog::Accepted);
    };
    View(*form).active->SetPrograms(ProgramPointsOf(Week), {});
}

void TestWeekView::cleanup()
{
    // The pointers are cleared before the windows are destroyed, so neither can point into a dead
    // window in the next test.
    view = nullptr;
    form = nullptr;
    windows.reset();
}

void TestWeekView::open()
{
    // The view is found by object name among the form's children and waited on until exposed, so
    // its geometry and painting are real before a test measures them.
    View(*form).btn_weekView->click();
    view = form->findChild<WeekView *>("WeekView");
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
}

QList<QList<int>> TestWeekView::expectedBands() const
{
    // Recomputes bands only from the lines the editor lists and which radio button is checked, so
    // a match with the chart shows the chart follows the editor.
    ProgramPointList shown;
    Fill(shown, ListedPoints(View(*form)));
    return bandList(Programs::ComputeBands(shown, View(*form).rb_week->isChecked()));
}

void TestWeekView::opensAsAResizableWindowBesideTheTab()
{
    QCOMPARE(View(*form).btn_weekView->text(), "Grafico");
    QCOMPARE(View(*form).btn_weekView->parentWidget(), View(*form).Settimana);
    open();
    // The view must be its own non-modal, resizable window while the main form stays enabled.
    QVERIFY(view->isWindow());
    QCOMPARE(view->windowTitle(), "Programma settimanale");
    QVERIFY(!view->isModal());
    QVERIFY(view->minimumSize().width() < view->maximumSize().width());
    QVERIFY(form->isEnabled());

    // A resize must not change the bands. A second click must reuse the single WeekView rather
    // than make another.
    view->resize(500, 300);
    QCOMPARE(bandList(chart()->Bands()), expectedBands());
    View(*form).btn_weekView->click(); // again: the same window
    QCOMPARE(form->findChildren<WeekView *>().size(), 1);
}

void TestWeekView::addingAPointInTheEditorAddsItsBand()
{
    open();
    // Index 6 picks Sunday, and hour 09 with minute 15 gives start 555 on row 6.
    View(*form).cb_day_tab2->setCurrentIndex(6);
    View(*form).cb_hour->setCurrentIndex(9);
    View(*form).cb_min->setCurrentIndex(15);
    View(*form).cb_temp_degree->setCurrentIndex(17); // 22
    View(*form).btn_addTemp->click();

    // The new band runs to 1440. Nothing later in the week follows it, so its text wraps to Monday
    // 06:30, and its point is the last line of the editor list.
    const std::vector<Programs::Band> &bands = chart()->Bands().bands;
    const auto added = std::find_if(bands.begin(), bands.end(), [](const Programs::Band &b) {
        return b.row == 6 && b.start == 9 * 60 + 15 && b.temp == 220;
    });
    QVERIFY(added != bands.end());
    QCOMPARE(added->end, 1440);
    QCOMPARE(added->point, View(*form).proglistbox->count() - 1);
    QCOMPARE(Programs::BandText(*added, true), "Domenica 09:15 - Lunedì 06:30, 22,0 °C");
}

void TestWeekView::pictureDrawsEachBandInItsPlace()
{
    open();
    view->resize(900, 480);
    // QTRY waits until the layout has given the chart its new width before the picture is grabbed.
    QTRY_COMPARE(chart()->width() > 700, true);
    const QImage picture = chart()->grab().toImage();
    const std::vector<Programs::Band> &bands = chart()->Bands().bands;
    QCOMPARE(bandList(chart()->Bands()), expectedBands());

    // Each row spans 00:00 to 24:00: its first band starts and its last band ends there.
    const auto rowEdges = [&](int row) {
        // Both edges start out of range, so the row's first band sets them.
        double left = 1e9, right = -1e9;
        for (std::size_t i = 0; i < bands.size(); ++i)
            if (bands[i].row == row) {
                left = std::min(left, chart()->BandRect(int(i)).left());
                right = std::max(right, chart()->BandRect(int(i)).right());
            }
        return std::pair{left, right};
    };
    const auto [left, right] = rowEdges(0);
    QVERIFY(right - left > 600);
    double previousTop = -1;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Programs::Band &b = bands[i];
        const QRectF place = chart()->BandRect(int(i));
        QCOMPARE(rowEdges(b.row), (std::pair{left, right})); // rows are aligned one under the other
        // A band's x range must be its start and end as fractions of the row width, within one
        // pixel; for example, start 720 lands halfway between left and right.
        QVERIFY2(qAbs(place.left() - (left + (right - left) * b.start / 1440)) < 1, qPrintable(QString::number(i)));
        QVERIFY2(qAbs(place.right() - (left + (right - left) * b.end / 1440)) < 1, qPrintable(QString::number(i)));
        QVERIFY(place.top() >= previousTop); // Monday on top, Sunday at the bottom
        previousTop = place.top();

        // The sample is taken 3 pixels below the band's top, at the middle of the chosen minute,
        // where the fill must equal TemperatureColour for the band's temperature exactly.
        const QPoint at(int(left + (right - left) * (sampleMinute(b) + 0.5) / 1440), int(place.top()) + 3);
        QCOMPARE(picture.pixelColor(at), TemperatureColour(b.temp));
    }
    // Colder is bluer, warmer is redder.
    const QColor cold = TemperatureColour(160), warm = TemperatureColour(230);
    QVERIFY(cold.blue() > cold.red() && warm.red() > warm.blue());
}

void TestWeekView::followsEveryChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("add") << Change::Add;
    QTest::newRow("delete") << Change::Delete;
    QTest::newRow("load") << Change::Load;
    QTest::newRow("undo") << Change::Undo;
    QTest::newRow("switch to Jolly") << Change::SwitchToJolly;
}

void TestWeekView::followsEveryChange()
{
    QFETCH(Change, change);
    // A two-point Jolly is also set, so switching to Jolly shows something different from the
    // week.
    View(*form).active->SetPrograms(ProgramPointsOf(Week), {{0, 180}, {420, 210}});
    open();
    const QList<QList<int>> before = bandList(chart()->Bands());
    switch (change) {
    case Change::Add:
        View(*form).btn_addTemp->click();
        break;
    case Change::Delete:
        // Row 2 is the Tuesday 06:30 line, and Delete on the list removes it.
        View(*form).proglistbox->setCurrentRow(2);
        QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete);
        break;
    case Change::Load: {
        // The written program file is read by the load click through the dialog answer, and it
        // replaces the four shown points.
        chosenFile = path("one.wk");
        QFile file(chosenFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("4C004600"
                                       "0100"
                                       "86010000"
                                       "CD000000"));
        file.close();
        View(*form).btn_loadTemp->click();
        break;
    }
    // Undo must restore exactly the bands from before the add, so this case returns early instead
    // of checking for a difference.
    case Change::Undo:
        View(*form).btn_addTemp->click();
        form->findChild<QAction *>("act_undo")->trigger();
        QCOMPARE(bandList(chart()->Bands()), before);
        return;
    case Change::SwitchToJolly:
        View(*form).rb_jolly->click();
        QCOMPARE(chart()->Bands().rows, 1);
        break;
    }
    // Every other change must alter the bands, and the result must equal a fresh computation from
    // the editor.
    QVERIFY(bandList(chart()->Bands()) != before);
    QCOMPARE(bandList(chart()->Bands()), expectedBands());
}

void TestWeekView::clickingABandSelectsItsLine()
{
    open();
    const std::vector<Programs::Band> &bands = chart()->Bands().bands;
    // For each of three bands, clicking its centre must select the band, select its point's line
    // in the editor list and put its text into the band label.
    for (const int band : {3, 0, int(bands.size()) - 1}) {
        QTest::mouseClick(chart(), Qt::LeftButton, {}, chart()->BandRect(band).center().toPoint());
        QCOMPARE(chart()->CurrentBand(), band);
        QCOMPARE(View(*form).proglistbox->currentRow(), bands[std::size_t(band)].point);
        QCOMPARE(view->findChild<QLabel *>("lbl_weekViewBand")->text(),
                 Programs::BandText(bands[std::size_t(band)], true));
    }
    QTest::mouseClick(chart(), Qt::LeftButton, {}, QPoint(2, 2)); // outside the rows: nothing chosen
    // The click outside the rows left the last choice in place.
    QCOMPARE(chart()->CurrentBand(), int(bands.size()) - 1);
}

void TestWeekView::keyboardChoosesBandsAndEscCloses()
{
    open();
    // The chart must hold the focus once the view is active, so keys reach it without a click.
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    QCOMPARE(QApplication::focusWidget(), chart());
    const std::vector<Programs::Band> &bands = chart()->Bands().bands;

    // Right goes to band 0, Monday 00:00–06:30, which wraps from the Wednesday point.
    QTest::keyClick(chart(), Qt::Key_Right); // the first band: Monday from midnight, the last point's
    QCOMPARE(chart()->CurrentBand(), 0);
    QTest::keyClick(chart(), Qt::Key_Right);
    QCOMPARE(chart()->CurrentBand(), 1);
    QCOMPARE(View(*form).proglistbox->currentRow(), 0); // Monday 06:30
    // Down moves to the band at the same time of day on the next row, here the Tuesday 06:30 point
    // at list row 2.
    QTest::keyClick(chart(), Qt::Key_Down);             // Tuesday at the same time of day
    QCOMPARE(bands[std::size_t(chart()->CurrentBand())].row, 1);
    QCOMPARE(View(*form).proglistbox->currentRow(), 2);
    QTest::keyClick(chart(), Qt::Key_End);
    QCOMPARE(chart()->CurrentBand(), int(bands.size()) - 1);
    QTest::keyClick(chart(), Qt::Key_Home);
    QCOMPARE(chart()->CurrentBand(), 0);

    // Escape only hides the view, so the button can show the same window again.
    QTest::keyClick(chart(), Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    View(*form).btn_weekView->click(); // opens again
    QVERIFY(view->isVisible());
}

void TestWeekView::tooltipGivesDayStartEndAndTemperature()
{
    open();
    const std::vector<Programs::Band> &bands = chart()->Bands().bands;
    const auto wednesdayNoon =
        std::find_if(bands.begin(), bands.end(), [](const Programs::Band &b) { return b.row == 2 && b.start == 720; });
    QVERIFY(wednesdayNoon != bands.end());
    // A ToolTip help event at the centre of Wednesday noon's band must give the BandText wording.
    // The band runs round to Monday 06:30, and 230 shows as 23,0 °C; QTRY waits until the text
    // appears.
    const QPoint at = chart()->BandRect(int(wednesdayNoon - bands.begin())).center().toPoint();
    QHelpEvent help(QEvent::ToolTip, at, chart()->mapToGlobal(at));
    QApplication::sendEvent(chart(), &help);
    QTRY_COMPARE(QToolTip::text(), "Mercoledì 12:00 - Lunedì 06:30, 23,0 °C");
}

void TestWeekView::emptyProgramSaysSo()
{
    // With no points the chart still has 7 rows but no bands, and the note label is shown.
    View(*form).active->SetPrograms({}, {});
    open();
    QVERIFY(chart()->Bands().bands.empty());
    QCOMPARE(chart()->Bands().rows, 7);
    QCOMPARE(view->Note(), "Il programma non ha punti.");
    QVERIFY(view->findChild<QLabel *>("lbl_weekViewNote")->isVisible());

    // Adding one point clears the note and hides its label.
    View(*form).btn_addTemp->click();
    QCOMPARE(view->Note(), "");
    QVERIFY(!view->findChild<QLabel *>("lbl_weekViewNote")->isVisible());
}

void TestWeekView::pointsOutsideTheWeekAreCounted()
{
    chosenFile = path("outside.wk");
    QFile file(chosenFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("4C004600"
                                   "0300"
                                   "FFFFFFFF"
                                   "C8000000" // minute -1
                                   "86010000"
                                   "CD000000" // Monday 06:30
                                   "60270000"
                                   "C8000000")); // minute 10080
    file.close();
    open();
    View(*form).btn_loadTemp->click();
    QCOMPARE(view->Note(), "2 punti fuori dalla settimana non sono mostrati.");
    // Only index 1 is inside the week. Its band is cut at each of the 7 midnights and once more at
    // Monday 06:30, so there are 7 + 1 = 8 bands. Monday's first band, before 06:30, wraps round
    // and is still its own.
    QCOMPARE(chart()->Bands().bands.size(), std::size_t(8)); // the one point holds all week, cut at 06:30 and midnights
    QCOMPARE(chart()->Bands().bands.front().point, 1);
}

void TestWeekView::buttonIsReachedWithTab()
{
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    View(*form).btn_loadTemp->setFocus();
    // Tab from btn_loadTemp must reach btn_weekView, and Space on it opens the view without the
    // mouse.
    QTest::keyClick(View(*form).btn_loadTemp, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), View(*form).btn_weekView);
    QTest::keyClick(View(*form).btn_weekView, Qt::Key_Space);
    view = form->findChild<WeekView *>("WeekView");
    QVERIFY(view && view->isVisible());
}

// QTEST_MAIN makes a GUI application, needed here for windows, focus and tooltips.
QTEST_MAIN(TestWeekView)
#include "tst_weekview.moc"
