// The program tab's tools: copying a day through its dialog, and undo and redo of every kind
// of change, per program, from the keyboard.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "link/tcpclient.h"
#include "programlisting.h"
#include "programs/copydayform.h"
#include "programtestutil.h"
#include "tests/app/appfixture.h"
#include "tests/loopback.h"

namespace {
// Kinds of change that the undo and redo tests make. make() turns each kind into the same user or
// thermostat action every time.
enum class Change { Add, Delete, CopyDay, Load, Read };

// Gets the list rows' texts in display order. The undo tests compare them as well as the points,
// so the listing is also checked after an undo or redo, not only the stored program.
QStringList lines(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Builds the bytes of a program file. It writes a fixed four-byte header, then the point count in
// two bytes, then each point's time and temperature in four bytes each, low byte first. Two points
// give 4 + 2 + 16 = 22 bytes.
QByteArray programFile(const Points &points)
{
    QByteArray bytes = QByteArray::fromHex("4C004600");
    // Appends the low `size` bytes of value, least significant first. For example, 600 with size 4
    // gives 58 02 00 00.
    const auto append = [&bytes](qint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    // Only the low two bytes of the count are written, which is enough for the handful of points
    // these tests use.
    append(qint32(points.size()), 2);
    for (const auto &[time, temp] : points) {
        append(time, 4);
        append(temp, 4);
    }
    return bytes;
}

// Times are minutes from Monday 00:00 and temperatures are tenths of a degree. 390 is Monday
// 06:30, 1830 is Tuesday 06:30, and 4200 (2880 + 1320) is Wednesday 22:00.
const Points WeekStart{{390, 205}, {1830, 190}, {4200, 160}};
// The Jolly program's times fall within a single day.
const Points JollyStart{{0, 180}, {390, 205}};
} // namespace

// Lets Change be a QTest data column, so addColumn<Change> and QFETCH(Change, ...) work.
Q_DECLARE_METATYPE(Change)

class TestProgramTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyDayFromTheSelectedDay();
    void copyDayDialogKeepsTheSourceOutOfTheTargets();
    void rangeButtonsNeverTickTheSource_data();
    void rangeButtonsNeverTickTheSource();
    void copyDayByKeyboardInTheRealDialog();
    void copyDayCancelledChangesNothing();
    void copyDayIsForTheWeeklyProgramOnly();

    void undoAndRedo_data();
    void undoAndRedo();
    void readIsOneStepPerProgram();
    void undoIsPerProgram();
    void newChangeAfterUndo_data();
    void newChangeAfterUndo();
    void nothingToUndoWithoutAChange();
    void undoWaitsWhileTheTabIsLocked();

private:
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    void start(const Points &week, const Points &jolly);
    void make(Change change);
    bool showingWeek() const { return View(*form).rb_week->isChecked(); }
    // Reads whichever program the radio buttons show, so the undo checks follow the program the
    // keys act on.
    Points shownPoints() const { return ProgramPointsListed(View(*form), showingWeek()); }
    QAction *action(const char *name) const { return form->findChild<QAction *>(name); }
    QString path(const QString &name) const { return QDir(workDir.Path()).filePath(name); }
    void writeFile(const QString &name, const Points &points);

    // Holds the files that the load tests write and then pick in the file dialog.
    WorkingFolder workDir;
    // Records shown messages and dialog class names. Its answerDialog decides how each modal
    // dialog ends.
    MessageRecorder recorder;
    std::unique_ptr<AppWindows> windows;
    MainWindow *form = nullptr;
    // Queue of paths for file dialogs. Each accepted file dialog takes the first one, and an empty
    // queue means the dialog is cancelled.
    QStringList chosenFiles;
    // Decides how the copy-day dialog ends. init() resets it to reject, and a test or make()
    // replaces it before pressing Ctrl+D.
    std::function<int(CopyDayForm &)> copyAnswer;
};

// An Italian locale makes day names, labels and the decimal comma match the expected strings, such
// as "21,5 °C".
void TestProgramTools::initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

// Every test gets new windows, so no undo history or program carries over from the test before.
void TestProgramTools::init()
{
    windows = std::make_unique<AppWindows>();
    form = &WithTabsBuilt(windows->form());
    View(*form).PageControl1->setCurrentWidget(View(*form).Settimana);
    form->activateWindow();
    // The Ctrl+key tests need the form to be the active window before any key is pressed.
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Keys are sent to the program list, so it starts with focus.
    View(*form).proglistbox->setFocus();
    recorder.messages.clear();
    recorder.dialogs.clear();
    chosenFiles.clear();
    // By default the copy dialog is rejected, so a test that never sets copyAnswer gets no change
    // from it.
    copyAnswer = [](CopyDayForm &) { return int(QDialog::Rejected); };
    // Copy-day dialogs go to copyAnswer. Any other dialog is treated as a file dialog: it is
    // rejected when no path is queued, and otherwise the first queued path is selected and the
    // dialog accepted.
    recorder.answerDialog = [this](QDialog &dialog) {
        if (auto *copy = qobject_cast<CopyDayForm *>(&dialog))
            return copyAnswer(*copy);
        if (chosenFiles.isEmpty())
            return int(QDialog::Rejected);
        static_cast<QFileDialog &>(dialog).selectFile(chosenFiles.takeFirst());
        return int(QDialog::Accepted);
    };
}

void TestProgramTools::cleanup()
{
    // form points into windows, so it is cleared before the windows are destroyed.
    form = nullptr;
    windows.reset();
}

void TestProgramTools::press(int key, Qt::KeyboardModifiers modifiers)
{
    // The default Control modifier makes press(Qt::Key_Z) a Ctrl+Z, while Delete is sent with
    // NoModifier.
    QTest::keyClick(View(*form).proglistbox, Qt::Key(key), modifiers);
}

void TestProgramTools::start(const Points &week, const Points &jolly)
{
    // Replaces both programs through the same call that make(Change::Read) uses.
    View(*form).active->SetPrograms(ProgramPointsOf(week), ProgramPointsOf(jolly));
}

void TestProgramTools::writeFile(const QString &name, const Points &points)
{
    // The file closes, and so flushes, when QFile leaves scope, which happens before the load
    // reads it.
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(programFile(points));
}

// Each change as the user (or the thermostat) makes it.
void TestProgramTools::make(Change change)
{
    switch (change) {
    case Change::Add:
        // The add leaves one point more in the shown program; undoIsPerProgram relies on that
        // count.
        View(*form).cb_hour->setCurrentIndex(12);
        View(*form).cb_min->setCurrentIndex(0);
        View(*form).btn_addTemp->click();
        break;
    case Change::Delete:
        // Row 1 is the second listed point. Delete removes it from the shown program.
        View(*form).proglistbox->setCurrentRow(1);
        press(Qt::Key_Delete, Qt::NoModifier);
        break;
    case Change::CopyDay:
        // Copies Monday onto Tuesday. With WeekStart, Tuesday's {1830, 190} becomes Monday's point
        // shifted a day, {1830, 205}, so the week really changes.
        copyAnswer = [](CopyDayForm &dialog) {
            dialog.cb_copyFrom->setCurrentIndex(0);
            dialog.chk_copyTo[1]->setChecked(true);
            return int(QDialog::Accepted);
        };
        press(Qt::Key_D);
        break;
    case Change::Load:
        // The points are written out of time order, 600 before 300, so a load that reorders them
        // is still compared by what is shown afterwards.
        writeFile("loaded.wk", {{600, 230}, {300, 170}});
        chosenFiles << path("loaded.wk");
        View(*form).btn_loadTemp->click();
        break;
    case Change::Read:
        // A read from the thermostat, its points in the order they arrived.
        View(*form).active->SetPrograms({{480, 215}, {120, 175}}, {{0, 165}});
        break;
    }
}

void TestProgramTools::copyDayFromTheSelectedDay()
{
    // The week is Monday 06:30, Wednesday 07:00 and 23:00 (2880 + 420 and 2880 + 1380), and
    // Saturday 10:00 (7200 is five days).
    start({{390, 205}, {2880 + 420, 215}, {2880 + 1380, 170}, {7200 + 600, 180}}, {});
    // Sorted by time, the second row is Wednesday 07:00, so the dialog should start with Wednesday
    // as its source.
    View(*form).proglistbox->setCurrentRow(1); // a Wednesday line
    int source = -1;
    bool wednesdayOffered = true;
    copyAnswer = [&](CopyDayForm &dialog) {
        source = dialog.Source();
        wednesdayOffered = dialog.chk_copyTo[2]->isEnabled();
        dialog.btn_copyWorkdays->click();
        return int(QDialog::Accepted);
    };
    press(Qt::Key_D);

    QCOMPARE(recorder.dialogs, QStringList{"CopyDayForm"});
    // Days are numbered from Monday = 0, so 2 is Wednesday.
    QCOMPARE(source, 2);
    // The source day's own box is disabled, so it cannot be ticked as a target.
    QVERIFY(!wednesdayOffered);
    // Each workday is replaced by Wednesday's two points, shifted by day × 1440; Tuesday, for
    // example, gets 1860 and 2820. Monday's 06:30 point is gone, and Saturday stays as it was.
    Points expected;
    for (const int day : {0, 1, 2, 3, 4})
        expected << Points{{day * 1440 + 420, 215}, {day * 1440 + 1380, 170}};
    expected << Points{{7200 + 600, 180}};
    QCOMPARE(WeekPoints(View(*form)), expected);
    // 215 tenths is shown as 21,5 with the Italian decimal comma.
    QCOMPARE(View(*form).proglistbox->item(0)->text(), "Lunedì 07:00 Temperatura 21,5 °C");
}

void TestProgramTools::copyDayDialogKeepsTheSourceOutOfTheTargets()
{
    CopyDayForm dialog;
    QCOMPARE(dialog.cb_copyFrom->count(), 7);
    QCOMPARE(dialog.cb_copyFrom->itemText(1), "Martedì");
    for (int day = 0; day < 7; ++day)
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("chk_copyTo%1").arg(day)), dialog.chk_copyTo[day]);
    QVERIFY(!dialog.btn_copyOk->isEnabled()); // no target yet

    dialog.btn_copyWeekend->click();
    QCOMPARE(dialog.Targets(), (std::vector<int>{5, 6}));
    QVERIFY(dialog.btn_copyOk->isEnabled());

    // Making Sunday the source unticks and disables its box, so the weekend targets {5, 6} shrink
    // to {5}.
    dialog.SetSource(6); // Sunday is the source now: no longer a target
    QCOMPARE(dialog.Targets(), std::vector<int>{5});
    QVERIFY(!dialog.chk_copyTo[6]->isEnabled());
    // The range button adds to the boxes already ticked instead of replacing them: 5 stays, and 0
    // to 4 join it.
    dialog.btn_copyWorkdays->click();
    QCOMPARE(dialog.Targets(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

void TestProgramTools::rangeButtonsNeverTickTheSource_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("workdays"); // "Lun.-Ven.", else "Sab.-Dom."
    QTest::addColumn<std::vector<int>>("targets");

    QTest::newRow("Lun.-Ven. from Monday") << 0 << true << std::vector<int>{1, 2, 3, 4};
    QTest::newRow("Lun.-Ven. from Wednesday") << 2 << true << std::vector<int>{0, 1, 3, 4};
    QTest::newRow("Lun.-Ven. from Friday") << 4 << true << std::vector<int>{0, 1, 2, 3};
    // Sunday is outside Lun.-Ven., so all five workdays are ticked.
    QTest::newRow("Lun.-Ven. from Sunday") << 6 << true << std::vector<int>{0, 1, 2, 3, 4};
    QTest::newRow("Sab.-Dom. from Saturday") << 5 << false << std::vector<int>{6};
    QTest::newRow("Sab.-Dom. from Sunday") << 6 << false << std::vector<int>{5};
    QTest::newRow("Sab.-Dom. from Tuesday") << 1 << false << std::vector<int>{5, 6};
}

void TestProgramTools::rangeButtonsNeverTickTheSource()
{
    QFETCH(int, source);
    QFETCH(bool, workdays);
    QFETCH(std::vector<int>, targets);
    CopyDayForm dialog;
    dialog.SetSource(source);
    QPushButton *range = workdays ? dialog.btn_copyWorkdays : dialog.btn_copyWeekend;
    QCOMPARE(range->text(), workdays ? "Lun.-Ven." : "Sab.-Dom.");

    range->click();
    QCOMPARE(dialog.Targets(), targets);
    QVERIFY(!dialog.chk_copyTo[std::size_t(source)]->isChecked());
    // Ticking is idempotent; the second press leaves the same set.
    range->click(); // a second press ticks nothing more
    QCOMPARE(dialog.Targets(), targets);
    // Every row leaves at least one target, so OK is enabled.
    QVERIFY(dialog.btn_copyOk->isEnabled());
}

void TestProgramTools::copyDayByKeyboardInTheRealDialog()
{
    // The week is Monday 06:30 and Tuesday 10:00.
    start({{390, 205}, {1440 + 600, 190}}, {});
    // This answer runs the real exec(). The zero-delay timer fires once exec's event loop is
    // running and drives the dialog with keys.
    recorder.answerDialog = [](QDialog &dialog) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto &copy = static_cast<CopyDayForm &>(dialog);
            // One step down from Monday selects Martedì as the source.
            QTest::keyClick(copy.cb_copyFrom, Qt::Key_Down); // Martedì
            QTest::keyClick(copy.btn_copyWeekend, Qt::Key_Space);
            QTest::keyClick(&copy, Qt::Key_Return);
        });
        // Both timers are parented to the dialog, so they end with it.
        QTimer::singleShot(5000, &dialog, &QDialog::reject); // a failing step must not hang the run
        return dialog.exec();
    };
    press(Qt::Key_D);
    // Tuesday's 10:00 point at 190 is copied to Saturday (7200 + 600) and Sunday (8640 + 600).
    QCOMPARE(WeekPoints(View(*form)), (Points{{390, 205}, {1440 + 600, 190}, {7200 + 600, 190}, {8640 + 600, 190}}));
}

