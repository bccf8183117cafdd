// Feeds arbitrary bytes to the INI reader as a settings file: whatever it reads, writing it and
// reading it again gives the same values, and so does writing it as the window's close does.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/inifile.h"
#include "common/settingsrules.h"
#include "tests/app/knownsensors.h"

namespace {
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameAddress(const SettingsFile::SensorAddress &a, const SettingsFile::SensorAddress &b)
{
    return a.ipSensor == b.ipSensor && a.netType == b.netType;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const IniFile read = IniFile::FromText(bytes);
    const SettingsFile::SensorAddress address = SettingsFile::ReadSensorAddress(read);
    const Sensors sensors = ReadSensorList(read);

    // Written as it was read: the same text once more, the same values.
    const QByteArray written = read.ToText();
    const IniFile reread = IniFile::FromText(written);
    Check(reread.ToText() == written);
    Check(SameAddress(SettingsFile::ReadSensorAddress(reread), address));
    Check(ReadSensorList(reread) == sensors);

    // Written back as on closing, into a copy: the copy reads back as written, the original
    // is untouched.
    IniFile closed = read;
    KnownThermostatList list;
    SettingsFile::ReadKnownSensors(read, list);
    const bool adHoc = address.netType == 0;
    SettingsFile::WriteSettings(closed, address.ipSensor, adHoc, list);
    const IniFile reopened = IniFile::FromText(closed.ToText());
    Check(SameAddress(SettingsFile::ReadSensorAddress(reopened), {address.ipSensor, adHoc ? 0 : 1}));
    Check(ReadSensorList(reopened) == sensors);
    Check(read.ToText() == written);
    return 0;
}
