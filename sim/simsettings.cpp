// The simulator's settings, advanced settings and clock: it keeps what the tool writes and
// reports it back, so a send is followed by a read-back that shows what was sent. It also
// answers the MAC request that ends a settings send.
#include "link/frames.h"
#include "sim/simthermostat.h"

namespace {
constexpr int SettingsBytes = 7;
constexpr int AdvancedBytes = 2;
constexpr int ClockBytes = 6;

QStringList acknowledgement(MessageCode code) { return {Frames::Build(code)}; }
} // namespace

std::vector<std::uint8_t> SimAdvanced::Bytes() const
{
    return {static_cast<std::uint8_t>(correction & 0xFF), static_cast<std::uint8_t>(sensitivity)};
}

// A write shorter than its message is acknowledged but changes nothing.
void SimThermostat::installSettingsHandlers()
{
    OnFrame(MessageCode::Settings, [this](const Packet &write) {
        if (write.len >= SettingsBytes) {
            status.manualTemp = write.word(0);
            status.mode = write.at(2);
            status.season = write.at(3);
            status.holidayDays = write.at(4);
            status.web = write.at(5);
            status.delta = write.at(6);
        }
        return acknowledgement(MessageCode::Settings);
    });
    OnFrame(MessageCode::Advanced, [this](const Packet &write) {
        if (write.len >= AdvancedBytes) {
            advanced.correction = static_cast<std::int8_t>(write.at(0));
            advanced.sensitivity = write.at(1);
        }
        return acknowledgement(MessageCode::Advanced);
    });
    OnFrame(MessageCode::Clock, [this](const Packet &write) {
        if (write.len >= ClockBytes) {
            date = {write.at(0), write.at(1), write.at(2)};
            status.weekday = write.at(3);
            status.hour = write.at(4);
            status.minute = write.at(5);
        }
        return acknowledgement(MessageCode::Clock);
    });
    OnFrame(MessageCode::AdvancedRequest, [this](const Packet &) {
        return QStringList{Frames::Build(MessageCode::AdvancedRequest, advanced.Bytes())};
    });
    // The settings send ends with the MAC request when the user wants a web upload.
    OnFrame(MessageCode::Mac, [this](const Packet &) { return textReply(MessageCode::Mac, mac); });
}
