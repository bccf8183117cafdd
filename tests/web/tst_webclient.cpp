// The web client against the simulated web service on loopback: answers, each kind of
// failure, the time-out, abandoned requests, and a service whose answer never ends.
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <unistd.h>

#include "web/webclient.h"
#include "sim/simweb.h"
#include "tests/loopback.h"

// Failure values reach QSignalSpy arguments and test data columns as QVariant, and
// value<Failure>() needs the type declared.
Q_DECLARE_METATYPE(WebClient::Failure)

namespace {
// The first address is where the services listen. The second is where the refused row sends its
// request.
const QString ServerAddress = QString(Loopback::WebClientServer);
const QString NobodyAddress = QString(Loopback::WebClientNobody);
// The & and = make the query encoding matter. Checks look for "segreto", so neither the plain form
// nor the percent-encoded one (segreto%26x%3D1) may appear.
const QByteArray Password = "segreto&x=1";
// The client time-out used by timeOutIsBoundedBothWays.
constexpr int ShortTimeoutMs = 300;
// How long a test waits for any outcome before it fails.
constexpr int OutcomeMs = 5000;
// An answer that never ends: the memory the client may take meanwhile (read whole, it took
// gigabytes) and the longest the event loop may stall (it stalled for seconds).
constexpr qint64 MemoryBoundBytes = 64 << 20;
constexpr qint64 StallBoundMs = 500;

// A web service that sends without end, from a thread of its own so that what sending costs
// never counts against the client's event loop. It answers the first bytes of a request with
// its head, then keeps the connection's send buffer full until the client goes away.
class FloodingService {
public:
    // EndlessBody streams a 200 body of no stated length. HugeBody announces a Content-Length of
    // four billion bytes. EndlessErrorPage streams a 500 page. EndlessHeaderLine keeps one header
    // value growing. HugeHeaderBlock sends header lines but never the blank line that ends them.
    enum class Flood { EndlessBody, HugeBody, EndlessErrorPage, EndlessHeaderLine, HugeHeaderBlock };

