#pragma once

#include <QString>

// Where the settings file lives. Run from a folder that holds a settings file (as the README's
// quick start does), the tool keeps using that file; started from the desktop's menu it has no
// working folder of its own, so the file goes to the user's configuration folder.
namespace SettingsLocation {

// The folder of the settings file for a process whose working folder is the one given.
QString Folder(const QString &workingFolder);
// The settings file in that folder.
QString FilePath(const QString &workingFolder);
// Creates the folder when it is missing (the configuration folder before the first save).
bool MakeFolder(const QString &folder, QString *error = nullptr);

} // namespace SettingsLocation
