// The beacon listener on loopback: what it delivers and from whom, datagrams of any size and
// content, a flood, sharing the port, and a port it cannot have.
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include "sensors/beaconlistener.h"
#include "sensors/beacons.h"
#include "tests/loopback.h"

namespace {
// Runs a real BeaconListener against a QUdpSocket sender on loopback and checks what arrives
// through DatagramReceived. init makes a fresh listener and sender for each test, and SetPort is
// called before any Activate. cleanup destroys both, so no socket from one test still holds the
// port in the next. The sender is bound to a fixed address, so the sender text in each signal can
// be compared exactly. The tests cover the signal's payload, truncation to BeaconBufferBytes,
// reading in batches, sharing the port, a failed bind and deactivation.
const QHostAddress Sender{QString(Loopback::BeaconListenerSender)};
const QHostAddress Broadcast(QStringLiteral("127.255.255.255"));
constexpr quint16 Port = Loopback::BeaconListenerPort;
// 65535 minus the 8-byte UDP header and the 20-byte IPv4 header: the largest payload that one IPv4
// datagram can carry.
constexpr int MaxUdpPayload = 65507;
} // namespace

class TestBeaconListener : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void deliversEachDatagramWithItsSender_data();
    void deliversEachDatagramWithItsSender();
    void datagramsOfAnySizeAndContent_data();
    void datagramsOfAnySizeAndContent();
    void floodIsReadABatchPerTurn();
    void sharesThePortWithAnotherProgram();
    void portTakenGivesTheReason();
    void deactivatedHearsNothing();

private:
    void send(const QByteArray &bytes, const QHostAddress &to = Broadcast);

    std::unique_ptr<BeaconListener> listener;
    std::unique_ptr<QUdpSocket> sender;
};

void TestBeaconListener::init()
{
    listener = std::make_unique<BeaconListener>();
    listener->SetPort(Port);
    sender = std::make_unique<QUdpSocket>();
    // Port 0 lets the system pick the source port. Binding to Sender fixes the source address that
    // the listener reports.
    QVERIFY(sender->bind(Sender, 0));
}

void TestBeaconListener::cleanup()
{
    listener.reset();
    sender.reset();
}

void TestBeaconListener::send(const QByteArray &bytes, const QHostAddress &to)
{
    // A failed QCOMPARE here returns only from this helper. The test is marked failed, but the
    // caller runs on until its own checks time out.
    QCOMPARE(sender->writeDatagram(bytes, to, Port), bytes.size());
}

void TestBeaconListener::deliversEachDatagramWithItsSender_data()
{
    QTest::addColumn<QString>("to");
    QTest::newRow("broadcast") << Broadcast.toString();
    QTest::newRow("unicast") << QStringLiteral("127.0.0.1");
}

void TestBeaconListener::deliversEachDatagramWithItsSender()
{
    QFETCH(QString, to);
    // The spy is made before Activate, so no delivery can come before it is listening.
    QSignalSpy received(listener.get(), &BeaconListener::DatagramReceived);
    QString error;
    QVERIFY2(listener->Activate(&error), qPrintable(error));
    QVERIFY(listener->IsActive());
    send("WiFly one", QHostAddress(to));
    send("WiFly two", QHostAddress(to));
    // QTRY_COMPARE turns the event loop until the count matches, or its timeout ends the wait.
    QTRY_COMPARE(received.size(), 2);
    // Each emission carries the bytes first and the sender's address as a string second.
    QCOMPARE(received[0], (QVariantList{QByteArray("WiFly one"), Sender.toString()}));
    QCOMPARE(received[1], (QVariantList{QByteArray("WiFly two"), Sender.toString()}));
}

void TestBeaconListener::datagramsOfAnySizeAndContent_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QByteArray binary(4096, '\0');
    // A fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    QRandomGenerator generator(11);
    for (char &byte : binary)
        byte = static_cast<char>(generator.bounded(256));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("largest UDP payload") << QByteArray(MaxUdpPayload, 'W');
    QTest::newRow("binary") << binary;
    QTest::newRow("control bytes only") << QByteArray(1000, '\x01');
}