    // The context object lives on the thread, so invoking on it runs listen there. The blocking
    // call returns only once the server listens and port is set, so Url is right straight after
    // construction.
    explicit FloodingService(Flood flood)
    {
        context.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            &context, [this, flood] { listen(flood); }, Qt::BlockingQueuedConnection);
    }
    // The server is deleted on the thread that owns it, before that thread stops. Sockets it
    // handed out are its children and go with it.
    ~FloodingService()
    {
        QMetaObject::invokeMethod(
            &context, [this] { delete server; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    FloodingService(const FloodingService &) = delete;
    FloodingService &operator=(const FloodingService &) = delete;

    // The path and query look like a registration, but the flooding service ignores the request
    // and floods whatever was asked.
    QUrl Url() const
    {
        return QUrl(QStringLiteral("http://%1:%2/servizio/regdevice.php?us=mario").arg(ServerAddress).arg(port));
    }

private:
    // Data queued per socket stays below this plus one filler, so a slow client cannot make the
    // server's own memory grow without bound.
    static constexpr qint64 InFlightBytes = 1 << 20;

    // Port 0 lets the system pick a free port, which is then read back. The server and every
    // socket it accepts belong to the service's thread.
    void listen(Flood flood)
    {
        server = new QTcpServer;
        server->listen(QHostAddress(ServerAddress), 0);
        port = server->serverPort();
        // All pending connections are taken at once, because one signal may stand for several.
        QObject::connect(server, &QTcpServer::newConnection, server, [this, flood] {
            while (QTcpSocket *socket = server->nextPendingConnection())
                pour(socket, flood);
        });
    }

    // Nothing is sent until the client's first bytes arrive. The answering property records that
    // the head has gone out, so later request bytes are read and dropped. From then on, each
    // bytesWritten tops the queue up, and the flood lasts as long as the socket stays connected.
    static void pour(QTcpSocket *socket, Flood flood)
    {
        const QByteArray filler = fillerOf(flood);
        const auto keepFull = [socket, filler] {
            // Whole fillers are written while the socket is connected and under the bound. Once
            // the client goes away the state changes and writing stops.
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < InFlightBytes)
                socket->write(filler);
        };
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, flood, keepFull] {
            // Request bytes are drained so they do not pile up unread.
            socket->readAll();
            if (socket->property("answering").toBool())
                return;
            socket->setProperty("answering", true);
            socket->write(headOf(flood));
            keepFull();
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, keepFull);
        // Each socket is freed as its client leaves, not only when the server goes.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    // The two endless pages close the connection to mark their end, so no length limits them.
    // EndlessHeaderLine opens a header value that the fillers keep extending. HugeHeaderBlock
    // sends only the status line, and its fillers are complete header lines.
    static QByteArray headOf(Flood flood)
    {
        switch (flood) {
        case Flood::EndlessBody:
            return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        case Flood::HugeBody:
            return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 4000000000\r\n\r\n";
        case Flood::EndlessErrorPage:
            return "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n";
        case Flood::EndlessHeaderLine:
            return "HTTP/1.1 200 OK\r\nX-Filler: ";
        case Flood::HugeHeaderBlock:
            break;
        }
        return "HTTP/1.1 200 OK\r\n";
    }

    // 64 KiB chunks of the character 4 for bodies and open header values. For HugeHeaderBlock, the
    // header line is repeated 65536 / 80 = 819 times per chunk.
    static QByteArray fillerOf(Flood flood)
    {
        constexpr int FillerBytes = 64 * 1024;
        if (flood == Flood::HugeHeaderBlock)
            return QByteArray("X-Filler: 0123456789012345678901234567890123456789012345678901234567\r\n")
                .repeated(FillerBytes / 80);
        return QByteArray(FillerBytes, '4');
    }

    // server is created and deleted only on thread. port is written there once, before the
    // constructor returns, and only read afterwards.
    QThread thread;
    QObject context;
    QTcpServer *server = nullptr;
    quint16 port = 0;
};

// This process's resident memory, from /proc/self/statm (which counts pages).
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident page count, multiplied here by the page size. If
    // the file is missing, both the baseline and every reading are 0, so no growth is ever seen.
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Watches the event loop while it runs: the longest time between two turns of a 5 ms timer,
// and the most resident memory seen above what there was when the watch began.
class LoopWatch {
public:
    // The baseline is taken before the timer starts, so memory already in use counts as no growth.
    // The timer fires only while the event loop runs, which the QTRY macros do as they wait.
    // PreciseTimer keeps turns near 5 ms, so a long gap is time the loop spent elsewhere.
    LoopWatch() : baseline(residentBytes())
    {
        sinceLastTurn.start();
        timer.setTimerType(Qt::PreciseTimer);
        timer.callOnTimeout([this] { turn(); });
        timer.start(5);
    }
    // Growth is shown in millions of bytes with one decimal: 70000000 bytes prints as 70.0.
    QString Report(qint64 elapsedMs) const
    {
        return QStringLiteral("after %1 ms: %2 MB more memory at most, event loop stalled up to %3 ms")
            .arg(elapsedMs)
            .arg(peakGrowthBytes / 1e6, 0, 'f', 1)
            .arg(longestStallMs);
    }
    // Public, so the tests can read them inside QTRY conditions.
    qint64 longestStallMs = 0;
    qint64 peakGrowthBytes = 0;

private:
    void turn()
    {
        // restart returns the time since the previous turn and begins the next interval. The first
        // turn measures from construction.
        longestStallMs = std::max(longestStallMs, sinceLastTurn.restart());
        peakGrowthBytes = std::max(peakGrowthBytes, residentBytes() - baseline);
    }
    const qint64 baseline;
    QElapsedTimer sinceLastTurn;
    QTimer timer;
};

// How a request ends before its time-out.
enum class End { Answer, Failure, Cancel };
} // namespace

// Flood and End are test data columns, which need declared metatypes.
Q_DECLARE_METATYPE(FloodingService::Flood)
Q_DECLARE_METATYPE(End)

class TestWebClient : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh simulated service on a free port and a fresh client, and cleanup
    // destroys them in the reverse order.
    void init();
    void cleanup();
    void answerIsTheBody();
    void answerLengthIsBounded_data();
    void answerLengthIsBounded();
    void failures_data();
    void failures();
    void timeOutIsBoundedBothWays();
    void timeOutEndsWithTheRequest_data();
    void timeOutEndsWithTheRequest();
    void errorTextNeverHoldsThePassword_data();
    void errorTextNeverHoldsThePassword();
    void abandonedRequestSaysNothing();
    void newRequestAbandonsTheOneOut();
    void endlessAnswerIsAbandoned_data();
    void endlessAnswerIsAbandoned();
    void endlessHeaderEndsWithTheTimeOut_data();
    void endlessHeaderEndsWithTheTimeOut();

private:
    QUrl serviceUrl(const QString &script, const QString &scheme = QStringLiteral("http")) const;
    // Held by unique_ptr so init can make new ones and cleanup can destroy them in a chosen order.
    std::unique_ptr<SimWebService> service;
    std::unique_ptr<WebClient> client;
};

