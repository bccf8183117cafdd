// tepidora-bridge: the thermostats in a home-automation system, over MQTT.
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "bridge/bridgeoptions.h"
#include "bridge/bridgeservice.h"
#include "bridge/knownlist.h"
#include "cli/interruptsignals.h"
#include "ui/translations.h"

namespace {

// Exit statuses: 2 when the options, the password or the settings file cannot be used, and 1 when
// Start rejects the broker settings.
constexpr int UsageError = 2;
constexpr int CannotStart = 1;

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void log(const QString &line) { print(stderr, line + u'\n'); }

std::optional<QString> environmentPassword()
{
    if (!qEnvironmentVariableIsSet(Bridge::PasswordVariable))
        return std::nullopt;
    return qEnvironmentVariable(Bridge::PasswordVariable);
}

MqttConnection::Settings brokerSettings(const Bridge::Options &options, const std::optional<QString> &password)
{
    MqttConnection::Settings broker;
    broker.host = options.brokerHost;
    broker.port = options.brokerPort;
    // The process id keeps client ids apart for bridges running at the same time, for example
    // "tepidora-bridge-4242".
    broker.clientId = QStringLiteral("tepidora-bridge-%1").arg(QCoreApplication::applicationPid());
    broker.username = options.username;
    // No password becomes an empty string, which MqttConnection::Start passes on as no password at
    // all.
    broker.password = password.value_or(QString());
    broker.caFile = options.caFile;
    return broker;
}

} // namespace

int main(int argc, char **argv)
{
    // With SIGPIPE ignored, a write to a socket the broker has closed fails with an error instead
    // of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    // Installed before the options are parsed, so any text the parsing produces is already
    // translated.
    Translations::InstallChosen(app.arguments());
    const std::variant<Bridge::Options, Bridge::Reply> parsed = Bridge::ParseOptions(app.arguments());
    if (const Bridge::Reply *reply = std::get_if<Bridge::Reply>(&parsed)) {
        // A reply with status 0 goes to stdout and any other status to stderr; the status becomes
        // the exit code.
        print(reply->status == 0 ? stdout : stderr, reply->text);
        return reply->status;
    }
    const Bridge::Options &options = std::get<Bridge::Options>(parsed);
    // The link's trace and the messages to and from the broker.
    if (options.verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("tepidora.link.debug=true\ntepidora.broker.debug=true"));

    // The environment's password is offered only when the variable is set at all, so a variable
    // set to an empty value differs from one that is unset.
    const std::variant<std::optional<QString>, QString> password = Bridge::ReadPassword(options, environmentPassword());
    if (const QString *problem = std::get_if<QString>(&password)) {
        log(*problem);
        return UsageError;
    }
    QStringList addresses = options.addresses;
    // With no --address, the list comes from the settings file; a file that cannot be read ends
    // the program with status 2 before anything connects.
    if (addresses.isEmpty()) {
        std::variant<QStringList, QString> known = Bridge::KnownAddresses(options.settingsPath);
        if (const QString *problem = std::get_if<QString>(&known)) {
            log(*problem);
            return UsageError;
        }
        addresses = std::get<QStringList>(known);
    }

    Bridge::BridgeService bridge(brokerSettings(options, std::get<std::optional<QString>>(password)),
                                 {options.topicPrefix, options.discoveryPrefix}, options.intervalSeconds);
    QObject::connect(&bridge, &Bridge::BridgeService::Log, &app, [](const QString &line) { log(line); });
    // The list given with --address is fixed; the settings file's follows the file.
    if (options.addresses.isEmpty()) {
        // Owned by the application object, so it lives as long as the event loop; each Changed
        // list goes straight to Serve.
        auto *list = new Bridge::KnownList(options.settingsPath, addresses, &app);
        QObject::connect(list, &Bridge::KnownList::Changed, &bridge, &Bridge::BridgeService::Serve);
    }
    Cli::InterruptSignals stopSignals;
    // An interrupt publishes "offline" and closes the broker connection before the loop exits with
    // status 0.
    QObject::connect(&stopSignals, &Cli::InterruptSignals::Caught, &app, [&bridge] {
        bridge.Stop();
        QCoreApplication::exit(0);
    });
    QString problem;
    // An unreachable broker does not make Start fail, because the connection retries inside the
    // loop; status 1 therefore means broker settings that cannot be used.
    if (!bridge.Start(addresses, &problem)) {
        log(problem);
        return CannotStart;
    }
    if (options.verbose)
        log(QCoreApplication::translate("Bridge", "Broker %1:%2, %3 termostati.")
                .arg(options.brokerHost)
                .arg(options.brokerPort)
                .arg(addresses.size()));
    return app.exec();
}
