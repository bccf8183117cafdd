#include "app/mainwindow.h"

#include <QDir>

#include "common/inifile.h"
#include "common/settingslocation.h"
#include "common/settingsrules.h"
#include "ui/messages.h"

#include "network/networktab.h"

QString TForm1::SettingsFilePath() const { return QDir(settingsFolder).filePath(SettingsFile::FileName); }

IniFile TForm1::ReadSettingsFile()
{
    IniFile settings;
    QString error;
    if (!settings.Load(SettingsFilePath(), &error)) {
        Messages::Error(SettingsFile::ReadProblemMessage(SettingsFilePath(), error), this);
    }
    return settings;
}

// The file is read again before writing so that whatever else it holds is kept.
bool TForm1::WriteSettingsFile(QString *error)
{
    IniFile settings;
    if (!settings.Load(SettingsFilePath(), error))
        return false;
    SettingsFile::WriteSettings(settings, thermostats.ipSensor, TabSheet4->NetType() == 0, thermostats.devList);
    return SettingsLocation::MakeFolder(settingsFolder, error) && settings.Save(SettingsFilePath(), error);
}

bool TForm1::FormClose()
{
    if (!shownOnce)
        return true; // nothing was read, so there is nothing to write back
    QString error;
    if (WriteSettingsFile(&error))
        return true;
    return Messages::Show(Messages::Kind::Question, QStringLiteral("Errore"),
                          QStringLiteral("Impossibile salvare le impostazioni in %1: %2\n\n"
                                         "Chiudere comunque il programma senza salvarle?")
                              .arg(QDir::toNativeSeparators(SettingsFilePath()), error),
                          this);
}
