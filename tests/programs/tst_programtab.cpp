/*
 * Drives the main window's program tab through its widgets: layout and choice boxes, adding,
 * updating and deleting week and Jolly points, switching programs, keys, and saving and loading
 * through file dialogs. init builds fresh hidden windows for each test. recorder.answerDialog
 * answers each dialog the tab opens with the next name in chosen and logs its filters and suffix
 * in dialogUses, so a test queues a name with chooseNext before clicking Salva or Importa.
 * setTime, setTemp and add pick combo entries by index and click Aggiungi; WeekPoints and
 * JollyPoints read points back as (minute, tenths) pairs.
 */
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "programlisting.h"
#include "programs/programfile.h"
#include "programtestutil.h"
#include "tests/app/appfixture.h"
#include "tests/app/notafile.h"
#include "tests/app/windowview.h"
#include "ui/messages.h"

namespace {
// One answered dialog: the dialog itself, plus its name filters and default suffix, taken when it
// came up.
struct DialogUse {
    QFileDialog *dialog;
    QStringList filters;
    QString defaultSuffix;
};

// What the file dialogs offer for each program.
struct FileKind {
    QStringList filters;
    QString defaultSuffix;
};
// What each dialog must offer: one filter for its program's files and that program's default
// suffix.
const FileKind WeekFiles{{"Programma settimanale (*.wk)"}, "wk"};
const FileKind JollyFiles{{"Programma Jolly (*.jl)"}, "jl"};

// Indexes into cb_day_tab2: the seven days from 0, then 7, 8 and 9 for Lun.-Ven., Sab.-Dom. and
// Tutti i giorni, each adding one week point per day it covers.
enum Day { Monday = 0, Tuesday = 1, Wednesday = 2, MondayToFriday = 7, WeekEnd = 8, EveryDay = 9 };

// The listing's texts from top to bottom, which is the order the tests compare against.
QStringList Lines(const QListWidget *list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}
} // namespace

class TestProgramTab : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void weekShownAndOneLineSelectable();
    void choiceBoxes_data();
    void choiceBoxes();
    void rowsHaveFixedHeight();

    void addWeekPoints_data();
    void addWeekPoints();
    void addingAnExistingTimeUpdatesIt();
    void jollyBeginsAtMidnight();
    void jollyStartingLateRefusesEverything();

    void deleteWeekLine();
    void deleteJollyLines();
    void deleteNeedsSelectionAndDeleteKey();
    void deleteAfterAReadActsOnTheProgramRead();

    void switchingListsTheOtherProgram();
    void programsReadReplaceBothAndAreListed();

    void returnAndEnterClickAFocusedButton_data();
    void returnAndEnterClickAFocusedButton();
    void tabbingIntoTheListingSelectsALine_data();
    void tabbingIntoTheListingSelectsALine();

    void saveUsesKindAndEnforcedExtension_data();
    void saveUsesKindAndEnforcedExtension();
    void savedWeekLoadsBackTheSameLines();
    void cancelChangesNothing();
    void loadIntoTheShownProgram();
    void badFilesLeaveProgram_data();
    void badFilesLeaveProgram();
    void failedSaveIsReported();
    void pipeChosenInImportaIsReportedAsUnreadable();
    void realDialogsSaveAndLoad();
    void openDialogTakesAnyTypedName_data();
    void openDialogTakesAnyTypedName();

private:
    // Picks day, hour and minute by index. The hour and minute lists start at 00, so an index
    // there is the value itself.
    void setTime(int day, int hour, int minute);
    // Indexes, not values: degrees run from 5, so index 15 is 20, and (15, 5) gives 20,5 °C,
    // stored as 205.
    void setTemp(int degreeIndex, int tenthIndex);
    // Sets the time, then clicks Aggiungi with whatever temperature is chosen: 20,0 °C unless
    // setTemp changed it.
    void add(int day, int hour, int minute);
    void showJolly() { View(*form).rb_jolly->click(); }
    void showTabForKeys();
    QString path(const QString &name) const { return QDir(workDir.Path()).filePath(name); }
    // Queues a name for the next dialog to be answered; names are taken first in, first out.
    void chooseNext(const QString &name) { chosen.append(name); }

    WorkingFolder workDir;
    // Kept for the whole run, so init clears what earlier tests left in it.
    MessageRecorder recorder;
    std::unique_ptr<AppWindows> windows;
    MainWindow *form = nullptr;
    // Names still to hand to dialogs; when it is empty, a dialog is cancelled.
    QStringList chosen;
    QList<DialogUse> dialogUses;
};

