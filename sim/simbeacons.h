#pragma once

// The simulated Wi-Fi module's UDP beacons: sent from the simulator's own address to a target
// address and port at once and then every second, as the module announces itself.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QTimer;
class QUdpSocket;

class SimBeaconSender : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Binary, // the module's binary beacon, about 110 bytes, with "WiFly" in its version text
        Text,   // one line of text naming the module
    };
    static constexpr int IntervalMs = 1000;
    static constexpr int BinaryBeaconBytes = 110;

    explicit SimBeaconSender(QObject *parent = nullptr);

    // Starts beaconing from `from` to target:port; both must be loopback addresses (127.0.0.0/8,
    // 127.255.255.255 included). False, with the reason, otherwise.
    bool Start(const QString &from, const QString &target, quint16 port, Kind kind, const QString &name,
               QString *error = nullptr);
    void Stop();
    int Sent() const { return sent; }

    // The beacon's bytes; `name` is the module's device name inside the binary beacon.
    static QByteArray Beacon(Kind kind, const QString &from, const QString &name);

private:
    void send();

    QUdpSocket *socket = nullptr;
    QTimer *timer = nullptr;
    QHostAddress target;
    quint16 port = 0;
    QByteArray beacon;
    int sent = 0;
};
