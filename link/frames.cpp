/*
 * Converts between the thermostat's text frames and Packet values. Decode checks the "*"…"#"
 * framing, then reads the code, the digit count and the data as hexadecimal pairs at fixed
 * offsets. Build writes the same layout back. Any bad or missing digit becomes a ConversionError.
 */
#include "link/frames.h"

namespace Frames {
namespace {

// These are offsets into a frame such as "*MK1604*0A0B#": the code "16" is at 3, the digit count
// "04" at 5, and the data starts at 8.
constexpr int CodePos = 3;
constexpr int LengthPos = 5;
constexpr int DataPos = 8;

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// The unsigned number in the two characters at pos, the first being the high digit.
std::uint8_t pairAt(const QString &line, int pos)
{
    // Both digits need pos + 1 inside the line, so a frame cut short throws rather than reading
    // past its end.
    const int high = pos + 1 < line.size() ? hexDigit(line.at(pos)) : -1;
    const int low = pos + 1 < line.size() ? hexDigit(line.at(pos + 1)) : -1;
    if (high < 0 || low < 0)
        throw ConversionError(
            QStringLiteral("'%1' is not a valid hexadecimal pair").arg(line.mid(pos, 2)).toStdString());
    return static_cast<std::uint8_t>(high * 16 + low);
}

bool isFramed(const QString &line) { return line.startsWith(u'*') && line.endsWith(u'#'); }

// Two upper-case hexadecimal digits, as "%.2X" gives.
QString hexByte(std::uint8_t value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }
} // namespace

std::optional<Packet> Decode(const QString &line)
{
    if (!isFramed(line))
        return std::nullopt;
    Packet packet;
    packet.code = pairAt(line, CodePos);
    const int digits = pairAt(line, LengthPos);
    packet.len = digits;
    if (digits > 0) {
        packet.data.assign(static_cast<std::size_t>(digits), 0);
        // The count is of hex digits, so "04" gives data of size 4, with 0x0A and 0x0B in the
        // first two places and len 2.
        for (int i = 0; i < digits / 2; ++i)
            packet.data[static_cast<std::size_t>(i)] = pairAt(line, DataPos + 2 * i);
        packet.len = digits / 2;
    }
    return packet;
}

QString Build(std::uint8_t code, const std::vector<std::uint8_t> &data)
{
    if (data.size() > static_cast<std::size_t>(MaxDataBytes))
        throw std::length_error("a frame carries at most 127 data bytes");
    QString frame = QStringLiteral("*MK") + hexByte(code) + hexByte(static_cast<std::uint8_t>(2 * data.size())) + u'*';
    for (const std::uint8_t byte : data)
        frame += hexByte(byte);
    return frame + u'#';
}

void AppendWord(std::vector<std::uint8_t> &bytes, int value)
{
    // The low byte comes first, so 0x1234 gives 0x34 then 0x12.
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

} // namespace Frames
