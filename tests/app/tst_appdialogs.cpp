// The four dialogs, each made as its owner makes it over the main window: the wait dialog's
// course and how it closes, the rename and registration dialogs' keys and buttons, and the
// message dialog.

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "sensors/registrationdialog.h"
#include "sensors/renamedialog.h"
#include "tests/app/appfixture.h"
#include "ui/messagedialog.h"
#include "ui/waitdialog.h"

namespace {
// How a modal dialog run by runDialog went.
struct DialogRun {
    bool shown = false;          // it appeared
    bool closedByAction = false; // the action closed it; otherwise runDialog did
    int result = -1;
};

// Opens the modal dialog with open (exec by default), runs action once it is up, and closes the
// dialog if the action left it open: a check that fails in the action, or a key that does not
// close it, can then never leave it waiting for input. The checks belong after the return; the
// action only acts and notes what it sees.
DialogRun runDialog(QDialog *dialog, const std::function<void()> &action, const std::function<void()> &open = {})
{
    DialogRun run;
    QTimer whenUp; // dies with this call, so it can never fire into a later test
    whenUp.setSingleShot(true);
    QObject::connect(&whenUp, &QTimer::timeout, dialog, [&] {
        run.shown = QTest::qWaitForWindowExposed(dialog);
        if (run.shown)
            action();
        run.closedByAction = !dialog->isVisible();
        if (!run.closedByAction)
            dialog->done(QDialog::Rejected);
    });
    whenUp.start(0);
    if (open)
        open();
    else
        dialog->exec();
    run.result = dialog->result();
    return run;
}

bool centredOn(const QWidget *window, const QRect &area)
{
    return (window->frameGeometry().center() - area.center()).manhattanLength() <= 2;
}
} // namespace

class TestAppDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void waitDialogFillsOneStepATickAndClosesItself();
    void waitDialogStopsItsTimerHoweverItCloses_data();
    void waitDialogStopsItsTimerHoweverItCloses();
    void waitDialogHasNoTitleBarButtonsAndSitsOverTheWindow();
    void heldWaitDialogOutlastsItsStepsUntilAccepted();
    void waitDialogCancelButtonRejects();
    void renameDialogKeys_data();
    void renameDialogKeys();
    void registrationDialogMasksPasswordAndOnlyEscCloses();
    void messageDialogShowsTitleAndText();

private:
    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<AppWindows> windows;
    WaitDialog *waitform = nullptr; // the dialogs belong to the window, which deletes them
    RenameDialog *SensorName = nullptr;
    RegistrationDialog *RegSensor = nullptr;
    MessageDialog *myDialogForm = nullptr;
};

void TestAppDialogs::init()
{
    folder = std::make_unique<WorkingFolder>();
    windows = std::make_unique<AppWindows>();
    waitform = new WaitDialog(&windows->form());
    SensorName = new RenameDialog(&windows->form());
    RegSensor = new RegistrationDialog(&windows->form());
    myDialogForm = new MessageDialog(&windows->form());
}

void TestAppDialogs::cleanup()
{
    windows.reset();
    folder.reset();
}

void TestAppDialogs::waitDialogFillsOneStepATickAndClosesItself()
{
    QCOMPARE(waitform->windowTitle(), QString("Attendere prego"));
    QCOMPARE(waitform->Timer1->interval(), 1000);
    QVERIFY(!waitform->Timer1->isActive());
    QCOMPARE(waitform->ProgressBar1->minimum(), 0);
    QCOMPARE(waitform->ProgressBar1->maximum(), 20);

    waitform->Timer1->setInterval(5); // the course, not the pace, is under test
    QSignalSpy steps(waitform->ProgressBar1, &QProgressBar::valueChanged);
    QSignalSpy finished(waitform, &QDialog::finished);
    waitform->open();
    QCOMPARE(waitform->ProgressBar1->value(), 0);
    QVERIFY(waitform->Timer1->isActive());
    QTRY_VERIFY(!waitform->isVisible());
    QList<int> values;
    for (const QList<QVariant> &step : steps)
        values.append(step.at(0).toInt());
    QList<int> expected;
    for (int i = 1; i <= 20; ++i)
        expected.append(i);
    QCOMPARE(values, expected);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!waitform->Timer1->isActive());
}

