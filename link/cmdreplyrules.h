#pragma once

// How a line the Wi-Fi module sends in command mode is read: what it ends and which Network tab
// fields it fills. Plain functions, no window, so they can be tested on their own.

#include <QString>
#include <optional>

namespace Module {

// What one reply line asks for. A field left empty keeps what the window shows.
struct ReplyEffects {
    bool endWait = false;              // the outstanding command is answered
    bool leaveCommandMode = false;     // "EXIT": the module reads frames again
    std::optional<QString> netName;    // EditNetName
    std::optional<QString> passPhrase; // EditPassPhrase
    std::optional<QString> gateway;    // EditGateway
    std::optional<bool> useDhcp;       // usedhcp
    std::optional<QString> ipAddress;  // EditIpaddress
    std::optional<QString> dns;        // EditDNS
};

// Applies the reply rules in order to a line the module sent after lastCommand, the command
// as it went on the wire. Keys match exactly and case-sensitively, where the module's listing
// puts them: a field takes the rest of a line that starts with its key, and a listing line
// ("KEY=value") is never read as an acknowledgement. The echo of the last command (its prompt
// before it or not) gives no effect, whatever the typed text in it holds, and neither do the
// listing lines no rule names.
ReplyEffects ReadReply(const QString &line, const QString &lastCommand);

// The settings a later line reported replace those of earlier ones; the others stay.
void AddSettings(ReplyEffects &settings, const ReplyEffects &line);

} // namespace Module
