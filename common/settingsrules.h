#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "common/knownthermostat.h"

class IniFile;

// What the settings file "tepidora.ini" holds, and the rules for reading and writing it.
namespace SettingsFile {
inline constexpr char FileName[] = "tepidora.ini";
inline constexpr char DefaultAddress[] = "169.254.1.1";
inline constexpr char DefaultName[] = "--";

struct SensorAddress {
    QString ipSensor;
    int netType = 0; // 0 ad hoc, anything else an existing network
};

// The stored address and network type. A missing address is DefaultAddress in ad-hoc mode, where
// the PC's own address usually replaces it; on an existing network nothing replaces it, and it
// stays empty rather than naming a thermostat the file does not name.
SensorAddress ReadSensorAddress(const IniFile &ini);

// Why the active thermostat's address, as found from the file at path, cannot be used: the file
// names none, or a text that is not a dotted-decimal address. Empty when it can be used.
std::optional<QString> ActiveAddressProblem(const QString &address, const QString &path);

// Appends the known thermostats to list, in the order of their "NAME<n>" keys. Only keys
// NAME0 ... NAME<K-1> count, K being the number of keys in the section.
void ReadKnownSensors(const IniFile &ini, KnownThermostatList &list);

// The web service's base address ("[WEB] URL"); empty when the file has none. The program
// never writes it: the file keeps it as it stands.
QString ReadWebAddress(const IniFile &ini);

// What the user reads when the file exists but cannot be read: the defaults are used instead.
QString ReadProblemMessage(const QString &path, const QString &error);

// Writes the address, the network type (0 ad hoc, 1 network) and the whole list, replacing
// the list that was there.
void WriteSettings(IniFile &ini, const QString &ipSensor, bool adHoc, const KnownThermostatList &list);
// Each part of WriteSettings on its own, for writing only the parts that changed.
void WriteSensorAddress(IniFile &ini, const QString &ipSensor);
void WriteNetType(IniFile &ini, bool adHoc);
void WriteKnownSensors(IniFile &ini, const KnownThermostatList &list);

using SensorEntries = QList<QPair<QString, QString>>; // name, address, in list order
SensorEntries Entries(const KnownThermostatList &list);

// What the window keeps in the file, read as the window reads it: two readings compare equal
// when the window would show the same.
struct WindowSettings {
    QString ipSensor;
    bool adHoc = true;
    SensorEntries sensors;

    bool operator==(const WindowSettings &) const = default;
};
WindowSettings ReadWindowSettings(const IniFile &ini);
} // namespace SettingsFile

// The ad-hoc address rule: the thermostat answers at the first two numbers of the PC's address
// followed by ".1.1" (a PC at 192.168.0.10 finds it at 192.168.1.1). Empty when the PC's
// address is not dotted text with at least two dots.
std::optional<QString> AdHocSensorAddress(const QString &pcAddress);