void TestAppDialogs::waitDialogStopsItsTimerHoweverItCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close") << "close";
    QTest::newRow("reject") << "reject";
    QTest::newRow("hide") << "hide";
}

void TestAppDialogs::waitDialogStopsItsTimerHoweverItCloses()
{
    QFETCH(QString, how);
    bool stepped = false;
    const DialogRun run = runDialog(waitform, [this, how, &stepped] {
        waitform->Timer1->setInterval(20);
        stepped = QTest::qWaitFor([this] { return waitform->ProgressBar1->value() > 0; });
        if (how == "Esc")
            QTest::keyClick(waitform, Qt::Key_Escape);
        else if (how == "close")
            waitform->close();
        else if (how == "reject")
            waitform->reject();
        else
            waitform->hide();
    });
    QVERIFY(run.shown);
    QVERIFY(stepped);
    QVERIFY(run.closedByAction);
    QCOMPARE(run.result, int(QDialog::Rejected));
    QVERIFY(!waitform->Timer1->isActive());

    // Shown again, it starts from the beginning.
    waitform->open();
    QCOMPARE(waitform->ProgressBar1->value(), 0);
    QVERIFY(waitform->Timer1->isActive());
    waitform->close();
}

void TestAppDialogs::waitDialogHasNoTitleBarButtonsAndSitsOverTheWindow()
{
    const Qt::WindowFlags flags = waitform->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(waitform->minimumSize(), waitform->maximumSize());
    waitform->open();
    QVERIFY(centredOn(waitform, windows->form().frameGeometry()));
    waitform->close();
}

// A discovery holds the dialog: its bar turns busy after the 20 steps, and it closes, accepted,
// only when the work it waits for is done.
void TestAppDialogs::heldWaitDialogOutlastsItsStepsUntilAccepted()
{
    waitform->Timer1->setInterval(5);
    waitform->Hold(true);
    bool busyAfterTheSteps = false;
    bool openAfterTheSteps = false;
    const DialogRun run = runDialog(waitform, [&] {
        busyAfterTheSteps = QTest::qWaitFor([this] { return waitform->ProgressBar1->maximum() == 0; });
        openAfterTheSteps = waitform->isVisible() && !waitform->Timer1->isActive();
        waitform->accept();
    });
    QVERIFY(busyAfterTheSteps);
    QVERIFY(openAfterTheSteps);
    QCOMPARE(run.result, int(QDialog::Accepted));

    // Let go by its close, it runs its 20 steps and closes itself when opened again.
    int steps = -1;
    bool closedItself = false;
    const DialogRun again = runDialog(waitform, [&] {
        steps = waitform->ProgressBar1->maximum();
        closedItself = QTest::qWaitFor([this] { return !waitform->isVisible(); });
    });
    QCOMPARE(steps, 20);
    QVERIFY(closedItself);
    QVERIFY(again.closedByAction);
    QCOMPARE(again.result, int(QDialog::Accepted));
}

void TestAppDialogs::waitDialogCancelButtonRejects()
{
    QCOMPARE(waitform->btn_cancel->text(), QString("Annulla"));
    const DialogRun run = runDialog(waitform, [this] { QTest::mouseClick(waitform->btn_cancel, Qt::LeftButton); });
    QVERIFY(run.closedByAction);
    QCOMPARE(run.result, int(QDialog::Rejected));
}

