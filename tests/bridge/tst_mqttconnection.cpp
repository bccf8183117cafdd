// The MQTT connection against a real broker on loopback: what is published reaches subscribers,
// and a broker that comes back is reconnected to.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "bridge/mqttconnection.h"
#include "tests/bridge/mosquittobroker.h"
#include "tests/loopback.h"

namespace {
// Only the host, port and client id are set; every other setting keeps its default.
MqttConnection::Settings settingsFor(const MosquittoBroker &broker, const QString &id)
{
    MqttConnection::Settings settings;
    settings.host = broker.address;
    settings.port = broker.port;
    settings.clientId = id;
    return settings;
}
} // namespace

class TestMqttConnection : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void publishedMessageReachesSubscriber_data();
    void publishedMessageReachesSubscriber();
    void brokerThatComesBackIsReconnectedTo();
    void brokerAbsentAtStartIsWaitedFor();

private:
    // Default-constructed settings, which have an empty client id, mean "use the test broker with
    // this id".
    std::unique_ptr<MqttConnection> connect(const QString &id, MqttConnection::Settings settings = {});

    // A fresh broker is started before each test and stopped after it, so no retained message
    // crosses from one test to the next.
    std::unique_ptr<MosquittoBroker> broker;
};

void TestMqttConnection::init()
{
    broker = std::make_unique<MosquittoBroker>(Loopback::MqttBroker, Loopback::MqttBrokerPort);
    QVERIFY2(broker->Start(), "mosquitto does not start");
}

void TestMqttConnection::cleanup() { broker.reset(); }

std::unique_ptr<MqttConnection> TestMqttConnection::connect(const QString &id, MqttConnection::Settings settings)
{
    // Settings that already carry a client id are used as given, and the id argument is then
    // ignored.
    if (settings.clientId.isEmpty())
        settings = settingsFor(*broker, id);
    auto connection = std::make_unique<MqttConnection>(settings);
    // The spy is attached before Start, so a Connected emitted at any point after that is counted.
    QSignalSpy connected(connection.get(), &MqttConnection::Connected);
    QString problem;
    // A failed Start or no Connected within 5 s both give nullptr, and the problem text is
    // dropped; the callers then fail on the null pointer.
    if (!connection->Start(&problem) || !connected.wait(5000))
        return nullptr;
    return connection;
}

void TestMqttConnection::publishedMessageReachesSubscriber_data()
{
    QTest::addColumn<bool>("retain");
    // With subscribeAfter set, the message is published before the subscription exists.
    QTest::addColumn<bool>("subscribeAfter"); // only a retained message reaches a later subscriber
    QTest::newRow("live") << false << false;
    QTest::newRow("retained, subscribed before") << true << false;
    QTest::newRow("retained, subscribed after") << true << true;
}

void TestMqttConnection::publishedMessageReachesSubscriber()
{
    QFETCH(bool, retain);
    QFETCH(bool, subscribeAfter);
    auto publisher = connect("publisher");
    auto subscriber = connect("subscriber");
    QVERIFY(publisher && subscriber);
    QSignalSpy received(subscriber.get(), &MqttConnection::MessageReceived);
    // The explicit length of 30 keeps the bytes after the embedded zero, which a plain C-string
    // constructor would cut off at 20.
    const QByteArray payload("{\"temperature\":20.5}\0 and more", 30); // bytes, a zero among them
    if (!subscribeAfter) {
        subscriber->Subscribe("tepidora/#");
        QTest::qWait(200); // the broker acknowledges the subscription
    }
    // Only the retain flag differs between the rows.
    publisher->Publish("tepidora/abc/state", payload, retain);
    if (subscribeAfter) {
        QTest::qWait(200);
        subscriber->Subscribe("tepidora/#");
    }
    // Exactly one message is expected in each row, including a retained message published after
    // the subscription.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 3000);
    // The signal carries the topic first and then the payload, which must arrive byte for byte.
    QCOMPARE(received[0][0].toString(), QString("tepidora/abc/state"));
    QCOMPARE(received[0][1].toByteArray(), payload);
}

void TestMqttConnection::brokerThatComesBackIsReconnectedTo()
{
    auto client = connect("client");
    QVERIFY(client);
    QSignalSpy connected(client.get(), &MqttConnection::Connected);
    QSignalSpy lost(client.get(), &MqttConnection::Disconnected);
    // Stopping the broker must emit Disconnected before it is started again.
    broker->Stop();
    QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 5000);
    QVERIFY(broker->Start());
    // Connected fires again without another Start call, so the connection retries on its own.
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
}

void TestMqttConnection::brokerAbsentAtStartIsWaitedFor()
{
    // The broker is down before the client exists.
    broker->Stop();
    MqttConnection client(settingsFor(*broker, "early"));
    QSignalSpy connected(&client, &MqttConnection::Connected);
    QString problem;
    // Start succeeds even with no broker listening; if it fails, the problem text is shown.
    QVERIFY2(client.Start(&problem), qPrintable(problem));
    // For 1.5 s with no broker, the client must not report a connection.
    QTest::qWait(1500);
    QCOMPARE(connected.size(), 0);
    QVERIFY(broker->Start());
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
}

QTEST_GUILESS_MAIN(TestMqttConnection)
#include "tst_mqttconnection.moc"
