/*
 * Turns a datagram into lowercased printable text to spot the modules' beacons; BeaconList keeps
 * each sender once, the list holding first-heard order and the set answering lookups.
 */
#include "sensors/beacons.h"

namespace Sensors {

QString BeaconText(QByteArrayView datagram)
{
    QString text;
    text.reserve(datagram.size());
    for (const char byte : datagram) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 32)
            continue;
        // Only ASCII capitals are lowered, so "WiFly\n" gives "wifly".
        text.append(code >= 'A' && code <= 'Z' ? QChar(code + ('a' - 'A')) : QChar(code));
    }
    return text;
}

bool IsBeacon(QByteArrayView datagram) { return BeaconText(datagram).contains(QLatin1StringView("wifly")); }

bool BeaconList::Note(const QString &address)
{
    if (known.contains(address))
        return false;
    known.insert(address);
    heard.append(address);
    return true;
}

void BeaconList::Clear()
{
    heard.clear();
    known.clear();
}

} // namespace Sensors
