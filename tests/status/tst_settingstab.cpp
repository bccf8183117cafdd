// The Settings tab: the mode rule, the checks of the send button with the bad field focused,
// the advanced-settings reply, and the frames "Invia" sends to a simulated thermostat.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <array>
#include <memory>

#include "link/tcpclient.h"
#include "sim/simthermostat.h"
#include "tests/app/appfixture.h"
#include "tests/app/windowview.h"
#include "tests/loopback.h"
#include "tests/status/statuspackets.h"

namespace {
const QLocale Italian(QLocale::Italian, QLocale::Italy);
const QLocale English(QLocale::English, QLocale::UnitedStates);

enum Shown { Temperature = 1, Days = 2 }; // which mode-dependent fields are visible
} // namespace

class TestSettingsTab : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickedModeShowsItsFields_data();
    void clickedModeShowsItsFields();
    void keyboardChoosesModeToo();
    void statusReplyRunsModeRule_data();
    void statusReplyRunsModeRule();

    void badFieldIsReportedAndFocused_data();
    void badFieldIsReportedAndFocused();
    void hiddenFieldIsStillChecked();
    void reportedChoiceGoesBackWithNoButtonChecked_data();
    void reportedChoiceGoesBackWithNoButtonChecked();

    void advancedReplyFillsTab_data();
    void advancedReplyFillsTab();
    void shortAdvancedReplyKeepsTab();

    void buildersSendWhatTheTabHolds();
    void refusingBuilderEndsBatch_data();
    void refusingBuilderEndsBatch();

private:
    void showTab();
    void clickMode(int mode);
    void statusReply(int mode);
    void advancedReply(const QByteArray &bytes);
    int shownFields() const;
    QRadioButton *modeButton(int mode) const;
    // Looks the field up by object name among the Settings tab's children, so the data rows must
    // give the exact object names; a name with no match returns nullptr.
    QLineEdit *edit(const QString &name) const { return View(*form).Impostazioni->findChild<QLineEdit *>(name); }
    void clickSend();
    QStringList sendFrames();
    bool waitUntilIdle() const;

    std::unique_ptr<WorkingFolder> workDir; // settings pointing at loopback, though nothing connects
    std::unique_ptr<SimThermostat> sim;     // the thermostat the send reaches, in the tests that send
    // Collects each message the window shows, with its kind, title and text, and holds the reply
    // to the next question in answer; the tests count questions and errors through it.
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<AppWindows> windows;
    // Points into windows, so it is valid only from init until cleanup resets windows.
    MainWindow *form = nullptr;
};

// Each test gets a fresh folder, recorder and window set, so checked buttons, field texts and link
// state never carry over between rows.
void TestSettingsTab::init()
{
    // Italian is the default locale for every test, so comma decimals such as "20,5" are the norm;
    // rows that need English set it themselves after this.
    QLocale::setDefault(Italian);
    workDir = std::make_unique<WorkingFolder>();
    recorder = std::make_unique<MessageRecorder>();
    windows = std::make_unique<AppWindows>(AppWindows::Start::ShowQuiet);
    form = &windows->form();
}

void TestSettingsTab::cleanup()
{
    // Cleared first because it points into windows, which is destroyed on the next line.
    form = nullptr;
    windows.reset();
    sim.reset();
    recorder.reset();
    workDir.reset();
    // Restores Italian because a data row may have switched the default to English, which would
    // otherwise leak into the next test.
    QLocale::setDefault(Italian);
}

// Brings the tab to the front without the read it starts, which would need a thermostat.
void TestSettingsTab::showTab()
{
    // The blocker silences PageControl1 only until the function returns, so the tab change emits
    // no signal and the read it would start never runs.
    const QSignalBlocker quiet(View(*form).PageControl1);
    View(*form).PageControl1->setCurrentWidget(View(*form).Impostazioni);
}

