#pragma once

// The Wi-Fi modules' UDP beacons: which datagrams are beacons, and the senders heard.

#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Sensors {

// The bytes of one datagram that are looked at; the rest of a longer datagram is dropped.
constexpr int BeaconBufferBytes = 8192;

// The datagram as text: each byte of 32 or more becomes the character with that code (U+0020
// to U+00FF), bytes below 32 are dropped, and the letters A to Z are lowered.
QString BeaconText(QByteArrayView datagram);

// Whether the datagram is a module's beacon: its text contains "wifly".
bool IsBeacon(QByteArrayView datagram);

// The addresses heard in one listening phase, each once, in the order first heard.
class BeaconList {
public:
    // Notes the address; false when it was already heard.
    bool Note(const QString &address);
    QStringList Addresses() const { return heard; }
    bool IsEmpty() const { return heard.isEmpty(); }
    void Clear();

private:
    QStringList heard;
    QSet<QString> known;
};

} // namespace Sensors