void TestProgramTools::copyDayCancelledChangesNothing()
{
    start(WeekStart, {});
    copyAnswer = [](CopyDayForm &dialog) {
        // A box is ticked before the rejection, so the test shows that rejecting drops the
        // selection.
        dialog.chk_copyTo[3]->setChecked(true);
        return int(QDialog::Rejected);
    };
    press(Qt::Key_D);
    QCOMPARE(recorder.dialogs.size(), 1);
    QCOMPARE(WeekPoints(View(*form)), WeekStart);
}

void TestProgramTools::copyDayIsForTheWeeklyProgramOnly()
{
    QAction *copy = action("act_copyDay");
    QVERIFY(copy);
    QCOMPARE(copy->text(), "Copia giorno…");
    // With ActionsContextMenu, the list's right-click menu shows its actions, including copy day.
    QCOMPARE(View(*form).proglistbox->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(View(*form).proglistbox->actions().contains(copy));
    QVERIFY(copy->isEnabled());

    View(*form).rb_jolly->click();
    // With the Jolly program shown, the action is disabled, and Ctrl+D then opens no dialog.
    QVERIFY(!copy->isEnabled());
    press(Qt::Key_D);
    QVERIFY(recorder.dialogs.isEmpty());
    View(*form).rb_week->click();
    QVERIFY(copy->isEnabled());
}

void TestProgramTools::undoAndRedo_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("week");

    QTest::newRow("add, weekly") << Change::Add << true;
    QTest::newRow("add, Jolly") << Change::Add << false;
    QTest::newRow("delete, weekly") << Change::Delete << true;
    QTest::newRow("delete, Jolly") << Change::Delete << false;
    // Copy day has only a weekly row, because the action is disabled for the Jolly program.
    QTest::newRow("copy a day") << Change::CopyDay << true;
    QTest::newRow("load, weekly") << Change::Load << true;
    QTest::newRow("load, Jolly") << Change::Load << false;
    QTest::newRow("read from the thermostat, weekly") << Change::Read << true;
    QTest::newRow("read from the thermostat, Jolly") << Change::Read << false;
}