void TestWebClient::init()
{
    service = std::make_unique<SimWebService>();
    QString error;
    QVERIFY2(service->Listen(ServerAddress, 0, &error), qPrintable(error));
    client = std::make_unique<WebClient>();
}

void TestWebClient::cleanup()
{
    client.reset();
    service.reset();
}

// The password is percent-encoded so its & and = stay inside the pw value: segreto&x=1 goes out as
// segreto%26x%3D1.
QUrl TestWebClient::serviceUrl(const QString &script, const QString &scheme) const
{
    return QUrl(QStringLiteral("%1://%2:%3/servizio/%4?us=mario&pw=%5")
                    .arg(scheme, ServerAddress)
                    .arg(service->Port())
                    .arg(script, QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(Password)))));
}

// IsBusy holds from Get until Finished. The service records one request with its path and two
// query values; the second is the password, decoded back to its plain form.
void TestWebClient::answerIsTheBody()
{
    service->registrationAnswer = "4";
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(serviceUrl("regdevice.php"));
    QVERIFY(client->IsBusy());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, OutcomeMs);
    QCOMPARE(finished[0][0].toByteArray(), QByteArray("4"));
    QVERIFY(failed.isEmpty());
    QVERIFY(!client->IsBusy());

    QCOMPARE(service->Requests().size(), 1);
    QCOMPARE(service->Requests()[0].path, QByteArray("/servizio/regdevice.php"));
    const auto values = service->Requests()[0].Values();
    QCOMPARE(values.size(), 2);
    QCOMPARE(values[1].second, QString::fromLatin1(Password));
}

// The longest answer accepted is 4096 bytes. One byte more fails as TooLong.
void TestWebClient::answerLengthIsBounded_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("4096 bytes") << 4096 << true;
    QTest::newRow("4097 bytes") << 4097 << false;
}

void TestWebClient::answerLengthIsBounded()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);
    service->registrationAnswer = QByteArray(length, '4');
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(serviceUrl("regdevice.php"));
    // Waits for whichever signal comes, then checks that it was the expected one.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, OutcomeMs);
    if (accepted) {
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toByteArray().size(), length);
    } else {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].value<WebClient::Failure>(), WebClient::Failure::TooLong);
    }
}

// status is what the service is told to answer. The "no such script" row keeps 200 yet must get
// 404 for an unknown script, and the refused and TLS rows never reach the service. For those two,
// the text is only checked to be non-empty and free of the password.
void TestWebClient::failures_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("nobodyListens");
    QTest::addColumn<int>("status");
    QTest::addColumn<WebClient::Failure>("kind");
    QTest::addColumn<QString>("message"); // empty: any

    QTest::newRow("error status") << "regdevice.php"
                                  << "http" << false << 500 << WebClient::Failure::HttpStatus
                                  << "500 Internal Server Error";
    QTest::newRow("unavailable") << "tepidora.php"
                                 << "http" << false << 503 << WebClient::Failure::HttpStatus
                                 << "503 Service Unavailable";
    QTest::newRow("no such script") << "nothing.php"
                                    << "http" << false << 200 << WebClient::Failure::HttpStatus << "404 Not Found";
    QTest::newRow("refused") << "regdevice.php"
                             << "http" << true << 200 << WebClient::Failure::Refused << "";
    // An https request to the plain service fails in the handshake and must be reported as Tls.
    QTest::newRow("TLS handshake with a plain server") << "regdevice.php"
                                                       << "https" << false << 200 << WebClient::Failure::Tls << "";
}

void TestWebClient::failures()
{
    QFETCH(QString, script);
    QFETCH(QString, scheme);
    QFETCH(bool, nobodyListens);
    QFETCH(int, status);
    QFETCH(WebClient::Failure, kind);
    QFETCH(QString, message);

    service->status = status;
    QUrl url = serviceUrl(script, scheme);
    // Only the host changes, so the port and the query with the password stay the same.
    if (nobodyListens)
        url.setHost(NobodyAddress);
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(url);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, OutcomeMs);
    QVERIFY(finished.isEmpty());
    QCOMPARE(failed[0][0].value<WebClient::Failure>(), kind);
    const QString said = failed[0][1].toString();
    if (!message.isEmpty())
        QCOMPARE(said, message);
    QVERIFY(!said.isEmpty());
    // The password travels in the query: no failure text may show it, encoded or not.
    QVERIFY2(!said.contains("segreto"), qPrintable(said));
    QVERIFY(!client->IsBusy());
}

