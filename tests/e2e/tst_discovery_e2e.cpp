// Discovery against simulated thermostats that send beacons on loopback: the course of a
// discovery over three thermostats, ten asked together, one that refuses connections in the
// middle, one that hears nothing, and the rename written to the thermostat and read back.
#include <QElapsedTimer>
#include <QHostAddress>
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

#include "link/tcpclient.h"
#include "sensors/beaconlistener.h"
#include "sensors/renamedialog.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"
#include "ui/busypicture.h"
#include "ui/waitdialog.h"

namespace {
const QString First = QString(Loopback::DiscoveryE2eFirst); // the fixture's simulator
const QString Second = QString(Loopback::DiscoveryE2eSecond);
const QString Third = QString(Loopback::DiscoveryE2eThird);
const QString Refusing = QString(Loopback::DiscoveryE2eRefusing);
const QString RefusingSecond = QString(Loopback::DiscoveryE2eRefusingSecond);
const QString RefusingThird = QString(Loopback::DiscoveryE2eRefusingThird);
const QString Broadcast = QStringLiteral("127.255.255.255");
constexpr quint16 BeaconPort = Loopback::DiscoveryE2eBeaconPort;
constexpr int ListenMs = 1500;
constexpr int TimerSlackMs = 20; // the dialog's clock starts just after the discovery's
const QString NameRequest = QStringLiteral("*MK1900*#");
const QStringList NetworkRead{"$$$", "get wlan", "get ip", "get dns", "exit"};
constexpr int ManyCount = 12; // more than are asked at once
constexpr int FirstRequestMs = 500; // a connection's first request waits this long

QString nthAddress(const char *first, int index)
{
    return QHostAddress(QHostAddress(QString(first)).toIPv4Address() + index).toString();
}

using Devices = QList<QPair<QString, QString>>; // name, address
} // namespace

class TestDiscoveryE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void threeFoundAreAskedInFirstHeardOrder();
    void twelveFoundAreAskedTenAtATime();
    void refusingAddressDoesNotStopTheOthers();
    void unansweredAreToldOnceAndTheOneThatAnsweredStaysActive();
    void lastModuleNotReadIsTold();
    void noneAnsweringKeepsTheActiveThermostat();
    void askingIsBoundedInTime();
    void cancelEndsAtOnce();
    void windowStaysBusyWhileItsOwnRetryWaits();
    void hearingNothingEndsAtOnceAndRecordsNoLaterName();
    void renameIsWrittenToTheActiveThermostatAndReadBack_data();
    void renameIsWrittenToTheActiveThermostatAndReadBack();
    void cancelledRenameIsNotSent();

private:
    MainWindow &form() { return fixture->form(); }
    SimThermostat &addSim(const QString &address, const QString &name,
                          SimThermostat::Behaviour behaviour = SimThermostat::Behaviour::Normal);
    void know(const Devices &devices);
    Devices known();
    // Clicks "Aggiorna Lista"; the wait dialog runs for real, and the simulators in `heard` send
    // their first beacons in that order as it opens. Returns how long the dialog stayed.
    qint64 discover(const QList<SimThermostat *> &heard, const std::function<void()> &beforeBeacons = {});
    QStringList checkedAddresses();
    QStringList wireOf(const QString &address) const; // what one simulator received, in order

    std::unique_ptr<E2eFixture> fixture;
    std::list<SimThermostat> others;
    QStringList wire; // "address message", over all simulators, in order of arrival
};

void TestDiscoveryE2e::init()
{
    fixture = std::make_unique<E2eFixture>(First, E2eFixture::Startup::Skip);
    View(form()).discovery->beaconListener->SetPort(BeaconPort);
    View(form()).discovery->listenMs = ListenMs;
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
        KnownThermostat device;
        device.name = name;
        device.ipdev = address;
        View(form()).known.devList.Add(std::move(device));
    }
}

Devices TestDiscoveryE2e::known()
{
    Devices devices;
    for (int i = 0; i < View(form()).known.devList.Count(); ++i)
        devices.append({View(form()).known.devList.Get(i).name, View(form()).known.devList.Get(i).ipdev});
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
    View(form()).PageControl1->setCurrentWidget(View(form()).Sensori);
    QTest::mouseClick(View(form()).updateListBtn_tab5, Qt::LeftButton);
    return shown.isValid() ? shown.elapsed() : -1;
}

QStringList TestDiscoveryE2e::wireOf(const QString &address) const
{
    QStringList messages;
    for (const QString &line : wire)
        if (line.startsWith(address + " "))
            messages.append(line.mid(address.size() + 1));
    return messages;
}