void TestProgramTools::undoAndRedo()
{
    QFETCH(Change, change);
    QFETCH(bool, week);
    start(WeekStart, JollyStart);
    if (!week)
        View(*form).rb_jolly->click();
    const Points before = shownPoints();
    const QStringList linesBefore = lines(View(*form).proglistbox);

    make(change);
    const Points after = shownPoints();
    const QStringList linesAfter = lines(View(*form).proglistbox);
    // If the change were a no-op, the undo checks below would pass without proving anything.
    QVERIFY(after != before);

    press(Qt::Key_Z);
    QCOMPARE(shownPoints(), before);
    QCOMPARE(lines(View(*form).proglistbox), linesBefore);
    press(Qt::Key_Y);
    QCOMPARE(shownPoints(), after);
    QCOMPARE(lines(View(*form).proglistbox), linesAfter);
    press(Qt::Key_Z);
    // Ctrl+Shift+Z is a second redo key. With nothing left to redo it changes nothing, and
    // act_redo is disabled.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shownPoints(), after);
    QVERIFY(!action("act_redo")->isEnabled());
}

void TestProgramTools::readIsOneStepPerProgram()
{
    start(WeekStart, JollyStart);
    // A read replaces both programs at once, but it leaves a separate undo step in each one.
    make(Change::Read);
    press(Qt::Key_Z);
    QCOMPARE(WeekPoints(View(*form)), WeekStart);
    QCOMPARE(JollyPoints(View(*form)), (Points{{0, 165}})); // the Jolly program has its own step
    View(*form).rb_jolly->click();
    press(Qt::Key_Z);
    QCOMPARE(JollyPoints(View(*form)), JollyStart);
}

