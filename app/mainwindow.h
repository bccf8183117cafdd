#pragma once

// The main window: the frame of five tabs over the thermostat link. It composes the tabs,
// shows what the link reports (busy, tabs locked, failures), and keeps start-up, close and the
// settings file.

#include <QString>
#include <QWidget>
#include <exception>

#include "common/settingsrules.h"
#include "common/thermostats.h"
#include "web/webrequests.h"

class BusyPicture;
class IniFile;
class InfoTab;
class NetworkTab;
class ProgramTab;
class QTabWidget;
class QTimer;
class SensorsTab;
class SettingsTab;
class ThermostatLink;
class ThermostatModel;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The known thermostats and the active one, which the settings file keeps.
    Thermostats &Known() { return thermostats; }
    ThermostatModel &Active() { return *active; }

    // Writes the settings file; false when the window is to stay open after a failed write.
    bool SaveSettingsOnClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void InstallErrorHandler();
    void StartUp();
    void RequestFirstStatus();
    void ShowUnhandledError(const std::exception &error);
    void WireTabs();
    void ShowBusy(bool show);
    void EnableTabs(bool enable);
    IniFile ReadSettingsFile();
    bool WriteSettingsFile(QString *error);
    SettingsFile::WindowSettings SettingsInWindow() const;
    QString SettingsFilePath() const;
    void FindAddressForFirstRequest();

    Thermostats thermostats;
    Web::ServiceSetting webService; // "[WEB] URL" of the settings file, as read at start-up
    QString settingsFolder;         // chosen when the window is first shown (common/settingslocation.h)
    bool shownOnce = false;
    // What the file held at start-up: closing writes back only what the window changed since.
    SettingsFile::WindowSettings settingsAsRead;

    ThermostatModel *active = nullptr;
    ThermostatLink *link = nullptr;
    QTimer *startupTimer = nullptr; // the first status request, a second after the window shows
    QTabWidget *pages = nullptr;
    InfoTab *infoTab = nullptr;
    ProgramTab *programTab = nullptr;
    SettingsTab *settingsTab = nullptr;
    NetworkTab *networkTab = nullptr;
    SensorsTab *sensorsTab = nullptr;
    QList<BusyPicture *> busyPictures; // one a tab, shown while a connection is under way
};
