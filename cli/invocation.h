#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "sensors/beaconlistener.h"
#include "sensors/discovery.h"

// What tepidora-cli is asked to do, read from its command line.
namespace Cli {

enum class Command { Status, Settings, Set, Clock, ProgramGet, ProgramPut, NetworkGet, NetworkSet, Discover, List };

// The process's exit status.
enum class ExitStatus : int {
    Success = 0,
    Failed = 1, // the thermostat did not answer or refused, or a result could not be kept
    Usage = 2,  // a usage error, or a value that fails its check: nothing was sent
    // Stopped by a signal, as 128 and its number: a write tells on stderr how far it got.
    Interrupted = 130, // SIGINT (Ctrl+C)
    Terminated = 143,  // SIGTERM
};

// The settings `set` changes, each empty when not given: texts as typed (checked as the Settings
// tab checks its fields), choices as the thermostat numbers them.
struct SettingsChanges {
    std::optional<int> mode; // 0 Manuale, 1 Auto, 2 Jolly, 3 Vacanza
    std::optional<QString> manualTemperature;
    std::optional<QString> holidayDays;
    std::optional<bool> winter;
    std::optional<bool> webConnection;
    std::optional<QString> delta;
    std::optional<QString> correction;
    std::optional<int> sensitivity; // 0 alta, 1 media, 2 bassa
    bool upload = false;            // the advanced settings go to the web service afterwards
};

// Where `network set` takes the module's pass phrase from: never from the command line, where
// other users could read it.
enum class PassPhraseFrom {
    Module, // the one read from the module goes back
    Stdin,  // its first line
    File,   // the first line of the file
};

// The module's network settings `network set` changes, each empty when not given: texts as typed,
// sent without a check as the Network tab sends them.
struct NetworkChanges {
    std::optional<QString> netName;
    std::optional<bool> useDhcp;
    std::optional<QString> ipAddress;
    std::optional<QString> gateway;
    std::optional<QString> dns;
    PassPhraseFrom passPhraseFrom = PassPhraseFrom::Module;
    QString passPhraseFile; // PassPhraseFrom::File
};

struct Invocation {
    Command command = Command::Status;
    QString address;      // --address; empty: the active thermostat of the settings file
    QString settingsPath; // --settings; empty: the file the window reads
    bool json = false;
    bool verbose = false;
    SettingsChanges changes;                         // set
    NetworkChanges network;                          // network set
    bool jolly = false;                              // program get, program put
    bool truncate = false;                           // program put
    QString file;                                    // program get (may be empty), program put
    int seconds = Discovery::ListenMs / 1000; // discover: how long to listen for beacons
    quint16 beaconPort = BeaconListener::DefaultPort;
};

// What the program prints instead of running a command: help and version on stdout with
// Success, a usage error on stderr with Usage.
struct Reply {
    QString text;
    ExitStatus status = ExitStatus::Success;
};

// Reads the arguments (the program's name first). Options may stand before or after the command,
// as "--name value" or "--name=value".
std::variant<Invocation, Reply> ParseArguments(const QStringList &arguments);

} // namespace Cli
