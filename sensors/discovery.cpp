#include "app/main.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/messages.h"
#include "app/waitUnit.h"
#include "link/tcpclient.h"
#include "sensors/beaconlistener.h"
#include "sensors/sensorlist.h"

// Discovery: listening for the modules' beacons while the wait dialog shows, then asking each
// thermostat heard for its name, one connection after another; the last one also has its
// module's network settings read and becomes the active thermostat.

namespace {
void closeWaitDialog()
{
    if (waitform && waitform->isVisible())
        waitform->close();
}
} // namespace

void TForm1::WireDiscovery()
{
    IdUDPServer1 = new BeaconListener(this);
    IdUDPServer1->setObjectName("IdUDPServer1");
    connect(IdUDPServer1, &BeaconListener::DatagramReceived, this, &TForm1::IdUDPServer1UDPRead);
    connect(Timer_finddev, &QTimer::timeout, this, &TForm1::Timer_finddevTimer);
    Timer_finddev->setTimerType(Qt::PreciseTimer); // a coarse timer may end the listening 5 % early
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
    Messages::Exec(*waitform);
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
    addrequestName();
}

// Nobody answered: the discovery ends here, so that no later name reply is taken for one of
// its own, and the user hears so at once instead of watching the wait dialog run out.
void TForm1::EndDiscoveryUnheard()
{
    findDeviceActive = false;
    closeWaitDialog();
    Messages::Information(QStringLiteral("Nessun termostato trovato"), this);
}

void TForm1::addrequestName()
{
    if (finddevList.IsEmpty())
        return;
    const QString address = finddevList.Get(0).ipdev;
    IdTCPClient1->SetHost(address);
    ipSensor = address;
    TaskList.Add(Task::NameRequest);
    if (finddevList.Count() == 1)
        QueueNetworkRead();
    finddevList.Delete(0);
    OpenConnection(true, ConnectionAttempts);
}

void TForm1::addDevList(const QString &ip, const QString &name) { Sensors::RecordName(devList, ip, name); }

void TForm1::DiscoveryNameReply(const QString &name)
{
    if (findDeviceActive)
        addDevList(IdTCPClient1->Host(), name);
    if (!finddevList.IsEmpty()) {
        // Only its name was asked: leave it at once, so the next thermostat's query does not
        // wait for the poll's next tick.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (IdTCPClient1->IsConnected() && PktList.IsEmpty())
                    ProcessTask();
            },
            Qt::QueuedConnection);
        return;
    }
    if (!DiscoveryListening())
        findDeviceActive = false;
    FillSensorList();
}

void TForm1::DiscoveryConnectionEnded()
{
    // The last address ended without its name reply (refused, silent, cut off): the discovery
    // ends with what it found.
    if (findDeviceActive && finddevList.IsEmpty() && !DiscoveryListening()) {
        findDeviceActive = false;
        FillSensorList();
        closeWaitDialog();
    }
    // A new connection opened from inside the close could be torn down by the close still
    // under way.
    QMetaObject::invokeMethod(this, &TForm1::addrequestName, Qt::QueuedConnection);
}
