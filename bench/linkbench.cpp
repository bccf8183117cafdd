// The link benchmark: times request-and-reply exchanges between the real window and an
// in-process simulated thermostat on loopback, beside the bare loopback round trip of a plain
// socket echo in the same process. Only loopback addresses are used.
#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <functional>
#include <optional>

#include "app/main.h"
#include "bench/weekviewbench.h"
#include "link/tcpclient.h"
#include "sim/simthermostat.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {

const QString BenchAddress = QString(Loopback::Benchmark);
constexpr int BatchPairs = 20; // tasks 16 and 19 twenty times: 40 exchanges
constexpr int EchoRounds = 1000;
constexpr int BatchTimeoutMs = 20000;

QTextStream out(stdout);

struct BatchTiming {
    int exchanges = 0;
    qint64 nanoseconds = 0;
    double msPerExchange() const { return nanoseconds / 1e6 / exchanges; }
};

// Runs one batch on one connection. Timed from the first request's arrival at the thermostat
// to the handling of the last reply, so the connect and the fixed delay before the first
// request are left out.
std::optional<BatchTiming> timeBatch(E2eFixture &fixture, int exchanges, const std::function<void()> &start)
{
    TForm1 &form = fixture.form();
    SimThermostat &sim = fixture.sim;
    QElapsedTimer clock;
    qint64 firstRequest = -1;
    qint64 lastReplyHandled = -1;
    int requests = 0;
    const auto onRequest = QObject::connect(&sim, &SimThermostat::MessageReceived, [&] {
        if (requests++ == 0)
            firstRequest = clock.nsecsElapsed();
    });
    // Connected after the engine's own handler, so it runs once the arrived reply is handled.
    const auto onReply = QObject::connect(form.IdTCPClient1, &TcpLineClient::InputReady, [&] {
        if (lastReplyHandled < 0 && requests == exchanges && form.TaskList.IsEmpty() && !form.wait_responce)
            lastReplyHandled = clock.nsecsElapsed();
    });
    clock.start();
    start();
    const bool finished =
        E2eFixture::WaitFor([&] { return lastReplyHandled >= 0 && fixture.IsIdle(); }, BatchTimeoutMs);
    QObject::disconnect(onRequest);
    QObject::disconnect(onReply);
    if (!finished || requests != exchanges)
        return std::nullopt;
    return BatchTiming{exchanges, lastReplyHandled - firstRequest};
}

void runBatchOfPairs(TForm1 &form)
{
    form.IdTCPClient1->SetHost(form.ipSensor);
    for (int i = 0; i < BatchPairs; ++i) {
        form.TaskList.Add(Task::StatusRequest);
        form.TaskList.Add(Task::NameRequest);
    }
    form.OpenConnection(true, 5);
}

// The bare loopback round trip: a message echoed by a plain socket, one at a time.
std::optional<double> echoRoundTripMs()
{
    QTcpServer server;
    if (!server.listen(QHostAddress(BenchAddress), 0))
        return std::nullopt;
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket *peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] { peer->write(peer->readAll()); });
    });

    QTcpSocket client;
    client.connectToHost(QHostAddress(BenchAddress), server.serverPort());
    if (!E2eFixture::WaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, 2000))
        return std::nullopt;

    const QByteArray message("*MK1600*#\r\n");
    QByteArray echoed;
    int rounds = 0;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] {
        echoed += client.readAll();
        if (echoed.size() < message.size())
            return;
        echoed.clear();
        if (++rounds < EchoRounds)
            client.write(message);
    });
    QElapsedTimer clock;
    clock.start();
    client.write(message);
    if (!E2eFixture::WaitFor([&] { return rounds == EchoRounds; }, BatchTimeoutMs))
        return std::nullopt;
    return clock.nsecsElapsed() / 1e6 / EchoRounds;
}

int fail(const QString &why)
{
    out << "tepidora-bench: " << why << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // A loopback working folder, the simulator and the windows; the start-up refresh reaches
    // the simulator about a second after the window is shown.
    E2eFixture fixture(BenchAddress);
    TForm1 &form = fixture.form();
    if (!E2eFixture::WaitFor([&] { return !form.firstStart && form.TaskList.IsEmpty() && fixture.IsIdle(); }, 10000))
        return fail(QStringLiteral("the start-up status refresh did not complete"));

    const std::optional<BatchTiming> refresh = timeBatch(fixture, 2, [&] { form.reloadbutTab1Click(); });
    if (!refresh)
        return fail(QStringLiteral("the status refresh did not complete"));
    const std::optional<BatchTiming> batch = timeBatch(fixture, 2 * BatchPairs, [&] { runBatchOfPairs(form); });
    if (!batch)
        return fail(QStringLiteral("the batch did not complete"));
    const std::optional<double> echo = echoRoundTripMs();
    if (!echo)
        return fail(QStringLiteral("the loopback echo did not complete"));

    out << Qt::fixed << qSetRealNumberPrecision(3);
    out << "status refresh (tasks 16, 19):    " << refresh->msPerExchange() << " ms per exchange" << Qt::endl;
    out << "batch of " << batch->exchanges << " requests, one connection: " << batch->msPerExchange()
        << " ms per exchange (" << batch->nanoseconds / 1e6 << " ms in all; target under 5 ms per exchange)"
        << Qt::endl;
    out << "loopback round trip (socket echo): " << *echo << " ms (" << EchoRounds << " rounds)" << Qt::endl;
    if (!BenchWeekView(form))
        return fail(QStringLiteral("the week view did not open"));
    return 0;
}