void TestProgramTools::undoIsPerProgram()
{
    start(WeekStart, JollyStart);
    make(Change::Add);
    View(*form).rb_jolly->click();
    make(Change::Add);
    // JollyStart's two points plus the added one.
    QCOMPARE(JollyPoints(View(*form)).size(), 3);

    press(Qt::Key_Z);
    QCOMPARE(JollyPoints(View(*form)), JollyStart);
    // WeekStart's three points plus the add made before switching to Jolly.
    QCOMPARE(WeekPoints(View(*form)).size(), 4); // the weekly program keeps its added point
    View(*form).rb_week->click();
    press(Qt::Key_Z);
    QCOMPARE(WeekPoints(View(*form)), WeekStart);
    QCOMPARE(JollyPoints(View(*form)), JollyStart);
}

void TestProgramTools::newChangeAfterUndo_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("delete") << Change::Delete;
    QTest::newRow("copy a day") << Change::CopyDay;
    QTest::newRow("load") << Change::Load;
    QTest::newRow("read from the thermostat") << Change::Read;
}

// A change made after an undo drops the redo, and its own undo goes back to the program as it
// was just before it: the one the undo had put back, not the one that undo took away.
void TestProgramTools::newChangeAfterUndo()
{
    QFETCH(Change, change);
    // With an empty Jolly program, only the weekly one is under test.
    start(WeekStart, {});
    make(Change::Add);
    press(Qt::Key_Z);
    QCOMPARE(shownPoints(), WeekStart);

    make(change);
    const Points afterChange = shownPoints();
    QVERIFY(afterChange != WeekStart);
    // Ctrl+Y does nothing here because the new change dropped the redo of the add.
    press(Qt::Key_Y);
    QCOMPARE(shownPoints(), afterChange);
    press(Qt::Key_Z);
    QCOMPARE(shownPoints(), WeekStart);
    press(Qt::Key_Y);
    QCOMPARE(shownPoints(), afterChange);
    press(Qt::Key_Z);
    // The second undo takes back the start() call itself, which leaves the week empty with nothing
    // more to undo.
    press(Qt::Key_Z);
    QCOMPARE(shownPoints(), Points{});
    QVERIFY(!action("act_undo")->isEnabled());
}

