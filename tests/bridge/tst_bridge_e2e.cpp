// tepidora-bridge as a process, against a real mosquitto and simulated thermostats on loopback:
// what it keeps on the broker, the commands it applies and refuses, and how it lives through a
// thermostat, a broker and its own process going away.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <memory>

#include "bridge/mqttconnection.h"
#include "sim/simthermostat.h"
#include "tests/bridge/mosquittobroker.h"
#include "tests/loopback.h"

namespace {

// The limit for every wait in these tests: for broker messages, for a connection to come up and
// for the bridge's process to finish.
constexpr int WaitMs = 15000;
const QString SimAddress = QString(Loopback::BridgeE2eSim);
const QString SecondAddress = QString(Loopback::BridgeE2eSecondSim);
// These MACs reappear inside ConfigTopic, SecondConfigTopic and the literal topics and ids further
// down, so all of them must change together.
const QString SecondMac = QStringLiteral("0006661a2b3d");
const QString Id = QStringLiteral("0006661a2b3c"); // the first simulator's MAC
const QString ConfigTopic = QStringLiteral("homeassistant/climate/tepidora_0006661a2b3c/config");
const QString SecondConfigTopic = QStringLiteral("homeassistant/climate/tepidora_0006661a2b3d/config");
// Given to the bridge as its MQTT password only so that its absence from the log can be checked.
const QString PasswordText = QStringLiteral("una-password-segreta");

// topic("state") gives "tepidora/0006661a2b3c/state"; every topic of the first simulator is built
// this way.
QString topic(const QString &leaf) { return QStringLiteral("tepidora/") + Id + u'/' + leaf; }

// A payload that is not a JSON object yields an empty object, so reading "ok" from it gives false
// instead of failing.
QJsonObject json(const QByteArray &payload) { return QJsonDocument::fromJson(payload).object(); }

struct Message {
    QString topic;
    QByteArray payload;
};

// A client of the broker that takes every message, retained ones included.
class Observer : public QObject {
public:
    // The subscription to every topic is made only when Connected arrives. Whether Start succeeded
    // is not looked at here; Connected() below is how a test learns that the client came up.
    explicit Observer(const MosquittoBroker &broker, const QString &id)
    {
        MqttConnection::Settings settings;
        settings.host = broker.address;
        settings.port = broker.port;
        settings.clientId = id;
        connection = std::make_unique<MqttConnection>(settings);
        connect(connection.get(), &MqttConnection::Connected, this, [this] { connection->Subscribe("#"); });
        connect(connection.get(), &MqttConnection::MessageReceived, this,
                [this](const QString &topic, const QByteArray &payload) { messages.append({topic, payload}); });
        QString problem;
        connection->Start(&problem);
    }

    // True once the connection is up, false after WaitMs without it.
    bool Connected() { return QTest::qWaitFor([this] { return connection->IsConnected(); }, WaitMs); }

    // The first message on topic, from the index'th on, whose payload passes the test.
    std::optional<QByteArray> WaitFor(const QString &topic, const std::function<bool(const QByteArray &)> &test,
                                      qsizetype from = 0)
    {
        // Each poll scans again from `from`, so a message that came at any time since that index
        // counts. Tests take Count() before acting and pass it here: with before = 7, messages 0
        // to 6, such as the retained state delivered on subscribing, are ignored.
        std::optional<QByteArray> found;
        (void)QTest::qWaitFor(
            [&] {
                // Stops at the first match, so the earliest passing message is the one returned.
                for (qsizetype i = from; i < messages.size() && !found; ++i)
                    if (messages.at(i).topic == topic && test(messages.at(i).payload))
                        found = messages.at(i).payload;
                return found.has_value();
            },
            WaitMs);
        // Empty when nothing matched within WaitMs; qWaitFor's own result is not needed, as found
        // says the same.
        return found;
    }
    std::optional<QByteArray> WaitFor(const QString &topic, qsizetype from = 0)
    {
        return WaitFor(topic, [](const QByteArray &) { return true; }, from);
    }
    std::optional<QByteArray> WaitForPayload(const QString &topic, const QByteArray &payload, qsizetype from = 0)
    {
        // Compares whole payloads; given an empty payload it waits for an empty message, the form
        // in which MQTT clears a retained topic.
        return WaitFor(topic, [payload](const QByteArray &received) { return received == payload; }, from);
    }
    qsizetype Count() const { return messages.size(); }
    // Looks only at what has arrived so far, without waiting.
    bool Received(const QString &topic) const
    {
        return std::any_of(messages.begin(), messages.end(), [&topic](const Message &m) { return m.topic == topic; });
    }
    void Publish(const QString &topic, const QByteArray &payload) { connection->Publish(topic, payload, false); }

private:
    std::unique_ptr<MqttConnection> connection;
    QList<Message> messages;
};

} // namespace

