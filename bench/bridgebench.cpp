// The bridge's benchmark. First a command's way through: a real mosquitto and a real
// tepidora-bridge serving one in-process simulated thermostat, the time from publishing
// {"temperature": X} on the thermostat's set topic to receiving its state with that manual
// temperature. Then the memory of the bridge's thermostats over many poll rounds: ten served
// thermostats in this process, each read once a round, one of them refusing, silent or closing
// mid-read in turn; what they publish is counted, not sent. Only loopback addresses are used.
#include "bench/bridgebench.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <list>
#include <malloc.h>
#include <optional>
#include <vector>

#include "bench/median.h"
#include "bench/memorybench.h"
#include "bridge/mqttconnection.h"
#include "bridge/servedthermostat.h"
#include "sim/simthermostat.h"
#include "tests/bridge/mosquittobroker.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {

constexpr const char *BrokerAddress = Loopback::BridgeBenchBroker;
constexpr unsigned short BrokerPort = Loopback::BridgeBenchBrokerPort;
constexpr const char *CommandSimAddress = Loopback::BridgeBenchSim;
constexpr const auto &PolledAddresses = Loopback::BridgeBenchPolled;

const QString TopicPrefix = QStringLiteral("tepidora");
constexpr int LongIntervalSeconds = 86400; // no read of the bridge's own comes between the figure's
constexpr int CommandRuns = 5;
constexpr double FirstCommandedDegrees = 19.0; // the simulator starts at 18.0
constexpr double CommandGoalSeconds = 1.2;
constexpr int StartTimeoutMs = 10000;
constexpr int CommandTimeoutMs = 10000;

constexpr int SilentReplyLimitMs = 200; // a silent thermostat's read ends this long after its request
constexpr int RoundTimeoutMs = 10000;   // a refused read takes the link's 2 s retry
constexpr double MemoryBoundPercent = 5.0;

QTextStream out(stdout);

bool fail(const QString &why)
{
    out << "tepidora-bench: " << why << Qt::endl;
    return false;
}

QString stateTopic(const QString &id) { return TopicPrefix + u'/' + id + QStringLiteral("/state"); }

// A state message's manual temperature in tenths of a degree; nothing for another message.
std::optional<int> manualTenths(const QByteArray &state)
{
    const QJsonValue manual = QJsonDocument::fromJson(state).object().value(QStringLiteral("manualTemperature"));
    if (!manual.isDouble())
        return std::nullopt;
    return qRound(manual.toDouble() * 10);
}

// The bridge as a user starts it, serving the one thermostat; what it logs is kept for a failure.
class BridgeProcess {
public:
    bool Start()
    {
        process.start(QStringLiteral(TEPIDORA_BRIDGE),
                      {QStringLiteral("--broker"), QStringLiteral("%1:%2").arg(BrokerAddress).arg(BrokerPort),
                       QStringLiteral("--address"), QString(CommandSimAddress), QStringLiteral("--interval"),
                       QString::number(LongIntervalSeconds)});
        return process.waitForStarted(StartTimeoutMs);
    }
    QString Log() { return QString::fromLocal8Bit(process.readAllStandardError()); }
    ~BridgeProcess()
    {
        process.terminate();
        if (!process.waitForFinished(StartTimeoutMs))
            process.kill();
        process.waitForFinished();
    }

private:
    QProcess process;
};

// A client of the broker that publishes the commands and takes the states the bridge publishes.
class CommandClient {
public:
    CommandClient() : connection(settings()) {}

    bool Connect(const QString &id)
    {
        QString problem;
        if (!connection.Start(&problem)
            || !E2eFixture::WaitFor([this] { return connection.IsConnected(); }, StartTimeoutMs))
            return false;
        QObject::connect(&connection, &MqttConnection::MessageReceived, &connection,
                         [this, topic = stateTopic(id)](const QString &received, const QByteArray &payload) {
                             if (received == topic)
                                 lastManualTenths = manualTenths(payload);
                         });
        connection.Subscribe(stateTopic(id));
        // The state the bridge keeps on the broker since its first read.
        return E2eFixture::WaitFor([this] { return lastManualTenths.has_value(); }, StartTimeoutMs);
    }

