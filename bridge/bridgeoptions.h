#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// What tepidora-bridge is asked to do, read from its command line.
namespace Bridge {

struct Options {
    QString settingsPath;  // --settings; empty: the file the window reads
    QStringList addresses; // --address, repeatable; none: the thermostats of the settings file
    QString brokerHost = QStringLiteral("localhost");
    int brokerPort = 1883;
    QString username;
    QString passwordFile; // --password-file; none: the environment's PasswordVariable, if set
    QString caFile;       // --cafile: TLS to the broker
    int intervalSeconds = 60;
    QString topicPrefix = QStringLiteral("tepidora");
    QString discoveryPrefix = QStringLiteral("homeassistant"); // empty: no discovery configuration
    bool verbose = false;
};

// The environment variable that may hold the broker's password instead of a file.
inline constexpr char PasswordVariable[] = "TEPIDORA_MQTT_PASSWORD";

// Help and version (exit 0, on stdout) or a usage error (exit 2, on stderr).
struct Reply {
    QString text;
    int status = 0;
};

// Reads the arguments (the program's name first): "--name value" or "--name=value".
std::variant<Options, Reply> ParseOptions(const QStringList &arguments);

// The broker's password: the first line of the password file, else the environment variable;
// nothing when neither is given. A file that cannot be read is an error, told without its
// contents.
std::variant<std::optional<QString>, QString> ReadPassword(const Options &options,
                                                           const std::optional<QString> &environment);

} // namespace Bridge