QStringList TestDiscoveryE2e::checkedAddresses()
{
    QStringList addresses;
    for (int i = 0; i < View(form()).ListView1->topLevelItemCount(); ++i)
        if (View(form()).ListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            addresses.append(View(form()).ListView1->topLevelItem(i)->text(1));
    return addresses;
}

// Heard as Third, First, Second: each asked for its name on a connection of its own; only the
// last has its module read, and the wait dialog closes once all are done. The names are listed
// in the order heard. A thermostat already known keeps its row; one not heard stays; junk
// datagrams are not beacons. A module's connection report shows the address of the thermostat
// that sent it, not the active one's.
void TestDiscoveryE2e::threeFoundAreAskedInFirstHeardOrder()
{
    SimThermostat &second = addSim(Second, "Camera");
    SimThermostat &third = addSim(Third, "Cucina");
    second.module.ssid = "Rete della camera";
    third.reportOnConnect = true;
    know({{"--", First}, {"Garage", "127.0.0.79"}});
    QUdpSocket junk;
    QVERIFY(junk.bind(QHostAddress(QString(Loopback::DiscoveryE2eJunk)), 0));
    const auto sendJunk = [&] {
        for (const QByteArray &datagram : {QByteArray(), QByteArray(65507, 'W'), QByteArray("\x00\xFFwifl\x01", 7)})
            junk.writeDatagram(datagram, QHostAddress(Broadcast), BeaconPort);
    };

    // The busy pictures show while the discovery's connections are under way, and the tabs are
    // locked while one is open.
    QList<bool> busyWhileConnected;
    connect(View(form()).discovery, &Discovery::StateChanged, this, [&](ThermostatLink::State state) {
        if (state == ThermostatLink::State::Connected)
            busyWhileConnected.append(!View(form()).Image15->isHidden() && !View(form()).PageControl1->isEnabled());
    });

    const qint64 dialogMs = discover({&third, &fixture->sim, &second}, sendJunk);

    QVERIFY2(dialogMs >= ListenMs - TimerSlackMs && dialogMs < ListenMs + 4000, qPrintable(QString::number(dialogMs)));
    QVERIFY(!FindPart<WaitDialog>(form(), "waitform")->isVisible());
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(wireOf(Third), QStringList{NameRequest});
    QCOMPARE(wireOf(First), QStringList{NameRequest});
    QCOMPARE(wireOf(Second), QStringList{NameRequest} + NetworkRead);
    QCOMPARE(wire.size(), 3 + NetworkRead.size());
    QVERIFY(!busyWhileConnected.isEmpty());
    QVERIFY(!busyWhileConnected.contains(false));
    QTRY_VERIFY(View(form()).Image15->isHidden());
    QVERIFY(View(form()).PageControl1->isEnabled());
    QCOMPARE(fixture->sim.ConnectionCount(), 1);
    QCOMPARE(third.ConnectionCount(), 1);
    QCOMPARE(second.ConnectionCount(), 1);
    QCOMPARE(known(), (Devices{{"Sala", First}, {"Garage", "127.0.0.79"}, {"Cucina", Third}, {"Camera", Second}}));
    QCOMPARE(View(form()).active->Address(), Second);
    QCOMPARE(View(form()).active->Name(), QString("Camera"));
    QCOMPARE(checkedAddresses(), QStringList{Second});
    QCOMPARE(View(form()).ListView1->topLevelItemCount(), 4);
    QCOMPARE(View(form()).EditNetName->text(), QString("Rete della camera"));
    QCOMPARE(View(form()).Tab4Label1->text(), QStringLiteral("Dispositivo connesso all'indirizzo %1").arg(Third));
    QVERIFY(!View(form()).discovery->IsRunning());
    QVERIFY(!View(form()).discovery->beaconListener->IsActive());
    QVERIFY(View(form()).Memo1->toPlainText().isEmpty());
    QVERIFY(fixture->recorder.messages.isEmpty());
}

// Twelve thermostats heard: the first ten heard are asked at once, each after its connection's
// first 500 ms, and the last two as soon as connections are free, so all twelve are asked within
// about two such waits (one after the other, twelve would take six seconds). The list takes the
// names in the order heard, whichever answered first; the last heard is the active one.
void TestDiscoveryE2e::twelveFoundAreAskedTenAtATime()
{
    QList<SimThermostat *> heard;
    QList<int> askedAfterMs(ManyCount, -1); // from the end of listening to each name request
    QElapsedTimer sinceListening;
    connect(View(form()).discovery->listenTimer, &QTimer::timeout, this, [&] { sinceListening.start(); });
    Devices expected;
    for (const int index : {3, 7, 0, 11, 9, 5, 1, 10, 8, 2, 6, 4}) { // heard in this order
        const QString address = nthAddress(Loopback::DiscoveryE2eManyFirst, index);
        const QString name = QStringLiteral("Termostato %1").arg(index);
        SimThermostat &sim = addSim(address, name);
        const int order = static_cast<int>(heard.size());
        connect(&sim, &SimThermostat::MessageReceived, this, [&askedAfterMs, &sinceListening, order](const QString &m) {
            if (m == NameRequest && sinceListening.isValid())
                askedAfterMs[order] = static_cast<int>(sinceListening.elapsed());
        });
        heard.append(&sim);
        expected.append({name, address});
    }

    heard.first()->replyDelayMs = 150; // the first heard answers after the others

    discover(heard);

    QVERIFY(!askedAfterMs.contains(-1));
    for (int i = 0; i < ManyCount; ++i) {
        const int wave = i < 10 ? 1 : 2;
        QVERIFY2(askedAfterMs[i] >= wave * FirstRequestMs - TimerSlackMs
                     && askedAfterMs[i] < wave * FirstRequestMs + 400,
                 qPrintable(QStringLiteral("heard #%1: asked after %2 ms").arg(i + 1).arg(askedAfterMs[i])));
    }
    for (int i = 0; i < ManyCount; ++i) {
        const QStringList expectedWire =
            i == ManyCount - 1 ? QStringList{NameRequest} + NetworkRead : QStringList{NameRequest};
        QCOMPARE(wireOf(expected[i].second), expectedWire);
        QCOMPARE(heard[i]->ConnectionCount(), 1);
    }
    QCOMPARE(known(), expected);
    QCOMPARE(View(form()).active->Address(), expected.last().second);
    QCOMPARE(checkedAddresses(), QStringList{expected.last().second});
    QVERIFY(fixture->recorder.messages.isEmpty());
}

// The refused address is tried twice, 2 s apart, as any connection, while the others are asked;
// the discovery ends with its second attempt. The address that did not answer is told at the end.
void TestDiscoveryE2e::refusingAddressDoesNotStopTheOthers()
{
    SimThermostat &refusing = addSim(Refusing, "Muto", SimThermostat::Behaviour::Refuse);
    SimThermostat &second = addSim(Second, "Camera");
    const qint64 dialogMs = discover({&fixture->sim, &refusing, &second});
    QVERIFY2(dialogMs >= ListenMs + 2000 - TimerSlackMs && dialogMs < ListenMs + 6000,
             qPrintable(QString::number(dialogMs)));
    QVERIFY(fixture->WaitUntilIdle());

    QCOMPARE(wireOf(First), QStringList{NameRequest});
    QCOMPARE(wireOf(Second), QStringList{NameRequest} + NetworkRead);
    QCOMPARE(wire.size(), 2 + NetworkRead.size());
    QTRY_COMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].text,
             QStringLiteral("Impossibile comunicare con questi termostati: %1.").arg(Refusing));
    QCOMPARE(known(), (Devices{{"Sala", First}, {"Camera", Second}}));
    QCOMPARE(View(form()).active->Address(), Second);
    QCOMPARE(checkedAddresses(), QStringList{Second});
    QVERIFY(!View(form()).discovery->IsRunning());
}

