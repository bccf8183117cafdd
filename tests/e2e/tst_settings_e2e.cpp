// The Settings tab's read, send and read-back, driven through the real window against
// tepidora-sim.
#include <QCheckBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/nametables.h"
#include "link/frames.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
const QString SimAddress = QString(Loopback::SettingsE2eSim);
const QLocale Italian(QLocale::Italian, QLocale::Italy);
const QLocale English(QLocale::English, QLocale::UnitedStates);

const QString StatusRequest = QStringLiteral("*MK1600*#");
const QString AdvancedRequest = QStringLiteral("*MK1B00*#");
const QString MacRequest = QStringLiteral("*MK1800*#");
const QString WebQuestion = QStringLiteral("Vuoi inviare le impostazioni avanzate su sul sito web?");
constexpr int BatchTimeoutMs = 8000;
} // namespace

class TestSettingsE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showingTabReadsSettings();
    void refreshButtonReadsAgain();
    void sendWritesAndReadsBack_data();
    void sendWritesAndReadsBack();
    void reportedChoiceOutsideTheTablesGoesBack_data();
    void reportedChoiceOutsideTheTablesGoesBack();
    void builderRefusingMidBatch_data();
    void builderRefusingMidBatch();

private:
    void showSettingsTab();
    void clickSend() { QTest::mouseClick(View(form()).sendBtn_tab3, Qt::LeftButton); }
    bool batchDone() { return fixture->WaitUntilIdle(BatchTimeoutMs); }
    MainWindow &form() { return fixture->form(); }
    SimThermostat &sim() { return fixture->sim; }
    MessageRecorder &recorder() { return fixture->recorder; }

    std::unique_ptr<E2eFixture> fixture;
};

void TestSettingsE2e::init()
{
    QLocale::setDefault(Italian);
    fixture = std::make_unique<E2eFixture>(SimAddress, E2eFixture::Startup::Skip);
}

void TestSettingsE2e::cleanup()
{
    fixture.reset();
    QLocale::setDefault(Italian);
}

void TestSettingsE2e::showSettingsTab()
{
    View(form()).PageControl1->setCurrentWidget(View(form()).Impostazioni);
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
}

void TestSettingsE2e::showingTabReadsSettings()
{
    sim().status.manualTemp = 185;
    sim().status.mode = 3;
    sim().status.season = 0;
    sim().status.holidayDays = 4;
    sim().status.web = true;
    sim().status.delta = 3;
    sim().advanced = {-5, 1};

    showSettingsTab();
    QCOMPARE(sim().Received(), QStringList({StatusRequest, AdvancedRequest}));
    QCOMPARE(View(form()).EditmanTemp_tab3->text(), QString("18,5"));
    QVERIFY(View(form()).RadioButton4->isChecked());
    QVERIFY(View(form()).Editdayholiday->isVisibleTo(View(form()).Impostazioni));
    QCOMPARE(View(form()).Editdayholiday->text(), QString("4"));
    QVERIFY(View(form()).RadioButton5->isChecked());
    QVERIFY(View(form()).CheckBox_webconnection->isChecked());
    QCOMPARE(View(form()).Editdelta->text(), QString("3"));
    QCOMPARE(View(form()).Editcorrection_tab3->text(), QString("-0,5"));
    QVERIFY(View(form()).RadioButton8->isChecked());
    QVERIFY(recorder().messages.isEmpty());

    // Every time the tab is shown.
    View(form()).PageControl1->setCurrentWidget(View(form()).Info);
    QVERIFY(fixture->WaitUntilIdle());
    const qsizetype before = sim().Received().size();
    sim().advanced = {90, 2};
    showSettingsTab();
    QCOMPARE(sim().Received().mid(before), QStringList({StatusRequest, AdvancedRequest}));
    QCOMPARE(View(form()).Editcorrection_tab3->text(), QString("9,0"));
    QVERIFY(View(form()).RadioButton9->isChecked());
}

void TestSettingsE2e::refreshButtonReadsAgain()
{
    showSettingsTab();
    sim().status.mode = 1;
    sim().advanced = {12, 0};
    QTest::mouseClick(View(form()).reloadbutTab3, Qt::LeftButton);
    QVERIFY(batchDone());
    QCOMPARE(sim().Received(), QStringList({StatusRequest, AdvancedRequest, StatusRequest, AdvancedRequest}));
    QVERIFY(View(form()).RadioButton2->isChecked());
    QVERIFY(!View(form()).EditmanTemp_tab3->isVisibleTo(View(form()).Impostazioni));
    QCOMPARE(View(form()).Editcorrection_tab3->text(), QString("1,2"));
    QVERIFY(View(form()).RadioButton7->isChecked());
}

