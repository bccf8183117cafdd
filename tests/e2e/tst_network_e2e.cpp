// The Network tab against tepidora-sim's Wi-Fi module: reading and writing the module's
// settings, the thermostat they go to, the connection report, and a module that leaves a
// command unanswered.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "link/tcpclient.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
// The fixture's sim listens at SimAddress and is the active thermostat; tests that need a second
// thermostat make their own SimThermostat listen at OtherAddress, so requests sent there stay out
// of the sim's log.
const QString SimAddress = QString(Loopback::NetworkE2eSim);
const QString OtherAddress = QString(Loopback::NetworkE2eOther);
// This is the whole sequence a read sends to the module: enter command mode, three gets, leave.
// Tests compare the sim's full received list with it, so an extra, missing or reordered command
// fails them.
const QStringList ReadCommands{"$$$", "get wlan", "get ip", "get dns", "exit"};
// This is the only frame a second thermostat should receive after Task::StatusRequest. The tests
// check it to show the tab's batches never went there.
const QString StatusRequest = QStringLiteral("*MK1600*#");
// A write ends with this frame after "exit". A read does not send it.
const QString ClosingMessage = QStringLiteral("*MK0102*00#");

// The reads compare the tab's fields with these fixed strings. Changing one here means changing
// the matching QCOMPARE.
SimModuleSettings moduleSettings(int dhcp)
{
    return {.ssid = "Casa di Mario",
            .passPhrase = "una frase segreta",
            .dhcp = dhcp,
            .ipAddress = "10.1.2.3",
            .gateway = "10.1.2.1",
            .dns = "10.1.2.2"};
}
} // namespace

class TestNetworkE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readFillsEveryField_data();
    void readFillsEveryField();
    void writeSendsCommandsInOrderAndReadGivesThemBack_data();
    void writeSendsCommandsInOrderAndReadGivesThemBack();
    void pastedLineBreakStaysInsideItsCommand();
    void buttonsWorkOnTheActiveThermostat_data();
    void buttonsWorkOnTheActiveThermostat();
    void connectionReportThenShowingTabReads();
    void adHocHidesPanelAndNetworkReadsAfterReport();
    void unansweredCommandEndsByWatchdog();

private:
    MainWindow &form() { return fixture->form(); }
    SimThermostat &sim() { return fixture->sim; }
    // On the left edge, where a check box's or radio button's indicator is: its caption may be
    // narrower than the control, whatever the font.
    void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    // isVisibleTo asks relative to the tab page, so the answer depends only on the DHCP box hiding
    // the fields, not on whether the window or tab is on screen.
    bool addressFieldsShown() { return View(form()).EditIpaddress->isVisibleTo(View(form()).TabSheet4); }
    void fillFields(const QString &text);
    // Reports a connection through the other thermostat, as after any request.
    void receiveConnectionReport(SimThermostat &other);

    std::unique_ptr<E2eFixture> fixture;
};

void TestNetworkE2e::init()
{
    // Each test builds a new fixture and sim, so module settings, received lists and recorded
    // messages from one test never reach the next.
    fixture = std::make_unique<E2eFixture>(SimAddress, E2eFixture::Startup::Skip);
    // Tests start on the Network tab; connectionReportThenShowingTabReads moves away from it
    // first, so that showing it again can be observed.
    View(form()).PageControl1->setCurrentWidget(View(form()).TabSheet4);
}

void TestNetworkE2e::cleanup() { fixture.reset(); }

void TestNetworkE2e::fillFields(const QString &text)
{
    // Sets the five text fields only; the DHCP box is left as it is.
    for (QLineEdit *edit : {View(form()).EditNetName, View(form()).EditPassPhrase, View(form()).EditIpaddress,
                            View(form()).EditGateway, View(form()).EditDNS})
        edit->setText(text);
}

void TestNetworkE2e::receiveConnectionReport(SimThermostat &other)
{
    // The other sim now sends a connection report when a request connects. The check below that
    // Tab4Label1 is filled shows the report reached the tab before the caller goes on.
    other.reportOnConnect = true;
    fixture->RunTasks({Task::StatusRequest}, OtherAddress);
    QVERIFY(fixture->WaitUntilIdle());
    QVERIFY(!View(form()).Tab4Label1->text().isEmpty());
}