QRadioButton *TestSettingsTab::modeButton(int mode) const
{
    // Modes 0..3 map to RadioButton1..4; .at throws std::out_of_range for any other index, so mode
    // values outside that range go through statusReply, never through here.
    return std::array{View(*form).RadioButton1, View(*form).RadioButton2, View(*form).RadioButton3,
                      View(*form).RadioButton4}
        .at(mode);
}

// On the button's round mark: a radio button takes clicks only on its mark and caption.
void TestSettingsTab::clickMode(int mode)
{
    QRadioButton *button = modeButton(mode);
    // The x of 6 pixels at half the height lands on the round mark, which is where a click checks
    // the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void TestSettingsTab::statusReply(int mode)
{
    // Only the mode varies between calls; the manual temperature of 200 and delta of 2 stay fixed,
    // so differences between rows come from the mode alone.
    View(*form).Receive(StatusBytes().mode(mode).manualTemperature(200).delta(2).packet());
}

void TestSettingsTab::advancedReply(const QByteArray &bytes)
{
    View(*form).Receive(MakePacket(MessageCode::AdvancedRequest, bytes));
}

// "Invia" on the shown tab, answering no to the web upload.
void TestSettingsTab::clickSend()
{
    showTab();
    // Points the active connection at the loopback address the simulator listens on; the answer of
    // false is given to the web upload question, which the tests then count as one message per
    // send.
    View(*form).active->SetAddress(Loopback::SettingsTabSim);
    recorder->answer = false;
    QTest::mouseClick(View(*form).sendBtn_tab3, Qt::LeftButton);
}

bool TestSettingsTab::waitUntilIdle() const
{
    // Polls the link's state for up to 5000 ms and returns false on timeout, so a send that never
    // finishes fails the test instead of hanging it.
    return QTest::qWaitFor([this] { return View(*form).link->CurrentState() == ThermostatLink::State::Idle; }, 5000);
}

// The frames the simulated thermostat received for one send, once the link is idle again.
QStringList TestSettingsTab::sendFrames()
{
    // The simulator is created once per test and reused for a second send; if it cannot listen, a
    // one-item list naming the reason is returned, so the caller's QCOMPARE shows that text as the
    // mismatch.
    if (!sim) {
        sim = std::make_unique<SimThermostat>();
        if (!sim->Listen(Loopback::SettingsTabSim))
            return {QStringLiteral("the simulated thermostat does not listen")};
    }
    // Drops the frames of an earlier send, so Received holds only this send's frames.
    sim->ForgetReceived();
    clickSend();
    if (!waitUntilIdle())
        return {QStringLiteral("the send did not end")};
    return sim->Received();
}

// Each field is shown together with its caption.
int TestSettingsTab::shownFields() const
{
    const auto shown = [this](QWidget *caption, QWidget *field) {
        // Visibility is judged relative to the tab, so the result does not depend on whether the
        // window itself is on screen.
        const bool visible = field->isVisibleTo(View(*form).Impostazioni);
        if (caption->isVisibleTo(View(*form).Impostazioni) != visible)
            qFatal("%s and its caption differ", qPrintable(field->objectName()));
        return visible;
    };
    // For example, temperature shown and days hidden gives 1 | 0 = 1; both shown gives 3.
    return (shown(View(*form).lblmantemp, View(*form).EditmanTemp_tab3) ? Temperature : 0)
           | (shown(View(*form).lbldayholiday, View(*form).Editdayholiday) ? Days : 0);
}

void TestSettingsTab::clickedModeShowsItsFields_data()
{
    // The mode clicked first, so each row checks the switch from one mode's field set to
    // another's, not only the result from the starting state.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shown");

    // Mode 0 shows the temperature only, 1 and 2 show neither field, and 3 shows both.
    QTest::newRow("manual after holiday") << 3 << 0 << int(Temperature);
    QTest::newRow("auto after holiday") << 3 << 1 << 0;
    QTest::newRow("jolly after holiday") << 3 << 2 << 0;
    QTest::newRow("holiday after auto") << 1 << 3 << (Temperature | Days);
    QTest::newRow("manual after jolly") << 2 << 0 << int(Temperature);
}

void TestSettingsTab::clickedModeShowsItsFields()
{
    QFETCH(int, before);
    QFETCH(int, mode);
    QFETCH(int, shown);

    showTab();
    QCOMPARE(shownFields(), Temperature | Days); // all four are shown until the rule first runs
    clickMode(before);
    clickMode(mode);
    QVERIFY(modeButton(mode)->isChecked());
    QCOMPARE(shownFields(), shown);
}

void TestSettingsTab::keyboardChoosesModeToo()
{
    showTab();
    clickMode(3);
    View(*form).RadioButton4->setFocus();
    // Key_Up moves the check from RadioButton4 to RadioButton3, mode 2, which hides both fields;
    // the rule therefore runs on keyboard changes as well as clicks.
    QTest::keyClick(View(*form).RadioButton4, Qt::Key_Up);
    QVERIFY(View(*form).RadioButton3->isChecked());
    QCOMPARE(shownFields(), 0);
}

void TestSettingsTab::statusReplyRunsModeRule_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shown");

    QTest::newRow("manual") << 3 << 0 << int(Temperature);
    QTest::newRow("auto") << 3 << 1 << 0;
    QTest::newRow("jolly") << 0 << 2 << 0;
    QTest::newRow("holiday") << 1 << 3 << (Temperature | Days);
    // Modes 4, 255 and 7 have no button, so the fields stay as the previous reply left them: after
    // mode 1 both stay hidden (0), after mode 3 both stay shown (3), and after mode 0 only the
    // temperature stays (1).
    QTest::newRow("unknown after auto leaves both hidden") << 1 << 4 << 0;
    QTest::newRow("unknown after holiday leaves both shown") << 3 << 255 << (Temperature | Days);
    QTest::newRow("unknown after manual") << 0 << 7 << int(Temperature);
}

