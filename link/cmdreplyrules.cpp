#include "link/cmdreplyrules.h"

namespace Module {

namespace {

// The text after the key's first occurrence, or nothing when the line lacks the key.
std::optional<QString> afterKey(const QString &line, QLatin1StringView key)
{
    const qsizetype at = line.indexOf(key);
    if (at < 0)
        return std::nullopt;
    return line.mid(at + key.size());
}

// "IP=192.168.1.10:2000": the text between the key and the line's first colon, empty when
// that colon comes before the key. A line without a colon names no address.
std::optional<QString> ipAddressOf(const QString &line)
{
    constexpr QLatin1StringView key("IP=");
    const qsizetype at = line.indexOf(key);
    const qsizetype colon = line.indexOf(u':');
    if (at < 0 || colon < 0)
        return std::nullopt;
    const qsizetype start = at + key.size();
    return colon < start ? QString() : line.mid(start, colon - start);
}

// Lines that only answer a command: the rules after them do not apply.
bool isAcknowledgement(const QString &line)
{
    return line == QLatin1StringView("AOK") || line == QLatin1StringView("aok")
           || line.contains(QLatin1StringView("in config"));
}

// The listing lines, every one of which may apply to the same line.
void readListing(const QString &line, ReplyEffects &effects)
{
    effects.netName = afterKey(line, QLatin1StringView("SSID="));
    effects.passPhrase = afterKey(line, QLatin1StringView("Passphrase="));
    if (effects.passPhrase)
        effects.endWait = true;
    effects.gateway = afterKey(line, QLatin1StringView("GW="));
    if (const std::optional<QString> dhcp = afterKey(line, QLatin1StringView("DHCP=")))
        effects.useDhcp = *dhcp != QLatin1StringView("OFF");
    effects.ipAddress = ipAddressOf(line);
    if (line.contains(QLatin1StringView("BACKUP=")))
        effects.endWait = true;
    effects.dns = afterKey(line, QLatin1StringView("DNS="));
    if (line.contains(QLatin1StringView("Backup=")))
        effects.endWait = true;
    if (line == QLatin1StringView("EXIT")) {
        effects.endWait = true;
        effects.leaveCommandMode = true;
    }
}

} // namespace

ReplyEffects ReadReply(const QString &line)
{
    ReplyEffects effects;
    if (line == QLatin1StringView("CMD"))
        effects.endWait = true;
    if (isAcknowledgement(line)) {
        effects.endWait = true;
        return effects;
    }
    readListing(line, effects);
    return effects;
}

} // namespace Module
