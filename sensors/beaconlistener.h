#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QUdpSocket;

// Listens for the Wi-Fi modules' UDP beacons on every IPv4 address of the PC, sharing the port
// with other programs. Never blocks: each datagram arrives as DatagramReceived, with at most
// Sensors::BeaconBufferBytes of its bytes; a flood is read a batch per turn of the event loop,
// so the window keeps answering meanwhile.
class BeaconListener : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 55555;
    static constexpr int DatagramsPerTurn = 64;

    explicit BeaconListener(QObject *parent = nullptr);
    // The port to listen on from the next Activate; tests listen on ports of their own.
    void SetPort(quint16 port);
    quint16 Port() const;

    // Starts listening; false, with the reason, when the port cannot be bound.
    bool Activate(QString *error = nullptr);
    void Deactivate();
    bool IsActive() const;

signals:
    void DatagramReceived(const QByteArray &bytes, const QString &sender);

private:
    void readPending();

    QUdpSocket *socket = nullptr;
    quint16 port = DefaultPort;
    bool readScheduled = false;
};
