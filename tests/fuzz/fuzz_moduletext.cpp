// Feeds arbitrary text to the module's reply rules and command texts: every field a reply
// fills is a piece of the line it came from, and no command text ever holds a line break.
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QString text = textOf(bytes, size);

    const Module::ReplyEffects effects = Module::ReadReply(text);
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
    }
    return 0;
}
