#pragma once

// The Wi-Fi module's command-mode commands: the text each network task sends. Plain functions,
// no window, so they can be tested on their own.

#include <QString>
#include <optional>

#include "link/tasks.h"

namespace Module {

// The Network tab's fields as the set commands send them.
struct Fields {
    QString netName;    // EditNetName
    QString passPhrase; // EditPassPhrase
    QString ipAddress;  // EditIpaddress
    QString gateway;    // EditGateway
    QString dns;        // EditDNS
    bool useDhcp = false;
};

// The command a module task sends, without its line end ("$$$", "get wlan", "set wlan ssid
// ..."), or nothing for a task that is not a module command. A field goes out as typed, but
// without line breaks: the module ends a command at a carriage return or a line feed, so a
// pasted line break would make the rest of the text a command of its own.
std::optional<QString> CommandText(Task task, const Fields &fields);

// The text with every carriage return and line feed removed.
QString WithoutLineBreaks(const QString &text);

} // namespace Module