void TestAppDialogs::renameDialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter accepts") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestAppDialogs::renameDialogKeys()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QCOMPARE(SensorName->windowTitle(), QString("Modifica nome"));
    QCOMPARE(SensorName->findChild<QLabel *>("StaticText1")->text(), QString("Digita nome sensore"));
    SensorName->findChild<QLineEdit *>("Edit1")->setText("Soggiorno");
    bool centred = false;
    bool focused = false;
    QString selected;
    const DialogRun run = runDialog(SensorName, [&, key] {
        centred = centredOn(SensorName, SensorName->screen()->availableGeometry());
        focused = QTest::qWaitFor(
            [this] { return QApplication::focusWidget() == SensorName->findChild<QLineEdit *>("Edit1"); });
        selected = SensorName->findChild<QLineEdit *>("Edit1")->selectedText();
        QTest::keyClicks(SensorName->findChild<QLineEdit *>("Edit1"), "Sala");
        QTest::keyClick(SensorName->findChild<QLineEdit *>("Edit1"), Qt::Key(key));
    });
    QVERIFY(run.shown);
    QVERIFY(centred);
    QVERIFY(focused);
    QCOMPARE(selected, QString("Soggiorno"));
    QVERIFY(run.closedByAction);
    QCOMPARE(run.result, result);
    QCOMPARE(SensorName->findChild<QLineEdit *>("Edit1")->text(), QString("Sala"));
}

void TestAppDialogs::registrationDialogMasksPasswordAndOnlyEscCloses()
{
    QCOMPARE(RegSensor->windowTitle(), QString("Registra sensore"));
    QCOMPARE(RegSensor->findChild<QLineEdit *>("Edit2")->echoMode(), QLineEdit::Password);
    QCOMPARE(RegSensor->findChild<QLineEdit *>("Edit1")->echoMode(), QLineEdit::Normal);
    bool centred = false;
    // OK sends the registration request; with no service address given it fails at once, and
    // the failure's message box is answered here.
    MessageRecorder recorder;
    bool failureShown = false;
    bool stillOpenAfterOk = false;
    const DialogRun run = runDialog(RegSensor, [&] {
        centred = centredOn(RegSensor, RegSensor->screen()->availableGeometry());
        RegSensor->findChild<QLineEdit *>("Edit2")->setFocus();
        QTest::keyClicks(RegSensor->findChild<QLineEdit *>("Edit2"), "segreto");
        QTest::keyClick(RegSensor->findChild<QLineEdit *>("Edit2"), Qt::Key_Return);
        failureShown = QTest::qWaitFor([&] { return !recorder.messages.isEmpty(); }, 5000); // OK's request has ended
        stillOpenAfterOk = RegSensor->isVisible();
        QTest::keyClick(RegSensor->findChild<QLineEdit *>("Edit2"), Qt::Key_Escape);
    });
    QVERIFY(run.shown);
    QVERIFY(centred);
    QVERIFY(failureShown);
    QVERIFY(stillOpenAfterOk);
    QVERIFY(run.closedByAction);
    QCOMPARE(run.result, int(QDialog::Rejected));
    QCOMPARE(RegSensor->findChild<QLineEdit *>("Edit2")->text(), QString("segreto")); // kept for the next opening
}

void TestAppDialogs::messageDialogShowsTitleAndText()
{
    QString title;
    QString text;
    const DialogRun run = runDialog(
        myDialogForm,
        [&] {
            title = myDialogForm->windowTitle();
            text = myDialogForm->StaticText1->text();
            QTest::mouseClick(myDialogForm->Button1, Qt::LeftButton);
        },
        [this] { myDialogForm->ShowMessage("Avviso", "Riga uno\n<b>due</b>"); });
    QVERIFY(run.shown);
    QCOMPARE(title, QString("Avviso"));
    QCOMPARE(text, QString("Riga uno\n<b>due</b>"));
    QVERIFY(run.closedByAction);
    QCOMPARE(run.result, int(QDialog::Accepted));
    QCOMPARE(myDialogForm->StaticText1->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestAppDialogs)
#include "tst_appdialogs.moc"
