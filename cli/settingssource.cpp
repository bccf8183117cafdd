/*
 * Finds and loads the settings file for a command: the one named with --settings, or the window's
 * for the working folder. A named file that is missing or unreadable becomes a message; the
 * window's unreadable file falls back to defaults and keeps the window's message.
 * FindActiveAddress passes the stored sensor address to the shared start-up lookup.
 */
#include "cli/settingssource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "common/settingslocation.h"
#include "common/settingsrules.h"
#include "link/localaddress.h"

namespace Cli {

std::variant<SettingsSource, QString> ReadSettingsSource(const QString &namedPath, const QString &workingFolder)
{
    SettingsSource source;
    // An empty namedPath means the window's file for this working folder.
    source.path = namedPath.isEmpty() ? SettingsLocation::FilePath(workingFolder) : namedPath;
    const QString shownPath = QDir::toNativeSeparators(source.path);
    // Only a named file must exist; the window's file goes straight to Load.
    if (!namedPath.isEmpty() && !QFileInfo::exists(namedPath))
        return QCoreApplication::translate("Cli", "Il file delle impostazioni %1 non esiste.").arg(shownPath);
    QString error;
    if (source.ini.Load(source.path, &error))
        return source;
    // The defaults would send the command to a thermostat the named file does not name.
    if (!namedPath.isEmpty())
        return QCoreApplication::translate("Cli", "Impossibile leggere il file delle impostazioni %1: %2")
            .arg(shownPath, error);
    // The window's file that fails to load is replaced by a fresh IniFile, the defaults, with its
    // message kept in problem.
    source.ini = IniFile();
    source.problem = SettingsFile::ReadProblemMessage(source.path, error);
    return source;
}

void FindActiveAddress(const IniFile &ini, QObject *context, const std::function<void(const QString &)> &done)
{
    // The stored address and whether netType is 0 go to the shared lookup, which calls done on
    // context's thread.
    const SettingsFile::SensorAddress stored = SettingsFile::ReadSensorAddress(ini);
    ::FindActiveAddress(stored.netType == 0, stored.ipSensor, context, done);
}

} // namespace Cli