void TestSettingsTab::statusReplyRunsModeRule()
{
    QFETCH(int, before);
    QFETCH(int, mode);
    QFETCH(int, shown);

    showTab();
    statusReply(before);
    // Both replies go through Receive rather than the buttons, so this tests the rule as a status
    // reply runs it.
    statusReply(mode);
    QCOMPARE(shownFields(), shown);
}

void TestSettingsTab::badFieldIsReportedAndFocused_data()
{
    // The default locale decides the decimal separator: Italian rejects "20.5" and English rejects
    // "20,5".
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<QString>("badField");
    QTest::addColumn<QString>("message");

    QTest::newRow("Italian: 20.5") << Italian << "20.5"
                                   << "0"
                                   << "2"
                                   << "0"
                                   << "EditmanTemp_tab3"
                                   << "Valore temperatura non valido";
    QTest::newRow("English: 20,5") << English << "20,5"
                                   << "0"
                                   << "2"
                                   << "0"
                                   << "EditmanTemp_tab3"
                                   << "Valore temperatura non valido";
    // Two decimals are rejected even with the right separator, and so is the exponent form "1e1".
    QTest::newRow("Italian: 20,55") << Italian << "20,55"
                                    << "0"
                                    << "2"
                                    << "0"
                                    << "EditmanTemp_tab3"
                                    << "Valore temperatura non valido";
    QTest::newRow("English: 1e1") << English << "1e1"
                                  << "0"
                                  << "2"
                                  << "0"
                                  << "EditmanTemp_tab3"
                                  << "Valore temperatura non valido";
    QTest::newRow("Italian: correction 0,25") << Italian << "20"
                                              << "0"
                                              << "2"
                                              << "0,25"
                                              << "Editcorrection_tab3"
                                              << "Valore correzione non valido";
    QTest::newRow("Italian: 255 days") << Italian << "20,5"
                                       << "255"
                                       << "2"
                                       << "0"
                                       << "Editdayholiday"
                                       << "Valore giorni di vacanza non valido";
    QTest::newRow("English: delta 10") << English << "20.5"
                                       << "0"
                                       << "10"
                                       << "0"
                                       << "Editdelta"
                                       << "Valore delta non valido";
    QTest::newRow("Italian: correction -9,1") << Italian << "20"
                                              << "0"
                                              << "2"
                                              << "-9,1"
                                              << "Editcorrection_tab3"
                                              << "Valore correzione non valido";
    QTest::newRow("English: correction -0,5") << English << "20"
                                              << "0"
                                              << "2"
                                              << "-0,5"
                                              << "Editcorrection_tab3"
                                              << "Valore correzione non valido";
    QTest::newRow("English: empty correction") << English << "20"
                                               << "0"
                                               << "2"
                                               << ""
                                               << "Editcorrection_tab3"
                                               << "Valore correzione non valido";
    // Rows with several bad fields fix the order of the checks: the temperature is checked before
    // the days, and the days before the delta and the correction.
    QTest::newRow("several bad: the first") << Italian << "40,1"
                                            << "-1"
                                            << "x"
                                            << "99"
                                            << "EditmanTemp_tab3"
                                            << "Valore temperatura non valido";
    // A manual temperature of "5" passes, while "4,9" in hiddenFieldIsStillChecked is refused, so
    // the row reaches the days field.
    QTest::newRow("several bad after a good one") << Italian << "5"
                                                  << ""
                                                  << "x"
                                                  << "99"
                                                  << "Editdayholiday"
                                                  << "Valore giorni di vacanza non valido";
}