// The tab as designed: the desktop's font no larger than the design's.
void TestProgramTab::initTestCase()
{
    // Italian locale, so day names, captions and comma decimals match the Italian texts compared.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    SetDesignSizedDesktopFont();
}

void TestProgramTab::init()
{
    windows = std::make_unique<AppWindows>(AppWindows::Start::Hidden);
    // The form is kept as a pointer for the helpers, and cleared in cleanup before the windows go.
    form = &WithTabsBuilt(windows->form());
    recorder.messages.clear();
    chosen.clear();
    dialogUses.clear();
    // Every dialog the tab opens is taken for a QFileDialog. Its filters and suffix are logged
    // before it is answered. With no name queued it is rejected, as a cancel would be; otherwise
    // the next name is selected and the dialog accepted.
    recorder.answerDialog = [this](QDialog &dialog) {
        auto &fileDialog = static_cast<QFileDialog &>(dialog);
        dialogUses.append({&fileDialog, fileDialog.nameFilters(), fileDialog.defaultSuffix()});
        if (chosen.isEmpty())
            return int(QDialog::Rejected);
        fileDialog.selectFile(chosen.takeFirst());
        return int(QDialog::Accepted);
    };
}

void TestProgramTab::cleanup()
{
    // Cleared first, so no helper reaches a form the windows are about to delete.
    form = nullptr;
    windows.reset();
}

void TestProgramTab::setTime(int day, int hour, int minute)
{
    View(*form).cb_day_tab2->setCurrentIndex(day);
    View(*form).cb_hour->setCurrentIndex(hour);
    View(*form).cb_min->setCurrentIndex(minute);
}

void TestProgramTab::setTemp(int degreeIndex, int tenthIndex)
{
    View(*form).cb_temp_degree->setCurrentIndex(degreeIndex);
    View(*form).cb_temp_dec_degree->setCurrentIndex(tenthIndex);
}

void TestProgramTab::add(int day, int hour, int minute)
{
    setTime(day, hour, minute);
    View(*form).btn_addTemp->click();
}

void TestProgramTab::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("caption");

    const auto row = [](const char *name, const char *parent, const char *caption) {
        QTest::newRow(name) << QString(name) << QString(parent) << QString(caption);
    };
    row("GroupBox_week_tab2", "Settimana", "Programma");
    row("rb_week", "GroupBox_week_tab2", "Settimana");
    row("rb_jolly", "GroupBox_week_tab2", "Jolly");
    row("updBtn_tab2", "Settimana", "Aggiorna");
    row("proglistbox", "Settimana", "");
    row("lbl_day", "Settimana", "Giorno");
    row("lbl_hour", "Settimana", "Ora");
    row("lbl_min", "Settimana", "Minuti");
    row("lbl_degree", "Settimana", "Gradi");
    row("lbl_dec_degree", "Settimana", "Decimi");
    row("btn_addTemp", "Settimana", "Aggiungi");
    row("btn_sendTemp", "Settimana", "Invia");
    row("btn_saveTemp", "Settimana", "Salva");
    row("btn_loadTemp", "Settimana", "Importa");
}

void TestProgramTab::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QString, caption);
    // Looked up by object name. The parent check makes sure each control sits directly on the
    // Settimana tab or on the program group box.
    auto *widget = form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    // The caption is checked by widget kind. proglistbox is none of these kinds, so only its place
    // is checked.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
    else if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    else if (auto *box = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(box->title(), caption);
}

void TestProgramTab::weekShownAndOneLineSelectable()
{
    QVERIFY(View(*form).rb_week->isChecked());
    QVERIFY(!View(*form).rb_jolly->isChecked());
    QCOMPARE(View(*form).proglistbox->selectionMode(), QAbstractItemView::SingleSelection);
}

