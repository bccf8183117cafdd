#pragma once

// The rules of the list of known thermostats: its rows, what discovery records, and what the
// keys do.

#include <QList>
#include <QString>

#include "common/knownthermostat.h"

namespace Sensors {

// One row of the sensor list: a known thermostat, checked when it is the active one.
struct SensorRow {
    QString name;
    QString address;
    bool checked = false;

    bool operator==(const SensorRow &) const = default;
};

// A row per known thermostat, in order; every row whose address is the active address (exact
// text) is checked.
QList<SensorRow> SensorRows(const KnownThermostatList &devList, const QString &activeAddress);

// A name reported by the thermostat at ip: every known thermostat at that address takes it;
// when there is none, the thermostat is added at the end.
void RecordName(KnownThermostatList &devList, const QString &ip, const QString &name);

// The keys the list reacts to, as 16-bit virtual-key codes.
enum VirtualKey : int { VkNone = 0, VkReturn = 13, VkDelete = 46, VkF1 = 112 };
// The virtual-key code of a Qt key (Return and the keypad's Enter are both Enter); VkNone for
// the keys the list does not react to.
int VirtualKeyOf(int qtKey);

enum class SelectedRow { None, Checked, Unchecked };
enum class KeyAction { Nothing, RefuseRemoval, Remove, Rename, Register };
// What a key does, given the selected row.
KeyAction ActionForKey(int virtualKey, SelectedRow selected);

} // namespace Sensors
