// The four dialogs: the wait dialog's course and how it closes, the rename and registration
// dialogs' keys and buttons, and the message dialog.

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "app/RegisterSensorUnit.h"
#include "app/SensorNameUnit.h"
#include "app/myDialogUnit.h"
#include "app/waitUnit.h"
#include "tests/app/appfixture.h"

namespace {
// Runs action once the modal dialog is up, then returns the dialog's result.
int execWith(QDialog *dialog, const std::function<void()> &action)
{
    QTimer::singleShot(0, dialog, [dialog, action] {
        if (!QTest::qWaitForWindowExposed(dialog))
            qWarning("the dialog was not shown");
        action();
    });
    return dialog->exec();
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
    void renameDialogKeys_data();
    void renameDialogKeys();
    void registrationDialogMasksPasswordAndOnlyEscCloses();
    void messageDialogShowsTitleAndText();

private:
    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<AppWindows> windows;
};

void TestAppDialogs::init()
{
    folder = std::make_unique<WorkingFolder>();
    windows = std::make_unique<AppWindows>();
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
    const int result = execWith(waitform, [how] {
        waitform->Timer1->setInterval(20);
        QTRY_VERIFY(waitform->ProgressBar1->value() > 0);
        if (how == "Esc")
            QTest::keyClick(waitform, Qt::Key_Escape);
        else if (how == "close")
            waitform->close();
        else if (how == "reject")
            waitform->reject();
        else
            waitform->hide();
    });
    QCOMPARE(result, int(QDialog::Rejected));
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
    QVERIFY(centredOn(waitform, Form1->frameGeometry()));
    waitform->close();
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
    QCOMPARE(SensorName->StaticText1->text(), QString("Digita nome sensore"));
    SensorName->Edit1->setText("Soggiorno");
    const int closedWith = execWith(SensorName, [key] {
        QVERIFY(centredOn(SensorName, SensorName->screen()->availableGeometry()));
        QTRY_COMPARE(QApplication::focusWidget(), SensorName->Edit1);
        QCOMPARE(SensorName->Edit1->selectedText(), QString("Soggiorno"));
        QTest::keyClicks(SensorName->Edit1, "Sala");
        QTest::keyClick(SensorName->Edit1, Qt::Key(key));
    });
    QCOMPARE(closedWith, result);
    QCOMPARE(SensorName->Edit1->text(), QString("Sala"));
}

void TestAppDialogs::registrationDialogMasksPasswordAndOnlyEscCloses()
{
    QCOMPARE(RegSensor->windowTitle(), QString("Registra sensore"));
    QCOMPARE(RegSensor->size(), QSize(338, 217));
    QCOMPARE(RegSensor->Edit2->echoMode(), QLineEdit::Password);
    QCOMPARE(RegSensor->Edit1->echoMode(), QLineEdit::Normal);
    // OK sends the registration request; with no service address given it fails at once, and
    // the failure's message box is answered here.
    MessageRecorder recorder;
    bool stillOpenAfterOk = false;
    const int result = execWith(RegSensor, [&stillOpenAfterOk] {
        QVERIFY(centredOn(RegSensor, RegSensor->screen()->availableGeometry()));
        RegSensor->Edit2->setFocus();
        QTest::keyClicks(RegSensor->Edit2, "segreto");
        QTest::keyClick(RegSensor->Edit2, Qt::Key_Return);
        QTest::qWait(50);
        stillOpenAfterOk = RegSensor->isVisible();
        QTest::keyClick(RegSensor->Edit2, Qt::Key_Escape);
    });
    QVERIFY(stillOpenAfterOk);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(RegSensor->Edit2->text(), QString("segreto")); // kept for the next opening
}

void TestAppDialogs::messageDialogShowsTitleAndText()
{
    QTimer::singleShot(0, myDialogForm, [] {
        QCOMPARE(myDialogForm->windowTitle(), QString("Avviso"));
        QCOMPARE(myDialogForm->StaticText1->text(), QString("Riga uno\n<b>due</b>"));
        QTest::mouseClick(myDialogForm->Button1, Qt::LeftButton);
    });
    myDialogForm->ShowMessage("Avviso", "Riga uno\n<b>due</b>");
    QCOMPARE(myDialogForm->result(), int(QDialog::Accepted));
    QCOMPARE(myDialogForm->StaticText1->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestAppDialogs)
#include "tst_appdialogs.moc"
