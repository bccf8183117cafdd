// Discovery against simulated thermostats that send beacons on loopback: the course of a
// discovery over three thermostats, one that refuses connections in the middle, one that hears
// nothing, and the rename written to the thermostat and read back.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>
#include <list>
#include <memory>

#include "app/SensorNameUnit.h"
#include "app/busypicture.h"
#include "app/main.h"
#include "app/waitUnit.h"
#include "link/tcpclient.h"
#include "sensors/beaconlistener.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
const QString First = QString(Loopback::DiscoveryE2eFirst); // the fixture's simulator
const QString Second = QString(Loopback::DiscoveryE2eSecond);
const QString Third = QString(Loopback::DiscoveryE2eThird);
const QString Refusing = QString(Loopback::DiscoveryE2eRefusing);
const QString Broadcast = QStringLiteral("127.255.255.255");
constexpr quint16 BeaconPort = Loopback::DiscoveryE2eBeaconPort;
constexpr int ListenMs = 1500;
constexpr int TimerSlackMs = 20; // the dialog's clock starts just after the discovery's
const QString NameRequest = QStringLiteral("*MK1900*#");
const QStringList NetworkRead{"$$$", "get wlan", "get ip", "get dns", "exit"};

using Devices = QList<QPair<QString, QString>>; // name, address
} // namespace

class TestDiscoveryE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void threeFoundAreAskedInFirstHeardOrder();
    void refusingAddressDoesNotStopTheOthers();
    void hearingNothingEndsAtOnceAndRecordsNoLaterName();
    void renameIsWrittenToTheActiveThermostatAndReadBack_data();
    void renameIsWrittenToTheActiveThermostatAndReadBack();

private:
    TForm1 &form() { return fixture->form(); }
    SimThermostat &addSim(const QString &address, const QString &name,
                          SimThermostat::Behaviour behaviour = SimThermostat::Behaviour::Normal);
    void know(const Devices &devices);
    Devices known();
    // Clicks "Aggiorna Lista"; the wait dialog runs for real, and the simulators in `heard` send
    // their first beacons in that order as it opens. Returns how long the dialog stayed.
    qint64 discover(const QList<SimThermostat *> &heard, const std::function<void()> &beforeBeacons = {});
    QStringList checkedAddresses();

    std::unique_ptr<E2eFixture> fixture;
    std::list<SimThermostat> others;
    QStringList wire; // "address message", over all simulators, in order of arrival
};

void TestDiscoveryE2e::init()
{
    fixture = std::make_unique<E2eFixture>(First, E2eFixture::Startup::Skip);
    form().IdUDPServer1->SetPort(BeaconPort);
    form().findDevListenMs = ListenMs;
    fixture->sim.name = "Sala";
    connect(&fixture->sim, &SimThermostat::MessageReceived, this,
            [this](const QString &message) { wire.append(First + " " + message); });
}

void TestDiscoveryE2e::cleanup()
{
    fixture.reset();
    others.clear();
    wire.clear();
}

SimThermostat &TestDiscoveryE2e::addSim(const QString &address, const QString &name, SimThermostat::Behaviour behaviour)
{
    SimThermostat &sim = others.emplace_back();
    sim.name = name;
    sim.SetBehaviour(behaviour);
    if (!sim.Listen(address))
        qFatal("tepidora-sim cannot listen on %s", qPrintable(address));
    connect(&sim, &SimThermostat::MessageReceived, this,
            [this, address](const QString &message) { wire.append(address + " " + message); });
    return sim;
}

void TestDiscoveryE2e::know(const Devices &devices)
{
    for (const auto &[name, address] : devices) {
        TdevRecord device;
        device.name = name;
        device.ipdev = address;
        form().devList.Add(std::move(device));
    }
}

Devices TestDiscoveryE2e::known()
{
    Devices devices;
    for (int i = 0; i < form().devList.Count(); ++i)
        devices.append({form().devList.Get(i).name, form().devList.Get(i).ipdev});
    return devices;
}