class TestBridgeE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void retainsConfigStateAndAvailability();
    void commandChangesTheThermostatAndIsReadBack_data();
    void commandChangesTheThermostatAndIsReadBack();
    void badCommandIsAnsweredAndNothingSent_data();
    void badCommandIsAnsweredAndNothingSent();
    void thermostatThatStopsAnsweringIsUnavailableUntilItIsBack();
    void brokerThatComesBackGetsEverythingAgain();
    void killedBridgeLeavesItsWill();
    void terminatedBridgeSaysOfflineAndEndsWell();
    void passwordNeverAppearsInTheLog_data();
    void passwordNeverAppearsInTheLog();
    void thermostatLeftOutOfTheListLosesItsConfig();
    void thermostatLeftOutAcrossARestartLosesItsConfig();

private:
    // Starts the bridge on the test's broker with these arguments after the broker's.
    void startBridge(const QStringList &arguments, const QProcessEnvironment &environment = {});
    // Waits until the bridge has published the first thermostat's state.
    void waitForState(Observer &observer);
    QString writeSettings(const QStringList &addresses);

    // All five are made fresh by init and dropped by cleanup, so no retained message, simulator
    // state or file outlives a test.
    std::unique_ptr<MosquittoBroker> broker;
    std::unique_ptr<SimThermostat> sim;
    std::unique_ptr<SimThermostat> second;
    std::unique_ptr<QProcess> bridge;
    std::unique_ptr<QTemporaryDir> folder;
};

void TestBridgeE2e::init()
{
    // A new broker for each test keeps nothing on disk, so each test starts with no retained
    // messages.
    broker = std::make_unique<MosquittoBroker>(Loopback::BridgeE2eBroker, Loopback::BridgeE2eBrokerPort);
    QVERIFY2(broker->Start(), "mosquitto does not start");
    sim = std::make_unique<SimThermostat>();
    QVERIFY(sim->Listen(SimAddress));
    second = std::make_unique<SimThermostat>();
    // Given its own MAC and name so that its topics and configuration differ from the first
    // simulator's.
    second->mac = SecondMac;
    second->name = QStringLiteral("Camera");
    QVERIFY(second->Listen(SecondAddress));
    folder = std::make_unique<QTemporaryDir>();
}

void TestBridgeE2e::cleanup()
{
    // The bridge is ended and waited for first, while the broker and simulators it talks to still
    // exist.
    if (bridge) {
        bridge->kill();
        bridge->waitForFinished();
    }
    bridge.reset();
    sim.reset();
    second.reset();
    broker.reset();
    folder.reset();
}

void TestBridgeE2e::startBridge(const QStringList &arguments, const QProcessEnvironment &environment)
{
    // A previous bridge is killed and waited for, so two never run against the broker at once.
    if (bridge) {
        bridge->kill();
        bridge->waitForFinished();
    }
    bridge = std::make_unique<QProcess>();
    // Standard output and error come as one stream, which passwordNeverAppearsInTheLog reads
    // whole.
    bridge->setProcessChannelMode(QProcess::MergedChannels);
    bridge->setWorkingDirectory(folder->path());
    QProcessEnvironment merged = QProcessEnvironment::systemEnvironment();
    // Values in environment override the system's; the default empty one changes nothing.
    merged.insert(environment);
    bridge->setProcessEnvironment(merged);
    // The broker's address and port always come first, as in --broker <address>:<port> --address
    // <sim> --interval 3600.
    bridge->start(TEPIDORA_BRIDGE,
                  QStringList{"--broker", QStringLiteral("%1:%2").arg(broker->address).arg(broker->port)} + arguments);
    QVERIFY(bridge->waitForStarted());
}

