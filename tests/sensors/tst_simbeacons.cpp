// tepidora-sim's discovery side: its beacons, where they may go, and the name it keeps.
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <memory>

#include "sensors/beacons.h"
#include "sim/simthermostat.h"
#include "tests/loopback.h"

namespace {
// The thermostat listens on this loopback address in init, and every received beacon must carry it
// as its sender address.
const QString SimAddress = Loopback::SimBeaconTests;
constexpr quint16 BeaconPort = Loopback::SimBeaconPort;
constexpr int ReplyTimeoutMs = 2000;
} // namespace

// Each test function and data row gets a new simulated thermostat from init and loses it in
// cleanup, so the name and the beacon count start afresh.
class TestSimBeacons : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void beaconsAtOnceThenEverySecond_data();
    void beaconsAtOnceThenEverySecond();
    void beaconsGoOnlyToLoopback_data();
    void beaconsGoOnlyToLoopback();
    void writtenNameIsKeptAndReported_data();
    void writtenNameIsKeptAndReported();

private:
    std::unique_ptr<SimThermostat> sim;
};

void TestSimBeacons::init()
{
    sim = std::make_unique<SimThermostat>();
    // A failed Listen fails init, and Qt Test then does not run the test function for that row.
    QVERIFY(sim->Listen(SimAddress));
}

void TestSimBeacons::cleanup() { sim.reset(); }

void TestSimBeacons::beaconsAtOnceThenEverySecond_data()
{
    // One row sends binary beacons to the 127/8 broadcast address and the other sends text beacons
    // to one host, so both kinds and both ways of addressing are covered.
    QTest::addColumn<SimBeaconSender::Kind>("kind");
    QTest::addColumn<QString>("to");
    QTest::newRow("binary, broadcast") << SimBeaconSender::Kind::Binary << "127.255.255.255";
    QTest::newRow("text, unicast") << SimBeaconSender::Kind::Text << "127.0.0.1";
}