// Heard last, two senders that refuse: one message names both once the discovery has ended, and
// the thermostat that answered is the active one, checked in the list and written on close.
void TestDiscoveryE2e::unansweredAreToldOnceAndTheOneThatAnsweredStaysActive()
{
    SimThermostat &refusing = addSim(Refusing, "Muto", SimThermostat::Behaviour::Refuse);
    SimThermostat &refusingSecond = addSim(RefusingSecond, "Muto 2", SimThermostat::Behaviour::Refuse);
    View(form()).active->SetAddress("127.0.0.79"); // chosen by the user before, and never heard
    discover({&fixture->sim, &refusing, &refusingSecond});
    QVERIFY(fixture->WaitUntilIdle());
    QTRY_COMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].kind, Messages::Kind::Error);
    QCOMPARE(fixture->recorder.messages[0].text,
             QStringLiteral("Impossibile comunicare con questi termostati: %1, %2.").arg(Refusing, RefusingSecond));
    QCOMPARE(View(form()).active->Address(), First);
    QCOMPARE(checkedAddresses(), QStringList{First});
    QCOMPARE(known(), (Devices{{"Sala", First}}));
    QVERIFY(form().SaveSettingsOnClose());
    QVERIFY(fixture->Folder().ReadSettings().contains(QStringLiteral("IP=%1").arg(First).toLatin1()));
}