void TestProgramTab::choiceBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");

    // Zero-padded numbers from first to last, as the boxes list them: numbers(0, 23, 2) gives 00
    // to 23.
    const auto numbers = [](int first, int last, int width) {
        QStringList items;
        for (int value = first; value <= last; ++value)
            items << QString::number(value).rightJustified(width, '0');
        return items;
    };
    QTest::newRow("day") << "cb_day_tab2"
                         << "lbl_day" << QStringList{"Lunedì", "Martedi",  "Mercoledì", "Giovedì",   "Venerdì",
                                                     "Sabato", "Domenica", "Lun.-Ven.", "Sab.-Dom.", "Tutti i giorni"}
                         << 0;
    // The selected indexes give the defaults: 12:30, and, with degrees starting at 5, index 15 for
    // 20,0 °C.
    QTest::newRow("hour") << "cb_hour"
                          << "lbl_hour" << numbers(0, 23, 2) << 12;
    QTest::newRow("minute") << "cb_min"
                            << "lbl_min" << numbers(0, 59, 2) << 30;
    QTest::newRow("degree") << "cb_temp_degree"
                            << "lbl_degree" << numbers(5, 40, 2) << 15;
    QTest::newRow("tenth") << "cb_temp_dec_degree"
                           << "lbl_dec_degree" << numbers(0, 9, 1) << 0;
}

void TestProgramTab::choiceBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, labelName);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    auto *box = form->findChild<QComboBox *>(name);
    QVERIFY(box);
    // Each box sits on the tab and is the buddy of its label, so the label's shortcut gives it
    // focus.
    QCOMPARE(box->parentWidget(), View(*form).Settimana);
    QVERIFY(!box->isEditable());
    QStringList actual;
    for (int i = 0; i < box->count(); ++i)
        actual << box->itemText(i);
    QCOMPARE(actual, items);
    QCOMPARE(box->currentIndex(), selected);
    QCOMPARE(form->findChild<QLabel *>(labelName)->buddy(), box);
}

void TestProgramTab::rowsHaveFixedHeight()
{
    add(Monday, 6, 30);
    QCOMPARE(View(*form).proglistbox->count(), 1);
    // Each row's height hint is 18, with the desktop font held to the design's size by
    // initTestCase.
    QCOMPARE(View(*form).proglistbox->sizeHintForRow(0), 18);
}

void TestProgramTab::addWeekPoints_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QStringList>("lines");

    // Each line the day choice adds ends the same way: 06:30 and the 20,5 °C that setTemp(15, 5)
    // picks.
    const QString at = QStringLiteral(" 06:30 Temperatura 20,5 °C");
    QTest::newRow("Martedi") << int(Tuesday) << QStringList{"Martedì" + at};
    QTest::newRow("Lun.-Ven.") << int(
        MondayToFriday) << QStringList{"Lunedì" + at, "Martedì" + at, "Mercoledì" + at, "Giovedì" + at, "Venerdì" + at};
    QTest::newRow("Sab.-Dom.") << int(WeekEnd) << QStringList{"Sabato" + at, "Domenica" + at};
    QTest::newRow("Tutti i giorni") << int(EveryDay)
                                    << QStringList{"Lunedì" + at,  "Martedì" + at, "Mercoledì" + at, "Giovedì" + at,
                                                   "Venerdì" + at, "Sabato" + at,  "Domenica" + at};
}

void TestProgramTab::addWeekPoints()
{
    QFETCH(int, day);
    QFETCH(QStringList, lines);
    setTemp(15, 5);
    add(day, 6, 30);
    QCOMPARE(Lines(View(*form).proglistbox), lines);
    // The first point stored holds 205 tenths, whichever days were added.
    QCOMPARE(WeekPoints(View(*form)).value(0).second, 205);
    QVERIFY(recorder.messages.isEmpty());
}

void TestProgramTab::addingAnExistingTimeUpdatesIt()
{
    // 40,9 °C is the top of the lists, at indexes 35 and 9. Adding Tuesday 06:30 again at 5,0 °C,
    // the bottom, replaces its temperature instead of adding a line.
    setTemp(35, 9);
    add(Tuesday, 6, 30);
    add(Monday, 22, 0);
    setTemp(0, 0);
    add(Tuesday, 6, 30);
    QCOMPARE(Lines(View(*form).proglistbox),
             (QStringList{"Lunedì 22:00 Temperatura 40,9 °C", "Martedì 06:30 Temperatura 5,0 °C"}));
}