void TestSimBeacons::beaconsAtOnceThenEverySecond()
{
    QFETCH(SimBeaconSender::Kind, kind);
    QFETCH(QString, to);
    QUdpSocket tool;
    // The tool binds every IPv4 address on the beacon port, so it receives both the broadcast row
    // and the unicast row; the share and reuse flags let other sockets bound to the same port
    // coexist with it.
    QVERIFY(tool.bind(QHostAddress::AnyIPv4, BeaconPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    sim->name = "Sala";
    QElapsedTimer clock;
    // The clock starts before StartBeacons, so the first arrival time measures how long after
    // starting the first beacon left.
    clock.start();
    QVERIFY(sim->StartBeacons(to, BeaconPort, kind));

    QList<qint64> arrivals;
    QList<QNetworkDatagram> beacons;
    // With beacons one second apart, the second is due near 1000 ms, so the 3000 ms cap ends the
    // loop only when beacons stop coming.
    while (beacons.size() < 2 && clock.elapsed() < 3000) {
        // A datagram already queued is read without waiting; otherwise each wait is cut at 100 ms
        // so the loop gets back to processEvents, which the sender's timer needs in order to fire.
        if (tool.hasPendingDatagrams() || tool.waitForReadyRead(100)) {
            arrivals.append(clock.elapsed());
            beacons.append(tool.receiveDatagram());
        }
        QCoreApplication::processEvents(); // the sender's timer
    }
    QCOMPARE(beacons.size(), 2);
    // Under 200 ms counts as sent at once rather than after the first period.
    QVERIFY2(arrivals[0] < 200, qPrintable(QString::number(arrivals[0])));
    const qint64 interval = arrivals[1] - arrivals[0];
    // For example, arrivals at 15 ms and 1020 ms give an interval of 1005, which is inside the 900
    // to 1500 window that allows for timer jitter.
    QVERIFY2(interval >= 900 && interval < 1500, qPrintable(QString::number(interval)));
    for (const QNetworkDatagram &beacon : beacons) {
        QCOMPARE(beacon.senderAddress(), QHostAddress(SimAddress)); // from the thermostat's own address
        QVERIFY(Sensors::IsBeacon(beacon.data()));
        QVERIFY(beacon.data().contains("Sala"));
    }
    // Only the first beacon's layout is checked here; the loop above has already checked both
    // beacons for the name and the beacon format.
    const QByteArray bytes = beacons[0].data();
    if (kind == SimBeaconSender::Kind::Binary) {
        // A binary beacon has a fixed size and holds zero bytes, while a text beacon ends in CR LF
        // and has no zero byte before that.
        QCOMPARE(bytes.size(), SimBeaconSender::BinaryBeaconBytes);
        QVERIFY(bytes.contains('\0'));
    } else {
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(!bytes.chopped(2).contains('\0'));
    }
    sim->StopBeacons();
    // Two beacons were received, so the count must match them, with no extra one sent before
    // StopBeacons.
    QCOMPARE(sim->BeaconsSent(), 2);
}

void TestSimBeacons::beaconsGoOnlyToLoopback_data()
{
    QTest::addColumn<QString>("to");
    // The rows cover a LAN broadcast, the all-hosts broadcast and a host name, and each of them
    // must be refused.
    QTest::newRow("LAN broadcast") << "192.168.1.255";
    QTest::newRow("everyone") << "255.255.255.255";
    QTest::newRow("not an address") << "thermostat";
}

void TestSimBeacons::beaconsGoOnlyToLoopback()
{
    QFETCH(QString, to);
    QString error;
    // StartBeacons reports the refusal through the optional error string, which must name
    // loopback, and nothing is sent.
    QVERIFY(!sim->StartBeacons(to, BeaconPort, SimBeaconSender::Kind::Binary, &error));
    QVERIFY(error.contains("loopback"));
    QCOMPARE(sim->BeaconsSent(), 0);
}

void TestSimBeacons::writtenNameIsKeptAndReported_data()
{
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("nameReply");
    // In each row the name reply carries the same data digits as the write, under a different code
    // and followed by CR LF; the empty row writes no data, and the Latin-1 row's name has a
    // character outside ASCII.
    QTest::newRow("Sala") << QByteArray("*MK1A08*53616C61#") << "Sala" << QByteArray("*MK1908*53616C61#\r\n");
    QTest::newRow("empty") << QByteArray("*MK1A00*#") << "" << QByteArray("*MK1900*#\r\n");
    QTest::newRow("Latin-1") << QByteArray("*MK1A04*41E0#") << u"A\u00E0"_qs << QByteArray("*MK1904*41E0#\r\n");
}

void TestSimBeacons::writtenNameIsKeptAndReported()
{
    QFETCH(QByteArray, write);
    QFETCH(QString, name);
    QFETCH(QByteArray, nameReply);
    QTcpSocket tool;
    tool.connectToHost(QHostAddress(SimAddress), SimThermostat::DefaultPort);
    QVERIFY(tool.waitForConnected(ReplyTimeoutMs));
    QByteArray received;
    // Writes the request and gathers reads until at least as many bytes as expected have arrived
    // or the wait times out, then returns what arrived and empties the buffer for the next
    // exchange; a timeout is left to the caller's comparison, which then sees too few bytes.
    const auto exchange = [&](const QByteArray &request, const QByteArray &expected) {
        tool.write(request);
        static_cast<void>(
            QTest::qWaitFor([&] { return (received += tool.readAll()).size() >= expected.size(); }, ReplyTimeoutMs));
        return std::exchange(received, {});
    };
    // The write is acknowledged with the same reply whatever name it carries.
    QCOMPARE(exchange(write, "*MK1A00*#\r\n"), QByteArray("*MK1A00*#\r\n"));
    QCOMPARE(sim->name, name);
    // A read with no data must report the name that was just written.
    QCOMPARE(exchange("*MK1900*#", nameReply), nameReply);
}

QTEST_GUILESS_MAIN(TestSimBeacons)
#include "tst_simbeacons.moc"
