#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "bridge/mqttconnection.h"
#include "bridge/servedthermostat.h"

namespace Bridge {

// The bridge: one connection to the broker and the thermostats it serves. Each connection made
// subscribes to the command topics and publishes again all that is retained: "online" on
// P/bridge/status (the will says "offline"), and each thermostat's configuration, availability
// and state. The broker also keeps, on P/bridge/thermostats, the id and address of each
// thermostat published: one that is no longer served (removed from the list, or found under
// another id) has its retained messages cleared, even when it left while the bridge was not
// running.
class BridgeService : public QObject {
    Q_OBJECT
public:
    BridgeService(const MqttConnection::Settings &broker, const TopicPrefixes &prefixes, int intervalSeconds,
                  QObject *parent = nullptr);

    // Connects to the broker and serves the thermostats at these addresses; false, with why,
    // when the broker's settings cannot be used.
    bool Start(const QStringList &addresses, QString *problem);
    // Serves exactly these addresses from now on: new ones are read at once, those left out
    // are withdrawn.
    void Serve(const QStringList &addresses);
    // "offline" published, every connection closed.
    void Stop();

signals:
    void Log(const QString &line);

private:
    void Publish(const QString &topic, const QByteArray &payload, bool retain);
    void BrokerConnected();
    void MessageReceived(const QString &topic, const QByteArray &payload);
    void TakeKnownIds(const QByteArray &payload);
    void ClearStaleIds();
    void PublishKnownIds();
    ServedThermostat *ServedWithId(const QString &id) const;
    ServedThermostat *ServedAt(const QString &address) const;
    QString Topic(const QString &leaf) const { return prefixes.topics + u'/' + leaf; }

    MqttConnection broker;
    const TopicPrefixes prefixes;
    const int intervalSeconds;
    std::vector<std::unique_ptr<ServedThermostat>> served;
    QMap<QString, QString> knownIds; // id -> address, as published on P/bridge/thermostats
};

} // namespace Bridge
