#pragma once

#include <QString>

// The texts the thermostat's numbers are shown with, in the user's language: for the screen and
// printed texts only, never for files or words that are parsed. An index outside a table gives "".
QString ModeName(int mode);     // 0 "Manuale" ... 3 "Vacanze"
QString DayName(int index);     // 0 "", 1 "Lunedì" ... 7 "Domenica"
QString SeasonName(int season); // 0 "Estate", 1 "Inverno"

// A time of day as "%.2d:%.2d" prints it: "07:05".
QString HourMinuteText(int hour, int minute);
