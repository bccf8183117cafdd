#pragma once

// The thermostat's message frames: "*MK" + code + digit count + "*" + hex data + "#".
// Plain functions, no window, so they can be tested and fuzzed on their own.

#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "link/messagecodes.h"
#include "link/packets.h"

namespace Frames {

// A received frame whose header or data holds something other than a hexadecimal pair.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A frame's length field has two hex digits, so it carries at most 127 whole bytes.
constexpr int MaxDataBytes = 127;

// Decodes one received line. Returns nothing for a line that is not framed by "*" ... "#"
// (such lines are ignored); throws ConversionError when a pair the frame needs is not two
// hexadecimal digits (including a frame too short for its header or its length field).
std::optional<Packet> Decode(const QString &line);

// Appends the low 16 bits of value as a little-endian word, as Packet::word reads it.
void AppendWord(std::vector<std::uint8_t> &bytes, int value);

// The frame for a code and its data bytes, e.g. Build(MessageCode::Status) == "*MK1600*#".
// Throws std::length_error for more than MaxDataBytes bytes.
QString Build(std::uint8_t code, const std::vector<std::uint8_t> &data = {});
inline QString Build(MessageCode code, const std::vector<std::uint8_t> &data = {})
{
    return Build(static_cast<std::uint8_t>(code), data);
}

} // namespace Frames
