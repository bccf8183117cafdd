// The link benchmark: times request-and-reply exchanges between the real window and an
// in-process simulated thermostat on loopback, beside the bare loopback round trip of a plain
// socket echo in the same process. Only loopback addresses are used.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/main.h"
#include "link/tcpclient.h"
#include "sim/simthermostat.h"

namespace {

const QString BenchAddress = QStringLiteral("127.0.0.29");
constexpr int StatusRequestTask = 16;
constexpr int NameRequestTask = 19;
constexpr int BatchPairs = 20;  // tasks 16 and 19 twenty times: 40 exchanges
constexpr int EchoRounds = 1000;
constexpr int BatchTimeoutMs = 20000;

QTextStream out(stdout);

// Runs the event loop until done() holds; a real event loop, so socket events are handled
// the moment they arrive and the timings carry no polling delay.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    const QDeadlineTimer deadline(timeoutMs);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done())
            loop.exit(0);
        else if (deadline.hasExpired())
            loop.exit(1);
    });
    check.start(1);
    return loop.exec() == 0;
}

// The window reads tepidora.ini from its working directory: point it at the simulator.
bool enterWorkingDir(const QTemporaryDir &dir)
{
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return false;
    QFile ini(QStringLiteral("tepidora.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[SENS]\r\nIP=%1\r\nNETTYPE=1\r\n").arg(BenchAddress).toLatin1());
    return true;
}

struct BatchTiming {
    int exchanges = 0;
    qint64 nanoseconds = 0;
    double msPerExchange() const { return nanoseconds / 1e6 / exchanges; }
};

bool linkIdle(const TForm1 &form)
{
    return !form.IdTCPClient1->IsConnected() && !form.IdTCPClient1->IsConnecting();
}

// Runs one batch on one connection. Timed from the first request's arrival at the thermostat
// to the handling of the last reply, so the connect and the fixed delay before the first
// request are left out.
std::optional<BatchTiming> timeBatch(TForm1 &form, SimThermostat &sim, int exchanges,
                                     const std::function<void()> &start)
{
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
    const bool finished = waitUntil([&] { return lastReplyHandled >= 0 && linkIdle(form); }, BatchTimeoutMs);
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
        form.TaskList.Add(StatusRequestTask);
        form.TaskList.Add(NameRequestTask);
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
    if (!waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }, 2000))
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
    if (!waitUntil([&] { return rounds == EchoRounds; }, BatchTimeoutMs))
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

    SimThermostat sim;
    QString error;
    if (!sim.Listen(BenchAddress, SimThermostat::DefaultPort, &error))
        return fail(QStringLiteral("the simulator cannot listen on %1: %2").arg(BenchAddress, error));

    QTemporaryDir workDir;
    if (!enterWorkingDir(workDir))
        return fail(QStringLiteral("cannot prepare a working folder"));

    TForm1 form;
    form.show();
    // The start-up refresh reaches the simulator about a second after the window is shown.
    if (!waitUntil([&] { return !form.firstStart && form.TaskList.IsEmpty() && linkIdle(form); }, 10000))
        return fail(QStringLiteral("the start-up status refresh did not complete"));

    const std::optional<BatchTiming> refresh = timeBatch(form, sim, 2, [&] { form.reloadbutTab1Click(); });
    if (!refresh)
        return fail(QStringLiteral("the status refresh did not complete"));
    const std::optional<BatchTiming> batch = timeBatch(form, sim, 2 * BatchPairs, [&] { runBatchOfPairs(form); });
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
    return 0;
}
