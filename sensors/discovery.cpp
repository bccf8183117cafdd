#include "sensors/discovery.h"

#include <QLocale>
#include <QTimer>

#include "common/thermostats.h"
#include "link/linkoperation.h"
#include "link/messagecodes.h"
#include "link/moduleoperations.h"
#include "link/payloadtext.h"
#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "sensors/beaconlistener.h"
#include "sensors/sensorlist.h"

namespace {
QString unansweredText(const QStringList &addresses)
{
    return QStringLiteral("Impossibile comunicare con questi termostati: %1.")
        .arg(addresses.join(QStringLiteral(", ")));
}

QString networkUnreadText(const QString &address)
{
    return QStringLiteral("La lettura delle impostazioni di rete di %1 non è stata completata.").arg(address);
}

QString interruptedText(int limitMs, int notAsked)
{
    const QString left = notAsked == 1 ? QStringLiteral("1 indirizzo non è stato interrogato")
                                       : QStringLiteral("%1 indirizzi non sono stati interrogati").arg(notAsked);
    const double seconds = limitMs / 1000.0;
    return QStringLiteral("La ricerca dei termostati è stata interrotta dopo %1 %2: %3.")
        .arg(QLocale().toString(seconds), seconds == 1 ? QStringLiteral("secondo") : QStringLiteral("secondi"), left);
}
} // namespace

Discovery::Discovery(ThermostatLink &link, Thermostats &thermostats, ThermostatModel &active, QObject *parent)
    : QObject(parent), link(link), thermostats(thermostats), active(active)
{
    setObjectName("Discovery");
    IdUDPServer1 = new BeaconListener(this);
    IdUDPServer1->setObjectName("IdUDPServer1");
    connect(IdUDPServer1, &BeaconListener::DatagramReceived, this, &Discovery::IdUDPServer1UDPRead);
    Timer_finddev = new QTimer(this);
    Timer_finddev->setObjectName("Timer_finddev");
    Timer_finddev->setTimerType(Qt::PreciseTimer); // a coarse timer may end the listening 5 % early
    connect(Timer_finddev, &QTimer::timeout, this, &Discovery::Timer_finddevTimer);
    discoveryLimit = new QTimer(this);
    discoveryLimit->setSingleShot(true);
    discoveryLimit->setTimerType(Qt::PreciseTimer);
    connect(discoveryLimit, &QTimer::timeout, this, [this] { Stop(Run::End::Interrupted); });
    connect(&link, &ThermostatLink::ConnectionEnded, this, &Discovery::ConnectionEnded);
}

bool Discovery::Listening() const { return Timer_finddev->isActive(); }

bool Discovery::Start(QString *problem)
{
    beaconList.Clear();
    emit BeaconsCleared();
    finddevList.clear();
    QString error;
    if (!IdUDPServer1->Activate(&error)) {
        *problem = QStringLiteral("Impossibile cercare i termostati: la porta UDP %1 non è disponibile (%2).")
                       .arg(IdUDPServer1->Port())
                       .arg(error);
        return false;
    }
    Timer_finddev->setInterval(findDevListenMs);
    Timer_finddev->start();
    run.emplace();
    run->activeBefore = active.Address();
    return true;
}

void Discovery::IdUDPServer1UDPRead(const QByteArray &data, const QString &peerIP)
{
    if (Sensors::IsBeacon(data) && beaconList.Note(peerIP))
        emit BeaconHeard(peerIP);
}

void Discovery::Timer_finddevTimer()
{
    IdUDPServer1->Deactivate();
    Timer_finddev->stop();
    finddevList = beaconList.Addresses();
    beaconList.Clear();
    emit BeaconsCleared();
    if (finddevList.isEmpty()) {
        // No beacon was heard: the discovery ends here, and the user hears so at once.
        run.reset();
        emit WaitOver();
        emit NothingHeard();
        return;
    }
    discoveryLimit->start(discoveryLimitMs);
    addrequestName();
}