// Only the first bad field is reported; nothing is queued, asked or connected; the field gets
// the keyboard focus with its text selected.
void TestSettingsTab::badFieldIsReportedAndFocused()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, temperature);
    QFETCH(QString, days);
    QFETCH(QString, delta);
    QFETCH(QString, correction);
    QFETCH(QString, badField);
    QFETCH(QString, message);

    // Set before any text is entered or checked, since the send parses the fields with the default
    // locale.
    QLocale::setDefault(locale);
    showTab();
    // Mode 3 shows both mode-dependent fields, so whichever field is bad is visible when it takes
    // the focus.
    clickMode(3);
    View(*form).EditmanTemp_tab3->setText(temperature);
    View(*form).Editdayholiday->setText(days);
    View(*form).Editdelta->setText(delta);
    View(*form).Editcorrection_tab3->setText(correction);
    // Clicked directly rather than through clickSend, so no address is set and no simulator
    // exists; the link staying Idle shows that the check stopped the send before any connect.
    QTest::mouseClick(View(*form).sendBtn_tab3, Qt::LeftButton);

    QCOMPARE(recorder->messages.size(), 1);
    QCOMPARE(recorder->messages[0].kind, Messages::Kind::Error);
    QCOMPARE(recorder->messages[0].title, QString("Errore"));
    QCOMPARE(recorder->messages[0].text, message);
    QVERIFY(View(*form).link->CurrentState() == ThermostatLink::State::Idle);
    QLineEdit *field = edit(badField);
    QCOMPARE(form->focusWidget(), field);
    QCOMPARE(field->selectedText(), field->text());
}

// Auto hides the manual temperature, but a bad one still stops the send.
void TestSettingsTab::hiddenFieldIsStillChecked()
{
    showTab();
    View(*form).EditmanTemp_tab3->setText("4,9");
    // The text is set before switching to auto, so the field is hidden with the bad value still in
    // it, as the next two lines confirm.
    clickMode(1);
    QVERIFY(!View(*form).EditmanTemp_tab3->isVisibleTo(View(*form).Impostazioni));
    QCOMPARE(View(*form).EditmanTemp_tab3->text(), QString("4,9"));
    QTest::mouseClick(View(*form).sendBtn_tab3, Qt::LeftButton);
    QCOMPARE(recorder->messages.size(), 1);
    QCOMPARE(recorder->messages[0].text, QString("Valore temperatura non valido"));
    QVERIFY(View(*form).link->CurrentState() == ThermostatLink::State::Idle);
}

