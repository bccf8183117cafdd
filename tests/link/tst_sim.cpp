// tepidora-sim on its own: where it listens and what it answers.
#include <QTest>

#include "sim/simthermostat.h"
#include "tests/link/simexchange.h"
#include "tests/loopback.h"

namespace {
// The address every row of answersRequests listens on, and the one accepted address in
// listensOnLoopbackOnly that is not the top of 127/8.
const QString SimAddress = Loopback::SimTests;
}

class TestSim : public QObject {
    Q_OBJECT
private slots:
    void listensOnLoopbackOnly_data();
    void listensOnLoopbackOnly();
    void answersRequests_data();
    void answersRequests();
};

// Only dotted IPv4 text inside 127/8 is accepted. The unspecified address, the IPv6 loopback and
// the name "localhost" are refused, although the last two also reach the machine itself.
void TestSim::listensOnLoopbackOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("own loopback address") << SimAddress << true;
    QTest::newRow("top of 127/8") << "127.255.255.254" << true;
    QTest::newRow("LAN address") << "192.168.1.10" << false;
    QTest::newRow("link-local default") << "169.254.1.1" << false;
    QTest::newRow("any address") << "0.0.0.0" << false;
    QTest::newRow("IPv6 loopback") << "::1" << false;
    QTest::newRow("host name") << "localhost" << false;
}

void TestSim::listensOnLoopbackOnly()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    SimThermostat sim;
    QString error;
    QCOMPARE(sim.Listen(address, SimThermostat::DefaultPort, &error), accepted);
    // Listen fills error exactly when it refuses. A refusal without a message, or a message on
    // success, fails this row.
    QCOMPARE(error.isEmpty(), accepted);
}

void TestSim::answersRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    // Each reply is the frame the simulator sends back, followed by CR LF.
    QTest::newRow("status") << QByteArray("*MK1600*#") << QByteArray("*MK1622*D700C800010100FFFF00010705B4000005#\r\n");
    QTest::newRow("name") << QByteArray("*MK1900*#") << QByteArray("*MK1914*53696D756C61746F7265#\r\n");
    QTest::newRow("clock ack") << QByteArray("*MK030C*010203040506#") << QByteArray("*MK0300*#\r\n");
    QTest::newRow("settings ack") << QByteArray("*MK170E*0102030405060708#") << QByteArray("*MK1700*#\r\n");
    // Only the second frame is answered, so the bytes awaited are just its acknowledgement.
    QTest::newRow("closing message unanswered, next answered")
        << QByteArray("*MK0102*00#*MK1C04*0102#") << QByteArray("*MK1C00*#\r\n");
    QTest::newRow("\"$$$\" inside a longer write is data")
        << QByteArray("$$$exit\r\n*MK0300*#") << QByteArray("*MK0300*#\r\n");
}

void TestSim::answersRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    SimThermostat sim;
    QVERIFY(sim.Listen(SimAddress));
    // ExchangeWithSim is given the expected reply's size as the number of bytes to read before the
    // comparison.
    QCOMPARE(ExchangeWithSim(SimAddress, request, reply.size()), reply);
}

QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"