// The last thermostat gives its name and closes before its module is read: it is active, and
// the end of the discovery says that its network settings were not read.
void TestDiscoveryE2e::lastModuleNotReadIsTold()
{
    SimThermostat &second = addSim(Second, "Camera", SimThermostat::Behaviour::CloseMidBatch);
    discover({&fixture->sim, &second});
    QVERIFY(fixture->WaitUntilIdle());
    QTRY_COMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].kind, Messages::Kind::Error);
    QCOMPARE(fixture->recorder.messages[0].text,
             QStringLiteral("La lettura delle impostazioni di rete di %1 non è stata completata.").arg(Second));
    QCOMPARE(known(), (Devices{{"Sala", First}, {"Camera", Second}}));
    QCOMPARE(View(form()).active->Address(), Second);
}

void TestDiscoveryE2e::noneAnsweringKeepsTheActiveThermostat()
{
    SimThermostat &refusing = addSim(Refusing, "Muto", SimThermostat::Behaviour::Refuse);
    know({{"Sala", First}});
    discover({&refusing});
    QVERIFY(fixture->WaitUntilIdle());
    QTRY_COMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(View(form()).active->Address(), First);
    QCOMPARE(checkedAddresses(), QStringList{First});
}

// However many senders the beacons bring, asking them ends once its time is up: the exchanges
// under way are given up, the rest are not asked, and the user reads both. Of twelve that refuse,
// the first ten heard are being asked (each waits for its second attempt) when time is up.
void TestDiscoveryE2e::askingIsBoundedInTime()
{
    QList<SimThermostat *> heard;
    QStringList addresses;
    for (int i = 0; i < ManyCount; ++i) {
        addresses.append(nthAddress(Loopback::DiscoveryE2eManyRefusingFirst, i));
        heard.append(&addSim(addresses.last(), "Muto", SimThermostat::Behaviour::Refuse));
    }
    View(form()).discovery->askingLimitMs = 1000;
    const qint64 dialogMs = discover(heard);

    QVERIFY2(dialogMs >= ListenMs + 1000 - TimerSlackMs && dialogMs < ListenMs + 1000 + 800,
             qPrintable(QString::number(dialogMs)));
    QVERIFY(fixture->IsIdle());
    QVERIFY(View(form()).PageControl1->isEnabled());
    QVERIFY(View(form()).Image15->isHidden());
    QTRY_COMPARE(fixture->recorder.messages.size(), 1);
    QCOMPARE(fixture->recorder.messages[0].text,
             QStringLiteral("Impossibile comunicare con questi termostati: %1.\n"
                            "La ricerca dei termostati è stata interrotta dopo 1 secondo: 2 indirizzi non sono "
                            "stati interrogati.")
                 .arg(addresses.first(10).join(QStringLiteral(", "))));
    QCOMPARE(View(form()).active->Address(), First);
}

// "Annulla" on the wait dialog while a refused address waits for its retry and another
// thermostat has not answered yet: every connection ends at once, nothing is said, and the
// active thermostat is the one before.
void TestDiscoveryE2e::cancelEndsAtOnce()
{
    SimThermostat &refusing = addSim(Refusing, "Muto", SimThermostat::Behaviour::Refuse);
    SimThermostat &second = addSim(Second, "Camera", SimThermostat::Behaviour::Silent);
    QElapsedTimer sinceCancel;
    bool busyBeforeCancel = false;
    fixture->recorder.answerDialog = [&](QDialog &dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            if (!refusing.StartBeacons(Broadcast, BeaconPort) || !second.StartBeacons(Broadcast, BeaconPort))
                qFatal("beacons not sent");
            E2eFixture::WaitFor([&] { return wireOf(Second).contains(NameRequest); }, ListenMs + 2000);
            busyBeforeCancel = !View(form()).Image15->isHidden();
            sinceCancel.start();
            QTest::mouseClick(static_cast<WaitDialog &>(dialog).btn_cancel, Qt::LeftButton);
        });
        return dialog.exec();
    };
    QTest::mouseClick(View(form()).updateListBtn_tab5, Qt::LeftButton);

    QVERIFY(sinceCancel.isValid());
    QCOMPARE_LT(sinceCancel.elapsed(), 100);
    QVERIFY(busyBeforeCancel);
    QVERIFY(View(form()).Image15->isHidden()); // the connection and the retry that was pending too
    QVERIFY(fixture->IsIdle());
    QVERIFY(!View(form()).discovery->listenTimer->isActive());
    QCOMPARE(View(form()).active->Address(), First);
    QCOMPARE(wire, QStringList{Second + " " + NameRequest});
    QCOMPARE(second.ConnectionCount(), 1);
    QVERIFY(fixture->recorder.messages.isEmpty());
}

