// The web client against the simulated web service on loopback: answers, each kind of
// failure, the time-out, and abandoned requests.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "sensors/webclient.h"
#include "sim/simweb.h"
#include "tests/loopback.h"

// Registering Failure lets it be used as a data column and be read back from QSignalSpy arguments
// with value<>().
Q_DECLARE_METATYPE(WebClient::Failure)

namespace {
// Nothing listens on NobodyAddress, so a request sent there is refused.
const QString ServerAddress = QString(Loopback::WebClientServer);
const QString NobodyAddress = QString(Loopback::WebClientNobody);
// The '&' and '=' would split the query if left unencoded, and "segreto" is the text that
// failures() searches for in failure messages.
const QByteArray Password = "segreto&x=1";
constexpr int ShortTimeoutMs = 300;
// OutcomeMs bounds how long each test waits for a Finished or Failed signal.
constexpr int OutcomeMs = 5000;
} // namespace

class TestWebClient : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerIsTheBody();
    void failures_data();
    void failures();
    void timeOutIsBoundedBothWays();
    void abandonedRequestSaysNothing();
    void newRequestAbandonsTheOneOut();

private:
    QUrl serviceUrl(const QString &script, const QString &scheme = QStringLiteral("http")) const;
    std::unique_ptr<SimWebService> service;
    // cleanup resets the client before the service, so the client is gone before the server it may
    // still be talking to.
    std::unique_ptr<WebClient> client;
};

void TestWebClient::init()
{
    service = std::make_unique<SimWebService>();
    QString error;
    // Port 0 lets the service take a free port, which is read back with Port() when URLs are
    // built.
    QVERIFY2(service->Listen(ServerAddress, 0, &error), qPrintable(error));
    client = std::make_unique<WebClient>();
}

void TestWebClient::cleanup()
{
    client.reset();
    service.reset();
}

QUrl TestWebClient::serviceUrl(const QString &script, const QString &scheme) const
{
    // The first arg fills %1 and %2, the next fills %3, and the last fills %4 and %5; with
    // regdevice.php the URL ends in /servizio/regdevice.php?us=mario&pw=segreto%26x%3D1, and the
    // percent-encoding keeps the password's '&' and '=' inside the pw value.
    return QUrl(QStringLiteral("%1://%2:%3/servizio/%4?us=mario&pw=%5")
                    .arg(scheme, ServerAddress)
                    .arg(service->Port())
                    .arg(script, QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(Password)))));
}

void TestWebClient::answerIsTheBody()
{
    service->registrationAnswer = "4";
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(serviceUrl("regdevice.php"));
    // Get returns before any answer arrives, so the client stays busy until the event loop
    // delivers the outcome.
    QVERIFY(client->IsBusy());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, OutcomeMs);
    // Finished carries the response body as its first argument, here exactly the service's answer.
    QCOMPARE(finished[0][0].toByteArray(), QByteArray("4"));
    QVERIFY(failed.isEmpty());
    QVERIFY(!client->IsBusy());

    QCOMPARE(service->Requests().size(), 1);
    QCOMPARE(service->Requests()[0].path, QByteArray("/servizio/regdevice.php"));
    // The decoded query must hold just us and pw, and pw must come back as the raw password, which
    // shows the encoding survived the round trip.
    const auto values = service->Requests()[0].Values();
    QCOMPARE(values.size(), 2);
    QCOMPARE(values[1].second, QString::fromLatin1(Password));
}

