// Feeds arbitrary bytes to the beacon test and the name write: the beacon text holds no control
// byte and no capital A to Z, a beacon is exactly a datagram whose text holds "wifly", and a name
// write that is built decodes back to the name's bytes.
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/frames.h"
#include "sensors/beacons.h"
#include "sensors/namewrite.h"

namespace {
void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkBeaconText(QByteArrayView datagram)
{
    const QString text = Sensors::BeaconText(datagram);
    require(text.size() <= datagram.size());
    for (const QChar character : text)
        require(character.unicode() >= 32 && character.unicode() <= 0xFF
                && !(character.unicode() >= 'A' && character.unicode() <= 'Z'));
    require(Sensors::IsBeacon(datagram) == text.contains(QLatin1StringView("wifly")));
}

// Pairs of bytes stand for UTF-16 units, so that names reach above U+00FF.
void checkNameWrite(const std::uint8_t *bytes, std::size_t size)
{
    QString name;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        name.append(QChar(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))));
    const std::optional<QString> frame = Sensors::NameWriteFrame(name);
    require(frame.has_value() == (name.size() <= Sensors::MaxNameChars && !Sensors::UnstorableCharacter(name)));
    if (!frame)
        return;
    const std::optional<Packet> packet = Frames::Decode(*frame);
    require(packet && packet->code == Code(MessageCode::NameWrite) && packet->len == name.size());
    for (int i = 0; i < packet->len; ++i)
        require(packet->at(i) == name.at(i).unicode());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkBeaconText(QByteArrayView(data, static_cast<qsizetype>(size)));
    checkNameWrite(data, size);
    return 0;
}
