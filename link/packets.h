#pragma once

#include <cstdint>
#include <vector>

#include "common/ownedlist.h"

// One decoded received frame. data is sized to the frame's digit count; the first len
// elements hold the bytes and the rest are zero.
struct Packet {
    int code = 0;
    int len = 0;
    std::vector<std::uint8_t> data;

    // Data byte i, or 0 for any position past the decoded data: payload handlers read
    // through this so that a short reply can never make them read outside the packet.
    std::uint8_t at(int i) const
    {
        return (i >= 0 && i < len && static_cast<std::size_t>(i) < data.size()) ? data[static_cast<std::size_t>(i)] : 0;
    }
    // Unsigned 16-bit little-endian value at byte i.
    int word(int i) const { return at(i) + 256 * at(i + 1); }
};

// The packet queue: first in, first out.
class PacketList : public OwnedList<Packet> {};
