#pragma once

#include <QByteArray>

#include "link/messagecodes.h"
#include "link/packets.h"

// A packet as the frame decoder makes it: len data bytes, then zeros up to the digit count.
inline Packet MakePacket(MessageCode code, const QByteArray &bytes)
{
    Packet pkt;
    pkt.code = Code(code);
    pkt.len = static_cast<int>(bytes.size());
    pkt.data.assign(bytes.begin(), bytes.end());
    pkt.data.resize(2 * bytes.size(), 0);
    return pkt;
}

// A status reply's 17 data bytes, all zero until set: a Manuale, summer reply.
class StatusBytes {
public:
    StatusBytes &byte(int offset, int value)
    {
        bytes[offset] = static_cast<char>(value);
        return *this;
    }
    StatusBytes &word(int offset, int value) { return byte(offset, value & 0xFF).byte(offset + 1, value >> 8); }

    StatusBytes &roomTemperature(int tenths) { return word(0, tenths); }
    StatusBytes &setPoint(int tenths) { return word(2, tenths); }
    StatusBytes &mode(int value) { return byte(4, value); }
    StatusBytes &season(int value) { return byte(5, value); }
    StatusBytes &nextChange(int weekMinute) { return word(7, weekMinute); }
    StatusBytes &holidayDays(int days) { return byte(9, days); }
    StatusBytes &clock(int day, int hour, int minute) { return byte(10, day).byte(11, hour).byte(12, minute); }
    StatusBytes &manualTemperature(int tenths) { return word(13, tenths); }
    StatusBytes &webConnection(int value) { return byte(15, value); }
    StatusBytes &delta(int value) { return byte(16, value); }

    QByteArray data() const { return bytes; }
    Packet packet() const { return MakePacket(MessageCode::Status, bytes); }

private:
    QByteArray bytes = QByteArray(17, '\0');
};
