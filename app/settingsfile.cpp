#include "app/main.h"

#include <QDir>
#include <QRadioButton>

#include "common/inifile.h"
#include "ui/messages.h"
#include "common/settingslocation.h"
#include "common/settingsrules.h"

namespace {
QString settingsFilePath() { return QDir(startupDir).filePath(SettingsFile::FileName); }
} // namespace

IniFile TForm1::ReadSettingsFile()
{
    IniFile settings;
    QString error;
    if (!settings.Load(settingsFilePath(), &error)) {
        Messages::Error(QStringLiteral("Impossibile leggere il file delle impostazioni %1: %2\n"
                                       "Vengono usate le impostazioni predefinite.")
                            .arg(QDir::toNativeSeparators(settingsFilePath()), error),
                        this);
    }
    return settings;
}

// The file is read again before writing so that whatever else it holds is kept.
bool TForm1::WriteSettingsFile(QString *error)
{
    IniFile settings;
    if (!settings.Load(settingsFilePath(), error))
        return false;
    SettingsFile::WriteSettings(settings, ipSensor, rb_adHoc->isChecked(), devList);
    return SettingsLocation::MakeFolder(startupDir, error) && settings.Save(settingsFilePath(), error);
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
                              .arg(QDir::toNativeSeparators(settingsFilePath()), error),
                          this);
}
