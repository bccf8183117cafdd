#pragma once

// The name write (code 0x1A): the thermostat's new name, one byte per character.

#include <QString>
#include <optional>

#include "link/frames.h"
#include "link/thermostatoperation.h"

namespace Sensors {

// The frame's length field counts hex digits in two of its own, so a name has at most 127
// characters.
constexpr int MaxNameChars = Frames::MaxDataBytes;

// The first character of the name that the thermostat cannot keep (one above U+00FF: the name
// reply gives each byte back as the character U+0000 to U+00FF), or nothing when every one fits.
std::optional<QString> UnstorableCharacter(const QString &name);

// The frame that writes the name, e.g. "*MK1A08*53616C61#" for "Sala"; nothing for a name longer
// than MaxNameChars or holding a character that cannot be stored.
std::optional<QString> NameWriteFrame(const QString &name);

} // namespace Sensors

// Writes a thermostat's name: the frame is made when the operation starts, so the name travels
// with it. A name that cannot be written (see NameWriteFrame) is refused as its task goes out.
class NameWrite : public ThermostatOperation {
    Q_OBJECT
public:
    NameWrite(ThermostatLink &link, const QString &host, const QString &name, QObject *parent);

signals:
    void Finished();
};
