#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "bridge/bridgecommands.h"
#include "bridge/homeassistant.h"
#include "common/thermostatvalues.h"
#include "link/linkfailure.h"
#include "link/thermostatlink.h"

struct SettingsSent;

namespace Bridge {

// Where a thermostat's messages go: the topic prefix, and Home Assistant's discovery prefix
// (empty: no discovery configuration).
struct TopicPrefixes {
    QString topics = QStringLiteral("tepidora");
    QString discovery = QStringLiteral("homeassistant");
};

// The id a thermostat's topics go under: its MAC text, else its address, with every character a
// topic or Home Assistant's ids cannot hold as "_".
QString StableId(const QString &mac, const QString &address);

// What it keeps on the broker under id: the state, the availability and, with a discovery
// prefix, the discovery configuration.
QStringList RetainedTopics(const TopicPrefixes &prefixes, const QString &id);

// The state published: the fields of `tepidora-cli status --json` and `settings --json`.
QJsonObject StateJson(const StatusValues &status, const AdvancedValues &advanced, const QString &name);

// One thermostat served over MQTT, on a link of its own so that one that does not answer delays
// no other. At each interval it is read in one short connection (status, advanced settings and
// name; the first time also its MAC, which gives its id), closed at once; its state is published
// after each read, and it is unavailable after two reads in a row fail, available again after
// one succeeds. A command is applied at once, as `tepidora-cli set` applies it, and its read-back
// published. Nothing is published before its id is known: its topics are named by it.
class ServedThermostat : public QObject {
    Q_OBJECT
public:
    ServedThermostat(const QString &address, const TopicPrefixes &prefixes, int intervalSeconds,
                     QObject *parent = nullptr);

    QString Address() const { return address; }
    QString Id() const { return topics.id; }

    // Reads now, then at each interval.
    void Start();
    // Publishes again all it keeps on the broker: the broker was away, or has just taken the
    // connection.
    void PublishRetained();
    // A message on one of its command topics: "set", "set/temperature" or "set/mode".
    void TakeCommand(const QString &leaf, const QByteArray &payload);
    // It is no longer served: its retained messages are cleared and its link is stopped.
    void Withdraw();

    // Its link: tests tune its reply limit, the bridge stops it when it stops.
    ThermostatLink &Link() { return link; }

signals:
    void Publish(const QString &topic, const QByteArray &payload, bool retain);
    // Its id is known: its command topics now reach it.
    void Identified(const QString &id);
    // A line for the log: what happened to it, in the user's words.
    void Log(const QString &line);

private:
    void Read();
    void ReadFailed(LinkFailure reason);
    void CountFailedRead(const QString &why);
    void ReadDone();
    void Apply(const Bridge::Command &command);
    void Applied(const SettingsSent &sent);
    void Refused(const QString &message);
    void Identify(const QString &mac);
    void SetAvailable(bool available);
    void PublishState();
    void PublishConfig();
    void PublishResult(const QJsonObject &result);
    QString FailureText(LinkFailure reason) const;

    const QString address;
    const TopicPrefixes prefixes;
    ThermostatTopics topics;
    ThermostatLink link;
    QTimer interval;
    bool reading = false;
    bool readComplete = true; // the read under way has had every reply in full so far
    int readsFailedInARow = 0;
    std::optional<bool> available;
    std::optional<StatusValues> status;
    std::optional<AdvancedValues> advanced;
    QString name;
    QString configuredName; // the name the discovery configuration last carried
};

} // namespace Bridge
