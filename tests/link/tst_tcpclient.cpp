// The TCP line client against a plain loopback server.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "link/tcpclient.h"
#include "tests/loopback.h"

namespace {
const QString ServerAddress = QString(Loopback::TcpClientServer);
const QString NobodyAddress = QString(Loopback::TcpClientNobody);

bool readLineThrows(TcpLineClient &client)
{
    try {
        client.ReadLine();
        return false;
    } catch (const std::runtime_error &) {
        return true;
    }
}
} // namespace

class TestTcpClient : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsLines_data();
    void readsLines();
    void limitsLineLength_data();
    void limitsLineLength();
    void peerCloseRaisesAfterLastLine();
    void writesAscii();
    void failedConnectsAreReported_data();
    void failedConnectsAreReported();
    void disconnectReportsBeforeReturning();

private:
    void connectClient();
    void serverSends(const QByteArray &bytes);
    std::unique_ptr<QTcpServer> server;
    std::unique_ptr<TcpLineClient> client;
    QTcpSocket *peer = nullptr;
};

void TestTcpClient::init()
{
    server = std::make_unique<QTcpServer>();
    QVERIFY(server->listen(QHostAddress(ServerAddress), TcpLineClient::Port));
    client = std::make_unique<TcpLineClient>();
}

void TestTcpClient::cleanup()
{
    client.reset();
    server.reset();
    peer = nullptr;
}

void TestTcpClient::connectClient()
{
    QSignalSpy connected(client.get(), &TcpLineClient::Connected);
    client->SetHost(ServerAddress);
    client->Connect();
    QTRY_COMPARE(connected.size(), 1);
    QVERIFY(client->IsConnected());
    QTRY_VERIFY(server->hasPendingConnections());
    peer = server->nextPendingConnection();
}

void TestTcpClient::serverSends(const QByteArray &bytes)
{
    QSignalSpy arrived(client.get(), &TcpLineClient::InputReady);
    peer->write(bytes);
    QTRY_VERIFY(!arrived.isEmpty());
}

void TestTcpClient::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF and bare LF") << QByteArray("*MK1600*#\r\nAOK\n") << QStringList{"*MK1600*#", "AOK", ""};
    QTest::newRow("partial line stays") << QByteArray("AB\r\nCD") << QStringList{"AB", ""};
    QTest::newRow("empty line") << QByteArray("\r\nX\r\n") << QStringList{"", "X", ""};
    QTest::newRow("inner CR kept") << QByteArray("A\rB\r\n") << QStringList{"A\rB", ""};
    QTest::newRow("bytes above 127 read as ?") << QByteArray("caff\xe8\xff\r\n") << QStringList{"caff??", ""};
}

void TestTcpClient::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    connectClient();
    serverSends(bytes);
    for (const QString &line : lines)
        QCOMPARE(client->ReadLine(), line);
}

void TestTcpClient::limitsLineLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("terminated");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("longest line") << TcpLineClient::MaxLineLength << true << true;
    QTest::newRow("one too many") << TcpLineClient::MaxLineLength + 1 << true << false;
    QTest::newRow("unfinished, longest yet") << TcpLineClient::MaxLineLength << false << true;
    QTest::newRow("unfinished, too long already") << TcpLineClient::MaxLineLength + 2 << false << false;
}

void TestTcpClient::limitsLineLength()
{
    QFETCH(int, length);
    QFETCH(bool, terminated);
    QFETCH(bool, accepted);
    connectClient();
    const QByteArray line(length, 'A');
    serverSends(terminated ? line + "\r\n" : line);
    QTRY_COMPARE(client->HasLine(), terminated);
    QTest::qWait(20); // the whole of it
    if (accepted)
        QCOMPARE(client->ReadLine().size(), terminated ? length : 0);
    else
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, client->ReadLine());
}

void TestTcpClient::peerCloseRaisesAfterLastLine()
{
    connectClient();
    peer->write("LAST\r\n");
    peer->disconnectFromHost();
    QTRY_VERIFY(client->HasLine());
    QCOMPARE(client->ReadLine(), QStringLiteral("LAST"));
    QTRY_VERIFY(readLineThrows(*client));
}

void TestTcpClient::writesAscii()
{
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, client->Write(QStringLiteral("x")));
    connectClient();
    client->Write(QStringLiteral("*MK1600*#"));
    client->WriteLine(QStringLiteral("set wlan ssid Caffè"));
    const QByteArray expected("*MK1600*#set wlan ssid Caff?\r\n");
    QTRY_COMPARE(peer->bytesAvailable(), expected.size());
    QCOMPARE(peer->readAll(), expected);
}

void TestTcpClient::failedConnectsAreReported_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("refused") << NobodyAddress;
    QTest::newRow("not an IPv4 address") << QStringLiteral("no.such.host");
    QTest::newRow("no host") << QString();
}

void TestTcpClient::failedConnectsAreReported()
{
    QFETCH(QString, host);
    QSignalSpy failed(client.get(), &TcpLineClient::ConnectFailed);
    QSignalSpy connected(client.get(), &TcpLineClient::Connected);
    QSignalSpy disconnected(client.get(), &TcpLineClient::Disconnected);
    client->SetHost(host);
    client->Connect();
    QVERIFY(client->IsConnecting());
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(!client->IsConnecting());
    QVERIFY(!client->IsConnected());
    QCOMPARE(connected.size(), 0);
    QCOMPARE(disconnected.size(), 0);
}

void TestTcpClient::disconnectReportsBeforeReturning()
{
    connectClient();
    QSignalSpy disconnected(client.get(), &TcpLineClient::Disconnected);
    client->Disconnect();
    QCOMPARE(disconnected.size(), 1);
    QVERIFY(!client->IsConnected());
    client->Disconnect();
    QCOMPARE(disconnected.size(), 1);
}

QTEST_GUILESS_MAIN(TestTcpClient)
#include "tst_tcpclient.moc"
