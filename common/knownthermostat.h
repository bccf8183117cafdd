/*
 * Holds one thermostat's record; KnownThermostatList keeps such records in an OwnedList.
 */
#pragma once

#include <QString>

#include "common/ownedlist.h"

// One known thermostat.
struct KnownThermostat {
    QString pktcode;
    QString ipdev;
    QString name;
    bool active = false;
};

class KnownThermostatList : public OwnedList<KnownThermostat> {};
