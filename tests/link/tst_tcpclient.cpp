// The TCP line client against a plain loopback server.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>

#include "link/tcpclient.h"
#include "tests/loopback.h"

namespace {
// The test server listens here on TcpLineClient::Port in every test function.
const QString ServerAddress = QString(Loopback::TcpClientServer);
// No server is set up at this address, so a connect there is refused (the "refused" row).
const QString NobodyAddress = QString(Loopback::TcpClientNobody);
constexpr int LongestLine = 16384; // the longest line the thermostat may send

// What the call threw, empty when nothing. An exception escaping a test function would end the
// whole program instead of failing the row.
QString errorOf(const std::function<void()> &call)
{
    // Only std::exception and its subclasses are caught and turned into text.
    try {
        call();
        return {};
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

struct Read {
    QString line;
    // When this is set, line stays empty.
    QString error; // what ReadLine threw
};

Read readLine(TcpLineClient &client)
{
    Read read;
    // The line is assigned only if ReadLine returns. limitsLineLength relies on this when it
    // expects a length of 0 for a refused line.
    read.error = errorOf([&] { read.line = client.ReadLine(); });
    return read;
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
    void limitsUnfinishedLine_data();
    void limitsUnfinishedLine();
    void peerCloseRaisesAfterLastLine();
    void writesAscii();
    void failedConnectsAreReported_data();
    void failedConnectsAreReported();
    void otherFormsOfAnAddressAreNotDialled_data();
    void otherFormsOfAnAddressAreNotDialled();
    void disconnectReportsBeforeReturning();

private:
    void connectClient();
    void serverSends(const QByteArray &bytes);
    std::unique_ptr<QTcpServer> server;
    std::unique_ptr<TcpLineClient> client;
    // The socket belongs to the server, so it goes when the server is reset. cleanup then only
    // clears the pointer.
    QTcpSocket *peer = nullptr;
};

void TestTcpClient::init()
{
    server = std::make_unique<QTcpServer>();
    // A new server and client each time keep the rows from sharing connections or buffered bytes.
    QVERIFY(server->listen(QHostAddress(ServerAddress), TcpLineClient::Port));
    client = std::make_unique<TcpLineClient>();
}

void TestTcpClient::cleanup()
{
    client.reset();
    server.reset();
    peer = nullptr;
}

// First the client's Connected signal is awaited, then the server side of the connection, which
// tests write through.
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
    // The spy is set up before the write so that an InputReady coming quickly is not missed.
    QSignalSpy arrived(client.get(), &TcpLineClient::InputReady);
    peer->write(bytes);
    QTRY_VERIFY(!arrived.isEmpty());
}

void TestTcpClient::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // A trailing "" in a row is a ReadLine with no complete line waiting. It returns empty,
    // without throwing.
    QTest::newRow("CR LF and bare LF") << QByteArray("*MK1600*#\r\nAOK\n") << QStringList{"*MK1600*#", "AOK", ""};
    // "CD" has no line feed yet, so it is not handed out.
    QTest::newRow("partial line stays") << QByteArray("AB\r\nCD") << QStringList{"AB", ""};
    QTest::newRow("empty line") << QByteArray("\r\nX\r\n") << QStringList{"", "X", ""};
    // Only a line feed ends a line, so a carriage return in the middle stays in the text.
    QTest::newRow("inner CR kept") << QByteArray("A\rB\r\n") << QStringList{"A\rB", ""};
    QTest::newRow("bytes above 127 read as ?") << QByteArray("caff\xe8\xff\r\n") << QStringList{"caff??", ""};
    QTest::newRow("byte 127 is ASCII") << QByteArray("A\x7f\r\n") << QStringList{"A\x7f", ""};
}

void TestTcpClient::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    connectClient();
    serverSends(bytes);
    // Rows are read in order, each as a separate ReadLine call.
    for (const QString &line : lines) {
        const Read read = readLine(*client);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.line, line);
    }
}

void TestTcpClient::limitsLineLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("longest line") << LongestLine << true;
    QTest::newRow("one too many") << LongestLine + 1 << false;
}

void TestTcpClient::limitsLineLength()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);
    connectClient();
    // For example, 16384 'A's and CR LF give the whole line. 16385 'A's make ReadLine throw and
    // leave the line empty.
    peer->write(QByteArray(length, 'A') + "\r\n");
    QTRY_VERIFY(client->HasLine()); // the line feed comes last: the whole line is in
    const Read read = readLine(*client);
    QCOMPARE(read.line.size(), accepted ? length : 0);
    QCOMPARE(read.error.isEmpty(), accepted);
}