void Discovery::addrequestName()
{
    if (finddevList.isEmpty() || !run)
        return;
    const QString address = finddevList.takeFirst();
    active.SetAddress(address);
    LinkOperation *asking =
        link.Queue(address, {{Task::NameRequest}}, OperationKind::Unnamed, LinkOperation::Reporting::BySelf);
    connect(asking, &LinkOperation::Replied, this,
            [this, address](const Packet &packet) { NameReply(address, packet); });
    connect(asking, &LinkOperation::Finished, this, [this, address] {
        if (run)
            run->lastAnswered = address;
    });
    connect(asking, &LinkOperation::Failed, this, [this, address] {
        if (run)
            run->unanswered.append(address);
    });
    if (finddevList.isEmpty() && readsLastModule) // the last one: its module is read too
        QueueLastNetworkRead(address);
}

// The read of the last thermostat's module; when the thermostat answered but its module did
// not, the discovery's end says so (a thermostat that did not answer is told of already).
void Discovery::QueueLastNetworkRead(const QString &address)
{
    auto *reading = new ModuleRead(link, address, this, LinkOperation::Reporting::BySelf);
    connect(reading, &ModuleRead::LineRead, &active, &ThermostatModel::ApplyModuleReply);
    connect(reading, &ModuleRead::Finished, this, &Discovery::WaitOver);
    connect(reading, &ModuleRead::Failed, this, [this, address] {
        if (run && !run->unanswered.contains(address))
            run->networkUnread = address;
    });
}

void Discovery::addDevList(const QString &ip, const QString &name)
{
    Sensors::RecordName(thermostats.devList, ip, name);
}

void Discovery::NameReply(const QString &address, const Packet &packet)
{
    if (packet.code != Code(MessageCode::Name))
        return;
    addDevList(address, PayloadText(packet));
    if (!finddevList.isEmpty()) {
        // Only its name was asked: leave it at once, so the next thermostat's query does not
        // wait for the poll's next tick.
        QMetaObject::invokeMethod(&link, &ThermostatLink::LeaveIfDone, Qt::QueuedConnection);
        return;
    }
    emit NamesRecorded();
}

void Discovery::ConnectionEnded()
{
    // The last address is done, answered or not: the discovery ends with what it found.
    if (run && finddevList.isEmpty() && !Listening())
        Finish();
    // A new connection opened from inside the close could be torn down by the close still
    // under way.
    QMetaObject::invokeMethod(this, &Discovery::addrequestName, Qt::QueuedConnection);
}

void Discovery::Cancel() { Stop(Run::End::Cancelled); }

// Cancelled by the user or out of time: nothing more is asked, and the exchange under way ends.
void Discovery::Stop(Run::End end)
{
    if (!run)
        return;
    run->end = end;
    run->notAsked = static_cast<int>(finddevList.size());
    finddevList.clear();
    beaconList.Clear();
    emit BeaconsCleared();
    IdUDPServer1->Deactivate();
    Timer_finddev->stop();
    link.Stop();
    Finish();
}

// The active thermostat is one that answered, the last of them, or else the one active before.
void Discovery::Finish()
{
    if (!run)
        return;
    const Run ended = *std::exchange(run, std::nullopt);
    discoveryLimit->stop();
    active.SetAddress(ended.lastAnswered.isEmpty() ? ended.activeBefore : ended.lastAnswered);
    emit NamesRecorded();
    emit WaitOver();
    if (ended.end == Run::End::Cancelled)
        return;
    QStringList problems;
    if (!ended.unanswered.isEmpty())
        problems.append(unansweredText(ended.unanswered));
    if (!ended.networkUnread.isEmpty())
        problems.append(networkUnreadText(ended.networkUnread));
    if (ended.end == Run::End::Interrupted)
        problems.append(interruptedText(discoveryLimitMs, ended.notAsked));
    emit Ended(problems.join(u'\n'));
}
