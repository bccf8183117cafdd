#include "app/mainwindow.h"
#include "link/thermostatmodel.h"

#include <QDir>
#include <QFileInfo>

#include "common/inifile.h"
#include "common/settingslocation.h"
#include "common/settingsrules.h"
#include "ui/messages.h"

#include "network/networktab.h"

namespace {
// The parts of the file the window keeps, each written on its own.
enum class Part { Address, NetType, Sensors };
constexpr Part AllParts[] = {Part::Address, Part::NetType, Part::Sensors};

bool differs(Part part, const SettingsFile::WindowSettings &a, const SettingsFile::WindowSettings &b)
{
    switch (part) {
    case Part::Address:
        return a.ipSensor != b.ipSensor;
    case Part::NetType:
        return a.adHoc != b.adHoc;
    case Part::Sensors:
        return a.sensors != b.sensors;
    }
    return false;
}

QString partName(Part part)
{
    switch (part) {
    case Part::Address:
        return MainWindow::tr("l'indirizzo del termostato attivo");
    case Part::NetType:
        return MainWindow::tr("il tipo di rete");
    case Part::Sensors:
        return MainWindow::tr("l'elenco dei termostati");
    }
    return {};
}

void writePart(Part part, IniFile &ini, const SettingsFile::WindowSettings &window, const Thermostats &thermostats)
{
    switch (part) {
    case Part::Address:
        SettingsFile::WriteSensorAddress(ini, window.ipSensor);
        break;
    case Part::NetType:
        SettingsFile::WriteNetType(ini, window.adHoc);
        break;
    case Part::Sensors:
        SettingsFile::WriteKnownSensors(ini, thermostats.devList);
        break;
    }
}

// Whether the window's values replace those another program wrote meanwhile.
bool askToOverwrite(const QList<Part> &changedByBoth, const QString &path, QWidget *parent)
{
    QStringList names;
    for (Part part : changedByBoth)
        names.append(partName(part));
    return Messages::Show(Messages::Kind::Question, MainWindow::tr("Attenzione"),
                          MainWindow::tr("Mentre il programma era aperto, un altro programma ha modificato il file "
                                         "delle impostazioni %1.\n"
                                         "Cambiati sia qui sia nel file: %2.\n\n"
                                         "Sostituirli con i valori di questa finestra? "
                                         "Con Annulla restano quelli del file.")
                              .arg(QDir::toNativeSeparators(path), names.join(", ")),
                          parent);
}
} // namespace

QString MainWindow::SettingsFilePath() const { return QDir(settingsFolder).filePath(SettingsFile::FileName); }

// What was read is remembered, so that closing writes back only what the window changed.
IniFile MainWindow::ReadSettingsFile()
{
    IniFile settings;
    QString error;
    if (!settings.Load(SettingsFilePath(), &error)) {
        Messages::Error(SettingsFile::ReadProblemMessage(SettingsFilePath(), error), this);
    }
    settingsAsRead = SettingsFile::ReadWindowSettings(settings);
    return settings;
}

SettingsFile::WindowSettings MainWindow::SettingsInWindow() const
{
    return {active->Address(), networkTab->NetType() == 0, SettingsFile::Entries(thermostats.devList)};
}

// The file is read again before writing, and only the parts the window changed since start-up
// are written: whatever another program wrote meanwhile is kept. Where both changed the same
// part differently, the user chooses; a file that is gone is written anew from the window.
bool MainWindow::WriteSettingsFile(QString *error)
{
    IniFile settings;
    const bool fileGone = !QFileInfo::exists(SettingsFilePath());
    if (!settings.Load(SettingsFilePath(), error))
        return false;
    const SettingsFile::WindowSettings inWindow = SettingsInWindow();
    const SettingsFile::WindowSettings inFile = SettingsFile::ReadWindowSettings(settings);
    QList<Part> toWrite;
    QList<Part> changedByBoth;
    for (Part part : AllParts) {
        if (!fileGone && !differs(part, inWindow, settingsAsRead))
            continue;
        toWrite.append(part);
        if (!fileGone && differs(part, inFile, settingsAsRead) && differs(part, inFile, inWindow))
            changedByBoth.append(part);
    }
    if (!changedByBoth.isEmpty()) {
        if (!askToOverwrite(changedByBoth, SettingsFilePath(), this))
            toWrite.removeIf([&changedByBoth](Part part) { return changedByBoth.contains(part); });
        // The question may have stayed open a while: what the file holds now is what is kept.
        if (!settings.Load(SettingsFilePath(), error))
            return false;
    }
    for (Part part : toWrite)
        writePart(part, settings, inWindow, thermostats);
    return SettingsLocation::MakeFolder(settingsFolder, error) && settings.Save(SettingsFilePath(), error);
}

bool MainWindow::SaveSettingsOnClose()
{
    if (!shownOnce)
        return true; // nothing was read, so there is nothing to write back
    QString error;
    if (WriteSettingsFile(&error))
        return true;
    return Messages::Show(Messages::Kind::Question, tr("Errore"),
                          tr("Impossibile salvare le impostazioni in %1: %2\n\n"
                             "Chiudere comunque il programma senza salvarle?")
                              .arg(QDir::toNativeSeparators(SettingsFilePath()), error),
                          this);
}