// A line still coming is refused as soon as it is too long to be taken, and not before: the
// longest line may still be waiting for the line feed after its carriage return. The peer
// closes after sending, so all of it is in once ReadLine tells of the closing.
void TestTcpClient::limitsUnfinishedLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("tooLong");
    // These are 16385 bytes without a line feed. The CR may still be followed by the LF that ends
    // a line of the longest length, so they are not refused as too long.
    QTest::newRow("longest line and its CR") << QByteArray(LongestLine, 'A') + "\r" << false;
    // These are 16386 bytes with no line end at all.
    QTest::newRow("too long already") << QByteArray(LongestLine + 2, 'A') << true;
}

void TestTcpClient::limitsUnfinishedLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, tooLong);
    connectClient();
    peer->write(bytes);
    peer->disconnectFromHost();
    // Reads are retried until one throws. This happens either at once for the too-long line or
    // once the closing has reached the client.
    QTRY_VERIFY(!readLine(*client).error.isEmpty());
    // The refusal names its cause: the line's length, or the peer's closing.
    QCOMPARE(readLine(*client).error.contains(QStringLiteral("line length")), tooLong);
}

void TestTcpClient::peerCloseRaisesAfterLastLine()
{
    connectClient();
    peer->write("LAST\r\n");
    peer->disconnectFromHost();
    QTRY_VERIFY(client->HasLine());
    QCOMPARE(readLine(*client).line, QStringLiteral("LAST"));
    // After the last line, further reads throw because the peer has closed.
    QTRY_VERIFY(!readLine(*client).error.isEmpty());
}

void TestTcpClient::writesAscii()
{
    // Writing before any connection throws std::runtime_error.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, client->Write(QStringLiteral("x")));
    connectClient();
    QCOMPARE(errorOf([&] {
                 client->Write(QStringLiteral("*MK1600*#"));
                 client->WriteLine(QStringLiteral("set wlan ssid Caffè\x7f"));
             }),
             QString());
    // Write sends the text as it is, and WriteLine adds CR LF. 'è' goes out as '?', while byte 127
    // passes unchanged.
    const QByteArray expected("*MK1600*#set wlan ssid Caff?\x7f\r\n");
    // Waiting for the full byte count lets both writes arrive before readAll.
    QTRY_COMPARE(peer->bytesAvailable(), expected.size());
    QCOMPARE(peer->readAll(), expected);
}

void TestTcpClient::failedConnectsAreReported_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("refused") << NobodyAddress;
    QTest::newRow("not an IPv4 address") << QStringLiteral("no.such.host");
    // An empty host also fails through ConnectFailed, not at the call.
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
    // Connect returns in the connecting state for every row. The failure comes later, only as
    // ConnectFailed, never as Connected or Disconnected.
    QVERIFY(client->IsConnecting());
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(!client->IsConnecting());
    QVERIFY(!client->IsConnected());
    QCOMPARE(connected.size(), 0);
    QCOMPARE(disconnected.size(), 0);
}

// A resolver reads each of these as 127.0.0.172, where a server listens: the client takes only
// four plain decimal numbers, and fails the rest as a host it cannot find.
void TestTcpClient::otherFormsOfAnAddressAreNotDialled_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("octal") << QStringLiteral("127.0.0.0254");
    QTest::newRow("hexadecimal") << QStringLiteral("0x7f.0.0.0xac");
    QTest::newRow("one number") << QStringLiteral("2130706604");
    QTest::newRow("short form") << QStringLiteral("127.172");
}

void TestTcpClient::otherFormsOfAnAddressAreNotDialled()
{
    QFETCH(QString, host);
    QTcpServer elsewhere;
    // This server is the one the existing comment above describes. Its pending connections show
    // whether any form was dialled.
    QVERIFY(elsewhere.listen(QHostAddress(QString(Loopback::AddressFormsClient)), TcpLineClient::Port));
    QSignalSpy failed(client.get(), &TcpLineClient::ConnectFailed);
    QSignalSpy connected(client.get(), &TcpLineClient::Connected);
    client->SetHost(host);
    client->Connect();
    // Waiting for either signal makes a wrong Connected show up as a count mismatch, not as a
    // timeout.
    QTRY_COMPARE(failed.size() + connected.size(), 1);
    QCOMPARE(failed.size(), 1);
    // The first argument of ConnectFailed is the message text.
    QCOMPARE(failed.at(0).at(0).toString(), QString("Host not found"));
    QVERIFY(!elsewhere.hasPendingConnections());
}

void TestTcpClient::disconnectReportsBeforeReturning()
{
    connectClient();
    QSignalSpy disconnected(client.get(), &TcpLineClient::Disconnected);
    client->Disconnect();
    // Disconnected is emitted before Disconnect returns. A second call on a closed client emits
    // nothing.
    QCOMPARE(disconnected.size(), 1);
    QVERIFY(!client->IsConnected());
    client->Disconnect();
    QCOMPARE(disconnected.size(), 1);
}

QTEST_GUILESS_MAIN(TestTcpClient)
#include "tst_tcpclient.moc"