void TestNetworkE2e::readFillsEveryField_data()
{
    QTest::addColumn<int>("dhcp");
    QTest::addColumn<bool>("checked");
    // The module's DHCP value as the sim stores it, with the box state a read must give: 0 leaves
    // it unchecked, 3 checks it.
    QTest::newRow("DHCP=OFF") << 0 << false;
    QTest::newRow("DHCP=CACHE") << 3 << true;
}

void TestNetworkE2e::readFillsEveryField()
{
    QFETCH(int, dhcp);
    QFETCH(bool, checked);
    sim().module = moduleSettings(dhcp);
    // Stale text in every field, and a DHCP box set to `checked` and then clicked to the opposite,
    // so the read has to overwrite every field and flip the box back.
    fillFields("vecchio");
    View(form()).usedhcp->setChecked(checked);
    View(form()).usedhcp->click(); // unchecks it or checks it as the user would

    click(View(form()).ReloadBtnTab4);
    QVERIFY(!View(form()).PageControl1->isEnabled()); // locked while the batch runs
    QVERIFY(fixture->WaitUntilIdle());

    QCOMPARE(sim().Received(), ReadCommands);
    QCOMPARE(View(form()).EditNetName->text(), QString("Casa di Mario"));
    QCOMPARE(View(form()).EditPassPhrase->text(), QString("una frase segreta"));
    // The pass phrase is held in full in text() while the echo mode masks it on screen.
    QVERIFY(!View(form()).EditPassPhrase->displayText().contains("segreta"));
    QCOMPARE(View(form()).EditIpaddress->text(), QString("10.1.2.3"));
    QCOMPARE(View(form()).EditGateway->text(), QString("10.1.2.1"));
    QCOMPARE(View(form()).EditDNS->text(), QString("10.1.2.2"));
    QCOMPARE(View(form()).usedhcp->isChecked(), checked);
    // A checked DHCP box hides the address fields; an unchecked one shows them.
    QCOMPARE(addressFieldsShown(), !checked);
    QVERIFY(View(form()).PageControl1->isEnabled());
    // The recorder is empty, so no error or warning was shown.
    QVERIFY(fixture->recorder.messages.isEmpty());
}

void TestNetworkE2e::writeSendsCommandsInOrderAndReadGivesThemBack_data()
{
    QTest::addColumn<bool>("useDhcp");
    QTest::addColumn<QString>("dhcpCommand");
    // With DHCP on, the address fields are hidden, yet their values still go out before the dhcp
    // command.
    QTest::newRow("DHCP on: hidden fields still sent") << true << "set ip dhcp 3";
    QTest::newRow("DHCP off") << false << "set ip dhcp 0";
}

void TestNetworkE2e::writeSendsCommandsInOrderAndReadGivesThemBack()
{
    QFETCH(bool, useDhcp);
    QFETCH(QString, dhcpCommand);
    View(form()).EditNetName->setText("Rete nuova");
    View(form()).EditPassPhrase->setText("nuova frase");
    View(form()).EditIpaddress->setText("10.9.8.7");
    View(form()).EditGateway->setText("10.9.8.1");
    View(form()).EditDNS->setText("10.9.8.2");
    if (useDhcp)
        click(View(form()).usedhcp);
    QCOMPARE(addressFieldsShown(), !useDhcp);

    click(View(form()).SendBtnTab4);
    QVERIFY(fixture->WaitUntilIdle());
    // One command per field in this fixed order, then the DHCP mode, save, exit and the closing
    // frame: ten messages in all.
    QCOMPARE(sim().Received(), QStringList({"$$$", "set wlan ssid Rete nuova", "set wlan phrase nuova frase",
                                            "set ip address 10.9.8.7", "set ip gateway 10.9.8.1",
                                            "set dns address 10.9.8.2", dhcpCommand, "save", "exit", ClosingMessage}));
    QVERIFY(fixture->recorder.messages.isEmpty());

    // The fields are cleared and the box is inverted, so each value the read-back shows must have
    // come from the module.
    fillFields(QString());
    View(form()).usedhcp->setChecked(!useDhcp);
    click(View(form()).ReloadBtnTab4);
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(View(form()).EditNetName->text(), QString("Rete nuova"));
    QCOMPARE(View(form()).EditPassPhrase->text(), QString("nuova frase"));
    QCOMPARE(View(form()).EditIpaddress->text(), QString("10.9.8.7"));
    QCOMPARE(View(form()).EditGateway->text(), QString("10.9.8.1"));
    QCOMPARE(View(form()).EditDNS->text(), QString("10.9.8.2"));
    QCOMPARE(View(form()).usedhcp->isChecked(), useDhcp);
}

