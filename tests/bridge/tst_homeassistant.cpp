// The discovery configuration a Home Assistant broker keeps for each thermostat: its topics agree
// with those the bridge publishes and listens on, and its limits with the Settings tab's checks.
#include <QJsonArray>
#include <QTest>

#include "bridge/homeassistant.h"

class TestHomeAssistant : public QObject {
    Q_OBJECT
private slots:
    void topicsOfAThermostat();
    void climateConfig_data();
    void climateConfig();
    void availabilityNeedsBridgeAndThermostat();
};

namespace {
// Every topic below is the prefix, then the id, then a suffix, except the bridge status, which
// sits under the prefix alone and is shared by all thermostats.
const Bridge::ThermostatTopics Topics{"tepidora", "0006669abcde"};
// The config is built once for all tests, from the topics and the device's name, model and
// software version.
const QJsonObject Config = Bridge::ClimateConfig(Topics, {"Sala", "Termostato Wi-Fi", "1.1"});
} // namespace

void TestHomeAssistant::topicsOfAThermostat()
{
    // The discovery topic uses the discovery prefix and joins the topic prefix and the id with an
    // underscore, the same text as unique_id.
    QCOMPARE(Bridge::DiscoveryTopic("homeassistant", Topics.id),
             QString("homeassistant/climate/tepidora_0006669abcde/config"));
    QCOMPARE(Topics.State(), QString("tepidora/0006669abcde/state"));
    QCOMPARE(Topics.Availability(), QString("tepidora/0006669abcde/availability"));
    QCOMPARE(Topics.SetTemperature(), QString("tepidora/0006669abcde/set/temperature"));
    QCOMPARE(Topics.BridgeStatus(), QString("tepidora/bridge/status"));
}

void TestHomeAssistant::climateConfig_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("expected");
    QTest::newRow("unique id") << "unique_id" << QJsonValue("tepidora_0006669abcde");
    QTest::newRow("name") << "name" << QJsonValue("Sala");
    QTest::newRow("room temperature") << "current_temperature_topic" << QJsonValue("tepidora/0006669abcde/state");
    QTest::newRow("set point command") << "temperature_command_topic"
                                       << QJsonValue("tepidora/0006669abcde/set/temperature");
    // The lowest, highest and step values match the command checks, which refuse 4.9, 40.1 and
    // 21.25.
    QTest::newRow("lowest") << "min_temp" << QJsonValue(5.0);
    QTest::newRow("highest") << "max_temp" << QJsonValue(40.0);
    QTest::newRow("step") << "temp_step" << QJsonValue(0.1);
    QTest::newRow("modes") << "modes" << QJsonValue(QJsonArray{"heat", "cool"});
    QTest::newRow("mode command") << "mode_command_topic" << QJsonValue("tepidora/0006669abcde/set");
    // The preset names are the mode names the set command accepts, and they are sent on the
    // set/mode topic that ReadModeCommand reads.
    QTest::newRow("presets") << "preset_modes" << QJsonValue(QJsonArray{"manual", "auto", "jolly", "holiday"});
    QTest::newRow("preset command") << "preset_mode_command_topic" << QJsonValue("tepidora/0006669abcde/set/mode");
    QTest::newRow("device") << "device"
                            << QJsonValue(QJsonObject{{"identifiers", QJsonArray{"tepidora_0006669abcde"}},
                                                      {"name", "Sala"},
                                                      {"model", "Termostato Wi-Fi"},
                                                      {"sw_version", "1.1"}});
}

void TestHomeAssistant::climateConfig()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, expected);
    // value returns an undefined QJsonValue for a missing key, so a key that is absent fails the
    // comparison.
    QCOMPARE(Config.value(key), expected);
}

void TestHomeAssistant::availabilityNeedsBridgeAndThermostat()
{
    // "all" makes the entity available only while both listed topics report available.
    QCOMPARE(Config.value("availability_mode").toString(), QString("all"));
    const QJsonArray availability = Config.value("availability").toArray();
    // Both entries are checked in order: the bridge first, then the thermostat.
    QCOMPARE(availability.size(), 2);
    QCOMPARE(availability[0].toObject().value("topic").toString(), QString("tepidora/bridge/status"));
    QCOMPARE(availability[1].toObject().value("topic").toString(), QString("tepidora/0006669abcde/availability"));
}

QTEST_GUILESS_MAIN(TestHomeAssistant)
#include "tst_homeassistant.moc"
