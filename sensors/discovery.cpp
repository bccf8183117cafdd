#include "sensors/discovery.h"

#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "common/thermostats.h"
#include "link/moduleoperations.h"
#include "link/thermostatmodel.h"
#include "sensors/beaconlistener.h"
#include "sensors/nameread.h"
#include "sensors/sensorlist.h"

namespace {
QString unansweredText(const QStringList &addresses)
{
    return Discovery::tr("Impossibile comunicare con questi termostati: %1.").arg(addresses.join(QStringLiteral(", ")));
}

QString networkUnreadText(const QString &address)
{
    return Discovery::tr("La lettura delle impostazioni di rete di %1 non è stata completata.").arg(address);
}

QString interruptedText(int limitMs, int notAsked)
{
    const QString left = notAsked == 1 ? Discovery::tr("1 indirizzo non è stato interrogato")
                                       : Discovery::tr("%1 indirizzi non sono stati interrogati").arg(notAsked);
    const double seconds = limitMs / 1000.0;
    const QString secondsText = QLocale().toString(seconds);
    const QString duration =
        seconds == 1 ? Discovery::tr("%1 secondo").arg(secondsText) : Discovery::tr("%1 secondi").arg(secondsText);
    return Discovery::tr("La ricerca dei termostati è stata interrotta dopo %1: %2.").arg(duration, left);
}
} // namespace

namespace Sensors {
QString DiscoveryRun::LastAnswered() const
{
    for (qsizetype i = heard.size() - 1; i >= 0; --i)
        if (names.contains(heard[i]))
            return heard[i];
    return {};
}

QStringList DiscoveryRun::UnansweredInHeardOrder() const
{
    QStringList inOrder;
    for (const QString &address : heard)
        if (unanswered.contains(address))
            inOrder.append(address);
    return inOrder;
}
} // namespace Sensors

Discovery::Discovery(Thermostats &thermostats, ThermostatModel &active, QObject *parent)
    : QObject(parent), thermostats(thermostats), active(active)
{
    setObjectName("Discovery");
    beaconListener = new BeaconListener(this);
    beaconListener->setObjectName("IdUDPServer1");
    connect(beaconListener, &BeaconListener::DatagramReceived, this, &Discovery::BeaconReceived);
    listenTimer = new QTimer(this);
    listenTimer->setObjectName("Timer_finddev");
    listenTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may end the listening 5 % early
    connect(listenTimer, &QTimer::timeout, this, &Discovery::ListeningEnded);
    askingLimit = new QTimer(this);
    askingLimit->setSingleShot(true);
    askingLimit->setTimerType(Qt::PreciseTimer);
    connect(askingLimit, &QTimer::timeout, this, [this] { Stop(Run::End::Interrupted); });
}

bool Discovery::Start(QString *problem)
{
    beaconList.Clear();
    emit BeaconsCleared();
    QString error;
    if (!beaconListener->Activate(&error)) {
        *problem = tr("Impossibile cercare i termostati: la porta UDP %1 non è disponibile (%2).")
                       .arg(beaconListener->Port())
                       .arg(error);
        return false;
    }
    listenTimer->setInterval(listenMs);
    listenTimer->start();
    run.emplace();
    run->activeBefore = active.Address();
    return true;
}

void Discovery::BeaconReceived(const QByteArray &data, const QString &sender)
{
    if (Sensors::IsBeacon(data) && beaconList.Note(sender))
        emit BeaconHeard(sender);
}

void Discovery::ListeningEnded()
{
    beaconListener->Deactivate();
    listenTimer->stop();
    if (!run)
        return;
    run->heard = beaconList.Addresses();
    beaconList.Clear();
    emit BeaconsCleared();
    if (run->heard.isEmpty()) {
        // No beacon was heard: the discovery ends here, and the user hears so at once.
        run.reset();
        emit WaitOver();
        emit NothingHeard();
        return;
    }
    askingLimit->start(askingLimitMs);
    for (ThermostatLink *link : std::as_const(links))
        AskNext(*link);
    while (links.size() < ConnectionsAtOnce && run->asked < run->heard.size())
        AskNext(AddLink());
}

// A link of the pool: what its connections do reaches the window as discovery's own.
ThermostatLink &Discovery::AddLink()
{
    auto *link = new ThermostatLink(this);
    links.append(link);
    connect(link, &ThermostatLink::StateChanged, this, &Discovery::ShowState);
    connect(link, &ThermostatLink::ConnectionReportReceived, this,
            [this, link] { emit ConnectionReported(asking.value(link)); });
    connect(link, &ThermostatLink::ConnectionAbandoned, this, &Discovery::ConnectionAbandoned);
    // A connection opened from inside the close could be torn down by the close still under way.
    connect(
        link, &ThermostatLink::ConnectionEnded, this, [this, link] { LinkFreed(link); }, Qt::QueuedConnection);
    return *link;
}

