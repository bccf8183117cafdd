#pragma once

#include <QString>

#include "common/devrecord.h"

// The thermostats the tool knows and the one it works with, as the settings file keeps them:
// the window, the tabs and discovery share one of these.
struct Thermostats {
    QString ipSensor; // the active thermostat's address
    TdevRecordList devList;
};