void TestSettingsE2e::sendWritesAndReadsBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("upload"); // the answer to the web question

    QTest::newRow("Italian, Cancel: five tasks") << Italian << false;
    QTest::newRow("English, OK: the MAC request last") << English << true;
}

// The thermostat gets the settings, the advanced settings and the PC's clock, and the tab and
// the Info tab are refilled from what it reports back.
void TestSettingsE2e::sendWritesAndReadsBack()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, upload);

    QLocale::setDefault(locale);
    sim().status.mode = 1;
    showSettingsTab();
    const int before = static_cast<int>(sim().Received().size());

    const QString point = locale.decimalPoint();
    QTest::mouseClick(View(form()).RadioButton4, Qt::LeftButton, {},
                      QPoint(6, View(form()).RadioButton4->height() / 2));
    View(form()).EditmanTemp_tab3->setText("20" + point + "5");
    View(form()).Editdayholiday->setText("12");
    View(form()).RadioButton6->setChecked(true);
    View(form()).CheckBox_webconnection->setChecked(true);
    View(form()).Editdelta->setText("2");
    View(form()).Editcorrection_tab3->setText("-0" + point + "5");
    View(form()).RadioButton9->setChecked(true);
    recorder().answer = upload;

    const QDateTime sentAfter = QDateTime::currentDateTime();
    clickSend();
    QVERIFY(batchDone());
    const QDateTime sentBefore = QDateTime::currentDateTime();

    // With no web service address in tepidora.ini, the upload says which setting to set.
    QCOMPARE(recorder().messages.size(), upload ? 2 : 1);
    QCOMPARE(recorder().messages[0].kind, Messages::Kind::Question);
    QCOMPARE(recorder().messages[0].title, QString("Attenzione"));
    QCOMPARE(recorder().messages[0].text, WebQuestion);
    if (upload)
        QVERIFY(recorder().messages[1].text.contains("[WEB]"));

    const QStringList sent = sim().Received().mid(before);
    QStringList expected{"*MK170E*CD0003010C0102#", "*MK1C04*FB02#", sent.value(2), StatusRequest, AdvancedRequest};
    if (upload)
        expected << MacRequest;
    QCOMPARE(sent, expected);
    QVERIFY(sent[2].startsWith("*MK030C*"));

    // The clock went out with the PC's time at the moment it was sent.
    const std::optional<Packet> clock = Frames::Decode(sent[2]);
    QVERIFY(clock && clock->len == 6);
    const auto matches = [&](const QDateTime &time) {
        return clock->at(0) == time.date().year() % 1000 && clock->at(1) == time.date().month()
               && clock->at(2) == time.date().day() && clock->at(3) == time.date().dayOfWeek()
               && clock->at(4) == time.time().hour() && clock->at(5) == time.time().minute();
    };
    QVERIFY(matches(sentAfter) || matches(sentBefore));

    // Read back: the thermostat stored what was sent, and both tabs show it.
    QCOMPARE(sim().status.mode, 3);
    QCOMPARE(sim().status.manualTemp, 205);
    QCOMPARE(sim().advanced.correction, -5);
    QCOMPARE(sim().advanced.sensitivity, 2);
    QCOMPARE(View(form()).Tab1Label3->text(), QString("Modo: Vacanze"));
    QCOMPARE(View(form()).Tab1Label5->text(), QString("Funzione: Inverno"));
    QCOMPARE(View(form()).Tab1Label7->text(), QString("Giorni di vacanza rimasti: 12"));
    QCOMPARE(View(form()).Tab1Label4->text(), QString("%1 %2:%3")
                                                  .arg(DayName(clock->at(3)))
                                                  .arg(clock->at(4), 2, 10, QChar('0'))
                                                  .arg(clock->at(5), 2, 10, QChar('0')));
    QCOMPARE(View(form()).EditmanTemp_tab3->text(), "20" + point + "5");
    QCOMPARE(View(form()).Editcorrection_tab3->text(), "-0" + point + "5");
    QVERIFY(View(form()).RadioButton9->isChecked());
}