// A thermostat that reported a mode or a sensitivity the tab has no button for leaves none
// checked: the send writes back the value it reported, not Manuale or the high sensitivity the
// user never chose, and asks nothing.
void TestSettingsTab::reportedChoiceGoesBackWithNoButtonChecked_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("advanced");
    QTest::addColumn<QString>("settingsFrame");
    QTest::addColumn<QString>("advancedFrame");

    // 20,0 °C (C8 00), summer, 0 days, web off, delta 2; correction 0.
    QTest::newRow("mode 7") << 7 << QByteArray("\x00\x01", 2) << "*MK170E*C8000700000002#"
                            << "*MK1C04*0001#";
    QTest::newRow("sensitivity 9") << 1 << QByteArray("\x00\x09", 2) << "*MK170E*C8000100000002#"
                                   << "*MK1C04*0009#";
}

void TestSettingsTab::reportedChoiceGoesBackWithNoButtonChecked()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, advanced);
    QFETCH(QString, settingsFrame);
    QFETCH(QString, advancedFrame);

    showTab();
    statusReply(mode);
    advancedReply(advanced);
    // Only the first two frames are compared: the settings message and then the advanced one;
    // frames the send exchanges after those are not checked.
    QCOMPARE(sendFrames().mid(0, 2), QStringList({settingsFrame, advancedFrame}));
    QCOMPARE(recorder->messages.size(), 1); // the web question only
    // Once chosen, the message goes out with the choice (over what the send read back).
    statusReply(mode);
    advancedReply(advanced);
    // RadioButton2 is mode 1 and RadioButton8 the medium sensitivity, so both rows expect the same
    // pair: the settings frame of the "sensitivity 9" row and the advanced frame of the "mode 7"
    // row.
    View(*form).RadioButton2->setChecked(true);
    View(*form).RadioButton8->setChecked(true);
    QCOMPARE(sendFrames().mid(0, 2), QStringList({"*MK170E*C8000100000002#", "*MK1C04*0001#"}));
}

void TestSettingsTab::advancedReplyFillsTab_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<int>("sensitivity"); // 0..2, -1 none checked

    // Each row pairs the two reply bytes with the exact text the correction field must show in
    // that locale and the sensitivity button that must be checked.
    QTest::newRow("Italian -0,5 medium") << Italian << QByteArray("\xFB\x01", 2) << "-0,5" << 1;
    QTest::newRow("English -0.5 low") << English << QByteArray("\xFB\x02", 2) << "-0.5" << 2;
    QTest::newRow("high") << Italian << QByteArray("\x0A\x00", 2) << "1,0" << 0;
    QTest::newRow("sensitivity 3 checks none") << Italian << QByteArray("\x00\x03", 2) << "0,0" << -1;
}

void TestSettingsTab::advancedReplyFillsTab()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, correction);
    QFETCH(int, sensitivity);

    QLocale::setDefault(locale);
    // Each of the three earlier replies checks a different button first, so every row, including
    // the one that must leave none checked, shows that the reply clears the earlier choice.
    for (const char *before : {"\x00\x00", "\x00\x01", "\x00\x02"}) {
        advancedReply(QByteArray(before, 2));
        advancedReply(bytes);
        QCOMPARE(View(*form).Editcorrection_tab3->text(), correction);
        const QRadioButton *buttons[] = {View(*form).RadioButton7, View(*form).RadioButton8, View(*form).RadioButton9};
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(buttons[n]->isChecked(), n == sensitivity);
            // The buttons stay auto-exclusive even after a reply leaves none of them checked.
            QVERIFY(buttons[n]->autoExclusive());
        }
    }
}

// A reply of fewer than two data bytes changes nothing, but ends the wait.
void TestSettingsTab::shortAdvancedReplyKeepsTab()
{
    // The first reply sets the field to -0,5 under the Italian locale from init and checks the low
    // button, RadioButton9; the one-byte and empty replies must leave both unchanged.
    advancedReply(QByteArray("\xFB\x02", 2));
    advancedReply(QByteArray("\x10", 1));
    advancedReply(QByteArray());
    QCOMPARE(View(*form).Editcorrection_tab3->text(), QString("-0,5"));
    QVERIFY(View(*form).RadioButton9->isChecked());
}

