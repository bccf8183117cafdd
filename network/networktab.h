#pragma once

#include "ui/lazytab.h"
#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>

#include "link/cmdreplyrules.h"
#include "link/linkoperation.h"
#include "link/modulecommands.h"
#include "link/tasks.h"
#include "link/thermostatlink.h"

class PanelPicture;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ThermostatModel;

// The tab "&4 Network": how the PC reaches the thermostats (ad hoc or through a network), the
// thermostat's report that its module is connected, and the Wi-Fi module's network settings,
// read and written through the module's command mode.
class NetworkTab : public LazyTab {
    Q_OBJECT
public:
    // Adds itself to pages, as its last tab.
    NetworkTab(QTabWidget &pages, ThermostatLink &link, ThermostatModel &thermostat);

    void Selected() override;
    // The connection type (0 ad hoc, anything else network), as start-up reads it from the
    // settings file: its radio button is checked, which runs chgNetType.
    void SetNetType(int type);
    int NetType() const { return netType; }
    bool ConnectOK() const { return connectOK; }
    // The DHCP half of the field visibility rule.
    void ShowDhcpFields();
    // The fields a module reply line fills.
    void ParseCmdReply(const Module::ReplyEffects &effects);
    // The report of the thermostat at address that its module is connected; it holds until a
    // watchdog or an error closes a connection (ConnectionReportLost).
    void ConnectionReported(const QString &address);
    void ConnectionReportLost();

signals:
    void FindDevicesClicked(); // "Trova Dispositivo"

private:
    void Build() override;
    void chgNetType();
    void QueueNetworkWrite();
    void ReloadBtnTab4Click();
    void SendBtnTab4Click();
    // The command text a module task sends, with the tab's fields.
    std::optional<QString> ModuleCommand(Task task);
    void ConnectionReport();
    void ShowConnectionReport(const QString &text);
    QList<LinkTask> ModuleTasks(const QList<Task> &codes);
    Module::Fields Fields();

    ThermostatLink &link;
    ThermostatModel &thermostat;
    int netType = 0;
    bool connectOK = false;
    QString connectionReport; // the panel's text

    QGroupBox *GroupBox_nettype = nullptr;
    QRadioButton *rb_adHoc = nullptr;
    QRadioButton *rb_network = nullptr;
    QFrame *Tab4Panel1 = nullptr;
    PanelPicture *Image9 = nullptr;
    QLabel *Tab4Label1 = nullptr;
    QPushButton *ReloadBtnTab4 = nullptr;
    QPushButton *FindDevBtnTab4 = nullptr;
    QFrame *Panel_network = nullptr;
    QLabel *lblnetname = nullptr;
    QLineEdit *EditNetName = nullptr;
    QLabel *lblpassphrase = nullptr;
    QLineEdit *EditPassPhrase = nullptr;
    QCheckBox *usedhcp = nullptr;
    QLabel *lblipadress = nullptr;
    QLineEdit *EditIpaddress = nullptr;
    QLabel *lblgateway = nullptr;
    QLineEdit *EditGateway = nullptr;
    QLabel *lbldns = nullptr;
    QLineEdit *EditDNS = nullptr;
    QPushButton *SendBtnTab4 = nullptr;
};
