#include "sensors/beaconlistener.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include "sensors/beacons.h"

BeaconListener::BeaconListener(QObject *parent) : QObject(parent), socket(new QUdpSocket(this))
{
    connect(socket, &QUdpSocket::readyRead, this, &BeaconListener::readPending);
}

void BeaconListener::SetPort(quint16 newPort) { port = newPort; }
quint16 BeaconListener::Port() const { return port; }
bool BeaconListener::IsActive() const { return socket->state() == QAbstractSocket::BoundState; }

bool BeaconListener::Activate(QString *error)
{
    if (IsActive())
        return true;
    // Broadcasts reach a socket bound to the any-address; other programs may share the port.
    if (socket->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return true;
    if (error)
        *error = socket->errorString();
    socket->close();
    return false;
}

void BeaconListener::Deactivate() { socket->close(); }

void BeaconListener::readPending()
{
    readScheduled = false;
    for (int read = 0; read < DatagramsPerTurn; ++read) {
        if (!IsActive() || !socket->hasPendingDatagrams())
            return;
        const QNetworkDatagram datagram = socket->receiveDatagram(Sensors::BeaconBufferBytes);
        const QHostAddress sender = datagram.senderAddress();
        if (sender.protocol() == QAbstractSocket::IPv4Protocol)
            emit DatagramReceived(datagram.data(), sender.toString());
    }
    // More are waiting: the rest on the next turn, after what else the event loop has to do.
    // The socket says nothing more until they are read.
    if (!readScheduled && IsActive() && socket->hasPendingDatagrams()) {
        readScheduled = true;
        QTimer::singleShot(0, this, &BeaconListener::readPending);
    }
}
