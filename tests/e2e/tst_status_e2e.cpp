// The Info tab's status refreshes, driven through the real window against tepidora-sim.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
// The tepidora-sim address this test's thermostat listens on; each E2e test file has its own.
const QString SimAddress = QString(Loopback::StatusE2eSim);
// The two frames a refresh sends, in this order. A test that refreshes n times expects n copies of
// the list.
const QStringList StatusAndName{QStringLiteral("*MK1600*#"), QStringLiteral("*MK1900*#")};
// This is the most each refresh wait may take. When it runs out, WaitFor returns false and the
// QVERIFY around it fails.
constexpr int RefreshTimeoutMs = 5000;
} // namespace

class TestStatusE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void startupRefreshFillsInfoTab();
    void startupRefreshLeavesHiddenTabsUnmade();
    void refreshButtonShowsNewValues();
    void showingInfoAgainRequestsOnlyAfterAnAnswer_data();
    void showingInfoAgainRequestsOnlyAfterAnAnswer();

private:
    void start(E2eFixture::Startup startup);
    void clickRefresh();
    bool refreshedWith(const QString &name);
    // View wraps the window to reach its child controls by name; every check below goes through
    // it.
    MainWindow &form() { return fixture->form(); }
    SimThermostat &sim() { return fixture->sim; }
    // isVisibleTo measures against the Info tab page, so a panel counts as shown even if the
    // window itself is off screen.
    bool visibleOnTab(QWidget *widget) { return widget->isVisibleTo(View(form()).Info); }

    // start() creates the fixture anew for each test, and cleanup() destroys it, so no window or
    // simulator outlives its test.
    std::unique_ptr<E2eFixture> fixture;
};

// With the Italian locale, numbers get a decimal comma and days get Italian names. The expected
// strings below, such as "21,5" and "Lunedì", depend on it.
void TestStatusE2e::initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

// cleanup runs after every test function and after each data row, so each row starts with a fresh
// window and a fresh simulator.
void TestStatusE2e::cleanup() { fixture.reset(); }

void TestStatusE2e::start(E2eFixture::Startup startup) { fixture = std::make_unique<E2eFixture>(SimAddress, startup); }

void TestStatusE2e::clickRefresh() { QTest::mouseClick(View(form()).reloadbutTab1, Qt::LeftButton); }

// The name reply is the last of a refresh: once it is shown and the link idle, both are handled.
bool TestStatusE2e::refreshedWith(const QString &name)
{
    // The condition is polled until both parts hold or the time runs out.
    return E2eFixture::WaitFor([&] { return View(form()).Tab1Label8->text() == name && fixture->IsIdle(); },
                               RefreshTimeoutMs);
}

void TestStatusE2e::startupRefreshFillsInfoTab()
{
    // The simulator values are set after start. The replies that refreshedWith lets through still
    // carry them.
    start(E2eFixture::Startup::Refresh);
    // Temperatures are in tenths: 215 appears as "Temperatura 21,5 °C" and 190 as "Impostazione
    // 19,0 °C".
    sim().status.roomTemp = 215;
    sim().status.setPoint = 190;
    sim().status.mode = 1;
    sim().status.season = 0;
    // nextChange counts minutes from Monday 00:00: 1500 = 1440 + 60, which is shown as "Martedì
    // 01:00".
    sim().status.nextChange = 1500;
    sim().status.weekday = 1;
    sim().status.hour = 7;
    sim().status.minute = 5;
    sim().status.manualTemp = 185;
    sim().status.delta = 3;
    // The accented letter checks that the name reaches the label with its non-ASCII character
    // intact.
    sim().name = QString::fromUtf8("Caffè");

    QVERIFY(refreshedWith(QString::fromUtf8("Caffè")));
    QCOMPARE(sim().Received(), StatusAndName);
    QCOMPARE(View(form()).Tab1Label1->text(), QString("Temperatura 21,5 °C"));
    QCOMPARE(View(form()).Tab1Label2->text(), QString("Impostazione 19,0 °C"));
    QCOMPARE(View(form()).Tab1Label3->text(), QString("Modo: Auto"));
    QCOMPARE(View(form()).Tab1Label4->text(), QString("Lunedì 07:05"));
    QCOMPARE(View(form()).Tab1Label5->text(), QString("Funzione: Estate"));
    QCOMPARE(View(form()).Tab1Label6->text(), QString("Cambia alle : Martedì 01:00"));
    // With mode 1 the next-change panel is shown and the holiday panel (Tab1Panel7) is hidden.
    QVERIFY(visibleOnTab(View(form()).Tab1Panel6));
    QVERIFY(!visibleOnTab(View(form()).Tab1Panel7));
    QCOMPARE(View(form()).EditmanTemp_tab3->text(), QString("18,5"));
    QVERIFY(View(form()).RadioButton2->isChecked());
    QVERIFY(View(form()).RadioButton5->isChecked());
    QCOMPARE(View(form()).Editdelta->text(), QString("3"));
    QVERIFY(View(form()).link->HasHeardAThermostat());
    // No message box was raised during the whole refresh.
    QVERIFY(fixture->recorder.messages.isEmpty());
}

