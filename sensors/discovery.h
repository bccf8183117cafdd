#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "link/cmdreplyrules.h"
#include "link/thermostatlink.h"
#include "sensors/beacons.h"

class BeaconListener;
class QTimer;
class ThermostatModel;
struct Thermostats;

namespace Sensors {
// A discovery from its start to its end: the addresses heard and what each answered.
struct DiscoveryRun {
    enum class End { Completed, Cancelled, Interrupted };
    QString activeBefore;                   // the active thermostat when it started
    QStringList heard;                      // in the order first heard
    qsizetype asked = 0;                    // heard[0 .. asked) have been asked
    QHash<QString, QString> names;          // address -> the name it answered
    QStringList unanswered;                 // addresses whose name request failed, as they failed
    bool namesRecorded = false;             // the names are in the known thermostats
    bool lastModuleUnread = false;          // the last heard answered, but its module was not read
    QList<Module::ReplyEffects> lastModule; // what the last heard's module lines reported
    End end = End::Completed;

    bool AllNamesSettled() const { return names.size() + unanswered.size() == heard.size(); }
    // The address that answered and was heard last, or empty.
    QString LastAnswered() const;
    // The addresses that did not answer, in the order heard.
    QStringList UnansweredInHeardOrder() const;
};
} // namespace Sensors

// Discovery: listening for the modules' beacons, then asking every thermostat heard for its
// name, several at once, each on a connection of its own; the last heard also has its module's
// network settings read on its connection. At the end the known thermostats take the names in
// the order heard, and the last heard that answered becomes the active thermostat. What did not
// answer is told once, at the end; asking is bounded in time, whatever the beacons say, and the
// user may cancel it. It asks over links of its own, never the window's. No window: whoever
// starts it shows the wait and what it reports.
class Discovery : public QObject {
    Q_OBJECT
public:
    static constexpr int ListenMs = 15000;
    static constexpr int ConnectionsAtOnce = 10;

    Discovery(Thermostats &thermostats, ThermostatModel &active, QObject *parent = nullptr);

    // Starts listening; false, with the message for the user, when the beacons' port is taken.
    bool Start(QString *problem);
    // The user's cancel: nothing more is asked, the exchanges under way end, nothing is told.
    void Cancel();
    bool IsRunning() const { return run.has_value(); }
    // Its connections taken together, as StateChanged last told.
    ThermostatLink::State CurrentState() const { return state; }

    BeaconListener *beaconListener = nullptr;
    QTimer *listenTimer = nullptr; // ends the listening
    int listenMs = ListenMs;       // tests shorten them
    int askingLimitMs = 60000;
    // Whether the last thermostat heard also has its module's network settings read (into the
    // active thermostat's model): the window shows them, the command line does not.
    bool readsLastModule = true;

signals:
    void BeaconHeard(const QString &address);
    void BeaconsCleared();
    void NamesRecorded(); // the known thermostats or the active one changed
    void WaitOver();      // what the wait dialog waits for is done
    void NothingHeard();
    void Ended(const QString &problems); // what did not answer or was not asked; empty: nothing to tell
    // Its connections taken together: Connected while any is open, else Connecting while any is
    // being opened, else WaitingToRetry while any waits, else Idle.
    void StateChanged(ThermostatLink::State state);
    // The thermostat at address reports that its module is connected.
    void ConnectionReported(const QString &address);
    // A watchdog or an error closed a connection: a connection report no longer holds.
    void ConnectionAbandoned();

private:
    using Run = Sensors::DiscoveryRun;

    void BeaconReceived(const QByteArray &data, const QString &sender);
    void ListeningEnded();
    ThermostatLink &AddLink();
    bool AskNext(ThermostatLink &link);
    void ReadLastModule(ThermostatLink &link, const QString &address);
    void NameAnswered(ThermostatLink &link, const QString &address, const QString &name);
    void NameUnanswered(const QString &address);
    void LinkFreed(ThermostatLink *link);
    void RecordNames();
    void ShowState();
    ThermostatLink::State PoolState() const;
    void Stop(Run::End end);
    void Finish();

    Thermostats &thermostats;
    ThermostatModel &active;
    Sensors::BeaconList beaconList;
    std::optional<Run> run;
    QTimer *askingLimit = nullptr;
    QList<ThermostatLink *> links;           // made as needed, at most ConnectionsAtOnce
    QHash<ThermostatLink *, QString> asking; // the links in use, and the address each asks
    ThermostatLink::State state = ThermostatLink::State::Idle;
};
