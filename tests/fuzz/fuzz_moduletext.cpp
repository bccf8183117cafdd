// Feeds arbitrary text to the module's reply rules and command texts: every field a reply
// fills is a piece of the line it came from, no command text ever holds a line break, and a
// typed value never changes another field or ends a wait: the echo of the command that sets
// it does nothing, and the listing line that shows it fills its own field alone, with all of it.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "link/cmdreplyrules.h"
#include "link/modulecommands.h"

namespace {
// Bytes from 0xF0 up stand for the rules' keys, so that inputs combine keys from the start.
const char *const Keys[] = {"SSID=", "Passphrase=", "GW=", "DHCP=", "IP=",       "BACKUP=", "DNS=", "Backup=",
                            "EXIT",  "CMD",         "AOK", "aok",   "in config", ":",       "OFF"};
constexpr std::uint8_t FirstKeyByte = 0xF0;

QString textOf(const std::uint8_t *bytes, std::size_t size)
{
    QString text;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] >= FirstKeyByte)
            text += QLatin1String(Keys[(bytes[i] - FirstKeyByte) % std::size(Keys)]);
        else
            text += QChar(bytes[i]);
    }
    return text;
}

void requirePieceOf(const std::optional<QString> &field, const QString &line, bool suffix)
{
    if (field && !(suffix ? line.endsWith(*field) : line.contains(*field)))
        std::abort();
}

bool changesNothing(const Module::ReplyEffects &effects)
{
    return !effects.endWait && !effects.leaveCommandMode && !effects.netName && !effects.passPhrase && !effects.gateway
           && !effects.useDhcp && !effects.ipAddress && !effects.dns;
}

// The listing line of one typed value: that field gets the value whole, no other is touched,
// and only the pass phrase's line ends the wait.
void requireListedAlone(const char *key, std::optional<QString> Module::ReplyEffects::*field, const QString &value)
{
    Module::ReplyEffects effects = Module::ReadReply(QLatin1String(key) + value, QStringLiteral("get wlan"));
    if (effects.*field != value || effects.endWait != (field == &Module::ReplyEffects::passPhrase))
        std::abort();
    effects.*field = std::nullopt;
    effects.endWait = false;
    if (!changesNothing(effects))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QString text = textOf(bytes, size);

    const Module::ReplyEffects effects = Module::ReadReply(text, QStringLiteral("get ip"));
    for (const std::optional<QString> *field : {&effects.netName, &effects.passPhrase, &effects.gateway, &effects.dns})
        requirePieceOf(*field, text, true);
    requirePieceOf(effects.ipAddress, text, false);
    if (effects.leaveCommandMode && !effects.endWait)
        std::abort();

    const Module::Fields fields{text, text, text, text, text, size % 2 == 0};
    for (const Task task : {Task::SetSsid, Task::SetPassPhrase, Task::SetIpAddress, Task::SetGateway, Task::SetDns}) {
        const std::optional<QString> command = Module::CommandText(task, fields);
        if (!command || command->contains(u'\r') || command->contains(u'\n'))
            std::abort();
        if (!changesNothing(Module::ReadReply(*command, *command))
            || !changesNothing(Module::ReadReply(QStringLiteral("<2.45> ") + *command, *command)))
            std::abort();
    }

    const QString typed = Module::WithoutLineBreaks(text);
    requireListedAlone("SSID=", &Module::ReplyEffects::netName, typed);
    requireListedAlone("Passphrase=", &Module::ReplyEffects::passPhrase, typed);
    requireListedAlone("GW=", &Module::ReplyEffects::gateway, typed);
    requireListedAlone("DNS=", &Module::ReplyEffects::dns, typed);
    return 0;
}
