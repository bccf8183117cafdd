#include "link/payloadtext.h"

#include <algorithm>

QString PayloadText(const Packet &pkt)
{
    // A record whose len overstates its data gives only the bytes it really holds.
    const int count = std::clamp(pkt.len, 0, static_cast<int>(pkt.data.size()));
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i)
        text.append(QChar(pkt.at(i)));
    return text;
}