// QVERIFY here marks the test failed but returns only from this helper; the calling test runs on.
void TestBridgeE2e::waitForState(Observer &observer) { QVERIFY(observer.WaitFor(topic("state"))); }

// Writes a [LISTSENS] list into the bridge's working folder, replacing any earlier one: {A, B}
// gives NAME0=T0, IPADDR0=A, NAME1=T1, IPADDR1=B, each line ending in CRLF. A failed or short
// write ends the run.
QString TestBridgeE2e::writeSettings(const QStringList &addresses)
{
    QByteArray list = "[LISTSENS]\r\n";
    for (qsizetype i = 0; i < addresses.size(); ++i)
        list += QStringLiteral("NAME%1=T%1\r\nIPADDR%1=%2\r\n").arg(i).arg(addresses.at(i)).toLatin1();
    const QString path = folder->filePath("tepidora.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size())
        qFatal("cannot write the settings file");
    return path;
}

// The state holds the fields of `status --json` and `settings --json`; everything but the
// command's result is retained, so a client that comes later finds it all.
void TestBridgeE2e::retainsConfigStateAndAvailability()
{
    startBridge({"--address", SimAddress, "--interval", "3600"});
    {
        // The first observer is gone before the later one connects, so everything the later one
        // gets comes from what the broker retained.
        Observer first(*broker, "first");
        waitForState(first);
    }
    Observer later(*broker, "later");
    const std::optional<QByteArray> state = later.WaitFor(topic("state"));
    QVERIFY(state);
    const QJsonObject fields = json(*state);
    // These are the simulator's defaults; it holds temperatures in tenths, as a room temperature
    // of 195 later reads back as 19.5.
    QCOMPARE(fields.value("temperature").toDouble(), 21.5);
    QCOMPARE(fields.value("setPoint").toDouble(), 20.0);
    QCOMPARE(fields.value("manualTemperature").toDouble(), 18.0);
    QCOMPARE(fields.value("mode").toString(), "auto");
    QCOMPARE(fields.value("season").toString(), "winter");
    QCOMPARE(fields.value("correction").toDouble(), -0.5);
    QCOMPARE(fields.value("sensitivity").toString(), "medium");
    QCOMPARE(fields.value("delta").toInt(), 5);
    QCOMPARE(fields.value("name").toString(), "Simulatore");
    QCOMPARE(fields.value("clock").toObject().value("hour").toInt(), 7);
    QVERIFY(later.WaitForPayload(topic("availability"), "online"));
    QVERIFY(later.WaitForPayload("tepidora/bridge/status", "online"));

    const std::optional<QByteArray> config = later.WaitFor(ConfigTopic);
    QVERIFY(config);
    const QJsonObject climate = json(*config);
    for (const char *key : {"unique_id", "name", "device", "availability", "availability_mode",
                            "current_temperature_topic", "current_temperature_template", "temperature_state_topic",
                            "temperature_command_topic", "min_temp", "max_temp", "temp_step", "precision",
                            "mode_state_topic", "mode_command_topic", "modes", "preset_modes",
                            "preset_mode_state_topic", "preset_mode_command_topic"})
        QVERIFY2(climate.contains(key), key);
    QCOMPARE(climate.value("name").toString(), "Simulatore");
    QCOMPARE(climate.value("device").toObject().value("name").toString(), "Simulatore");
    QCOMPARE(climate.value("current_temperature_topic").toString(), topic("state"));
    QCOMPARE(climate.value("temperature_command_topic").toString(), topic("set/temperature"));
    QCOMPARE(climate.value("availability").toArray().size(), 2);
}

// A command goes out at once, in one connection with its read-back, which is the result's state
// and is published as the new state.
void TestBridgeE2e::commandChangesTheThermostatAndIsReadBack_data()
{
    QTest::addColumn<QString>("leaf");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    // Six of the simulator's own fields in its units, read after the command. Traced from the
    // rows: temperatures and correction in tenths (23.5 as 235, -0.5 as -5), mode manual 0, auto
    // 1, jolly 2, season summer 0, winter 1, sensitivity medium 1, low 2; untouched fields keep
    // the defaults 180 1 1 5 -5 1.
    QTest::addColumn<QString>("thermostat"); // manual temperature, mode, season, delta, correction, sensitivity
    QTest::newRow("set, temperature and mode")
        << "set" << QByteArray(R"({"temperature": 23.5, "mode": "manual"})") << "manualTemperature"
        << QJsonValue(23.5) << "235 0 1 5 -5 1";
    QTest::newRow("set, the advanced settings")
        << "set" << QByteArray(R"({"season": "summer", "delta": 8, "correction": 1.5, "sensitivity": "low"})")
        << "sensitivity" << QJsonValue("low") << "180 1 0 8 15 2";
    QTest::newRow("bare temperature") << "set/temperature" << QByteArray("19.5") << "manualTemperature"
                                      << QJsonValue(19.5) << "195 1 1 5 -5 1";
    QTest::newRow("bare mode") << "set/mode" << QByteArray("jolly") << "mode" << QJsonValue("jolly")
                               << "180 2 1 5 -5 1";
}

void TestBridgeE2e::commandChangesTheThermostatAndIsReadBack()
{
    QFETCH(QString, leaf);
    QFETCH(QByteArray, payload);
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(QString, thermostat);
    startBridge({"--address", SimAddress, "--interval", "3600"});
    Observer observer(*broker, "observer");
    waitForState(observer);
    // Messages up to here, the retained state among them, are skipped by the waits below, so only
    // what follows the command counts.
    const qsizetype before = observer.Count();
    observer.Publish(topic(leaf), payload);

    const std::optional<QByteArray> result = observer.WaitFor(topic("result"), before);
    QVERIFY(result);
    QVERIFY2(json(*result).value("ok").toBool(), result->constData());
    QCOMPARE(json(*result).value("state").toObject().value(field), value);
    // The read-back value must also reach the state topic, not only the result.
    QVERIFY(observer.WaitFor(
        topic("state"), [&](const QByteArray &state) { return json(state).value(field) == value; }, before));
    const SimStatus &status = sim->status;
    // Read straight from the simulator, so this checks what the thermostat holds, not what the
    // bridge reports.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(status.manualTemp)
                 .arg(status.mode)
                 .arg(status.season)
                 .arg(status.delta)
                 .arg(sim->advanced.correction)
                 .arg(sim->advanced.sensitivity),
             thermostat);
}

