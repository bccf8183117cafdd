#pragma once

#include <QString>

#include "link/packets.h"

// A text carried in a packet's data (the thermostat's name, the MAC text): each of the len
// data bytes becomes the character with that code, U+0000 to U+00FF.
QString PayloadText(const Packet &pkt);
