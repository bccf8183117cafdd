/*
 * Widget-free rules of the sensor list. SensorRows turns the known thermostats into display rows,
 * and RecordName stores a name heard from a thermostat. A key goes through VirtualKeyOf to a
 * virtual-key code, then through ActionForKey, with the state of the selected row, to the action
 * the tab carries out.
 */
#include "sensors/sensorlist.h"

#include <Qt>

namespace Sensors {

QList<SensorRow> SensorRows(const KnownThermostatList &devList, const QString &activeAddress)
{
    QList<SensorRow> rows;
    rows.reserve(devList.Count());
    for (int i = 0; i < devList.Count(); ++i) {
        const KnownThermostat &device = devList.Get(i);
        rows.append({device.name, device.ipdev, device.ipdev == activeAddress});
    }
    return rows;
}

void RecordName(KnownThermostatList &devList, const QString &ip, const QString &name)
{
    bool known = false;
    for (int i = 0; i < devList.Count(); ++i) {
        // No break: when several known thermostats share the address, each of them takes the name.
        if (devList.Get(i).ipdev == ip) {
            devList.Get(i).name = name;
            known = true;
        }
    }
    if (known)
        return;
    KnownThermostat device;
    device.ipdev = ip;
    device.name = name;
    devList.Add(std::move(device));
}

int VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VkReturn;
    case Qt::Key_Delete:
        return VkDelete;
    case Qt::Key_F1:
        return VkF1;
    default:
        return VkNone;
    }
}

KeyAction ActionForKey(int virtualKey, SelectedRow selected)
{
    switch (virtualKey) {
    case VkDelete:
        if (selected == SelectedRow::None)
            return KeyAction::Nothing;
        // The checked row is the active thermostat, so deleting it is refused with a message
        // rather than silently ignored.
        return selected == SelectedRow::Checked ? KeyAction::RefuseRemoval : KeyAction::Remove;
    case VkReturn:
        return selected == SelectedRow::Checked ? KeyAction::Rename : KeyAction::Nothing;
    case VkF1:
        // F1 registers whatever the selection; the caller checks the row itself.
        return KeyAction::Register;
    default:
        return KeyAction::Nothing;
    }
}

} // namespace Sensors
