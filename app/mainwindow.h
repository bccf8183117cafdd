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

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The known thermostats and the active one, which the settings file keeps.
    Thermostats &Known() { return thermostats; }
    ThermostatModel &Active() { return *active; }

    // Writes the settings file; false when the window is to stay open after a failed write.
    bool FormClose();
    void ShowBusy(bool show);
    void EnableTabs(bool enable);
    void PageControl1Change(int index);
    // A click on a mode button of the Settings tab or on "Use DHCP": the field visibility rule,
    // its mode half on the Settings tab, then its DHCP half on the Network tab.
    void RadioButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void Timer_startupTimer();
    void AppException(QObject *Sender, const std::exception &E);
    void WireTabs();
    IniFile ReadSettingsFile();
    bool WriteSettingsFile(QString *error);
    SettingsFile::WindowSettings SettingsInWindow() const;
    QString SettingsFilePath() const;
    void StartFirstStatusRequest();

    Thermostats thermostats;
    Web::ServiceSetting webService; // "[WEB] URL" of the settings file, as read at start-up
    QString settingsFolder;         // chosen when the window is first shown (common/settingslocation.h)
    bool shownOnce = false;
    // What the file held at start-up: closing writes back only what the window changed since.
    SettingsFile::WindowSettings settingsAsRead;

    ThermostatModel *active = nullptr;
    ThermostatLink *link = nullptr;
    QTimer *Timer_startup = nullptr;
    QTabWidget *PageControl1 = nullptr;
    InfoTab *Info = nullptr;
    ProgramTab *Settimana = nullptr;
    SettingsTab *Impostazioni = nullptr;
    NetworkTab *TabSheet4 = nullptr;
    SensorsTab *Sensori = nullptr;
    BusyPicture *Image11 = nullptr;
    BusyPicture *Image12 = nullptr;
    BusyPicture *Image13 = nullptr;
    BusyPicture *Image14 = nullptr;
    BusyPicture *Image15 = nullptr;
};
