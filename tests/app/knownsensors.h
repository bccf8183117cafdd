#pragma once

// The known thermostats as the settings file lists them, for comparing in tests.

#include <QList>
#include <QPair>
#include <QString>

#include "common/inifile.h"
#include "common/settingsrules.h"

using Sensors = QList<QPair<QString, QString>>; // name, address

inline Sensors ReadSensorList(const IniFile &ini)
{
    KnownThermostatList list;
    SettingsFile::ReadKnownSensors(ini, list);
    Sensors sensors;
    for (int i = 0; i < list.Count(); ++i)
        sensors.append({list.Get(i).name, list.Get(i).ipdev});
    return sensors;
}
