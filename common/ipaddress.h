#pragma once

#include <QString>

// Whether the text is an IPv4 address written as the tool writes one: four decimal numbers from 0
// to 255, separated by dots, without signs, blanks or leading zeros ("192.168.1.10"). Resolvers
// also take "010" as octal, "0x7f" as hexadecimal and "2130706434" as a whole address, each
// reaching another host than the one the user read; every such text is refused, and so are
// host names and IPv6 addresses.
bool IsDottedQuad(const QString &text);
