#include "sim/simbeacons.h"

#include <QTimer>
#include <QUdpSocket>

#include "sim/simloopback.h"
#include "sim/simthermostat.h"

namespace {
void appendBigEndian(QByteArray &bytes, quint32 value, int width)
{
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

// A text in a field of fixed width, padded with zero bytes.
void appendField(QByteArray &bytes, const QByteArray &text, int width)
{
    bytes.append(text.left(width));
    bytes.append(QByteArray(width - std::min<int>(static_cast<int>(text.size()), width), '\0'));
}

// The module's binary beacon: its access point, signal, TCP port, clock, battery and pins in
// binary, then its time, version and device name as zero-padded texts, its boot time and
// its sensor readings.
QByteArray binaryBeacon(const QString &name)
{
    QByteArray bytes;
    bytes.append("\x00\x06\x66\x1a\x2b\x3c", 6); // access point MAC
    bytes.append(char(6));                       // channel
    bytes.append(char(0xC4));                    // signal strength, -60 dBm
    appendBigEndian(bytes, 2000, 2);             // the TCP port the tool connects to
    appendBigEndian(bytes, 0x00012F3A, 4);       // real-time clock, seconds
    appendBigEndian(bytes, 3300, 2);             // battery, millivolts
    appendBigEndian(bytes, 0x0010, 2);           // pins
    appendField(bytes, "2013 01 01 07:05", 16);
    appendField(bytes, "WiFly Ver 4.41", 26);
    appendField(bytes, name.toLatin1(), 32);
    appendBigEndian(bytes, 280, 2); // boot time, milliseconds
    for (int sensor = 0; sensor < 8; ++sensor)
        appendBigEndian(bytes, 0x0100 * sensor + 0x1F, 2);
    return bytes;
}
} // namespace

SimBeaconSender::SimBeaconSender(QObject *parent)
    : QObject(parent), socket(new QUdpSocket(this)), timer(new QTimer(this))
{
    timer->setInterval(IntervalMs);
    connect(timer, &QTimer::timeout, this, &SimBeaconSender::send);
}

QByteArray SimBeaconSender::Beacon(Kind kind, const QString &from, const QString &name)
{
    if (kind == Kind::Text)
        return QStringLiteral("WiFly-GSX beacon from %1, %2\r\n").arg(from, name).toLatin1();
    return binaryBeacon(name);
}

bool SimBeaconSender::Start(const QString &from, const QString &targetText, quint16 targetPort, Kind kind,
                            const QString &name, QString *error)
{
    Stop();
    const QHostAddress source(from);
    const QHostAddress destination(targetText);
    if (!IsLoopbackV4(source) || !IsLoopbackV4(destination)) {
        if (error)
            *error = QStringLiteral("beacons go only from and to loopback addresses (127.0.0.0/8)");
        return false;
    }
    // Bound to the simulator's own address, so the beacon comes from the thermostat's address.
    if (!socket->bind(source, 0)) {
        if (error)
            *error = socket->errorString();
        return false;
    }
    target = destination;
    port = targetPort;
    beacon = Beacon(kind, from, name);
    send();
    timer->start();
    return true;
}

void SimBeaconSender::Stop()
{
    timer->stop();
    socket->close();
}

void SimBeaconSender::send()
{
    if (socket->writeDatagram(beacon, target, port) == beacon.size())
        ++sent;
}

bool SimThermostat::StartBeacons(const QString &target, quint16 beaconPort, SimBeaconSender::Kind kind, QString *error)
{
    if (!beacons)
        beacons = new SimBeaconSender(this);
    return beacons->Start(address, target, beaconPort, kind, name, error);
}

void SimThermostat::StopBeacons()
{
    if (beacons)
        beacons->Stop();
}

int SimThermostat::BeaconsSent() const { return beacons ? beacons->Sent() : 0; }
