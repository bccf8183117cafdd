/*
 * Serves one thermostat to the broker: a timer reads it every interval, and the results leave as
 * retained messages through the Publish signal. Each Read starts its operations on the one link
 * (the MAC until an id is known, then the settings and the name), and the reading flag stops a
 * second read from overlapping. The name's reply ends a read in ReadDone, and a failure ends it in
 * CountFailedRead. Commands come in through TakeCommand, are applied as a read followed by a send,
 * and are answered on the result topic.
 */
#include "bridge/servedthermostat.h"

#include <QJsonDocument>
#include <memory>

#include "cli/results.h"
#include "cli/settingschanges.h"
#include "common/version.h"
#include "sensors/macread.h"
#include "sensors/nameread.h"
#include "status/statusoperations.h"
#include "ui/linkmessages.h"

namespace Bridge {

namespace {

// Reads in a row that must fail before the thermostat is told unavailable: one may fail only
// because the window or the command line holds the thermostat's one connection.
constexpr int FailedReadsForUnavailable = 2;

QByteArray compact(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

DeviceInfo deviceInfo(const QString &name)
{
    return {name, QStringLiteral("Termostato Wi-Fi"),
            QStringLiteral("tepidora-bridge %1").arg(QStringLiteral(TEPIDORA_VERSION))};
}

} // namespace

QString StableId(const QString &mac, const QString &address)
{
    QString id = mac.trimmed().isEmpty() ? address : mac.trimmed().toLower();
    for (QChar &c : id)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_')
            c = u'_';
    return id;
}

QJsonObject StateJson(const StatusValues &status, const AdvancedValues &advanced, const QString &name)
{
    QJsonObject state = Cli::StatusJson(status, name);
    const QJsonObject settings = Cli::SettingsJson(status, advanced);
    // Settings fields are inserted over the status fields, so where both have the same key the
    // settings value wins.
    for (auto field = settings.begin(); field != settings.end(); ++field)
        state.insert(field.key(), field.value());
    return state;
}

QStringList RetainedTopics(const TopicPrefixes &prefixes, const QString &id)
{
    const ThermostatTopics topics{prefixes.topics, id};
    QStringList retained{topics.State(), topics.Availability()};
    // The discovery topic is listed only when discovery is on, that is, when its prefix is not
    // empty.
    if (!prefixes.discovery.isEmpty())
        retained << DiscoveryTopic(prefixes.discovery, id);
    return retained;
}

ServedThermostat::ServedThermostat(const QString &address, const TopicPrefixes &prefixes, int intervalSeconds,
                                   QObject *parent)
    : QObject(parent), address(address), prefixes(prefixes), topics{prefixes.topics, {}}
{
    // A connection the watchdog ends is not opened again: the next interval reads anew.
    link.attemptsPerRequest = 1;
    interval.setInterval(intervalSeconds * 1000);
    connect(&interval, &QTimer::timeout, this, &ServedThermostat::Read);
}

void ServedThermostat::Start()
{
    interval.start();
    // The first read runs at once instead of waiting a full interval.
    Read();
}

// One connection: the MAC until it is known, the status and advanced settings, the name.
void ServedThermostat::Read()
{
    // A read still running when the timer fires again is not doubled; that tick is simply dropped.
    if (reading)
        return;
    reading = true;
    // Reset at the start of each read; the settings reply lowers it when fields are missing, and
    // ReadDone then counts the read as failed.
    readComplete = true;
    if (topics.id.isEmpty()) {
        auto *macRead = new MacRead(link, address, this);
        connect(macRead, &MacRead::Finished, this, &ServedThermostat::Identify);
        connect(macRead, &ThermostatOperation::Failed, this, &ServedThermostat::ReadFailed);
    }
    auto *settingsRead = new SettingsRead(link, address, this);
    connect(settingsRead, &SettingsRead::Finished, this, [this](const SettingsReading &read) {
        readComplete = read.Complete();
        if (readComplete) {
            status = read.status;
            advanced = read.advanced;
        }
    });
    connect(settingsRead, &ThermostatOperation::Failed, this, &ServedThermostat::ReadFailed);
    auto *nameRead = new NameRead(link, address, this);
    connect(nameRead, &NameRead::Finished, this, [this](const QString &read) {
        name = read;
        // The name's reply is taken as the end of the whole read.
        ReadDone();
    });
    connect(nameRead, &ThermostatOperation::Failed, this, &ServedThermostat::ReadFailed);
}

void ServedThermostat::ReadDone()
{
    link.LeaveIfDone();
    if (!readComplete) {
        CountFailedRead(Cli::IncompleteReplyText());
        return;
    }
    reading = false;
    readsFailedInARow = 0;
    SetAvailable(true);
    // The discovery config is sent again only when the name has changed since it was last sent,
    // because the card shows the name.
    if (name != configuredName)
        PublishConfig();
    PublishState();
}

// A read's operations end together: the first failure counts.
void ServedThermostat::ReadFailed(LinkFailure reason)
{
    // Each read is counted once: the first failure clears reading, so failures from the same
    // read's other operations are ignored, and Stopped is never counted.
    if (reading && reason != LinkFailure::Stopped)
        CountFailedRead(FailureText(reason));
}

void ServedThermostat::CountFailedRead(const QString &why)
{
    reading = false;
    // With a threshold of two, a single failure is only counted and the second in a row marks the
    // thermostat unavailable; the log line is written only when available was not already false,
    // so an outage is logged once.
    if (++readsFailedInARow < FailedReadsForUnavailable)
        return;
    if (available != false)
        emit Log(tr("Termostato %1 non disponibile: %2").arg(address, why));
    SetAvailable(false);
}

void ServedThermostat::TakeCommand(const QString &leaf, const QByteArray &payload)
{
    // Any other leaf is ignored and gets no reply.
    if (leaf == QLatin1String("set"))
        Apply(ReadSetCommand(payload));
    else if (leaf == QLatin1String("set/temperature"))
        Apply(ReadTemperatureCommand(payload));
    else if (leaf == QLatin1String("set/mode"))
        Apply(ReadModeCommand(payload));
}

// One connection, as `tepidora-cli set`: the settings read, then the send with the changes and
// its read-back.
void ServedThermostat::Apply(const Bridge::Command &command)
{
    if (const QString *problem = std::get_if<QString>(&command)) {
        Refused(*problem);
        return;
    }
    // Shared by both lambdas, so the reason given by the change builder is still there when Failed
    // reports Refused.
    const auto refusal = std::make_shared<QString>(); // why this send's messages were not built
    const SettingsMessageSource source = Cli::MessagesWithChanges(std::get<Cli::SettingsChanges>(command),
                                                                  [this, refusal](const Cli::ChangesRefused &refused) {
                                                                      *refusal = refused.message;
                                                                      // Abandoning the operation makes the send fail, and
                                                                      // its Failed handler then publishes the stored
                                                                      // reason.
                                                                      link.AbandonCurrentOperation();
                                                                  });
    auto *send = new SettingsSend(link, address, source, std::nullopt, this, SettingsSend::Start::ReadFirst);
    connect(send, &SettingsSend::Finished, this, &ServedThermostat::Applied);
    connect(send, &ThermostatOperation::Failed, this, [this, refusal](LinkFailure reason) {
        if (reason != LinkFailure::Stopped) // stopped with the bridge: nobody waits for the answer
            Refused(reason == LinkFailure::Refused ? *refusal : FailureText(reason));
    });
}

void ServedThermostat::Applied(const SettingsSent &sent)
{
    link.LeaveIfDone();
    if (!sent.readBack.Complete()) {
        Refused(Cli::IncompleteReplyText());
        return;
    }
    status = sent.readBack.status;
    advanced = sent.readBack.advanced;
    emit Log(tr("Termostato %1: comando applicato.").arg(address));
    // The result carries the state read back after the send, so the sender sees what the
    // thermostat now holds.
    PublishResult({{"ok", true}, {"state", StateJson(*status, *advanced, name)}});
    PublishState();
}

void ServedThermostat::Refused(const QString &message)
{
    emit Log(tr("Termostato %1: %2").arg(address, message));
    PublishResult({{"ok", false}, {"error", message}});
}

void ServedThermostat::Identify(const QString &mac)
{
    // The id is fixed by the first MAC reply and stays the same for as long as the thermostat is
    // served.
    if (!topics.id.isEmpty())
        return;
    topics.id = StableId(mac, address);
    emit Log(tr("Termostato %1: argomenti sotto %2").arg(address, topics.id));
    emit Identified(topics.id);
}

void ServedThermostat::SetAvailable(bool now)
{
    if (available == now)
        return;
    // Only a return to available is logged; the first success, when available had no value yet, is
    // not.
    if (now && available.has_value())
        emit Log(tr("Termostato %1 di nuovo disponibile.").arg(address));
    available = now;
    // Before the id is known the value is only kept, and PublishRetained sends it once the
    // thermostat is identified.
    if (!topics.id.isEmpty())
        emit Publish(topics.Availability(), now ? "online" : "offline", true);
}

void ServedThermostat::PublishRetained()
{
    if (topics.id.isEmpty())
        return;
    PublishConfig();
    // Sent only once availability is known, whichever value it has.
    if (available)
        emit Publish(topics.Availability(), *available ? "online" : "offline", true);
    PublishState();
}

void ServedThermostat::PublishState()
{
    if (!topics.id.isEmpty() && status && advanced)
        emit Publish(topics.State(), compact(StateJson(*status, *advanced, name)), true);
}

void ServedThermostat::PublishConfig()
{
    if (topics.id.isEmpty() || prefixes.discovery.isEmpty())
        return;
    configuredName = name;
    emit Publish(DiscoveryTopic(prefixes.discovery, topics.id), compact(ClimateConfig(topics, deviceInfo(name))), true);
}

void ServedThermostat::PublishResult(const QJsonObject &result)
{
    if (!topics.id.isEmpty())
        emit Publish(topics.Result(), compact(result), false);
}

void ServedThermostat::Withdraw()
{
    interval.stop();
    link.Stop();
    if (topics.id.isEmpty())
        return;
    // An empty retained payload makes the broker drop the message it kept on each of these topics.
    for (const QString &topic : RetainedTopics(prefixes, topics.id))
        emit Publish(topic, {}, true);
}

QString ServedThermostat::FailureText(LinkFailure reason) const
{
    LinkFailureReport report;
    report.reason = reason;
    report.host = address;
    return LinkFailureReason(report);
}

} // namespace Bridge
