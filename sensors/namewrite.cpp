/*
 * Turns a name into the name-write frame. A name longer than MaxNameChars, or holding a character
 * above U+00FF, gets no frame; any other name gives one data byte per character. NameWrite builds
 * the frame once, in its constructor, and its task hands back that same frame.
 */
#include "sensors/namewrite.h"

#include <QList>
#include <vector>

namespace Sensors {

std::optional<QString> UnstorableCharacter(const QString &name)
{
    for (const char32_t code : name.toUcs4()) // an unpaired surrogate reads as U+FFFD
        if (code > 0xFF)
            return QString::fromUcs4(&code, 1);
    return std::nullopt;
}

std::optional<QString> NameWriteFrame(const QString &name)
{
    if (name.size() > MaxNameChars || UnstorableCharacter(name))
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(name.size()));
    for (const QChar character : name)
        bytes.push_back(static_cast<std::uint8_t>(character.unicode()));
    return Frames::Build(MessageCode::NameWrite, bytes);
}

} // namespace Sensors

NameWrite::NameWrite(ThermostatLink &link, const QString &host, const QString &name, QObject *parent)
    : ThermostatOperation(parent)
{
    Run(link, host, {{Task::NameWrite, [frame = Sensors::NameWriteFrame(name)] { return frame; }}},
        OperationKind::NameWrite, [this] { emit Finished(); });
}
