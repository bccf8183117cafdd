#include "link/cmdreplyrules.h"

#include <algorithm>

namespace Module {

namespace {

// The module lists a setting as "KEY=value" with the key at the start of the line: the text
// after the key, or nothing when the line does not start with it.
std::optional<QString> afterKey(const QString &line, QLatin1StringView key)
{
    if (!line.startsWith(key))
        return std::nullopt;
    return line.mid(key.size());
}

// "IP=192.168.1.10:2000": the text between the key and the line's first colon. A line without
// a colon names no address.
std::optional<QString> ipAddressOf(const QString &line)
{
    const std::optional<QString> rest = afterKey(line, QLatin1StringView("IP="));
    if (!rest || !rest->contains(u':'))
        return std::nullopt;
    return rest->section(u':', 0, 0);
}

// A line of the module's listing: a name of letters and digits, then "=".
bool isListingLine(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals <= 0)
        return false;
    const QStringView name = QStringView(line).first(equals);
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The module echoes a command as it received it, after its prompt ("<2.45> ") when one is due.
bool isEchoOf(const QString &line, const QString &command)
{
    if (command.isEmpty() || !line.endsWith(command))
        return false;
    const QStringView before = QStringView(line).chopped(command.size());
    return before.isEmpty()
           || (before.startsWith(u'<') && before.endsWith(u"> ") && before.indexOf(u'>') == before.size() - 2);
}

// Lines that only answer a command: the rules after them do not apply. A listing line is not
// one, whatever its value holds.
bool isAcknowledgement(const QString &line)
{
    return line == QLatin1StringView("AOK") || line == QLatin1StringView("aok")
           || (line.contains(QLatin1StringView("in config")) && !isListingLine(line));
}

// The listing lines, each read by the key it starts with.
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
    if (line.startsWith(QLatin1StringView("BACKUP=")))
        effects.endWait = true;
    effects.dns = afterKey(line, QLatin1StringView("DNS="));
    if (line.startsWith(QLatin1StringView("Backup=")))
        effects.endWait = true;
    if (line == QLatin1StringView("EXIT")) {
        effects.endWait = true;
        effects.leaveCommandMode = true;
    }
}

} // namespace

ReplyEffects ReadReply(const QString &line, const QString &lastCommand)
{
    ReplyEffects effects;
    if (isEchoOf(line, lastCommand))
        return effects;
    if (line == QLatin1StringView("CMD"))
        effects.endWait = true;
    if (isAcknowledgement(line)) {
        effects.endWait = true;
        return effects;
    }
    readListing(line, effects);
    return effects;
}

namespace {
template <typename Value>
void keepGiven(std::optional<Value> &kept, const std::optional<Value> &given)
{
    if (given)
        kept = given;
}
} // namespace

void AddSettings(ReplyEffects &settings, const ReplyEffects &line)
{
    keepGiven(settings.netName, line.netName);
    keepGiven(settings.passPhrase, line.passPhrase);
    keepGiven(settings.gateway, line.gateway);
    keepGiven(settings.useDhcp, line.useDhcp);
    keepGiven(settings.ipAddress, line.ipAddress);
    keepGiven(settings.dns, line.dns);
}

} // namespace Module