// Refused before anything is sent: the thermostat hears nothing more, and the bridge goes on.
void TestBridgeE2e::badCommandIsAnsweredAndNothingSent_data()
{
    QTest::addColumn<QString>("leaf");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("error");
    // Each error is a part of the bridge's Italian message, matched with contains.
    QTest::newRow("not JSON") << "set" << QByteArray("{mode:auto") << QString::fromUtf8("non è un oggetto JSON");
    QTest::newRow("unknown field") << "set" << QByteArray(R"({"fan":"on"})") << "il campo fan non esiste";
    QTest::newRow("wrong type") << "set" << QByteArray(R"({"temperature":"21"})") << "deve essere un numero";
    QTest::newRow("fails its check") << "set" << QByteArray(R"({"temperature":40.1})")
                                     << "Valore temperatura non valido";
    // Valid JSON apart from its size: 14 bytes, 4096 spaces and a closing brace make 4111 bytes,
    // so only the size limit can refuse it.
    QTest::newRow("over 4 KiB") << "set" << QByteArray(R"({"mode":"auto")") + QByteArray(4096, ' ') + "}"
                                << "supera i 4096 byte";
    QTest::newRow("bare temperature not a number") << "set/temperature" << QByteArray("caldo")
                                                   << "deve essere un numero";
    QTest::newRow("bare mode unknown") << "set/mode" << QByteArray("heat") << "mode deve essere";
}