qint64 TestDiscoveryE2e::discover(const QList<SimThermostat *> &heard, const std::function<void()> &beforeBeacons)
{
    QElapsedTimer shown;
    fixture->recorder.answerDialog = [&](QDialog &dialog) {
        shown.start();
        if (beforeBeacons)
            beforeBeacons();
        for (SimThermostat *sim : heard)
            if (!sim->StartBeacons(Broadcast, BeaconPort))
                qFatal("beacons not sent");
        return dialog.exec();
    };
    form().PageControl1->setCurrentWidget(form().Sensori);
    QTest::mouseClick(form().updateListBtn_tab5, Qt::LeftButton);
    return shown.isValid() ? shown.elapsed() : -1;
}

QStringList TestDiscoveryE2e::checkedAddresses()
{
    QStringList addresses;
    for (int i = 0; i < form().ListView1->topLevelItemCount(); ++i)
        if (form().ListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            addresses.append(form().ListView1->topLevelItem(i)->text(1));
    return addresses;
}

// Heard as Third, First, Second: asked for their names in that order, each on a connection of
// its own; only the last has its module read, and the wait dialog closes on its "EXIT". A
// thermostat already known keeps its row; one not heard stays; junk datagrams are not beacons.
void TestDiscoveryE2e::threeFoundAreAskedInFirstHeardOrder()
{
    SimThermostat &second = addSim(Second, "Camera");
    SimThermostat &third = addSim(Third, "Cucina");
    second.module.ssid = "Rete della camera";
    know({{"--", First}, {"Garage", "127.0.0.79"}});
    QUdpSocket junk;
    QVERIFY(junk.bind(QHostAddress(QString(Loopback::DiscoveryE2eJunk)), 0));
    const auto sendJunk = [&] {
        for (const QByteArray &datagram : {QByteArray(), QByteArray(65507, 'W'), QByteArray("\x00\xFFwifl\x01", 7)})
            junk.writeDatagram(datagram, QHostAddress(Broadcast), BeaconPort);
    };

    // Each connection opens once the previous close has been handled, so the close cannot
    // hide the busy picture of the connection after it.
    QList<bool> busyWhileConnected;
    connect(form().IdTCPClient1, &TcpLineClient::Connected, this,
            [&] { busyWhileConnected.append(!form().Image15->isHidden()); });

    const qint64 dialogMs = discover({&third, &fixture->sim, &second}, sendJunk);

    QVERIFY2(dialogMs >= ListenMs - TimerSlackMs && dialogMs < ListenMs + 4000, qPrintable(QString::number(dialogMs)));
    QVERIFY(!waitform->isVisible());
    QVERIFY(fixture->WaitUntilIdle());
    QStringList expected{Third + " " + NameRequest, First + " " + NameRequest, Second + " " + NameRequest};
    for (const QString &command : NetworkRead)
        expected.append(Second + " " + command);
    QCOMPARE(wire, expected);
    QCOMPARE(busyWhileConnected, QList<bool>({true, true, true}));
    QCOMPARE(fixture->sim.ConnectionCount(), 1);
    QCOMPARE(third.ConnectionCount(), 1);
    QCOMPARE(second.ConnectionCount(), 1);
    QCOMPARE(known(), (Devices{{"Sala", First}, {"Garage", "127.0.0.79"}, {"Cucina", Third}, {"Camera", Second}}));
    QCOMPARE(form().ipSensor, Second);
    QCOMPARE(checkedAddresses(), QStringList{Second});
    QCOMPARE(form().ListView1->topLevelItemCount(), 4);
    QCOMPARE(form().EditNetName->text(), QString("Rete della camera"));
    QVERIFY(!form().findDeviceActive);
    QVERIFY(!form().IdUDPServer1->IsActive());
    QVERIFY(form().Memo1->toPlainText().isEmpty());
    QVERIFY(fixture->recorder.messages.isEmpty());
}

// The refused address is tried twice, 2 s apart, as any connection; then the last thermostat is
// asked at once, while the message is on the screen.
void TestDiscoveryE2e::refusingAddressDoesNotStopTheOthers()
{
    SimThermostat &refusing = addSim(Refusing, "Muto", SimThermostat::Behaviour::Refuse);
    SimThermostat &second = addSim(Second, "Camera");
    const qint64 dialogMs = discover({&fixture->sim, &refusing, &second});
    QVERIFY2(dialogMs >= ListenMs + 2000 - TimerSlackMs && dialogMs < ListenMs + 6000, qPrintable(QString::number(dialogMs)));
    QVERIFY(fixture->WaitUntilIdle());

    QStringList expected{First + " " + NameRequest, Second + " " + NameRequest};
    for (const QString &command : NetworkRead)
        expected.append(Second + " " + command);
    QCOMPARE(wire, expected);
    QCOMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].text, QString("Impossibile comunicare con il sensore"));
    QCOMPARE(known(), (Devices{{"Sala", First}, {"Camera", Second}}));
    QCOMPARE(form().ipSensor, Second);
    QCOMPARE(checkedAddresses(), QStringList{Second});
    QVERIFY(!form().findDeviceActive);
}