void TestProgramTab::jollyBeginsAtMidnight()
{
    showJolly();
    // Index 13 is 18,0 °C. An empty Jolly program takes only a 00:00 point first, so 06:30 is
    // refused with an information message.
    setTemp(13, 0);
    add(WeekEnd, 6, 30);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].kind, Messages::Kind::Information);
    QCOMPARE(recorder.messages[0].title, "Informazione");
    QCOMPARE(recorder.messages[0].text, "Inserire temperatura alle ore 00:00");
    QCOMPARE(View(*form).cb_day_tab2->currentIndex(), 0); // reset even though refused
    QVERIFY(JollyPoints(View(*form)).isEmpty());

    add(EveryDay, 0, 0); // the day choice plays no part: one point
    // Once 00:00 is there, other times are taken. Tuesday plays no part: the point is 06:30 of the
    // Jolly day, and no further message comes.
    add(Tuesday, 6, 30);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(View(*form).cb_day_tab2->currentIndex(), 0);
    QCOMPARE(Lines(View(*form).proglistbox), (QStringList{"00:00 Temperatura 18,0 °C", "06:30 Temperatura 18,0 °C"}));
    QVERIFY(WeekPoints(View(*form)).isEmpty());
}

void TestProgramTab::jollyStartingLateRefusesEverything()
{
    // A Jolly program whose first point is not 00:00 refuses any addition, 00:00 included: two
    // messages, and the point stays.
    View(*form).active->SetPrograms({}, {{390, 180}}); // as a read or a loaded file may leave it
    showJolly();
    add(Monday, 0, 0);
    add(Monday, 8, 0);
    QCOMPARE(recorder.messages.size(), 2);
    QCOMPARE(JollyPoints(View(*form)), (Points{{390, 180}}));
}

// The thermostat's programs as a read reports them, unsorted: the editor takes both in place of
// what it held, and lists the shown one sorted.
void TestProgramTab::programsReadReplaceBothAndAreListed()
{
    setTemp(15, 5);
    // The points added first, Monday 07:00 in the week and 00:00 in the Jolly program, must be
    // gone after SetPrograms.
    add(Monday, 7, 0);
    showJolly();
    add(Monday, 0, 0);
    View(*form).rb_week->click();

    View(*form).active->SetPrograms({{1860, 190}, {390, 205}}, {{720, 200}, {0, 180}});

    QCOMPARE(Lines(View(*form).proglistbox),
             (QStringList{"Lunedì 06:30 Temperatura 20,5 °C", "Martedì 07:00 Temperatura 19,0 °C"}));
    showJolly();
    QCOMPARE(Lines(View(*form).proglistbox), (QStringList{"00:00 Temperatura 18,0 °C", "12:00 Temperatura 20,0 °C"}));
    QVERIFY(recorder.messages.isEmpty());
}

void TestProgramTab::deleteWeekLine()
{
    // Listed by time as Monday 06:30, Monday 22:00, Tuesday 06:30. Row 0 is Monday 06:30, and the
    // rest stay at 1320 and 1830, that is 22:00 and 1440 + 390.
    add(Monday, 6, 30);
    add(Tuesday, 6, 30);
    add(Monday, 22, 0);
    View(*form).proglistbox->setCurrentRow(0);
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete);
    QCOMPARE(Lines(View(*form).proglistbox),
             (QStringList{"Lunedì 22:00 Temperatura 20,0 °C", "Martedì 06:30 Temperatura 20,0 °C"}));
    QCOMPARE(WeekPoints(View(*form)), (Points{{1320, 200}, {1830, 200}}));
}

void TestProgramTab::deleteJollyLines()
{
    showJolly();
    add(Monday, 0, 0);
    add(Monday, 6, 30);
    add(Monday, 22, 0);

    View(*form).proglistbox->setCurrentRow(0);
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete);
    QCOMPARE(View(*form).proglistbox->count(), 3); // the first line stays while others follow
    QCOMPARE(JollyPoints(View(*form)).size(), 3);

    // Row 1 is 06:30, which goes; 00:00 and 22:00 remain.
    View(*form).proglistbox->setCurrentRow(1);
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete);
    QCOMPARE(Lines(View(*form).proglistbox), (QStringList{"00:00 Temperatura 20,0 °C", "22:00 Temperatura 20,0 °C"}));
    QCOMPARE(JollyPoints(View(*form)), (Points{{0, 200}, {1320, 200}}));

    View(*form).proglistbox->setCurrentRow(1);
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete);
    View(*form).proglistbox->setCurrentRow(0);
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete); // alone now: it goes
    QCOMPARE(View(*form).proglistbox->count(), 0);
    QVERIFY(JollyPoints(View(*form)).isEmpty());

    add(Monday, 6, 30); // an empty Jolly program again begins at midnight
    QCOMPARE(recorder.messages.size(), 1);
}

