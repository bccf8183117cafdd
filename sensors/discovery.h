#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "link/packets.h"
#include "sensors/beacons.h"

class BeaconListener;
class LinkOperation;
class QTimer;
class ThermostatLink;
class ThermostatModel;
struct Thermostats;

namespace Sensors {
// A discovery from its start to its end, with what its end must tell and restore.
struct DiscoveryRun {
    enum class End { Completed, Cancelled, Interrupted };
    QString activeBefore;   // the active thermostat when it started
    QString lastAnswered;   // the last address that answered its name request
    QStringList unanswered; // addresses whose name request failed
    QString networkUnread;  // the last thermostat, when it answered but its module was not read
    int notAsked = 0;
    End end = End::Completed;
};
} // namespace Sensors

// Discovery: listening for the modules' beacons, then asking each thermostat heard for its
// name, one connection after another; the last one also has its module's network settings read
// and becomes the active thermostat. What did not answer is told once, at the end; asking is
// bounded in time, whatever the beacons say, and the user may cancel it. No window: whoever
// starts it shows the wait and what it reports.
class Discovery : public QObject {
    Q_OBJECT
public:
    static constexpr int FindDevListenMs = 15000;

    Discovery(ThermostatLink &link, Thermostats &thermostats, ThermostatModel &active, QObject *parent = nullptr);

    // Starts listening; false, with the message for the user, when the beacons' port is taken.
    bool Start(QString *problem);
    // The user's cancel: nothing more is asked, the exchange under way ends, nothing is told.
    void Cancel();
    bool IsRunning() const { return run.has_value(); }

    void IdUDPServer1UDPRead(const QByteArray &data, const QString &peerIP);
    void addDevList(const QString &ip, const QString &name);

    BeaconListener *IdUDPServer1 = nullptr;
    QTimer *Timer_finddev = nullptr;
    int findDevListenMs = FindDevListenMs; // tests shorten them
    int discoveryLimitMs = 60000;
    // Whether the last thermostat found also has its module's network settings read (into the
    // active thermostat's model): the window shows them, the command line does not.
    bool readsLastModule = true;

signals:
    void BeaconHeard(const QString &address);
    void BeaconsCleared();
    void NamesRecorded(); // the known thermostats or the active one changed
    void WaitOver();      // what the wait dialog waits for is done
    void NothingHeard();
    void Ended(const QString &problems); // what did not answer or was not asked; empty: nothing to tell

private:
    using Run = Sensors::DiscoveryRun;

    void Timer_finddevTimer();
    void addrequestName();
    void QueueLastNetworkRead(const QString &address);
    bool Listening() const;
    void NameReply(const QString &address, const Packet &packet);
    void ConnectionEnded();
    void Stop(Run::End end);
    void Finish();

    ThermostatLink &link;
    Thermostats &thermostats;
    ThermostatModel &active;
    Sensors::BeaconList beaconList;
    QStringList finddevList; // addresses still to be asked, first in first out
    std::optional<Run> run;
    QTimer *discoveryLimit = nullptr; // the bound of the asking
};
