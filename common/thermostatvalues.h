#pragma once

// The numbers a thermostat reports, as it sends them: what the status and settings replies
// carry, what the tabs show and what is sent back.

// The thermostat's modes as the status reply and the settings message number them.
enum ThermostatMode { ManualMode = 0, AutoMode = 1, JollyMode = 2, HolidayMode = 3 };

// The numbers a status reply carries, as the thermostat sends them: what the status texts are
// made from. Temperatures in tenths of a degree; mode, season and clock day as sent, so a value
// outside the name tables stays visible.
struct StatusValues {
    int roomTemperature = 0;
    int setPoint = 0;
    int mode = 0;       // 0 Manuale, 1 Auto, 2 Jolly, 3 Vacanze
    int season = 0;     // 0 summer, any other value winter
    int nextChange = 0; // week minute of the next program change; NoNextChange when none
    int holidayDays = 0;
    int clockDay = 0; // 1 Monday ... 7 Sunday
    int clockHour = 0;
    int clockMinute = 0;
    int manualTemperature = 0;
    int webConnection = 0; // 0 off, any other value on
    int delta = 0;         // tenths of a degree

    bool Winter() const { return season != 0; }                 // as the season radio buttons read it
    bool WebConnectionOn() const { return webConnection != 0; } // as the web check box reads it
};

// The next change's value when the thermostat reports none.
constexpr int NoNextChange = 0xFFFF;

// The advanced-settings message's values (code 0x1C), checked; also what the advanced-settings
// reply reports, which may lie outside the checked ranges.
struct AdvancedValues {
    int correction = 0;  // tenths of a degree, -90 to 90 when checked
    int sensitivity = 0; // 0 alta, 1 media, 2 bassa
};