void TestProgramTab::deleteNeedsSelectionAndDeleteKey()
{
    add(Monday, 6, 30);
    add(Tuesday, 6, 30);
    // Backspace on a selected line, and Delete with no selection, both leave the two points.
    View(*form).proglistbox->setCurrentRow(1);
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Backspace);
    View(*form).proglistbox->clearSelection();
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete);
    QCOMPARE(View(*form).proglistbox->count(), 2);
    QCOMPARE(WeekPoints(View(*form)).size(), 2);
}

// A read that replaced the program lists it at once: Delete acts on the line of the program read.
void TestProgramTab::deleteAfterAReadActsOnTheProgramRead()
{
    add(Monday, 6, 30);
    add(Tuesday, 6, 30);
    add(Wednesday, 6, 30);
    // The read's points replace the three added ones. Sorted, row 1 is 3000, Tuesday 02:00, which
    // is deleted, and row 0 is 600, Monday 10:00, which stays.
    View(*form).active->SetPrograms({{3000, 180}, {600, 190}}, {});
    View(*form).proglistbox->setCurrentRow(1);
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete);
    QCOMPARE(WeekPoints(View(*form)), (Points{{600, 190}}));
    QCOMPARE(Lines(View(*form).proglistbox), QStringList{"Lunedì 10:00 Temperatura 19,0 °C"});
}

void TestProgramTab::switchingListsTheOtherProgram()
{
    // Each program keeps its own points across switches: the week lines come back sorted, and the
    // two Jolly points, 18,0 and 19,0 °C from indexes 13 and 14, are still there.
    add(Tuesday, 6, 30);
    add(Monday, 6, 30);
    showJolly();
    setTemp(13, 0);
    add(Monday, 0, 0);
    setTemp(14, 0);
    add(Monday, 10, 0);
    View(*form).rb_week->click();
    showJolly();
    QCOMPARE(Lines(View(*form).proglistbox), (QStringList{"00:00 Temperatura 18,0 °C", "10:00 Temperatura 19,0 °C"}));
    View(*form).rb_week->click();
    QCOMPARE(Lines(View(*form).proglistbox),
             (QStringList{"Lunedì 06:30 Temperatura 20,0 °C", "Martedì 06:30 Temperatura 20,0 °C"}));
    QCOMPARE(JollyPoints(View(*form)).size(), 2);
}

// The window shown and active on the program tab, so that its controls take the keyboard.
void TestProgramTab::showTabForKeys()
{
    form->show();
    View(*form).Timer_startup->stop(); // nothing is to connect
    View(*form).PageControl1->setCurrentWidget(View(*form).Settimana);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void TestProgramTab::returnAndEnterClickAFocusedButton_data()
{
    QTest::addColumn<int>("key");
    // Space is the usual key for a focused button; Return and Enter must click it as well.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestProgramTab::returnAndEnterClickAFocusedButton()
{
    QFETCH(int, key);
    showTabForKeys();
    setTime(Monday, 6, 30);
    View(*form).btn_addTemp->setFocus();
    QCOMPARE(QApplication::focusWidget(), View(*form).btn_addTemp);
    // The key goes to whatever has focus, which was checked to be Aggiungi. The line it adds is
    // Monday 06:30 at the default 20,0 °C.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(Lines(View(*form).proglistbox), QStringList{"Lunedì 06:30 Temperatura 20,0 °C"});
}

void TestProgramTab::tabbingIntoTheListingSelectsALine_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    // Tab from Aggiorna and Shift+Tab from the day box both land on the listing, so it sits
    // between them in the tab order.
    QTest::newRow("Tab") << "updBtn_tab2" << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << "cb_day_tab2" << int(Qt::Key_Backtab);
}

// Delete then works at once, without a further key to select a line.
void TestProgramTab::tabbingIntoTheListingSelectsALine()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    showTabForKeys();
    add(Monday, 6, 30);
    add(Tuesday, 6, 30);
    auto *start = form->findChild<QWidget *>(from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), View(*form).proglistbox);
    // One line is selected on arrival, the first: Delete removes Monday's and leaves Tuesday's.
    QCOMPARE(View(*form).proglistbox->selectedItems().size(), 1);
    QTest::keyClick(View(*form).proglistbox, Qt::Key_Delete);
    QCOMPARE(Lines(View(*form).proglistbox), QStringList{"Martedì 06:30 Temperatura 20,0 °C"});
}