// Each is delivered, cut to the bytes that are looked at, and the listener goes on listening.
void TestBeaconListener::datagramsOfAnySizeAndContent()
{
    QFETCH(QByteArray, datagram);
    QSignalSpy received(listener.get(), &BeaconListener::DatagramReceived);
    QVERIFY(listener->Activate());
    send(datagram);
    // A plain datagram after the odd one shows that the listener is still reading.
    send("wifly");
    QTRY_COMPARE(received.size(), 2);
    // left() returns the whole array when it is shorter than the limit, so only datagrams longer
    // than BeaconBufferBytes are expected cut.
    QCOMPARE(received[0][0].toByteArray(), datagram.left(Sensors::BeaconBufferBytes));
    QCOMPARE(received[1][0].toByteArray(), QByteArray("wifly"));
}

// Datagrams waiting in a heap are read a batch at a time, with the event loop turning between
// batches, so a flood cannot freeze the window.
void TestBeaconListener::floodIsReadABatchPerTurn()
{
    // 36 more than one batch, so at least a second batch is needed.
    constexpr int Flood = BeaconListener::DatagramsPerTurn + 36;
    QVERIFY(listener->Activate());
    int received = 0;
    int receivedBeforeNextTurn = -1;
    connect(listener.get(), &BeaconListener::DatagramReceived, this, [&] {
        // The zero-delay timer queued on the first delivery runs only once control goes back to
        // the event loop. The count it records is therefore how many datagrams one batch
        // delivered, expected to be exactly DatagramsPerTurn.
        if (received++ == 0)
            QTimer::singleShot(0, this, [&] { receivedBeforeNextTurn = received; });
    });
    // All are sent before the event loop runs, so they pile up in the socket's queue.
    for (int i = 0; i < Flood; ++i)
        send(QByteArray::number(i));
    QTRY_COMPARE(received, Flood);
    QCOMPARE(receivedBeforeNextTurn, BeaconListener::DatagramsPerTurn);
}

void TestBeaconListener::sharesThePortWithAnotherProgram()
{
    QUdpSocket other;
    // The other program binds first and allows sharing, so the listener's Activate succeeds only
    // if it binds in a sharing mode too.
    QVERIFY(other.bind(QHostAddress::AnyIPv4, Port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    QSignalSpy received(listener.get(), &BeaconListener::DatagramReceived);
    QVERIFY(listener->Activate());
    send("wifly");
    QTRY_COMPARE(received.size(), 1);
    QTRY_VERIFY(other.hasPendingDatagrams()); // a broadcast reaches both
}

void TestBeaconListener::portTakenGivesTheReason()
{
    QUdpSocket exclusive;
    // DontShareAddress keeps every other socket off the port, so Activate has to fail and fill in
    // the reason.
    QVERIFY(exclusive.bind(QHostAddress::AnyIPv4, Port, QUdpSocket::DontShareAddress));
    QString error;
    QVERIFY(!listener->Activate(&error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!listener->IsActive());
    exclusive.close();
    QVERIFY(listener->Activate(&error)); // free again: a later attempt succeeds
}

void TestBeaconListener::deactivatedHearsNothing()
{
    QUdpSocket probe; // hears the same broadcast, so once it has, the listener would have too
    QVERIFY(probe.bind(QHostAddress::AnyIPv4, Port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    QSignalSpy received(listener.get(), &BeaconListener::DatagramReceived);
    QVERIFY(listener->Activate());
    listener->Deactivate();
    QVERIFY(!listener->IsActive());
    send("wifly");
    QTRY_VERIFY(probe.hasPendingDatagrams());
    // A short extra wait lets any late emission arrive before asserting that none came.
    QTest::qWait(20);
    QCOMPARE(received.size(), 0);
}

QTEST_GUILESS_MAIN(TestBeaconListener)
#include "tst_beaconlistener.moc"