    // From publishing the command to receiving the state with its temperature, in seconds.
    std::optional<double> TimeCommand(const QString &id, double degrees)
    {
        const int tenths = qRound(degrees * 10);
        QElapsedTimer clock;
        clock.start();
        connection.Publish(TopicPrefix + u'/' + id + QStringLiteral("/set"),
                           QStringLiteral("{\"temperature\": %1}").arg(degrees, 0, 'f', 1).toUtf8(), false);
        if (!E2eFixture::WaitFor([&] { return lastManualTenths == tenths; }, CommandTimeoutMs))
            return std::nullopt;
        return clock.nsecsElapsed() / 1e9;
    }

private:
    static MqttConnection::Settings settings()
    {
        MqttConnection::Settings broker;
        broker.host = QString(BrokerAddress);
        broker.port = BrokerPort;
        broker.clientId = QStringLiteral("tepidora-bench");
        return broker;
    }

    MqttConnection connection;
    std::optional<int> lastManualTenths;
};

bool benchCommand()
{
    if (QStandardPaths::findExecutable("mosquitto", {"/usr/sbin", "/usr/local/sbin"}).isEmpty()) {
        out << "bridge, command to new state: left out, mosquitto is not installed" << Qt::endl;
        return true;
    }
    MosquittoBroker broker(QString(BrokerAddress), BrokerPort);
    if (!broker.Start())
        return fail(QStringLiteral("mosquitto does not start on %1:%2").arg(BrokerAddress).arg(BrokerPort));
    SimThermostat sim;
    sim.mac = QStringLiteral("0006661c0248");
    QString problem;
    if (!sim.Listen(QString(CommandSimAddress), SimThermostat::DefaultPort, &problem))
        return fail(QStringLiteral("the simulator does not listen on %1: %2").arg(CommandSimAddress, problem));
    BridgeProcess bridge;
    if (!bridge.Start())
        return fail(QStringLiteral("tepidora-bridge does not start"));
    const QString id = Bridge::StableId(sim.mac, QString(CommandSimAddress));
    CommandClient client;
    if (!client.Connect(id))
        return fail(QStringLiteral("no state of the thermostat reached the broker: %1").arg(bridge.Log()));

    std::vector<double> seconds;
    for (int run = 0; run < CommandRuns; ++run) {
        // Each command opens a connection of its own, as it would after an idle while.
        if (!E2eFixture::WaitFor([&] { return sim.OpenConnections() == 0; }, CommandTimeoutMs))
            return fail(QStringLiteral("the bridge kept its connection to the thermostat open"));
        const std::optional<double> taken = client.TimeCommand(id, FirstCommandedDegrees + run * 0.5);
        if (!taken)
            return fail(QStringLiteral("the new state did not come back: %1").arg(bridge.Log()));
        seconds.push_back(*taken);
        sim.ForgetReceived();
    }
    const auto [fastest, slowest] = std::minmax_element(seconds.begin(), seconds.end());
    out << "bridge, command to new state (set topic to state topic): " << Median(seconds) << " s, median of "
        << CommandRuns << " (" << *fastest << " to " << *slowest << " s; goal under "
        << QString::number(CommandGoalSeconds) << " s)" << Qt::endl;
    return true;
}

// One of the ten: the simulator and the bridge's thermostat served from it.
struct PolledThermostat {
    PolledThermostat(const QString &address, int index) : served(address, {}, LongIntervalSeconds)
    {
        sim.mac = QStringLiteral("0006661c%1").arg(index, 4, 16, QLatin1Char('0'));
        served.Link().replyLimitMs = SilentReplyLimitMs;
        QObject::connect(&served, &Bridge::ServedThermostat::Publish, &served,
                         [this](const QString &topic, const QByteArray &, bool) {
                             ++published;
                             if (topic.endsWith(QLatin1String("/state")))
                                 ++statesPublished;
                         });
    }

    SimThermostat sim;
    Bridge::ServedThermostat served;
    int published = 0;
    int statesPublished = 0;
};

SimThermostat::Behaviour faultOfRound(int round)
{
    constexpr std::array faults{SimThermostat::Behaviour::Refuse, SimThermostat::Behaviour::Silent,
                                SimThermostat::Behaviour::CloseMidBatch};
    return faults[std::size_t(round) % faults.size()];
}