void TestProgramTab::saveUsesKindAndEnforcedExtension_data()
{
    QTest::addColumn<bool>("week");
    QTest::addColumn<QString>("chosenName");
    QTest::addColumn<QString>("writtenName");

    // The program's suffix is added unless the chosen name already ends in it exactly: .txt and
    // upper-case .WK still get .wk, and a Jolly file named .wk gets .jl.
    QTest::newRow("weekly, .txt") << true << "prog.txt"
                                  << "prog.txt.wk";
    QTest::newRow("weekly, .WK") << true << "prog.WK"
                                 << "prog.WK.wk";
    QTest::newRow("weekly, no extension") << true << "prog"
                                          << "prog.wk";
    QTest::newRow("Jolly, .wk") << false << "prog.wk"
                                << "prog.wk.jl";
    QTest::newRow("Jolly, .jl") << false << "prog.jl"
                                << "prog.jl";
}

void TestProgramTab::saveUsesKindAndEnforcedExtension()
{
    QFETCH(bool, week);
    QFETCH(QString, chosenName);
    QFETCH(QString, writtenName);
    if (!week)
        showJolly();
    chooseNext(path(chosenName));
    View(*form).btn_saveTemp->click();

    const FileKind &kind = week ? WeekFiles : JollyFiles;
    QCOMPARE(dialogUses.size(), 1);
    // The save dialog keeps the object name weekSaveDialog for the Jolly program too; only its
    // filters and suffix change.
    QCOMPARE(dialogUses[0].dialog->objectName(), QString("weekSaveDialog"));
    QCOMPARE(dialogUses[0].dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialogUses[0].filters, kind.filters);
    QCOMPARE(dialogUses[0].defaultSuffix, kind.defaultSuffix);
    QVERIFY(QFile::exists(path(writtenName)));
    QVERIFY(recorder.messages.isEmpty());
    // Removed so later rows start from a folder without it.
    QVERIFY(QFile::remove(path(writtenName)));
}

void TestProgramTab::savedWeekLoadsBackTheSameLines()
{
    setTemp(15, 5);
    // Five days at 06:30, five at 22:00, two at 08:00 and one Tuesday at 13:15 make the 13 lines.
    add(MondayToFriday, 6, 30);
    setTemp(12, 0);
    add(MondayToFriday, 22, 0);
    setTemp(16, 0);
    add(WeekEnd, 8, 0);
    add(Tuesday, 13, 15);
    const QStringList lines = Lines(View(*form).proglistbox);
    QCOMPARE(lines.size(), 13);

    // Saved under a name with no suffix, then loaded back as settimana.wk, the name the suffix
    // gave it.
    chooseNext(path("settimana"));
    View(*form).btn_saveTemp->click();
    // Emptied so the lines compared after loading can only come from the file.
    View(*form).active->SetPrograms({}, {});
    QCOMPARE(View(*form).proglistbox->count(), 0);

    chooseNext(path("settimana.wk"));
    View(*form).btn_loadTemp->click();
    QCOMPARE(dialogUses.size(), 2);
    QCOMPARE(dialogUses[1].dialog->objectName(), QString("weekOpenDialog"));
    QCOMPARE(dialogUses[1].dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialogUses[1].filters, WeekFiles.filters);
    QCOMPARE(dialogUses[1].defaultSuffix, WeekFiles.defaultSuffix);
    QCOMPARE(Lines(View(*form).proglistbox), lines);
    QVERIFY(recorder.messages.isEmpty());
}

