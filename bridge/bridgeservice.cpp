/*
 * Runs the bridge: one MQTT connection shared by a ServedThermostat for each served address.
 * Thermostats publish through Publish, which traces and forwards to the broker; messages on the
 * P/ID/set topics are routed by id to the thermostat that reports it. knownIds maps ids to
 * addresses and is retained on bridge/thermostats, so that the retained topics of ids no longer
 * served, including those left by an earlier run, can be emptied. Start starts the broker
 * connection before Serve creates the thermostats.
 */
#include "bridge/bridgeservice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <algorithm>

// The messages to and from the broker: on with --verbose, as the link's trace.
Q_LOGGING_CATEGORY(lcBroker, "tepidora.broker", QtInfoMsg)

namespace Bridge {

namespace {
// How long Stop lets the broker connection take to close.
constexpr int CloseTimeoutMs = 2000;
const QByteArray Online = "online";
const QByteArray Offline = "offline";

// The will publishes "offline" on bridge/status if the connection drops without Stop; Stop gives
// the same payload to Close itself.
MqttConnection::Settings withWill(MqttConnection::Settings broker, const QString &statusTopic)
{
    broker.willTopic = statusTopic;
    broker.willPayload = Offline;
    return broker;
}
} // namespace

BridgeService::BridgeService(const MqttConnection::Settings &broker, const TopicPrefixes &prefixes,
                             int intervalSeconds, QObject *parent)
    : QObject(parent), broker(withWill(broker, prefixes.topics + QStringLiteral("/bridge/status"))),
      prefixes(prefixes), intervalSeconds(intervalSeconds)
{
    // Each (re)connection goes through BrokerConnected, which subscribes and republishes.
    connect(&this->broker, &MqttConnection::Connected, this, &BridgeService::BrokerConnected);
    connect(&this->broker, &MqttConnection::Disconnected, this,
            [this] { emit Log(tr("Connessione con il broker persa: nuovo tentativo tra poco.")); });
    connect(&this->broker, &MqttConnection::MessageReceived, this, &BridgeService::MessageReceived);
}

bool BridgeService::Start(const QStringList &addresses, QString *problem)
{
    // When the broker cannot be started, false is returned and no thermostat is created.
    if (!broker.Start(problem))
        return false;
    Serve(addresses);
    return true;
}

void BridgeService::Serve(const QStringList &addresses)
{
    // Thermostats whose address is no longer listed are withdrawn before being destroyed.
    for (auto it = served.begin(); it != served.end();) {
        if (addresses.contains((*it)->Address())) {
            ++it;
            continue;
        }
        emit Log(tr("Termostato %1 non più servito.").arg((*it)->Address()));
        (*it)->Withdraw();
        it = served.erase(it);
    }
    // Only new addresses get a thermostat; those already served keep their state, and an address
    // listed twice is served once.
    for (const QString &address : addresses) {
        if (ServedAt(address))
            continue;
        auto thermostat = std::make_unique<ServedThermostat>(address, prefixes, intervalSeconds);
        connect(thermostat.get(), &ServedThermostat::Publish, this, &BridgeService::Publish);
        connect(thermostat.get(), &ServedThermostat::Log, this, &BridgeService::Log);
        // An id learnt at an address can make an older id there stale.
        connect(thermostat.get(), &ServedThermostat::Identified, this, [this] { ClearStaleIds(); });
        thermostat->Start();
        served.push_back(std::move(thermostat));
    }
    // Ids of the addresses just dropped are now stale and get cleared.
    ClearStaleIds();
}

void BridgeService::Publish(const QString &topic, const QByteArray &payload, bool retain)
{
    // The trace shows at most the first 200 bytes of a payload.
    qCDebug(lcBroker).noquote() << "published" << topic << QString::fromUtf8(payload.left(200));
    broker.Publish(topic, payload, retain);
}

void BridgeService::Stop()
{
    // Every thermostat's link is stopped before the broker connection is closed.
    for (const std::unique_ptr<ServedThermostat> &thermostat : served)
        thermostat->Link().Stop();
    broker.Close(Topic(QStringLiteral("bridge/status")), Offline, CloseTimeoutMs);
}

void BridgeService::BrokerConnected()
{
    emit Log(tr("Connesso al broker."));
    // Subscribing to the retained map brings back the ids an earlier run published; "+" matches
    // one level, so both P/ID/set and P/ID/set/NAME arrive.
    broker.Subscribe(Topic(QStringLiteral("bridge/thermostats")));
    broker.Subscribe(Topic(QStringLiteral("+/set")));
    broker.Subscribe(Topic(QStringLiteral("+/set/+")));
    // Retained, so it replaces the will's "offline" for later subscribers.
    Publish(Topic(QStringLiteral("bridge/status")), Online, true);
    for (const std::unique_ptr<ServedThermostat> &thermostat : served)
        thermostat->PublishRetained();
    ClearStaleIds();
    // Publishes the map even when ClearStaleIds found no change.
    if (!knownIds.isEmpty())
        PublishKnownIds();
}

// P/ID/set, P/ID/set/temperature, P/ID/set/mode; and what the broker kept of the ids.
void BridgeService::MessageReceived(const QString &topic, const QByteArray &payload)
{
    qCDebug(lcBroker).noquote() << "received" << topic << QString::fromUtf8(payload.left(200));
    if (topic == Topic(QStringLiteral("bridge/thermostats"))) {
        TakeKnownIds(payload);
        return;
    }
    // The text after "prefix/": "tepidora/abc/set/mode" gives id "abc" and command "set/mode".
    const QString underPrefix = topic.mid(prefixes.topics.size() + 1);
    const qsizetype slash = underPrefix.indexOf(u'/');
    if (!topic.startsWith(Topic({})) || slash < 0)
        return;
    // A message for an id no served thermostat reports is ignored.
    if (ServedThermostat *thermostat = ServedWithId(underPrefix.left(slash)))
        thermostat->TakeCommand(underPrefix.mid(slash + 1), payload);
}

// Ids published by an earlier run are added to those known, so that they are cleared once stale.
void BridgeService::TakeKnownIds(const QByteArray &payload)
{
    // Malformed JSON gives an empty object and adds nothing; ids already known keep their address,
    // and entries whose value is not a string are skipped.
    const QJsonObject kept = QJsonDocument::fromJson(payload).object();
    for (auto entry = kept.begin(); entry != kept.end(); ++entry)
        if (!knownIds.contains(entry.key()) && entry.value().isString())
            knownIds.insert(entry.key(), entry.value().toString());
    ClearStaleIds();
}

// An id is stale when no thermostat is served at its address, or the one served there has
// another id. A thermostat whose id is not yet known keeps the ids of its address.
void BridgeService::ClearStaleIds()
{
    // The map is rebuilt from scratch and compared with the old one at the end.
    QMap<QString, QString> now;
    for (auto entry = knownIds.begin(); entry != knownIds.end(); ++entry) {
        const ServedThermostat *there = ServedAt(entry.value());
        if (there && (there->Id().isEmpty() || there->Id() == entry.key()))
            now.insert(entry.key(), entry.value());
        else
            for (const QString &topic : RetainedTopics(prefixes, entry.key()))
                Publish(topic, {}, true);
    }
    // Served thermostats with an id override any entry under the same id.
    for (const std::unique_ptr<ServedThermostat> &thermostat : served)
        if (!thermostat->Id().isEmpty())
            now.insert(thermostat->Id(), thermostat->Address());
    // The map is republished only when it changed.
    if (now == knownIds)
        return;
    knownIds = now;
    PublishKnownIds();
}

void BridgeService::PublishKnownIds()
{
    QJsonObject published;
    for (auto entry = knownIds.begin(); entry != knownIds.end(); ++entry)
        published.insert(entry.key(), entry.value());
    Publish(Topic(QStringLiteral("bridge/thermostats")), QJsonDocument(published).toJson(QJsonDocument::Compact),
                   true);
}

// An empty id never matches, so a topic such as "tepidora//set" reaches no thermostat.
ServedThermostat *BridgeService::ServedWithId(const QString &id) const
{
    const auto found = std::find_if(served.begin(), served.end(), [&id](const auto &thermostat) {
        return !thermostat->Id().isEmpty() && thermostat->Id() == id;
    });
    return found == served.end() ? nullptr : found->get();
}

// The first thermostat served at the address, or null.
ServedThermostat *BridgeService::ServedAt(const QString &address) const
{
    const auto found = std::find_if(served.begin(), served.end(),
                                    [&address](const auto &thermostat) { return thermostat->Address() == address; });
    return found == served.end() ? nullptr : found->get();
}

} // namespace Bridge