bool linkIdle(PolledThermostat &thermostat)
{
    return thermostat.served.Link().CurrentState() == ThermostatLink::State::Idle;
}

// One round: every thermostat read once (Start reads at once when no read is under way), the
// round's faulty one misbehaving. True when every read started and ended, and each of the others,
// but not the faulty one, published its state.
bool pollRound(std::list<PolledThermostat> &thermostats, int round)
{
    PolledThermostat &faulty = *std::next(thermostats.begin(), round % int(thermostats.size()));
    faulty.sim.SetBehaviour(faultOfRound(round));
    std::vector<int> statesBefore;
    for (PolledThermostat &thermostat : thermostats) {
        statesBefore.push_back(thermostat.statesPublished);
        thermostat.served.Start();
        if (linkIdle(thermostat))
            return fail(QStringLiteral("round %1: no read started at %2").arg(round).arg(thermostat.served.Address()));
    }
    const bool ended = E2eFixture::WaitFor(
        [&] { return std::all_of(thermostats.begin(), thermostats.end(), linkIdle); }, RoundTimeoutMs);
    faulty.sim.SetBehaviour(SimThermostat::Behaviour::Normal);
    if (!ended)
        return fail(QStringLiteral("round %1: a read did not end").arg(round));
    auto before = statesBefore.begin();
    for (PolledThermostat &thermostat : thermostats) {
        // What the simulator keeps of every exchange is the harness's, not the bridge's.
        thermostat.sim.ForgetReceived();
        const bool read = thermostat.statesPublished != *before;
        if (read == (&thermostat == &faulty))
            return fail(QStringLiteral("round %1: %2 %3")
                            .arg(round)
                            .arg(read ? QStringLiteral("a state despite the fault of") : QStringLiteral("no state of"),
                                 thermostat.served.Address()));
        ++before;
    }
    return true;
}

bool pollRounds(std::list<PolledThermostat> &thermostats, int first, int last)
{
    for (int round = first; round < last; ++round)
        if (!pollRound(thermostats, round))
            return false;
    return true;
}

bool benchMemory(int rounds)
{
    // Memory the earlier figures gave back goes back to the system, so that taking it again
    // shows in the resident figure.
    malloc_trim(0);
    std::list<PolledThermostat> thermostats;
    for (std::size_t i = 0; i < std::size(PolledAddresses); ++i) {
        PolledThermostat &thermostat = thermostats.emplace_back(QString(PolledAddresses[i]), int(i));
        if (!thermostat.sim.Listen(thermostat.served.Address()))
            return fail(QStringLiteral("a simulator does not listen on %1").arg(thermostat.served.Address()));
    }
    const int warmUpRounds = rounds / 10; // the first tenth
    QElapsedTimer clock;
    clock.start();
    if (!pollRounds(thermostats, 0, warmUpRounds))
        return false;
    const std::optional<double> warmedUp = ResidentMiB();
    if (!pollRounds(thermostats, warmUpRounds, rounds))
        return false;
    const std::optional<double> end = ResidentMiB();
    if (!warmedUp || !end)
        return fail(QStringLiteral("the resident memory cannot be read"));

    int published = 0;
    for (const PolledThermostat &thermostat : thermostats)
        published += thermostat.published;
    const double growthPercent = (*end - *warmedUp) / *warmedUp * 100;
    out << "bridge, " << rounds << " poll rounds of " << thermostats.size()
        << " thermostats, one refusing, silent or closing mid-read in each: resident " << *warmedUp
        << " MiB after round " << warmUpRounds << ", " << *end << " MiB after round " << rounds << ": " << growthPercent
        << " % (bound " << QString::number(MemoryBoundPercent) << " %; " << published << " messages published; "
        << clock.elapsed() / 1000.0 << " s)" << Qt::endl;
    if (growthPercent > MemoryBoundPercent)
        return fail(QStringLiteral("the bridge's resident memory grew by %1 % over %2 poll rounds, more than %3 %")
                        .arg(growthPercent, 0, 'f', 2)
                        .arg(rounds - warmUpRounds)
                        .arg(MemoryBoundPercent));
    return true;
}

} // namespace

bool BenchBridge(int pollRounds)
{
    out << Qt::fixed << qSetRealNumberPrecision(3);
    return benchCommand() && benchMemory(pollRounds);
}