void TestProgramTab::cancelChangesNothing()
{
    add(Monday, 6, 30);
    const QStringList files = QDir(workDir.Path()).entryList(QDir::Files);
    View(*form).btn_saveTemp->click();
    View(*form).btn_loadTemp->click();
    QCOMPARE(dialogUses.size(), 2);
    QCOMPARE(QDir(workDir.Path()).entryList(QDir::Files), files);
    QCOMPARE(View(*form).proglistbox->count(), 1);
    QVERIFY(recorder.messages.isEmpty());
}

void TestProgramTab::loadIntoTheShownProgram()
{
    // The file is written by hand. Loaded while the Jolly program is shown, it fills the Jolly
    // program, and the week point added before, Monday 12:30 (minute 750) at 20,0 °C, is
    // untouched.
    QFile file(path("unsorted.wk"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("4C004600"
                                   "0200"
                                   "86010000"
                                   "CD000000"
                                   "00000000"
                                   "B4000000"));
    file.close();
    add(Monday, 12, 30);

    showJolly();
    chooseNext(file.fileName());
    View(*form).btn_loadTemp->click();
    QCOMPARE(dialogUses[0].filters, JollyFiles.filters);
    QCOMPARE(dialogUses[0].defaultSuffix, JollyFiles.defaultSuffix);
    QCOMPARE(Lines(View(*form).proglistbox), (QStringList{"00:00 Temperatura 18,0 °C", "06:30 Temperatura 20,5 °C"}));
    QCOMPARE(WeekPoints(View(*form)), (Points{{750, 200}}));
}

void TestProgramTab::badFilesLeaveProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("told");

    // A missing file and one without the file's marker are passed over silently. A file whose
    // count runs past its data is reported, and the message names the file.
    QTest::newRow("missing") << "none.wk" << QByteArray() << false;
    QTest::newRow("no marker") << "text.wk" << QByteArray("hello") << false;
    QTest::newRow("claims more points than it holds") << "short.wk"
                                                      << QByteArray::fromHex("4C004600"
                                                                             "0300"
                                                                             "86010000"
                                                                             "CD000000")
                                                      << true;
}

void TestProgramTab::badFilesLeaveProgram()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, told);
    // The missing row writes no file at all.
    if (!bytes.isEmpty()) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Tuesday at the default 20,0 °C and Monday at 30,0 °C (index 25) make the program that every
    // row must leave as it was.
    add(Tuesday, 6, 30);
    setTemp(25, 0);
    add(Monday, 6, 30);
    chooseNext(path(name));
    View(*form).btn_loadTemp->click();

    QCOMPARE(WeekPoints(View(*form)), (Points{{390, 300}, {1830, 200}}));
    QCOMPARE(Lines(View(*form).proglistbox),
             (QStringList{"Lunedì 06:30 Temperatura 30,0 °C", "Martedì 06:30 Temperatura 20,0 °C"}));
    QCOMPARE(recorder.messages.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(recorder.messages[0].kind, Messages::Kind::Error);
        QCOMPARE(recorder.messages[0].title, "Errore");
        QVERIFY(recorder.messages[0].text.contains(name));
    }
    // Removed so later rows and tests do not find it.
    QFile::remove(path(name));
}

void TestProgramTab::failedSaveIsReported()
{
    // A plain file takes the name notafolder, so a save into notafolder/prog.wk cannot create its
    // file and must be reported.
    QFile blocker(path("notafolder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    add(Monday, 6, 30);
    chooseNext(path("notafolder/prog.wk"));
    View(*form).btn_saveTemp->click();
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].kind, Messages::Kind::Error);
    QVERIFY(recorder.messages[0].text.startsWith("Impossibile salvare il programma nel file"));
    // The program is kept after the failed save.
    QCOMPARE(WeekPoints(View(*form)).size(), 1);
    QVERIFY(blocker.remove());
}

// A named pipe (or anything else that is not a file) is not opened: opening it would freeze
// the window until some other program wrote to it.
void TestProgramTab::pipeChosenInImportaIsReportedAsUnreadable()
{
    const NotAFile pipe(path("pipe.wk"), NotAFile::Kind::NamedPipe);
    QVERIFY(pipe.IsValid());
    add(Monday, 6, 30);
    chooseNext(path("pipe.wk"));
    View(*form).btn_loadTemp->click();
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages[0].kind, Messages::Kind::Error);
    // The message names the path with native separators, and the Monday 06:30 point is kept.
    QVERIFY(recorder.messages[0].text.startsWith(
        QStringLiteral("Impossibile leggere il file \"%1\"").arg(QDir::toNativeSeparators(path("pipe.wk")))));
    QCOMPARE(WeekPoints(View(*form)), (Points{{390, 200}}));
}