// The replies of the start-up refresh make no tab but the one on screen; the Settings tab, made
// later, shows what the status reply said.
void TestStatusE2e::startupRefreshLeavesHiddenTabsUnmade()
{
    start(E2eFixture::Startup::Refresh);
    sim().status.mode = 3;
    sim().status.manualTemp = 185;
    sim().status.delta = 3;
    sim().name = "Sala";
    QVERIFY(E2eFixture::WaitFor(
        [&] {
            // Controls are looked up with findChild, which returns null for one that does not
            // exist yet.
            const auto *name = form().findChild<QLabel *>("Tab1Label8");
            return name && name->text() == "Sala";
        },
        RefreshTimeoutMs));
    // Each of these controls lives on a tab not on screen. QVERIFY2 prints the name of whichever
    // one exists.
    for (const char *control : {"EditmanTemp_tab3", "proglistbox", "EditNetName", "ListView1"})
        QVERIFY2(!form().findChild<QWidget *>(control), control);

    // From here View reaches the Settings controls. They show the earlier status reply: manualTemp
    // 185 as "18,5", mode 3 as RadioButton4, and the holiday-days edit.
    QCOMPARE(View(form()).EditmanTemp_tab3->text(), QString("18,5"));
    QVERIFY(View(form()).RadioButton4->isChecked());
    QVERIFY(View(form()).Editdayholiday->isVisibleTo(View(form()).Impostazioni));
    QCOMPARE(View(form()).Editdelta->text(), QString("3"));
}

void TestStatusE2e::refreshButtonShowsNewValues()
{
    // With Skip there is no start-up refresh, so Received() holds only what the clicks below send.
    start(E2eFixture::Startup::Skip);
    sim().status.mode = 2;
    sim().status.nextChange = 1500;
    clickRefresh();
    // The name is left at the simulator's default; the test waits for whatever that name is.
    QVERIFY(refreshedWith(sim().name));
    // With mode 2 the next change is shown as a time alone, without a day name.
    QCOMPARE(View(form()).Tab1Label6->text(), QString("Cambia alle : 01:00"));
    QVERIFY(visibleOnTab(View(form()).Tab1Panel6));

    sim().status.mode = 3;
    sim().status.holidayDays = 4;
    sim().name = QStringLiteral("Camera");
    clickRefresh();
    QVERIFY(refreshedWith("Camera"));
    // Each refresh sent the same two frames, so two refreshes give the list twice.
    QCOMPARE(sim().Received(), StatusAndName + StatusAndName);
    QCOMPARE(View(form()).Tab1Label3->text(), QString("Modo: Vacanze"));
    // Mode 3 swaps the panels: the holiday panel appears and the next-change panel goes.
    QVERIFY(!visibleOnTab(View(form()).Tab1Panel6));
    QVERIFY(visibleOnTab(View(form()).Tab1Panel7));
    QCOMPARE(View(form()).Tab1Label7->text(), QString("Giorni di vacanza rimasti: 4"));
    QCOMPARE(View(form()).Editdayholiday->text(), QString("4"));
    QVERIFY(View(form()).RadioButton4->isChecked());
}

void TestStatusE2e::showingInfoAgainRequestsOnlyAfterAnAnswer_data()
{
    QTest::addColumn<bool>("answeredBefore");
    // No refresh first, so the tab switch must send nothing.
    QTest::newRow("before any answer: nothing") << false;
    // One refresh first, so the tab switch must send a second status and name pair.
    QTest::newRow("after an answer: status and name") << true;
}

void TestStatusE2e::showingInfoAgainRequestsOnlyAfterAnAnswer()
{
    QFETCH(bool, answeredBefore);
    start(E2eFixture::Startup::Skip);
    QStringList expected;
    if (answeredBefore) {
        clickRefresh();
        QVERIFY(refreshedWith(sim().name));
        expected = StatusAndName + StatusAndName;
    }
    // The count is taken after the optional refresh, so only connections made by the tab switch
    // are counted.
    const int connectionsBefore = sim().ConnectionCount();

    // Showing another tab and then Info again is what triggers a refresh when Info becomes
    // current.
    View(form()).PageControl1->setCurrentWidget(View(form()).Settimana);
    View(form()).PageControl1->setCurrentWidget(View(form()).Info);

    if (answeredBefore) {
        QVERIFY(refreshedWith(sim().name));
        QCOMPARE(sim().ConnectionCount(), connectionsBefore + 1);
    } else {
        QVERIFY(fixture->IsIdle()); // a request would be connecting now
        QCOMPARE(sim().ConnectionCount(), connectionsBefore);
    }
    // In the unanswered row expected stays empty, so nothing at all may have reached the
    // simulator.
    QCOMPARE(sim().Received(), expected);
}

QTEST_MAIN(TestStatusE2e)
#include "tst_status_e2e.moc"
