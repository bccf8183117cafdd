/*
 * Builds the MQTT discovery message that lets Home Assistant show one thermostat as a climate
 * entity. DiscoveryTopic names where the message goes, and ClimateConfig fills it from the
 * thermostat's topics and device details. Both prefix the thermostat's id the same way, so the
 * topic, the unique_id and the device identifier agree. The entity reads the room temperature, set
 * point, season and mode from the single state topic, through templates over its JSON fields, and
 * writes through three command topics.
 */
#include "bridge/homeassistant.h"

#include <QJsonArray>

#include "status/settingsmessages.h"

namespace Bridge {

namespace {
// Shared by the topic and the config so both name the entity the same way; for id "ab_cd" it gives
// "tepidora_ab_cd".
QString uniqueId(const QString &id) { return QStringLiteral("tepidora_") + id; }

// The thermostat takes its manual temperature in tenths of a degree, within the Settings tab's range.
constexpr double TemperatureStep = 0.1;
} // namespace

QString DiscoveryTopic(const QString &discoveryPrefix, const QString &id)
{
    return discoveryPrefix + QStringLiteral("/climate/") + uniqueId(id) + QStringLiteral("/config");
}

QJsonObject ClimateConfig(const ThermostatTopics &topics, const DeviceInfo &device)
{
    // The card's min_temp and max_temp come from the same range the settings code uses for the
    // manual temperature, so the two limits cannot drift apart.
    const TypedRange temperatures = FieldRange(SettingsField::ManualTemperature);
    // Availability mode "all" needs both the bridge's status and the thermostat's own availability
    // to say online. The mode template maps season "winter" to heat and any other season to cool,
    // and the command template turns the chosen mode back into a season JSON for the set topic.
    return {
        {"unique_id", uniqueId(topics.id)},
        {"name", device.name},
        {"device", QJsonObject{{"identifiers", QJsonArray{uniqueId(topics.id)}},
                               {"name", device.name},
                               {"model", device.model},
                               {"sw_version", device.softwareVersion}}},
        {"availability_mode", "all"},
        {"availability",
         QJsonArray{QJsonObject{{"topic", topics.BridgeStatus()}}, QJsonObject{{"topic", topics.Availability()}}}},
        {"current_temperature_topic", topics.State()},
        {"current_temperature_template", "{{ value_json.temperature }}"},
        {"temperature_state_topic", topics.State()},
        {"temperature_state_template", "{{ value_json.setPoint }}"},
        {"temperature_command_topic", topics.SetTemperature()},
        {"temperature_unit", "C"},
        {"min_temp", temperatures.min},
        {"max_temp", temperatures.max},
        {"temp_step", TemperatureStep},
        {"precision", TemperatureStep},
        // The season is the card's mode: winter heats, summer cools.
        {"modes", QJsonArray{"heat", "cool"}},
        {"mode_state_topic", topics.State()},
        {"mode_state_template", "{{ 'heat' if value_json.season == 'winter' else 'cool' }}"},
        {"mode_command_topic", topics.Set()},
        {"mode_command_template", R"({"season": "{{ 'winter' if value == 'heat' else 'summer' }}"})"},
        {"preset_modes", QJsonArray{"manual", "auto", "jolly", "holiday"}},
        {"preset_mode_state_topic", topics.State()},
        {"preset_mode_value_template", "{{ value_json.mode }}"},
        {"preset_mode_command_topic", topics.SetMode()},
    };
}

} // namespace Bridge
