#include "app/main.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/messages.h"
#include "ui/waitUnit.h"
#include "link/tcpclient.h"
#include "sensors/beaconlistener.h"
#include "sensors/sensorlist.h"

// Discovery: listening for the modules' beacons while the wait dialog shows, then asking each
// thermostat heard for its name, one connection after another; the last one also has its
// module's network settings read and becomes the active thermostat. The wait dialog stays until
// the discovery ends, and cancelling it ends the discovery; asking is bounded in time, whatever
// the beacons say. What did not answer is told once, at the end.

namespace {
void closeWaitDialog()
{
    if (waitform && waitform->isVisible())
        waitform->accept();
}

QString unansweredText(const QStringList &addresses)
{
    return QStringLiteral("Impossibile comunicare con questi termostati: %1.")
        .arg(addresses.join(QStringLiteral(", ")));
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

void TForm1::WireDiscovery()
{
    IdUDPServer1 = new BeaconListener(this);
    IdUDPServer1->setObjectName("IdUDPServer1");
    connect(IdUDPServer1, &BeaconListener::DatagramReceived, this, &TForm1::IdUDPServer1UDPRead);
    connect(Timer_finddev, &QTimer::timeout, this, &TForm1::Timer_finddevTimer);
    Timer_finddev->setTimerType(Qt::PreciseTimer); // a coarse timer may end the listening 5 % early
    discoveryLimit = new QTimer(this);
    discoveryLimit->setSingleShot(true);
    discoveryLimit->setTimerType(Qt::PreciseTimer);
    connect(discoveryLimit, &QTimer::timeout, this, [this] { StopDiscovery(DiscoveryRun::End::Interrupted); });
    connect(FindDevBtnTab4, &QPushButton::clicked, this, &TForm1::FindDevBtnTab4Click);
    connect(updateListBtn_tab5, &QPushButton::clicked, this, &TForm1::FindDevBtnTab4Click);
}

bool TForm1::DiscoveryListening() const { return Timer_finddev->isActive(); }

void TForm1::FindDevBtnTab4Click()
{
    beaconList.Clear();
    Memo1->clear();
    finddevList.Clear();
    QString error;
    if (!IdUDPServer1->Activate(&error)) {
        Messages::Error(QStringLiteral("Impossibile cercare i termostati: la porta UDP %1 non è disponibile (%2).")
                            .arg(IdUDPServer1->Port())
                            .arg(error),
                        this);
        return;
    }
    Timer_finddev->setInterval(findDevListenMs);
    Timer_finddev->start();
    findDeviceActive = true;
    discovery.emplace();
    discovery->activeBefore = ipSensor;
    waitform->Hold(true);
    if (Messages::Exec(*waitform) == QDialog::Rejected)
        StopDiscovery(DiscoveryRun::End::Cancelled);
}

void TForm1::IdUDPServer1UDPRead(const QByteArray &data, const QString &peerIP)
{
    if (Sensors::IsBeacon(data) && beaconList.Note(peerIP))
        Memo1->appendPlainText(peerIP);
}

void TForm1::Timer_finddevTimer()
{
    IdUDPServer1->Deactivate();
    Timer_finddev->stop();
    for (const QString &address : beaconList.Addresses()) {
        TdevRecord found;
        found.ipdev = address;
        finddevList.Add(std::move(found));
    }
    beaconList.Clear();
    Memo1->clear();
    if (finddevList.IsEmpty()) {
        EndDiscoveryUnheard();
        return;
    }
    discoveryLimit->start(discoveryLimitMs);
    addrequestName();
}

// Nobody answered: the discovery ends here, so that no later name reply is taken for one of
// its own, and the user hears so at once instead of watching the wait dialog run out.
void TForm1::EndDiscoveryUnheard()
{
    findDeviceActive = false;
    discovery.reset();
    closeWaitDialog();
    Messages::Information(QStringLiteral("Nessun termostato trovato"), this);
}

void TForm1::addrequestName()
{
    if (finddevList.IsEmpty() || !discovery)
        return;
    const QString address = finddevList.Get(0).ipdev;
    ipSensor = address;
    LinkOperation *asking = link->Queue({{Task::NameRequest}}, {}, LinkOperation::Reporting::BySelf);
    connect(asking, &LinkOperation::Finished, this, [this, address] {
        if (discovery)
            discovery->lastAnswered = address;
    });
    connect(asking, &LinkOperation::Failed, this, [this, address] {
        if (discovery)
            discovery->unanswered.append(address);
    });
    if (finddevList.Count() == 1)
        QueueNetworkRead(LinkOperation::Reporting::BySelf);
    finddevList.Delete(0);
    link->Open(address);
}

void TForm1::addDevList(const QString &ip, const QString &name) { Sensors::RecordName(devList, ip, name); }

void TForm1::DiscoveryNameReply(const QString &name)
{
    if (findDeviceActive)
        addDevList(link->Host(), name);
    if (!finddevList.IsEmpty()) {
        // Only its name was asked: leave it at once, so the next thermostat's query does not
        // wait for the poll's next tick.
        QMetaObject::invokeMethod(link, &ThermostatLink::LeaveIfDone, Qt::QueuedConnection);
        return;
    }
    if (!DiscoveryListening())
        findDeviceActive = false;
    FillSensorList();
}

void TForm1::DiscoveryConnectionEnded()
{
    // The last address is done, answered or not: the discovery ends with what it found.
    if (finddevList.IsEmpty() && !DiscoveryListening()) {
        findDeviceActive = false;
        FinishDiscovery();
    }
    // A new connection opened from inside the close could be torn down by the close still
    // under way.
    QMetaObject::invokeMethod(this, &TForm1::addrequestName, Qt::QueuedConnection);
}

// Cancelled by the user or out of time: nothing more is asked, and the exchange under way ends.
void TForm1::StopDiscovery(DiscoveryRun::End end)
{
    if (!discovery)
        return;
    discovery->end = end;
    discovery->notAsked = finddevList.Count();
    finddevList.Clear();
    beaconList.Clear();
    Memo1->clear();
    IdUDPServer1->Deactivate();
    Timer_finddev->stop();
    link->Stop();
    FinishDiscovery();
}

// The active thermostat is one that answered, the last of them, or else the one active before.
void TForm1::FinishDiscovery()
{
    if (!discovery)
        return;
    const DiscoveryRun run = *std::exchange(discovery, std::nullopt);
    discoveryLimit->stop();
    findDeviceActive = false;
    ipSensor = run.lastAnswered.isEmpty() ? run.activeBefore : run.lastAnswered;
    FillSensorList();
    closeWaitDialog();
    if (run.end == DiscoveryRun::End::Cancelled)
        return;
    QStringList problems;
    if (!run.unanswered.isEmpty())
        problems.append(unansweredText(run.unanswered));
    if (run.end == DiscoveryRun::End::Interrupted)
        problems.append(interruptedText(discoveryLimitMs, run.notAsked));
    if (!problems.isEmpty())
        QTimer::singleShot(0, this, [this, text = problems.join(u'\n')] { Messages::Error(text, this); });
}