void TestWebClient::timeOutIsBoundedBothWays()
{
    // With NoAnswer the service stays silent, so only the time-out can end the request. The
    // outcome must come no earlier than 5 ms before the 300 ms time-out and less than a second
    // after it, and the service must have seen exactly one request.
    service->delayMs = SimWebService::NoAnswer;
    client->timeoutMs = ShortTimeoutMs;
    QSignalSpy failed(client.get(), &WebClient::Failed);
    QElapsedTimer clock;
    clock.start();
    client->Get(serviceUrl("regdevice.php"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, OutcomeMs);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= ShortTimeoutMs - 5 && elapsed < ShortTimeoutMs + 1000, qPrintable(QString::number(elapsed)));
    QCOMPARE(failed[0][0].value<WebClient::Failure>(), WebClient::Failure::TimeOut);
    QCOMPARE(service->Requests().size(), 1);
}

void TestWebClient::timeOutEndsWithTheRequest_data()
{
    QTest::addColumn<End>("end");
    QTest::newRow("answer") << End::Answer;
    QTest::newRow("failure") << End::Failure;
    QTest::newRow("cancel") << End::Cancel;
}

// Once a request has ended, its time-out says nothing more when it would have run out.
void TestWebClient::timeOutEndsWithTheRequest()
{
    QFETCH(End, end);
    // 600 ms leaves the answer, failure or cancel well inside the time-out. After the end, the
    // test waits until 200 ms past the point where the time-out would have fired.
    constexpr int TimeoutMs = 600;
    constexpr int PastTimeoutMs = 200;
    client->timeoutMs = TimeoutMs;
    if (end == End::Failure)
        service->status = 500;
    if (end == End::Cancel)
        service->delayMs = SimWebService::NoAnswer;
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    QElapsedTimer clock;
    clock.start();
    client->Get(serviceUrl("regdevice.php"));
    // Abort waits until the service holds the request, so the request was really out when it was
    // cancelled.
    if (end == End::Cancel) {
        QTRY_COMPARE(service->Requests().size(), 1);
        client->Abort();
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(finished.size() + failed.size(), 1, OutcomeMs);
    }
    // outcomes is 0 for a cancel and 1 otherwise. Any further signal fails the test.
    const qsizetype outcomes = finished.size() + failed.size();
    const qint64 endedAfterMs = clock.elapsed();
    QVERIFY2(endedAfterMs < TimeoutMs, qPrintable(QString::number(endedAfterMs)));
    // Example: ended after 50 ms, the wait lasts 600 - 50 + 200 = 750 ms.
    const bool saidMore = QTest::qWaitFor([&] { return finished.size() + failed.size() > outcomes; },
                                          TimeoutMs - endedAfterMs + PastTimeoutMs);
    QVERIFY2(!saidMore, "reported again as its time-out would have run out");
}

void TestWebClient::errorTextNeverHoldsThePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("delimiters") << "segreto&x=1";
    QTest::newRow("blank and accent") << "segreto è qui";
}

// The network layer's own text for an error status quotes the address asked, query and all.
void TestWebClient::errorTextNeverHoldsThePassword()
{
    QFETCH(QString, password);
    // Built by hand with full percent-encoding, so the blank and the accent are encoded too.
    // nothing.php gets 404 from the service.
    const QUrl url(QStringLiteral("http://%1:%2/servizio/nothing.php?us=mario&pw=%3")
                       .arg(ServerAddress)
                       .arg(service->Port())
                       .arg(QString::fromLatin1(QUrl::toPercentEncoding(password))));
    // A bare QNetworkAccessManager without WebClient, so the raw error text can be seen quoting
    // the password before ErrorMessage is tried on the same reply.
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), OutcomeMs);
    QVERIFY2(reply->errorString().contains("segreto"), qPrintable(reply->errorString())); // the failure quotes it
    const QString message = WebClient::ErrorMessage(*reply);
    QVERIFY2(!message.contains("segreto"), qPrintable(message));
    // For this 404 the message is only the error code's name, which carries no part of the
    // address.
    QCOMPARE(message, QString("ContentNotFoundError"));
}

void TestWebClient::abandonedRequestSaysNothing()
{
    // The service answers after 100 ms. Abort comes once the service holds the request, and IsBusy
    // must drop at once.
    service->delayMs = 100;
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(serviceUrl("regdevice.php"));
    QTRY_COMPARE(service->Requests().size(), 1);
    client->Abort();
    QVERIFY(!client->IsBusy());
    QTest::qWait(300); // the answer would have come by now
    QVERIFY(finished.isEmpty());
    QVERIFY(failed.isEmpty());
}