// The messages carry what the controls hold as they go out.
void TestSettingsTab::buildersSendWhatTheTabHolds()
{
    // Packed into a lambda because the first send reads values back into the tab, so the same
    // state has to be applied again before the second send.
    const auto fill = [this] {
        statusReply(0);
        View(*form).EditmanTemp_tab3->setText("20,5");
        View(*form).Editdayholiday->setText("3");
        View(*form).Editdelta->setText("9");
        View(*form).RadioButton5->setChecked(true);
        View(*form).CheckBox_webconnection->setChecked(true);
        advancedReply(QByteArray("\xA6\x00", 2)); // correction -9,0, high
    };
    fill();
    QCOMPARE(sendFrames().mid(0, 2), QStringList({"*MK170E*CD000000030109#", "*MK1C04*A600#"}));

    fill(); // over what the send read back
    // RadioButton3 is mode 2, so the second send changes the mode, the sensitivity and the web box
    // while every other field keeps its first-send value.
    View(*form).RadioButton3->setChecked(true);
    View(*form).RadioButton8->setChecked(true);
    View(*form).CheckBox_webconnection->setChecked(false);
    QCOMPARE(sendFrames().mid(0, 2), QStringList({"*MK170E*CD000200030009#", "*MK1C04*A601#"}));
    // Each send asks the web question once and no error is shown, so two sends give exactly two
    // messages.
    QCOMPARE(recorder->messages.size(), 2); // the web questions only
}

void TestSettingsTab::refusingBuilderEndsBatch_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("advanced"); // the advanced-settings message refuses, else the settings one
    QTest::addColumn<QString>("message");

    // Each row names a field and a value that the click accepts only because it is entered later:
    // "4,9", "10" and "9,5" are all refused once the messages are built.
    QTest::newRow("settings: temperature") << "EditmanTemp_tab3"
                                           << "4,9" << false << "Valore temperatura non valido";
    QTest::newRow("settings: delta") << "Editdelta"
                                     << "10" << false << "Valore delta non valido";
    QTest::newRow("advanced: correction") << "Editcorrection_tab3"
                                          << "9,5" << true << "Valore correzione non valido";
}

// A field made bad while the send waits to retry its connect: the message it goes into is not
// sent, nor anything after it, the message names the field, and the field is focused for the fix.
void TestSettingsTab::refusingBuilderEndsBatch()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, advanced);
    QFETCH(QString, message);

    // The two replies fill the tab with valid values, so the click passes its checks and the bad
    // value is entered only afterwards.
    statusReply(0);
    advancedReply(QByteArray("\x00\x01", 2));
    // No simulator listens yet, so the connect fails and the link waits to retry; QTRY_VERIFY
    // polls for that state with its default timeout.
    clickSend(); // nothing listens yet
    QTRY_VERIFY(View(*form).link->CurrentState() == ThermostatLink::State::WaitingToRetry);
    // Edited while the link waits, so the value is checked only when its message is built after
    // the connect, not by the click's checks.
    edit(field)->setText(text);
    // Created here rather than through sendFrames, so listening starts only after the edit.
    sim = std::make_unique<SimThermostat>();
    QVERIFY(sim->Listen(Loopback::SettingsTabSim));
    QVERIFY(waitUntilIdle());

    // The settings message is built before the advanced one, so a refused advanced message leaves
    // one frame received and a refused settings message leaves none.
    QCOMPARE(sim->Received().size(), advanced ? 1 : 0); // only the settings message went before
    if (advanced)
        QVERIFY2(sim->Received()[0].startsWith("*MK170E*"), qPrintable(sim->Received()[0]));
    // The web question is asked at the click, before the retry, so the refusal is always the
    // second message.
    QCOMPARE(recorder->messages.size(), 2); // the web question, then the refusal
    QCOMPARE(recorder->messages[1].text, message);
    QCOMPARE(form->focusWidget(), edit(field));
    // The whole typed text must be selected, so the user can overwrite it directly.
    QCOMPARE(edit(field)->selectedText(), text);
}

// QTEST_MAIN provides main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSettingsTab)
#include "tst_settingstab.moc"