// No beacon: the user is told so when listening ends, and nothing is asked; a name reply that
// comes later, from a refresh of the Info tab, is not taken for a thermostat found.
void TestDiscoveryE2e::hearingNothingEndsAtOnceAndRecordsNoLaterName()
{
    know({{"Camera", Second}});
    const qint64 dialogMs = discover({});
    QVERIFY2(dialogMs >= ListenMs - TimerSlackMs && dialogMs < ListenMs + 1000, qPrintable(QString::number(dialogMs)));
    QCOMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].kind, Messages::Kind::Information);
    QCOMPARE(fixture->recorder.messages[0].title, QString("Informazione"));
    QCOMPARE(fixture->recorder.messages[0].text, QString("Nessun termostato trovato"));
    QVERIFY(!form().findDeviceActive);
    QCOMPARE(form().ipSensor, First);
    QVERIFY(wire.isEmpty());

    form().reloadbutTab1Click();
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(form().Tab1Label8->text(), QString("Sala"));
    QCOMPARE(known(), (Devices{{"Camera", Second}}));
    QCOMPARE(form().ListView1->topLevelItemCount(), 1);
}

void TestDiscoveryE2e::renameIsWrittenToTheActiveThermostatAndReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("frame");
    QTest::newRow("Sala da pranzo") << "Sala da pranzo"
                                    << "*MK1A1C*53616C61206461207072616E7A6F#";
    QTest::newRow("empty") << ""
                           << "*MK1A00*#";
    QTest::newRow("Latin-1") << u"Citt\u00E0"_qs << "*MK1A0A*43697474E0#";
}

// The client was left at another thermostat by a request there; the name still goes to the
// checked one.
void TestDiscoveryE2e::renameIsWrittenToTheActiveThermostatAndReadBack()
{
    QFETCH(QString, name);
    QFETCH(QString, frame);
    SimThermostat &second = addSim(Second, "Camera");
    know({{"Sala", First}, {"Camera", Second}});
    fixture->RunTasks({Task::StatusRequest}, Second);
    QVERIFY(fixture->WaitUntilIdle());
    wire.clear();

    fixture->recorder.answerDialog = [&](QDialog &) {
        SensorName->Edit1->setText(name);
        return int(QDialog::Accepted);
    };
    form().PageControl1->setCurrentWidget(form().Sensori);
    form().ListView1->setFocus();
    form().ListView1->setCurrentItem(form().ListView1->topLevelItem(0));
    QTest::keyClick(form().ListView1, Qt::Key_Return);
    QCOMPARE(form().ListView1->topLevelItem(0)->text(0), name); // at once
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(wire, QStringList{First + " " + frame});
    QCOMPARE(fixture->sim.name, name);
    QCOMPARE(second.name, QString("Camera"));

    form().reloadbutTab1Click();
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(form().Tab1Label8->text(), name);
    QCOMPARE(known(), (Devices{{name, First}, {"Camera", Second}}));
    QVERIFY(fixture->recorder.messages.isEmpty());
}

QTEST_MAIN(TestDiscoveryE2e)
#include "tst_discovery_e2e.moc"
