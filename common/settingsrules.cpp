/*
 * Reads and writes the settings file through IniFile: the thermostat's address and network type in
 * one section, the known thermostats as numbered name and address keys in another, and the web
 * address in a third. ReadWindowSettings combines the list read and the address read into one
 * comparable value. WriteSettings writes the address, the network type and the list in that order,
 * and each part can also be written alone. AdHocSensorAddress derives the thermostat's ad-hoc
 * address from the PC's own address.
 */
#include "common/settingsrules.h"

#include <QCoreApplication>
#include <QDir>

#include "common/inifile.h"
#include "common/ipaddress.h"

namespace SettingsFile {
namespace {
constexpr char SensorSection[] = "SENS";
constexpr char AddressKey[] = "IP";
constexpr char NetTypeKey[] = "NETTYPE";
constexpr char ListSection[] = "LISTSENS";
constexpr char NameKey[] = "NAME";
constexpr char ListAddressKey[] = "IPADDR";
constexpr char WebSection[] = "WEB";
constexpr char WebAddressKey[] = "URL";

// Builds keys such as listKey("NAME", 3) = "NAME3", the form nameKeyIndex accepts when reading.
QString listKey(const char *prefix, int index) { return QLatin1String(prefix) + QString::number(index); }

// The n of a key "NAME<n>" written as QString::number would write it (no sign, no leading
// zeros); empty for any other key.
std::optional<int> nameKeyIndex(const QString &key)
{
    const QString prefix = QLatin1String(NameKey);
    // The prefix matches in any case, so "name2" counts, but the digits must round-trip: "NAME02"
    // parses to 2, yet "2" differs from "02", so it is rejected. "NAME-1" fails the sign check.
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QString digits = key.mid(prefix.size());
    bool ok = false;
    const int index = digits.toInt(&ok, 10);
    if (!ok || index < 0 || digits != QString::number(index))
        return std::nullopt;
    return index;
}
} // namespace

SensorAddress ReadSensorAddress(const IniFile &ini)
{
    const int netType = ini.ReadInteger(SensorSection, NetTypeKey, 0);
    // On an existing network (netType not 0), a missing address reads as empty.
    const QString missing = netType == 0 ? QString::fromLatin1(DefaultAddress) : QString();
    return SensorAddress{ini.ReadString(SensorSection, AddressKey, missing), netType};
}

std::optional<QString> ActiveAddressProblem(const QString &address, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    if (address.isEmpty())
        return QCoreApplication::translate("SettingsFile",
                                           "Il file delle impostazioni %1 non indica l'indirizzo del termostato (IP).")
            .arg(file);
    if (!IsDottedQuad(address))
        return QCoreApplication::translate(
                   "SettingsFile",
                   "L'indirizzo del termostato nel file delle impostazioni %1 non è un indirizzo IP: %2")
            .arg(file, address);
    return std::nullopt;
}

void ReadKnownSensors(const IniFile &ini, KnownThermostatList &list)
{
    const QStringList keys = ini.ReadSection(ListSection);
    for (const QString &key : keys) {
        const std::optional<int> index = nameKeyIndex(key);
        // The index must be below the section's key count. Keys NAME0, IPADDR0 and NAME5 make
        // three keys, so NAME5 is skipped. Records follow the order ReadSection returns.
        if (!index || *index >= keys.size())
            continue;
        KnownThermostat record;
        // A valid name key whose address or name is absent reads as DefaultAddress or DefaultName.
        record.ipdev = ini.ReadString(ListSection, listKey(ListAddressKey, *index), DefaultAddress);
        record.name = ini.ReadString(ListSection, listKey(NameKey, *index), DefaultName);
        list.Add(std::move(record));
    }
}

QString ReadWebAddress(const IniFile &ini) { return ini.ReadString(WebSection, WebAddressKey, QString()); }

QString ReadProblemMessage(const QString &path, const QString &error)
{
    return QCoreApplication::translate("SettingsFile", "Impossibile leggere il file delle impostazioni %1: %2\n"
                                                       "Vengono usate le impostazioni predefinite.")
        .arg(QDir::toNativeSeparators(path), error);
}

void WriteSettings(IniFile &ini, const QString &ipSensor, bool adHoc, const KnownThermostatList &list)
{
    WriteSensorAddress(ini, ipSensor);
    WriteNetType(ini, adHoc);
    WriteKnownSensors(ini, list);
}

void WriteSensorAddress(IniFile &ini, const QString &ipSensor) { ini.WriteString(SensorSection, AddressKey, ipSensor); }

// Ad hoc is stored as 0, which ReadWindowSettings reads back as adHoc because it tests netType ==
// 0.
void WriteNetType(IniFile &ini, bool adHoc) { ini.WriteInteger(SensorSection, NetTypeKey, adHoc ? 0 : 1); }

void WriteKnownSensors(IniFile &ini, const KnownThermostatList &list)
{
    // Clearing the section first means a shorter list leaves no stale NAME<n> or IPADDR<n> keys
    // from an earlier save.
    ini.DeleteKeys(ListSection);
    for (int i = 0; i < list.Count(); ++i) {
        ini.WriteString(ListSection, listKey(NameKey, i), list.Get(i).name);
        ini.WriteString(ListSection, listKey(ListAddressKey, i), list.Get(i).ipdev);
    }
}

SensorEntries Entries(const KnownThermostatList &list)
{
    SensorEntries entries;
    entries.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        entries.append({list.Get(i).name, list.Get(i).ipdev});
    return entries;
}

WindowSettings ReadWindowSettings(const IniFile &ini)
{
    KnownThermostatList list;
    ReadKnownSensors(ini, list);
    const SensorAddress address = ReadSensorAddress(ini);
    return {address.ipSensor, address.netType == 0, Entries(list)};
}
} // namespace SettingsFile

std::optional<QString> AdHocSensorAddress(const QString &pcAddress)
{
    const QStringList parts = pcAddress.split(u'.');
    if (parts.size() < 3)
        return std::nullopt;
    return parts[0] + u'.' + parts[1] + QLatin1String(".1.1");
}
