/*
 * Holds one thermostat's fields; TdevRecordList keeps them in an OwnedList.
 */
#pragma once

#include <QString>

#include "common/ownedlist.h"

// One known thermostat.
struct TdevRecord {
    QString pktcode;
    QString ipdev;
    QString name;
    bool active = false;
};

class TdevRecordList : public OwnedList<TdevRecord> {};