void TestBridgeE2e::badCommandIsAnsweredAndNothingSent()
{
    QFETCH(QString, leaf);
    QFETCH(QByteArray, payload);
    QFETCH(QString, error);
    startBridge({"--address", SimAddress, "--interval", "3600"});
    Observer observer(*broker, "observer");
    waitForState(observer);
    // Waits until the bridge has closed the connection of its first read, so the snapshot of what
    // the simulator heard is complete.
    QTRY_COMPARE(sim->OpenConnections(), 0);
    const QStringList heard = sim->Received();
    const qsizetype before = observer.Count();
    observer.Publish(topic(leaf), payload);

    const std::optional<QByteArray> result = observer.WaitFor(topic("result"), before);
    QVERIFY(result);
    QCOMPARE(json(*result).value("ok").toBool(), false);
    QVERIFY2(json(*result).value("error").toString().contains(error), result->constData());
    QCOMPARE(sim->Received(), heard);
    // Still only the connection of the first read: the refused command opened none.
    QCOMPARE(sim->ConnectionCount(), 1);

    // A good command after the bad one shows the bridge goes on; the refused result has ok false,
    // so this wait from before passes over it.
    observer.Publish(topic("set/temperature"), "22");
    QVERIFY(observer.WaitFor(
        topic("result"), [](const QByteArray &answer) { return json(answer).value("ok").toBool(); }, before));
}

// Unavailable only after two reads in a row fail; available again after one succeeds.
void TestBridgeE2e::thermostatThatStopsAnsweringIsUnavailableUntilItIsBack()
{
    // The shortest interval, so reads follow one another quickly enough for two failures in a row
    // to come within WaitMs.
    startBridge({"--address", SimAddress, "--interval", "1"});
    Observer observer(*broker, "observer");
    QVERIFY(observer.WaitForPayload(topic("availability"), "online"));
    sim->SetBehaviour(SimThermostat::Behaviour::Refuse);
    const qsizetype refused = observer.Count();
    QVERIFY(observer.WaitForPayload(topic("availability"), "offline", refused));
    // At least one read must have reached the simulator, so offline follows reads that were
    // refused, not reads that never happened.
    QVERIFY2(sim->ConnectionCount() >= 1, "never read");

    sim->SetBehaviour(SimThermostat::Behaviour::Normal);
    // A new room temperature, 19.5 once read, shows the state after recovery comes from a fresh
    // read.
    sim->status.roomTemp = 195;
    // Without this index the online seen at the start would satisfy the wait below at once.
    const qsizetype back = observer.Count();
    QVERIFY(observer.WaitForPayload(topic("availability"), "online", back));
    QVERIFY(observer.WaitFor(
        topic("state"), [](const QByteArray &state) { return json(state).value("temperature").toDouble() == 19.5; },
        back));
}

// The broker forgets everything it kept (it keeps nothing on disk): the bridge, connected again,
// publishes it all again.
void TestBridgeE2e::brokerThatComesBackGetsEverythingAgain()
{
    startBridge({"--address", SimAddress, "--interval", "3600"});
    {
        Observer before(*broker, "before");
        waitForState(before);
    }
    // Stop kills mosquitto and Start runs it again with the same configuration and address; as it
    // kept nothing on disk, it comes back empty.
    broker->Stop();
    QVERIFY(broker->Start());
    Observer after(*broker, "after");
    QVERIFY(after.WaitFor(ConfigTopic));
    QVERIFY(after.WaitFor(topic("state")));
    QVERIFY(after.WaitForPayload(topic("availability"), "online"));
    QVERIFY(after.WaitForPayload("tepidora/bridge/status", "online"));
}

void TestBridgeE2e::killedBridgeLeavesItsWill()
{
    startBridge({"--address", SimAddress, "--interval", "3600"});
    Observer observer(*broker, "observer");
    // Waiting for online first makes sure the bridge was connected to the broker before it is
    // killed.
    QVERIFY(observer.WaitForPayload("tepidora/bridge/status", "online"));
    const qsizetype before = observer.Count();
    // QProcess::kill sends SIGKILL, which the bridge cannot catch, so the offline that follows has
    // to come from the broker.
    bridge->kill();
    QVERIFY(observer.WaitForPayload("tepidora/bridge/status", "offline", before));
}

void TestBridgeE2e::terminatedBridgeSaysOfflineAndEndsWell()
{
    startBridge({"--address", SimAddress, "--interval", "3600"});
    {
        Observer observer(*broker, "observer");
        waitForState(observer);
    }
    ::kill(pid_t(bridge->processId()), SIGTERM);
    QVERIFY(bridge->waitForFinished(WaitMs));
    // SIGTERM, unlike kill(), lets the bridge end by itself, so it must exit normally with code 0.
    QCOMPARE(bridge->exitStatus(), QProcess::NormalExit);
    QCOMPARE(bridge->exitCode(), 0);
    Observer later(*broker, "later");
    // This observer connects after the bridge has gone, so the offline it finds must be retained.
    QVERIFY(later.WaitForPayload("tepidora/bridge/status", "offline"));
}

