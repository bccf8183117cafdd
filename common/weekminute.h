#pragma once

// Times in a temperature program and in the status reply: the week minute is
// day * MinutesPerDay + hour * 60 + minute, day 0 = Monday ... 6 = Sunday; a one-day program
// uses the minute of the day.
inline constexpr int MinutesPerDay = 1440;
inline constexpr int DaysPerWeek = 7;
inline constexpr int MinutesPerWeek = DaysPerWeek * MinutesPerDay;
