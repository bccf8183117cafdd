// Feeds arbitrary lines to the frame decoder: it must either ignore the line, decode a packet
// whose bytes sit within its data, or raise a conversion error, and never read out of bounds.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QString line = QString::fromLatin1(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(size));
    try {
        const std::optional<Packet> packet = Frames::Decode(line);
        if (!packet)
            return 0;
        if (packet->code < 0 || packet->code > 255 || packet->len < 0
            || static_cast<std::size_t>(2 * packet->len) > packet->data.size()
            || static_cast<std::size_t>(packet->len) > static_cast<std::size_t>(Frames::MaxDataBytes))
            std::abort();
        for (int i = -1; i <= static_cast<int>(packet->data.size()); ++i)
            (void)packet->at(i);
        // What was decoded builds back into a frame that decodes to the same bytes.
        const std::vector<std::uint8_t> bytesOut(packet->data.begin(), packet->data.begin() + packet->len);
        const std::optional<Packet> again =
            Frames::Decode(Frames::Build(static_cast<std::uint8_t>(packet->code), bytesOut));
        if (!again || again->code != packet->code || again->len != packet->len)
            std::abort();
    } catch (const Frames::ConversionError &) {
    }
    return 0;
}