// A pasted text with line breaks stays one command: the breaks are dropped.
void TestNetworkE2e::pastedLineBreakStaysInsideItsCommand()
{
    // Every field gets a value first; the loop then replaces only the name and the pass phrase
    // with pasted text.
    fillFields("10.0.0.1");
    for (const auto &[edit, pasted] : {std::pair{View(form()).EditNetName, "Casa\r\nfactory RESET"},
                                       std::pair{View(form()).EditPassPhrase, "frase\n"}}) {
        QApplication::clipboard()->setText(pasted);
        edit->clear();
        edit->paste();
        // The line breaks survive in the edit. They are dropped only when the send builds its
        // commands.
        QCOMPARE(edit->text(), QString(pasted)); // the edit keeps what was pasted
    }
    click(View(form()).SendBtnTab4);
    QVERIFY(fixture->WaitUntilIdle());
    const QStringList received = sim().Received();
    // Indexes 1 and 2 are the first two commands after "$$$".
    QCOMPARE(received.mid(1, 2), QStringList({"set wlan ssid Casafactory RESET", "set wlan phrase frase"}));
    // Ten messages, the same count as a normal write, so the pasted break did not turn into a
    // command of its own.
    QCOMPARE(received.size(), 10);
    QVERIFY(!received.contains("factory RESET"));
    QCOMPARE(sim().module.ssid, QString("Casafactory RESET"));
    QCOMPARE(sim().module.passPhrase, QString("frase"));
}

void TestNetworkE2e::buttonsWorkOnTheActiveThermostat_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("first");
    // Each row pairs a button's object name with the first command after "$$$" that it must send
    // to the sim.
    QTest::newRow("Aggiorna") << "ReloadBtnTab4"
                              << "get wlan";
    QTest::newRow("Invia") << "SendBtnTab4"
                           << "set wlan ssid Casa";
}

// After a request to another thermostat the client still points there; the tab's batches go
// to the active thermostat all the same.
void TestNetworkE2e::buttonsWorkOnTheActiveThermostat()
{
    QFETCH(QString, button);
    QFETCH(QString, first);
    SimThermostat other;
    QVERIFY(other.Listen(OtherAddress));
    // After this request the client points at the other thermostat. The click below must still
    // reach the sim.
    fixture->RunTasks({Task::StatusRequest}, OtherAddress);
    QVERIFY(fixture->WaitUntilIdle());

    fillFields("10.0.0.1");
    View(form()).EditNetName->setText("Casa");
    click(View(form()).TabSheet4->findChild<QPushButton *>(button));
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(other.Received(), QStringList{StatusRequest});
    // More than two entries, so at(1) exists and is the first command after "$$$".
    QVERIFY(sim().Received().size() > 2);
    QCOMPARE(sim().Received().at(1), first);
}

void TestNetworkE2e::connectionReportThenShowingTabReads()
{
    sim().module = moduleSettings(0);
    SimThermostat other;
    QVERIFY(other.Listen(OtherAddress));
    // Another tab is current, so the report arrives while the Network tab is hidden.
    View(form()).PageControl1->setCurrentWidget(View(form()).Info);
    receiveConnectionReport(other);
    // The report names the active thermostat, whichever one the client talked to.
    QCOMPARE(View(form()).Tab4Label1->text(), QString("Dispositivo connesso all'indirizzo %1").arg(SimAddress));
    // The report alone starts no read while the Network tab is not shown.
    QVERIFY(sim().Received().isEmpty());

    // Showing the tab after a report starts the read that the lines below wait for and check.
    View(form()).PageControl1->setCurrentWidget(View(form()).TabSheet4);
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(sim().Received(), ReadCommands);
    QCOMPARE(other.Received(), QStringList{StatusRequest});
    QCOMPARE(View(form()).EditNetName->text(), QString("Casa di Mario"));
    QCOMPARE(View(form()).Tab4Label1->text(), QString()); // cleared as the read began
}

