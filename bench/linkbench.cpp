// The link benchmark: times request-and-reply exchanges between the real window and an
// in-process simulated thermostat on loopback, beside the bare loopback round trip of a plain
// socket echo in the same process; then the window's start and close with a settings file of
// many known thermostats; and the bridge's figures. Only loopback addresses are used.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <functional>
#include <optional>

#include "bench/bridgebench.h"
#include "bench/discoverybench.h"
#include "bench/memorybench.h"
#include "bench/networkbench.h"
#include "bench/startupbench.h"
#include "bench/transferbench.h"
#include "bench/weekviewbench.h"
#include "link/tcpclient.h"
#include "sim/simthermostat.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {

const QString BenchAddress = QString(Loopback::Benchmark);
constexpr int BatchPairs = 20; // tasks 16 and 19 twenty times: 40 exchanges
constexpr int EchoRounds = 1000;
constexpr int BatchTimeoutMs = 20000;
constexpr int ManyThermostats = 10000;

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
    MainWindow &form = fixture.form();
    SimThermostat &sim = fixture.sim;
    QElapsedTimer clock;
    qint64 firstRequest = -1;
    qint64 lastReplyHandled = -1;
    int requests = 0;
    const auto onRequest = QObject::connect(&sim, &SimThermostat::MessageReceived, [&] {
        if (requests++ == 0)
            firstRequest = clock.nsecsElapsed();
    });
    // Connected after the window's own handler, so it runs once the last reply is handled.
    const auto onReply = QObject::connect(View(form).link, &ThermostatLink::PacketReceived, [&] {
        if (lastReplyHandled < 0 && requests == exchanges)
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

void runBatchOfPairs(MainWindow &form)
{
    QList<LinkTask> tasks;
    for (int i = 0; i < BatchPairs; ++i)
        tasks << LinkTask{Task::StatusRequest} << LinkTask{Task::NameRequest};
    View(form).link->Queue(View(form).active->Address(), tasks, OperationKind::Unnamed);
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

// A settings file with `count` known thermostats, all at loopback addresses.
QByteArray settingsWithThermostats(int count)
{
    QByteArray text = "[SENS]\r\nIP=" + BenchAddress.toLatin1() + "\r\nNETTYPE=1\r\n[LISTSENS]\r\n";
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("NAME%1=Termostato %1\r\nIPADDR%1=127.0.%2.%3\r\n")
                    .arg(i)
                    .arg(i / 250)
                    .arg(i % 250 + 1)
                    .toLatin1();
    return text;
}

struct SettingsTiming {
    qint64 startNs = 0; // the window's first showing, which reads the settings file
    qint64 closeNs = 0; // closing the window, which writes it
};

// Times the start and the close of the window with ManyThermostats known thermostats, and
// checks that all of them are read and written back.
std::optional<SettingsTiming> timeSettingsFile()
{
    WorkingFolder folder(settingsWithThermostats(ManyThermostats));
    AppWindows windows(AppWindows::Start::Hidden);
    MainWindow &form = windows.form();
    QElapsedTimer clock;
    clock.start();
    form.show();
    SettingsTiming timing;
    timing.startNs = clock.nsecsElapsed();
    View(form).Timer_startup->stop(); // nothing is to connect
    if (View(form).known.devList.Count() != ManyThermostats)
        return std::nullopt;
    clock.restart();
    if (!form.close())
        return std::nullopt;
    timing.closeNs = clock.nsecsElapsed();
    if (!folder.ReadSettings().contains(QStringLiteral("NAME%1=").arg(ManyThermostats - 1).toLatin1()))
        return std::nullopt;
    return timing;
}

int fail(const QString &why)
{
    out << "tepidora-bench: " << why << Qt::endl;
    return 1;
}

struct BenchOptions {
    bool bridgeOnly = false;
    int bridgePollRounds = DefaultBridgePollRounds;
};

// The options of the command line; nothing, after saying why, for a count it cannot take.
std::optional<BenchOptions> readOptions(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption bridgeOnly(QStringLiteral("bridge-only"), QStringLiteral("Only the bridge's figures."));
    const QCommandLineOption rounds(
        QStringLiteral("bridge-rounds"),
        QStringLiteral("Poll rounds of the bridge's memory run, at least %1 (%2 if not given).")
            .arg(FewestBridgePollRounds)
            .arg(DefaultBridgePollRounds),
        QStringLiteral("N"), QString::number(DefaultBridgePollRounds));
    parser.addOptions({bridgeOnly, rounds});
    parser.process(app);
    BenchOptions options;
    options.bridgeOnly = parser.isSet(bridgeOnly);
    bool ok = false;
    options.bridgePollRounds = parser.value(rounds).toInt(&ok);
    if (!ok || options.bridgePollRounds < FewestBridgePollRounds) {
        fail(QStringLiteral("--bridge-rounds takes a whole number from %1 up").arg(FewestBridgePollRounds));
        return std::nullopt;
    }
    return options;
}

// The exchanges with the simulator; prints their figures and returns 0, or fails.
int runLinkBench()
{
    // A loopback working folder, the simulator and the windows; the start-up refresh reaches
    // the simulator about a second after the window is shown.
    E2eFixture fixture(BenchAddress);
    MainWindow &form = fixture.form();
    if (!E2eFixture::WaitFor([&] { return View(form).link->HasHeardAThermostat() && fixture.IsIdle(); }, 10000))
        return fail(QStringLiteral("the start-up status refresh did not complete"));

    const std::optional<BatchTiming> refresh = timeBatch(fixture, 2, [&] { View(form).Info->RequestStatus(); });
    if (!refresh)
        return fail(QStringLiteral("the status refresh did not complete"));
    const std::optional<BatchTiming> batch = timeBatch(fixture, 2 * BatchPairs, [&] { runBatchOfPairs(form); });
    if (!batch)
        return fail(QStringLiteral("the batch did not complete"));
    const std::optional<double> echo = echoRoundTripMs();
    if (!echo)
        return fail(QStringLiteral("the loopback echo did not complete"));

    out << "status refresh (tasks 16, 19):    " << refresh->msPerExchange() << " ms per exchange" << Qt::endl;
    out << "batch of " << batch->exchanges << " requests, one connection: " << batch->msPerExchange()
        << " ms per exchange (" << batch->nanoseconds / 1e6 << " ms in all; target under 5 ms per exchange)"
        << Qt::endl;
    out << "loopback round trip (socket echo): " << *echo << " ms (" << EchoRounds << " rounds)" << Qt::endl;
    if (!PrintTransferFigures(fixture) || !BenchNetworkTab(fixture))
        return 1;
    if (!BenchWeekView(form))
        return fail(QStringLiteral("the week view did not open"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<BenchOptions> options = readOptions(app);
    if (!options)
        return 2;
    out << Qt::fixed << qSetRealNumberPrecision(3);
    if (options->bridgeOnly)
        return BenchBridge(options->bridgePollRounds) ? 0 : 1;
    // First, while the heap holds nothing freed by the other runs: memory they gave back would
    // hide a leak from the resident figure.
    if (!BenchMemory() || !BenchBridge(options->bridgePollRounds))
        return 1;
    if (const int failed = runLinkBench())
        return failed;

    const std::optional<SettingsTiming> settings = timeSettingsFile();
    if (!settings)
        return fail(QStringLiteral("the settings file with %1 thermostats was not read and written whole")
                        .arg(ManyThermostats));
    out << "settings file, " << ManyThermostats << " thermostats: start " << settings->startNs / 1e6 << " ms, close "
        << settings->closeNs / 1e6 << " ms (target under 200 ms each)" << Qt::endl;
    if (!BenchDiscovery())
        return 1;
    return BenchStartup() ? 0 : fail(QStringLiteral("a start-up probe did not show its window"));
}