void TestBridgeE2e::passwordNeverAppearsInTheLog_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("password file") << true;
    QTest::newRow("environment") << false;
}

// With --verbose the link's trace and the bridge's lines are all there, the password never.
void TestBridgeE2e::passwordNeverAppearsInTheLog()
{
    QFETCH(bool, fromFile);
    // --verbose turns on both traces the log check below looks for.
    QStringList arguments{"--address", SimAddress, "--interval", "3600", "--username", "casa", "--verbose"};
    QProcessEnvironment environment;
    if (fromFile) {
        QFile file(folder->filePath("password"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(PasswordText.toUtf8() + "\n");
        arguments << "--password-file" << file.fileName();
    } else {
        environment.insert("TEPIDORA_MQTT_PASSWORD", PasswordText);
    }
    startBridge(arguments, environment);
    Observer observer(*broker, "observer");
    waitForState(observer);
    const qsizetype before = observer.Count();
    // A command makes the bridge send to the thermostat and publish, so both traces have lines to
    // write.
    observer.Publish(topic("set/temperature"), "21");
    QVERIFY(observer.WaitFor(topic("result"), before));
    ::kill(pid_t(bridge->processId()), SIGTERM);
    QVERIFY(bridge->waitForFinished(WaitMs));
    const QString log = QString::fromUtf8(bridge->readAll());
    QVERIFY2(log.contains("sent") && log.contains("published"), qPrintable(log)); // both traces were on
    QVERIFY2(!log.contains(PasswordText), qPrintable(log));
}

// The window's list loses a thermostat while the bridge runs: its configuration goes.
void TestBridgeE2e::thermostatLeftOutOfTheListLosesItsConfig()
{
    const QString settings = writeSettings({SimAddress, SecondAddress});
    startBridge({"--settings", settings, "--interval", "3600"});
    Observer observer(*broker, "observer");
    QVERIFY(observer.WaitFor(ConfigTopic));
    QVERIFY(observer.WaitFor(SecondConfigTopic));
    const qsizetype before = observer.Count();
    // Rewrites the same file under the running bridge, which is expected to notice and drop the
    // second thermostat.
    writeSettings({SimAddress});
    // Empty payloads clear the second thermostat's retained configuration and state on the broker.
    QVERIFY(observer.WaitForPayload(SecondConfigTopic, {}, before));
    QVERIFY(observer.WaitForPayload("tepidora/0006661a2b3d/state", {}, before));
    Observer later(*broker, "later");
    QVERIFY(later.WaitFor(ConfigTopic));
    // ConfigTopic may come before other retained messages, so this wait gives them time to arrive
    // before checking that the second's configuration is not among them.
    QTest::qWait(500); // the rest of what is retained
    QVERIFY(!later.Received(SecondConfigTopic));
}

// Left out while the bridge was not running: the bridge finds it in what the broker kept.
void TestBridgeE2e::thermostatLeftOutAcrossARestartLosesItsConfig()
{
    // Both thermostats given as --address arguments, without a settings file.
    startBridge({"--address", SimAddress, "--address", SecondAddress, "--interval", "3600"});
    Observer observer(*broker, "observer");
    QVERIFY(observer.WaitFor(ConfigTopic));
    QVERIFY(observer.WaitFor(SecondConfigTopic));
    ::kill(pid_t(bridge->processId()), SIGTERM);
    QVERIFY(bridge->waitForFinished(WaitMs));
    // The same observer stays connected across the restart; from this index on only the new
    // bridge's messages count.
    const qsizetype before = observer.Count();
    startBridge({"--address", SimAddress, "--interval", "3600"});
    QVERIFY(observer.WaitForPayload(SecondConfigTopic, {}, before));
    QVERIFY(observer.WaitFor(
        "tepidora/bridge/thermostats",
        [](const QByteArray &ids) { return json(ids) == QJsonObject{{"0006661a2b3c", SimAddress}}; }, before));
}

QTEST_MAIN(TestBridgeE2e)
#include "tst_bridge_e2e.moc"
