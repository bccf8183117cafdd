#pragma once

#include "ui/lazytab.h"
#include <QString>
#include <optional>

#include "link/packets.h"
#include "web/webrequests.h"

class Discovery;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class RegistrationDialog;
class QTabWidget;
class ThermostatLink;
class WaitDialog;
class ThermostatModel;
struct Thermostats;

// The tab "&5 Sensori": the known thermostats with the active one checked; renaming, removing
// and registering them with the web service, and finding them on the network (discovery).
class SensorsTab : public LazyTab {
    Q_OBJECT
public:
    // Adds itself to pages, as its last tab.
    SensorsTab(QTabWidget &pages, ThermostatLink &link, Thermostats &thermostats, ThermostatModel &thermostat,
               const Web::ServiceSetting &webService);

    Discovery &Finder() { return *discovery; }

    void FillSensorList();
    void Selected() override;
    void KeyPressed(int key);
    void RegisterSensor();
    // "Trova Dispositivo" and "Aggiorna Lista": a discovery, with the wait dialog over the window.
    void FindThermostats();

private:
    void Build() override;
    void SetupSensorList();
    // The user changed a row's check box (the list's item-changed notification).
    void RowCheckChanged(QTreeWidgetItem *item);
    void RemoveSensor(int row);
    void RenameSensor(int row);
    std::optional<QString> AskSensorName(const QString &current);
    void OpenRegistrationDialog(const QString &mac);
    std::optional<QUrl> WebServiceAddress();
    void ReplyReceived(const Packet &packet);
    void DiscoveryEnded(const QString &problems);
    void CloseWaitDialog();

    ThermostatLink &link;
    Thermostats &thermostats;
    ThermostatModel &thermostat; // the active one
    const Web::ServiceSetting &webService;
    Discovery *discovery = nullptr;
    bool preventRecall = false;
    WaitDialog *waitDialog = nullptr;                 // created with the first discovery
    RegistrationDialog *registrationDialog = nullptr; // created with the first registration; keeps what was typed

    QTreeWidget *ListView1 = nullptr;
    QPushButton *registerButton = nullptr;
    QPushButton *updateListBtn_tab5 = nullptr;
    QPlainTextEdit *heardAddresses = nullptr; // the beacon list, hidden
};