// Asks the next address heard on link, which is free; false when none is left.
bool Discovery::AskNext(ThermostatLink &link)
{
    if (!run || run->asked >= run->heard.size())
        return false;
    const QString address = run->heard.at(run->asked++);
    asking.insert(&link, address);
    auto *naming = new NameRead(link, address, this);
    connect(naming, &NameRead::Finished, this,
            [this, &link, address](const QString &name) { NameAnswered(link, address, name); });
    connect(naming, &NameRead::Failed, this, [this, address] { NameUnanswered(address); });
    if (address == run->heard.last() && readsLastModule) // the last one: its module is read too
        ReadLastModule(link, address);
    return true;
}

// The read of the last thermostat's module, on its connection; its lines reach the model at the
// end. When the thermostat answered but its module did not, the end says so (a thermostat that
// did not answer is told of already).
void Discovery::ReadLastModule(ThermostatLink &link, const QString &address)
{
    auto *reading = new ModuleRead(link, address, this, LinkOperation::Reporting::BySelf);
    connect(reading, &ModuleRead::LineRead, this, [this](const Module::ReplyEffects &line) {
        if (run)
            run->lastModule.append(line);
    });
    connect(reading, &ModuleRead::Finished, this,
            [&link] { QMetaObject::invokeMethod(&link, &ThermostatLink::LeaveIfDone, Qt::QueuedConnection); });
    connect(reading, &ModuleRead::Failed, this, [this, address] {
        if (run && !run->unanswered.contains(address))
            run->lastModuleUnread = true;
    });
}

void Discovery::NameAnswered(ThermostatLink &link, const QString &address, const QString &name)
{
    if (!run)
        return;
    run->names.insert(address, name);
    // Leave at once when nothing more is queued, so the next address does not wait for the poll's
    // next tick.
    QMetaObject::invokeMethod(&link, &ThermostatLink::LeaveIfDone, Qt::QueuedConnection);
    if (run->AllNamesSettled())
        RecordNames();
}

void Discovery::NameUnanswered(const QString &address)
{
    if (!run)
        return;
    run->unanswered.append(address);
    if (run->AllNamesSettled())
        RecordNames();
}

// The names go into the known thermostats in the order heard, whichever answered first.
void Discovery::RecordNames()
{
    if (std::exchange(run->namesRecorded, true))
        return;
    for (const QString &address : std::as_const(run->heard))
        if (const auto name = run->names.constFind(address); name != run->names.cend())
            Sensors::RecordName(thermostats.devList, address, *name);
    emit NamesRecorded();
}

// A connection of the pool has ended: its link asks the next address, or the discovery ends
// with the last of them.
void Discovery::LinkFreed(ThermostatLink *link)
{
    if (!run || link->CurrentState() != ThermostatLink::State::Idle || !asking.remove(link))
        return;
    if (!AskNext(*link) && asking.isEmpty())
        Finish();
}

void Discovery::ShowState()
{
    const ThermostatLink::State now = PoolState();
    if (std::exchange(state, now) != now)
        emit StateChanged(now);
}

ThermostatLink::State Discovery::PoolState() const
{
    using State = ThermostatLink::State;
    const auto any = [this](State wanted) {
        return std::any_of(links.cbegin(), links.cend(),
                           [wanted](const ThermostatLink *link) { return link->CurrentState() == wanted; });
    };
    for (const State busiest : {State::Connected, State::Connecting, State::WaitingToRetry})
        if (any(busiest))
            return busiest;
    return State::Idle;
}

void Discovery::Cancel() { Stop(Run::End::Cancelled); }

// Cancelled by the user or out of time: nothing more is asked, and the exchanges under way end.
void Discovery::Stop(Run::End end)
{
    if (!run)
        return;
    run->end = end;
    beaconList.Clear();
    emit BeaconsCleared();
    beaconListener->Deactivate();
    listenTimer->stop();
    const QList<ThermostatLink *> inUse = asking.keys();
    asking.clear();
    for (ThermostatLink *link : inUse)
        link->Stop();
    Finish();
}

// The active thermostat is the last heard that answered, or else the one active before; it takes
// the name it answered and what its module reported.
void Discovery::Finish()
{
    if (!run)
        return;
    RecordNames();
    const Run ended = *std::exchange(run, std::nullopt);
    askingLimit->stop();
    const QString lastAnswered = ended.LastAnswered();
    active.SetAddress(lastAnswered.isEmpty() ? ended.activeBefore : lastAnswered);
    if (!lastAnswered.isEmpty()) {
        active.SetName(ended.names.value(lastAnswered));
        if (lastAnswered == ended.heard.last())
            for (const Module::ReplyEffects &line : ended.lastModule)
                active.ApplyModuleReply(line);
    }
    emit NamesRecorded();
    emit WaitOver();
    if (ended.end == Run::End::Cancelled)
        return;
    QStringList problems;
    if (!ended.unanswered.isEmpty())
        problems.append(unansweredText(ended.UnansweredInHeardOrder()));
    if (ended.lastModuleUnread)
        problems.append(networkUnreadText(ended.heard.last()));
    if (ended.end == Run::End::Interrupted)
        problems.append(interruptedText(askingLimitMs, static_cast<int>(ended.heard.size() - ended.asked)));
    emit Ended(problems.join(u'\n'));
}