void TestProgramTab::realDialogsSaveAndLoad()
{
    // The real dialogs run: once one is up, the next chosen name is typed in and accepted. A
    // dialog that does not take it is cancelled, so that nothing is left waiting for input.
    QStringList refused;
    recorder.answerDialog = [this, &refused](QDialog &dialog) {
        const QString name = chosen.isEmpty() ? QString() : chosen.takeFirst();
        // Queued with the dialog as context, so it runs inside exec's event loop once the dialog
        // is up, and is dropped if the dialog goes first.
        QTimer::singleShot(0, &dialog, [&dialog, name, &refused] {
            static_cast<QFileDialog &>(dialog).selectFile(name);
            dialog.accept(); // QFileDialog::accept takes the typed name
            if (dialog.isVisible()) {
                refused.append(name);
                dialog.done(QDialog::Rejected);
            }
        });
        // exec returns after the queued accept or done, with the dialog's real result.
        return dialog.exec();
    };
    // Sab.-Dom. at 07:45 gives two lines, saved as byhand and loaded back as byhand.wk.
    add(WeekEnd, 7, 45);
    const QStringList lines = Lines(View(*form).proglistbox);

    chooseNext(path("byhand"));
    View(*form).btn_saveTemp->click();
    QVERIFY(QFile::exists(path("byhand.wk")));

    View(*form).active->SetPrograms({}, {});
    chooseNext(path("byhand.wk"));
    View(*form).btn_loadTemp->click();
    // Every name was taken: neither dialog had to be cancelled.
    QCOMPARE(refused, QStringList());
    QCOMPARE(Lines(View(*form).proglistbox), lines);
    QVERIFY(recorder.messages.isEmpty());
}

void TestProgramTab::openDialogTakesAnyTypedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Points>("jolly");

    // The Jolly program is shown, its dialog lists only .jl files.
    QTest::newRow("a weekly file by its name") << "settimana.wk" << Points{{390, 205}};
    // With nothing found, the load changes nothing and reports nothing, but the Open button must
    // still have been enabled.
    QTest::newRow("a name that does not exist changes nothing") << "nessuno.wk" << Points{{0, 200}};
}

void TestProgramTab::openDialogTakesAnyTypedName()
{
    QFETCH(QString, typed);
    QFETCH(Points, jolly);
    ProgramPointList week;
    Fill(week, {{390, 205}});
    // The week file is written directly, not through the tab, so the only dialog is the open one.
    QCOMPARE(Programs::SaveProgramFile(week, path("settimana.wk")).status, Programs::ProgramFileStatus::Ok);
    showJolly();
    // The Jolly program gets 00:00 at the default 20,0 °C, the point that a load which finds
    // nothing leaves.
    add(Monday, 0, 0);
    QCOMPARE(JollyPoints(View(*form)), (Points{{0, 200}}));

    bool openEnabled = false;
    // Here the dialog really runs, modal, so the next step must come from a queued call.
    recorder.answerDialog = [](QDialog &dialog) { return dialog.exec(); };
    // Runs once the modal dialog is up. It finds the name field and the Open button by their
    // object names in the widget-based QFileDialog, types the name into the work folder's listing,
    // and records whether Open allows it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
        QPushButton *open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (name && open) {
            dialog->setDirectory(workDir.Path());
            QTest::keyClicks(name, typed); // as the user types it, in the listed folder
            openEnabled = open->isEnabled();
        }
        if (openEnabled)
            open->click();
        else
            dialog->reject(); // never leave the test waiting on the dialog
    });
    View(*form).btn_loadTemp->click();

    // Open was enabled for a name that the .jl filter does not list.
    QVERIFY(openEnabled);
    QCOMPARE(JollyPoints(View(*form)), jolly);
    QVERIFY(recorder.messages.isEmpty());
}

QTEST_MAIN(TestProgramTab)
#include "tst_programtab.moc"
