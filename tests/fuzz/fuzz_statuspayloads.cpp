// Feeds arbitrary data to the status reply, advanced-settings reply and name text decoders,
// as the frame decoder would hand them over, and checks what must hold for every input.
#include <QLocale>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/frames.h"
#include "link/payloadtext.h"
#include "status/settingsmessages.h"
#include "status/statusreport.h"

namespace {

// The first input byte says whether the digit count was odd (one more zero in the array);
// the rest is the data.
Packet packetFrom(const std::uint8_t *input, std::size_t size)
{
    Packet pkt;
    pkt.code = 0x16;
    if (size == 0)
        return pkt;
    const bool oddDigits = (input[0] & 1) != 0;
    const std::size_t bytes = std::min(size - 1, static_cast<std::size_t>(Frames::MaxDataBytes));
    pkt.len = static_cast<int>(bytes);
    pkt.data.assign(input + 1, input + 1 + bytes);
    pkt.data.resize(2 * bytes + (oddDigits ? 1 : 0), 0);
    return pkt;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *input, std::size_t size)
{
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    const Packet pkt = packetFrom(input, size);

    const std::optional<StatusReport> report = DecodeStatusReply(pkt, italian);
    require(report.has_value() == (pkt.len >= StatusReplyBytes));
    if (report) {
        require(!(report->nextChange && report->holidayLeft)); // panels 6 and 7 share one place
        require(!report->modeButton || (*report->modeButton >= 0 && *report->modeButton <= 3));
        require(report->temperature.startsWith("Temperatura ") && report->temperature.endsWith(" °C"));
    }
    const std::optional<AdvancedReport> advanced = DecodeAdvancedReply(pkt, italian);
    require(advanced.has_value() == (pkt.len >= AdvancedReplyBytes));
    if (advanced)
        require(!advanced->sensitivity || (*advanced->sensitivity >= 0 && *advanced->sensitivity <= 2));
    require(PayloadText(pkt).size() == pkt.len);
    return 0;
}