void TestWebClient::newRequestAbandonsTheOneOut()
{
    // The second Get replaces the first while it waits. Exactly one Finished, carrying 3, must
    // remain after a further 200 ms, so the first request never reports.
    service->delayMs = 100;
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(serviceUrl("regdevice.php"));
    QTRY_COMPARE(service->Requests().size(), 1);
    service->registrationAnswer = "3";
    client->Get(serviceUrl("regdevice.php"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, OutcomeMs);
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toByteArray(), QByteArray("3"));
    QVERIFY(failed.isEmpty());
}

void TestWebClient::endlessAnswerIsAbandoned_data()
{
    using Flood = FloodingService::Flood;
    QTest::addColumn<Flood>("flood");
    QTest::addColumn<WebClient::Failure>("kind");
    QTest::addColumn<QString>("message");
    // The Italian text of the TooLong failure, quoting the 4096-byte bound. The error page fails
    // on its 500 status instead.
    const QString tooLong("il servizio web ha mandato più di 4096 byte, la richiesta è stata abbandonata");
    QTest::newRow("endless body") << Flood::EndlessBody << WebClient::Failure::TooLong << tooLong;
    QTest::newRow("huge body") << Flood::HugeBody << WebClient::Failure::TooLong << tooLong;
    QTest::newRow("endless error page") << Flood::EndlessErrorPage << WebClient::Failure::HttpStatus
                                        << "500 Internal Server Error";
}

// The answer is one character: one that never ends is abandoned at once with its own message,
// while the memory stays small and the event loop keeps turning.
void TestWebClient::endlessAnswerIsAbandoned()
{
    QFETCH(FloodingService::Flood, flood);
    QFETCH(WebClient::Failure, kind);
    QFETCH(QString, message);
    // This local service hides the member one that init still creates, so the client talks only to
    // the flood.
    FloodingService service(flood);
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    LoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    client->Get(service.Url());
    // Until the outcome, or until the memory shows the answer being read whole.
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty() || !finished.isEmpty() || watch.peakGrowthBytes > MemoryBoundBytes,
                             WebClient::TimeoutMs + OutcomeMs);
    // Taken straight after the wait, so the report shows the same figures the checks below use.
    const QString measured = watch.Report(clock.elapsed());
    QVERIFY2(watch.peakGrowthBytes <= MemoryBoundBytes, qPrintable(measured));
    QVERIFY2(watch.longestStallMs < StallBoundMs, qPrintable(measured));
    QVERIFY(finished.isEmpty());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].value<WebClient::Failure>(), kind);
    QCOMPARE(failed[0][1].toString(), message);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(measured)); // well before the 10 s time-out
    QVERIFY(!client->IsBusy());
    // Replies are looked up as the client's children. QTRY gives deferred deletes time to run, and
    // none may remain.
    QTRY_VERIFY(client->findChildren<QNetworkReply *>().isEmpty()); // nothing of it is kept
}

void TestWebClient::endlessHeaderEndsWithTheTimeOut_data()
{
    using Flood = FloodingService::Flood;
    QTest::addColumn<Flood>("flood");
    QTest::newRow("endless header line") << Flood::EndlessHeaderLine;
    QTest::newRow("huge header block") << Flood::HugeHeaderBlock;
}

// The network layer reads a reply's header block whole, in a thread of its own, before it
// tells anything: an endless one ends with the time-out. Meanwhile it costs little memory and
// never stalls the event loop, and nothing of it is kept.
void TestWebClient::endlessHeaderEndsWithTheTimeOut()
{
    QFETCH(FloodingService::Flood, flood);
    FloodingService service(flood);
    // The header never completes, so only this 2 s time-out can end the request. The 5 s wait
    // below leaves room past it.
    client->timeoutMs = 2000;
    QSignalSpy failed(client.get(), &WebClient::Failed);
    LoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    client->Get(service.Url());
    // The wait also ends early if memory passes the bound, so a client that keeps the header fails
    // here instead of growing without limit.
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty() || watch.peakGrowthBytes > MemoryBoundBytes, OutcomeMs);
    const QString measured = watch.Report(clock.elapsed());
    QVERIFY2(watch.peakGrowthBytes <= MemoryBoundBytes, qPrintable(measured));
    QVERIFY2(watch.longestStallMs < StallBoundMs, qPrintable(measured));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed[0][0].value<WebClient::Failure>(), WebClient::Failure::TimeOut);
    QTRY_VERIFY(client->findChildren<QNetworkReply *>().isEmpty());
}

// Runs on a QCoreApplication, whose event loop drives the network layer, the spies and the watch
// timer.
QTEST_GUILESS_MAIN(TestWebClient)
#include "tst_webclient.moc"
