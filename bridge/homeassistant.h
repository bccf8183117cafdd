#pragma once

#include <QJsonObject>
#include <QString>

// The topics of one thermostat and the configuration that makes it a climate entity in Home
// Assistant (its MQTT discovery): a thermostat card with the room temperature, the set point, the
// season as the heat or cool mode and the thermostat's modes as presets.
namespace Bridge {

struct ThermostatTopics {
    QString prefix; // the topic prefix, "tepidora"
    QString id;     // the thermostat's stable id: its MAC text, else its address

    QString BridgeStatus() const { return prefix + QStringLiteral("/bridge/status"); }
    QString State() const { return under(QStringLiteral("state")); }
    QString Availability() const { return under(QStringLiteral("availability")); }
    QString Set() const { return under(QStringLiteral("set")); }
    QString SetTemperature() const { return under(QStringLiteral("set/temperature")); }
    QString SetMode() const { return under(QStringLiteral("set/mode")); }
    QString Result() const { return under(QStringLiteral("result")); }

private:
    QString under(const QString &leaf) const { return prefix + u'/' + id + u'/' + leaf; }
};

// What the card shows of the device.
struct DeviceInfo {
    QString name; // the thermostat's name
    QString model;
    QString softwareVersion;
};

// "homeassistant/climate/tepidora_ID/config".
QString DiscoveryTopic(const QString &discoveryPrefix, const QString &id);
QJsonObject ClimateConfig(const ThermostatTopics &topics, const DeviceInfo &device);

} // namespace Bridge
