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

// Applies the reply rules in order. Keys match exactly and case-sensitively; a field takes the
// rest of the line after the key's first occurrence. The module's echo of a command, its
// prompts and the listing lines no rule names give no effect.
ReplyEffects ReadReply(const QString &line);

} // namespace Module
