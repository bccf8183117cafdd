#include "common/settingslocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/settingsrules.h"

namespace SettingsLocation {

// Anything by the file's name counts, even one that cannot be read: the user then learns that
// this file is the one the tool reads.
QString Folder(const QString &workingFolder)
{
    if (QFileInfo::exists(QDir(workingFolder).filePath(SettingsFile::FileName)))
        return workingFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString FilePath(const QString &workingFolder) { return QDir(Folder(workingFolder)).filePath(SettingsFile::FileName); }

bool MakeFolder(const QString &folder, QString *error)
{
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = QStringLiteral("impossibile creare la cartella %1").arg(QDir::toNativeSeparators(folder));
    return false;
}

} // namespace SettingsLocation