void TestProgramTools::nothingToUndoWithoutAChange()
{
    QAction *undo = action("act_undo");
    QVERIFY(undo);
    QCOMPARE(undo->text(), "Annulla");
    QCOMPARE(action("act_redo")->text(), "Ripeti");
    View(*form).rb_jolly->click();
    View(*form).rb_week->click();
    // No path is queued, so the file dialog is rejected.
    View(*form).btn_loadTemp->click(); // cancelled
    QFile text(path("text.wk"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a program");
    text.close();
    chosenFiles << text.fileName();
    View(*form).btn_loadTemp->click();
    // The queue is empty again, so the save dialog is rejected as well.
    View(*form).btn_saveTemp->click(); // cancelled: saving never changes the program
    QVERIFY(!undo->isEnabled());

    make(Change::Add);
    QVERIFY(undo->isEnabled());
    // Undoing the only change brings back the empty week from before any change.
    press(Qt::Key_Z);
    QVERIFY(WeekPoints(View(*form)).isEmpty());
    QVERIFY(!undo->isEnabled());
}

void TestProgramTools::undoWaitsWhileTheTabIsLocked()
{
    // The server only listens, so the link connects and stays connected. While it is connected the
    // tab page is disabled.
    start(WeekStart, {});
    make(Change::Add);
    QTcpServer thermostat; // accepts the connection and never answers, so it stays open
    QVERIFY(thermostat.listen(QHostAddress(QString(Loopback::ProgramToolsSilent)), TcpLineClient::Port));
    View(*form).active->SetAddress(Loopback::ProgramToolsSilent);
    View(*form).reloadbutTab1->click();
    QTRY_VERIFY(View(*form).link->CurrentState() == ThermostatLink::State::Connected);
    QVERIFY(!View(*form).PageControl1->isEnabled());
    press(Qt::Key_Z);
    // Still WeekStart plus the added point: the Ctrl+Z was ignored while the page was locked.
    QCOMPARE(WeekPoints(View(*form)).size(), 4);
    View(*form).link->Stop();
    // Stopping the link re-enables the page asynchronously, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(View(*form).PageControl1->isEnabled());
    // Disabling the page can take focus off the list, so focus is put back before the next key.
    View(*form).proglistbox->setFocus();
    press(Qt::Key_Z);
    QCOMPARE(WeekPoints(View(*form)), WeekStart);
}

QTEST_MAIN(TestProgramTools)
#include "tst_programtools.moc"
