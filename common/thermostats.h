#pragma once

#include <QString>

#include "common/knownthermostat.h"

// The thermostats the tool knows, as the settings file keeps them: the window, the Sensori tab
// and discovery share one of these.
struct Thermostats {
    KnownThermostatList devList;
};
