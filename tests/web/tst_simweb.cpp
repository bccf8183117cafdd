// The console simulator's web service, as scripts/run.sh starts it: it says where it listens,
// answers with the chosen text, and prints each request without the password.
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "web/webclient.h"
#include "tests/loopback.h"

namespace {
const QString SimAddress = QString(Loopback::WebSimConsole);
constexpr quint16 WebPort = 8080;
constexpr int QuickMs = 5000;

// The simulator's output up to and including the first line holding text.
QByteArray readUntil(QProcess &sim, const QByteArray &text)
{
    QByteArray output = sim.readAllStandardOutput();
    while (!output.contains(text) && sim.waitForReadyRead(QuickMs))
        output += sim.readAllStandardOutput();
    return output;
}
} // namespace

class TestSimWeb : public QObject {
    Q_OBJECT
private slots:
    void servesAndPrintsRequestsWithoutThePassword();
};

void TestSimWeb::servesAndPrintsRequestsWithoutThePassword()
{
    QProcess sim;
    sim.start(QStringLiteral(TEPIDORA_SIM),
              {"--address", SimAddress, "--web", QString::number(WebPort), "--web-answer", "4"});
    const auto stop = qScopeGuard([&] {
        sim.kill();
        sim.waitForFinished(QuickMs);
    });
    const QByteArray started = readUntil(sim, "tepidora-sim: listening on");
    QVERIFY2(started.contains("tepidora-sim: web service listening on http://" + SimAddress.toLatin1() + ":8080/"),
             started.constData());

    WebClient client;
    QSignalSpy finished(&client, &WebClient::Finished);
    client.Get(QUrl(QStringLiteral("http://%1:%2/servizio/regdevice.php?cc=Tepidora&us=mario&pw=segreto%26x&mc=00")
                        .arg(SimAddress)
                        .arg(WebPort)));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, QuickMs);
    QCOMPARE(finished[0][0].toByteArray(), QByteArray("4"));

    const QByteArray printed = readUntil(sim, "mc=00");
    QVERIFY2(printed.contains("tepidora-sim: web GET /servizio/regdevice.php?cc=Tepidora&us=mario&pw=***&mc=00"),
             printed.constData());
    QVERIFY(!printed.contains("segreto"));
}

QTEST_GUILESS_MAIN(TestSimWeb)
#include "tst_simweb.moc"