void TestNetworkE2e::adHocHidesPanelAndNetworkReadsAfterReport()
{
    SimThermostat other;
    QVERIFY(other.Listen(OtherAddress));
    receiveConnectionReport(other);
    // From here on, a connection to the other thermostat brings no report.
    other.reportOnConnect = false;

    click(View(form()).rb_adHoc);
    QVERIFY(View(form()).Panel_network->isHidden());
    QCOMPARE(View(form()).TabSheet4->NetType(), 0);
    QVERIFY(fixture->IsIdle()); // ad hoc: nothing is read

    click(View(form()).rb_network);
    QVERIFY(View(form()).Panel_network->isVisibleTo(View(form()).TabSheet4));
    QCOMPARE(View(form()).TabSheet4->NetType(), 1);
    // Going back to network mode after the earlier report starts a full read from the active sim.
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(sim().Received(), ReadCommands);
}

// "get dns" answered without its last line: the command stays outstanding until the watchdog
// ends the connection, 5 s after the last line, the tab unlocks, and the user is told the read
// did not complete.
void TestNetworkE2e::unansweredCommandEndsByWatchdog()
{
    // The handler replaces the sim's answer to "get dns" with just this one line.
    sim().OnCommand("get dns", [](const QString &) { return QStringList{"DNS=9.9.9.9"}; });
    QElapsedTimer sinceLastLine;
    // -1 means no end has been recorded yet. The handler below stores only the first
    // ConnectionEnded that comes after "get dns" arrived.
    qint64 closedAfterMs = -1;
    connect(&sim(), &SimThermostat::MessageReceived, this, [&](const QString &message) {
        if (message == "get dns")
            sinceLastLine.start();
    });
    connect(View(form()).link, &ThermostatLink::ConnectionEnded, this, [&] {
        if (closedAfterMs < 0 && sinceLastLine.isValid())
            closedAfterMs = sinceLastLine.elapsed();
    });

    click(View(form()).ReloadBtnTab4);
    // Waits up to 3 s for "get dns" to reach the sim, which starts the clock.
    QVERIFY(E2eFixture::WaitFor([&] { return sinceLastLine.isValid(); }, 3000));
    // The spy is created here, so it counts only abandonments from this point on.
    const QSignalSpy watchdog(View(form()).link, &ThermostatLink::ConnectionAbandoned);
    bool lockedUntilTheWatchdog = true; // looked at on every turn of the event loop
    QVERIFY(E2eFixture::WaitFor(
        [&] {
            // Until the watchdog fires, the tab must be disabled on every turn. After it fires the
            // check stops, since the tab is then expected to unlock.
            if (watchdog.isEmpty())
                lockedUntilTheWatchdog = lockedUntilTheWatchdog && !View(form()).PageControl1->isEnabled();
            return fixture->IsIdle();
        },
        10000));
    QVERIFY(lockedUntilTheWatchdog);

    // Checks the window around the 5 s watchdog: 50 ms of early slack for the timer and up to 600
    // ms late.
    QVERIFY2(closedAfterMs >= 4950 && closedAfterMs < 5600, qPrintable(QString::number(closedAfterMs)));
    // No "exit" after "get dns": the batch ended without completing.
    QCOMPARE(sim().Received(), QStringList({"$$$", "get wlan", "get ip", "get dns"}));
    // The partial DNS line is still used to fill the field.
    QCOMPARE(View(form()).EditDNS->text(), QString("9.9.9.9"));
    QVERIFY(View(form()).PageControl1->isEnabled());
    QCOMPARE(sim().ConnectionCount(), 2); // one more attempt, with nothing left to send
    // Exactly one message is shown, with the reason and the operation that did not complete.
    QCOMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].text,
             QStringLiteral("Il sensore non risponde\nLa lettura delle impostazioni di rete non è stata completata."));
}

QTEST_MAIN(TestNetworkE2e)
#include "tst_network_e2e.moc"