// The window's own request waits for its retry while a discovery asks on connections of its own:
// the discovery leaves it alone, and the window stays busy until the retry is over.
void TestDiscoveryE2e::windowStaysBusyWhileItsOwnRetryWaits()
{
    SimThermostat &second = addSim(Second, "Camera");
    fixture->sim.SetBehaviour(SimThermostat::Behaviour::Refuse);
    fixture->RunTasks({Task::StatusRequest}, First);
    QTRY_VERIFY(View(form()).link->CurrentState() == ThermostatLink::State::WaitingToRetry);
    View(form()).discovery->listenMs = 300; // the discovery ends well before the retry, 2 s on
    discover({&second});

    QCOMPARE(View(form()).link->CurrentState(), ThermostatLink::State::WaitingToRetry);
    QVERIFY(!View(form()).Image15->isHidden());
    QVERIFY(View(form()).PageControl1->isEnabled());
    QCOMPARE(View(form()).active->Address(), Second);
    QVERIFY(fixture->WaitUntilIdle());
    QTRY_VERIFY(View(form()).Image15->isHidden());
    QCOMPARE(wireOf(Second), QStringList{NameRequest} + NetworkRead);
    QCOMPARE(wire.size(), 1 + NetworkRead.size()); // nothing reached the refusing thermostat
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
    QVERIFY(!View(form()).discovery->IsRunning());
    QCOMPARE(View(form()).active->Address(), First);
    QVERIFY(wire.isEmpty());

    View(form()).Info->RequestStatus();
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(View(form()).Tab1Label8->text(), QString("Sala"));
    QCOMPARE(known(), (Devices{{"Camera", Second}}));
    QCOMPARE(View(form()).ListView1->topLevelItemCount(), 1);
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

    fixture->recorder.answerDialog = [&](QDialog &dialog) {
        static_cast<RenameDialog &>(dialog).SetName(name);
        return int(QDialog::Accepted);
    };
    View(form()).PageControl1->setCurrentWidget(View(form()).Sensori);
    View(form()).ListView1->setFocus();
    View(form()).ListView1->setCurrentItem(View(form()).ListView1->topLevelItem(0));
    QTest::keyClick(View(form()).ListView1, Qt::Key_Return);
    QCOMPARE(View(form()).ListView1->topLevelItem(0)->text(0), name); // at once
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(wire, QStringList{First + " " + frame});
    QCOMPARE(fixture->sim.name, name);
    QCOMPARE(second.name, QString("Camera"));

    View(form()).Info->RequestStatus();
    QVERIFY(fixture->WaitUntilIdle());
    QCOMPARE(View(form()).Tab1Label8->text(), name);
    QCOMPARE(known(), (Devices{{name, First}, {"Camera", Second}}));
    QVERIFY(fixture->recorder.messages.isEmpty());
}

// While a rename waits for its retry, the dialog is opened again, another name typed, and
// cancelled: the name written is the one accepted, as the list shows.
void TestDiscoveryE2e::cancelledRenameIsNotSent()
{
    know({{"Sala", First}});
    View(form()).Sensori->FillSensorList();
    fixture->sim.SetBehaviour(SimThermostat::Behaviour::Refuse);
    int opened = 0;
    fixture->recorder.answerDialog = [&](QDialog &dialog) {
        ++opened;
        static_cast<RenameDialog &>(dialog).SetName(opened == 1 ? "Cucina" : "Bagno");
        return int(opened == 1 ? QDialog::Accepted : QDialog::Rejected);
    };
    const auto renameFirstRow = [this] {
        View(form()).ListView1->setFocus();
        View(form()).ListView1->setCurrentItem(View(form()).ListView1->topLevelItem(0));
        QTest::keyClick(View(form()).ListView1, Qt::Key_Return);
    };
    View(form()).PageControl1->setCurrentWidget(View(form()).Sensori);
    renameFirstRow();
    QTRY_VERIFY(View(form()).link->CurrentState() == ThermostatLink::State::WaitingToRetry);
    fixture->sim.SetBehaviour(SimThermostat::Behaviour::Normal);
    renameFirstRow();
    QCOMPARE(opened, 2);
    QVERIFY(fixture->WaitUntilIdle());

    QCOMPARE(wire, QStringList{First + " *MK1A0C*437563696E61#"});
    QCOMPARE(fixture->sim.name, QString("Cucina"));
    QCOMPARE(View(form()).ListView1->topLevelItem(0)->text(0), QString("Cucina"));
}

QTEST_MAIN(TestDiscoveryE2e)
#include "tst_discovery_e2e.moc"