void TestSettingsE2e::reportedChoiceOutsideTheTablesGoesBack_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<QString>("settingsFrame");
    QTest::addColumn<QString>("advancedFrame");

    // 18,0 °C (B4 00), winter, 0 days, web off, delta 5; correction -0,5 (FB).
    QTest::newRow("mode 7") << 7 << 1 << "*MK170E*B4000701000005#"
                            << "*MK1C04*FB01#";
    QTest::newRow("sensitivity 3") << 1 << 3 << "*MK170E*B4000101000005#"
                                   << "*MK1C04*FB03#";
}

// A reply with a mode or a sensitivity outside the tables leaves no button of its group checked:
// the send writes back what the thermostat reported, rather than Manuale or the high sensitivity
// nobody chose.
void TestSettingsE2e::reportedChoiceOutsideTheTablesGoesBack()
{
    QFETCH(int, mode);
    QFETCH(int, sensitivity);
    QFETCH(QString, settingsFrame);
    QFETCH(QString, advancedFrame);
    sim().status.mode = mode;
    sim().advanced = {-5, sensitivity};
    showSettingsTab();
    const int before = static_cast<int>(sim().Received().size());

    recorder().answer = false; // no upload
    clickSend();
    QVERIFY(batchDone());
    QCOMPARE(recorder().messages.size(), 1);
    QCOMPARE(recorder().messages[0].text, WebQuestion);
    const QStringList sent = sim().Received().mid(before);
    QCOMPARE(sent.size(), 5);
    QCOMPARE(sent.mid(0, 2), (QStringList{settingsFrame, advancedFrame}));
    QCOMPARE(sim().status.mode, mode);
    QCOMPARE(sim().advanced.sensitivity, sensitivity);
}

void TestSettingsE2e::builderRefusingMidBatch_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("framesSent"); // of the batch, before the refusing task

    QTest::newRow("settings refuse") << "Editdelta"
                                     << "10"
                                     << "Valore delta non valido" << 0;
    QTest::newRow("advanced refuses") << "Editcorrection_tab3"
                                      << "-9,1"
                                      << "Valore correzione non valido" << 1;
}

// A field made bad while the batch waits for its retry: the task that finds it shows its
// message and sends nothing, the rest of the batch is dropped at once (no 5 s wait, no later
// task, no web upload, no read-back over the text to correct) and the field gets the focus.
void TestSettingsE2e::builderRefusingMidBatch()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, framesSent);

    showSettingsTab();
    const QStringList readBefore = sim().Received();
    const int connectionsBefore = sim().ConnectionCount();
    sim().SetBehaviour(SimThermostat::Behaviour::Refuse);
    recorder().answer = true; // with the web upload: its MAC request must not go out either
    clickSend();
    QVERIFY(E2eFixture::WaitFor(
        [&] { return View(form()).link->CurrentState() == ThermostatLink::State::WaitingToRetry; }, 3000));
    QVERIFY(View(form()).PageControl1->isEnabled());

    auto *edit = View(form()).Impostazioni->findChild<QLineEdit *>(field);
    edit->setText(text);
    sim().SetBehaviour(SimThermostat::Behaviour::Normal);
    QVERIFY(E2eFixture::WaitFor([&] { return sim().ConnectionCount() > connectionsBefore; }, 4000));
    QElapsedTimer sinceConnected;
    sinceConnected.start();
    QVERIFY(fixture->WaitUntilIdle(BatchTimeoutMs));
    QCOMPARE_LT(sinceConnected.elapsed(), 1500); // the first request leaves 500 ms after connecting

    QCOMPARE(recorder().messages.size(), 2);
    QCOMPARE(recorder().messages[1].kind, Messages::Kind::Error);
    QCOMPARE(recorder().messages[1].text, message);
    const QStringList sent = sim().Received().mid(readBefore.size());
    QCOMPARE(sent.size(), framesSent);
    if (framesSent > 0)
        QVERIFY(sent[0].startsWith("*MK170E*"));
    QCOMPARE(edit->text(), text);
    QCOMPARE(form().focusWidget(), edit);
    QCOMPARE(edit->selectedText(), text);

    QCOMPARE(sim().ConnectionCount(), connectionsBefore + 1);
    QCOMPARE(sim().Received().size(), readBefore.size() + framesSent);
}

QTEST_MAIN(TestSettingsE2e)
#include "tst_settings_e2e.moc"
