#pragma once

#include <cstdint>

// The codes of the thermostat's message frames. A reply carries its request's code.
enum class MessageCode : std::uint8_t {
    Closing = 0x01,          // leaves the module's command mode; not answered
    Clock = 0x03,            // clock message; acknowledged
    DayProgramMonday = 0x04, // day program messages, Monday ... Sunday (0x04 to 0x0A); acknowledged
    DayProgramSunday = 0x0A,
    JollyProgram = 0x0B,      // Jolly program message; acknowledged
    ReadProgramMonday = 0x0C, // program read requests, Monday ... Sunday (0x0C to 0x12)
    ReadProgramSunday = 0x12,
    ReadJollyProgram = 0x13, // program read request for the Jolly program
    ConnectionReport = 0x14, // sent by the thermostat only
    Status = 0x16,           // status request and reply
    Settings = 0x17,         // settings message; acknowledged
    Mac = 0x18,              // MAC request and reply
    Name = 0x19,             // name request and reply
    NameWrite = 0x1A,        // acknowledged
    AdvancedRequest = 0x1B,  // advanced-settings request and reply
    Advanced = 0x1C,         // advanced-settings message; acknowledged
};

// The code as a packet's code field holds it.
constexpr int Code(MessageCode code) { return static_cast<int>(code); }
