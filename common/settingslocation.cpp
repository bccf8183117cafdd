#include "common/settingslocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/settingsrules.h"

namespace SettingsLocation {

namespace {
// The configuration folder is the tool's, whichever of its programs looks for it.
constexpr char ToolFolderName[] = "tepidora";
} // namespace

// Anything by the file's name counts, even one that cannot be read: the user then learns that
// this file is the one the tool reads.
QString Folder(const QString &workingFolder)
{
    if (QFileInfo::exists(QDir(workingFolder).filePath(SettingsFile::FileName)))
        return workingFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(ToolFolderName);
}

QString FilePath(const QString &workingFolder) { return QDir(Folder(workingFolder)).filePath(SettingsFile::FileName); }

bool MakeFolder(const QString &folder, QString *error)
{
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = QCoreApplication::translate("SettingsLocation", "impossibile creare la cartella %1")
                     .arg(QDir::toNativeSeparators(folder));
    return false;
}

} // namespace SettingsLocation