void TestWebClient::failures_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("nobodyListens");
    QTest::addColumn<int>("status");
    QTest::addColumn<WebClient::Failure>("kind");
    QTest::addColumn<QString>("message"); // empty: any

    // These rows set the service's status; in the missing-script row the status stays 200, so its
    // 404 comes from the service finding no such script.
    QTest::newRow("error status") << "regdevice.php"
                                  << "http" << false << 500 << WebClient::Failure::HttpStatus
                                  << "500 Internal Server Error";
    QTest::newRow("unavailable") << "tepidora.php"
                                 << "http" << false << 503 << WebClient::Failure::HttpStatus
                                 << "503 Service Unavailable";
    QTest::newRow("no such script") << "nothing.php"
                                    << "http" << false << 200 << WebClient::Failure::HttpStatus << "404 Not Found";
    // The refused row and the TLS row check the kind and leave the text free; an https URL against
    // the plain HTTP service fails in the handshake.
    QTest::newRow("refused") << "regdevice.php"
                             << "http" << true << 200 << WebClient::Failure::Refused << "";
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
    // setHost keeps the scheme, port, path and query and swaps only the host, for one with no
    // listener.
    if (nobodyListens)
        url.setHost(NobodyAddress);
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(url);
    // One Failed and no Finished: each request here ends in exactly one of the two signals.
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, OutcomeMs);
    QVERIFY(finished.isEmpty());
    QCOMPARE(failed[0][0].value<WebClient::Failure>(), kind);
    const QString said = failed[0][1].toString();
    if (!message.isEmpty())
        QCOMPARE(said, message);
    // Whatever the row, the failure text may not be empty.
    QVERIFY(!said.isEmpty());
    // The password travels in the query: no failure text may show it, encoded or not.
    QVERIFY2(!said.contains("segreto"), qPrintable(said));
    QVERIFY(!client->IsBusy());
}

void TestWebClient::timeOutIsBoundedBothWays()
{
    // With NoAnswer the service holds the request open, so only the client's timeout can end it.
    service->delayMs = SimWebService::NoAnswer;
    client->timeoutMs = ShortTimeoutMs;
    QSignalSpy failed(client.get(), &WebClient::Failed);
    QElapsedTimer clock;
    clock.start();
    client->Get(serviceUrl("regdevice.php"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, OutcomeMs);
    const qint64 elapsed = clock.elapsed();
    // The lower bound allows 5 ms of timer slack below 300 and the upper bound 1000 ms above it,
    // so a timeout that fires far too early or far too late fails.
    QVERIFY2(elapsed >= ShortTimeoutMs - 5 && elapsed < ShortTimeoutMs + 1000, qPrintable(QString::number(elapsed)));
    QCOMPARE(failed[0][0].value<WebClient::Failure>(), WebClient::Failure::TimeOut);
    // The request did reach the service, so this timeout was on the answer, not on the connection.
    QCOMPARE(service->Requests().size(), 1);
}

void TestWebClient::abandonedRequestSaysNothing()
{
    // A 100 ms delay keeps the answer pending while Abort runs.
    service->delayMs = 100;
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(serviceUrl("regdevice.php"));
    // Waiting until the service has the request makes Abort cut a request that is in flight rather
    // than one not yet sent.
    QTRY_COMPARE(service->Requests().size(), 1);
    client->Abort();
    QVERIFY(!client->IsBusy());
    QTest::qWait(300); // the answer would have come by now
    QVERIFY(finished.isEmpty());
    QVERIFY(failed.isEmpty());
}

void TestWebClient::newRequestAbandonsTheOneOut()
{
    // The 100 ms delay keeps the first request pending when the second Get starts.
    service->delayMs = 100;
    QSignalSpy finished(client.get(), &WebClient::Finished);
    QSignalSpy failed(client.get(), &WebClient::Failed);
    client->Get(serviceUrl("regdevice.php"));
    QTRY_COMPARE(service->Requests().size(), 1);
    // Finished must then carry "3", the answer set after the first request arrived.
    service->registrationAnswer = "3";
    client->Get(serviceUrl("regdevice.php"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, OutcomeMs);
    // Waiting past the 100 ms delay gives a late answer to the first request time to show up as a
    // second Finished.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toByteArray(), QByteArray("3"));
    QVERIFY(failed.isEmpty());
}

QTEST_GUILESS_MAIN(TestWebClient)
#include "tst_webclient.moc"
