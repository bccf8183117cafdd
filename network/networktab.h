#pragma once

#include "ui/lazytab.h"
#include <QString>

#include "link/cmdreplyrules.h"
#include "link/modulecommands.h"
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
    // settings file: its radio button is checked, which runs ConnectionTypeChosen.
    void SetNetType(int type);
    int NetType() const { return netType; }
    // The report of the thermostat at address that its module is connected; it holds until a
    // watchdog or an error closes a connection (ConnectionReportLost).
    void ConnectionReported(const QString &address);
    void ConnectionReportLost();

signals:
    void FindDevicesClicked(); // "Trova Dispositivo"

private:
    void Build() override;
    void ConnectionTypeChosen();
    void Refresh();
    void Send();
    void ShowConnectionReport(const QString &text);
    // The DHCP half of the field visibility rule.
    void ShowDhcpFields();
    // The fields a line of the module fills.
    void ShowModuleReply(const Module::ReplyEffects &effects);
    Module::Fields EnteredFields();

    ThermostatLink &link;
    ThermostatModel &thermostat;
    int netType = 0;
    bool connectionReported = false; // a connection report came, and no watchdog or error ended it since
    QString connectionReport;        // the panel's text

    QGroupBox *connectionTypeBox = nullptr;
    QRadioButton *adHocButton = nullptr;
    QRadioButton *networkButton = nullptr;
    QFrame *reportPanel = nullptr;
    PanelPicture *reportPicture = nullptr;
    QLabel *reportLabel = nullptr;
    QPushButton *refreshButton = nullptr;
    QPushButton *findButton = nullptr;
    QFrame *settingsPanel = nullptr;
    QLabel *netNameCaption = nullptr;
    QLineEdit *netNameEdit = nullptr;
    QLabel *passPhraseCaption = nullptr;
    QLineEdit *passPhraseEdit = nullptr;
    QCheckBox *dhcpCheck = nullptr;
    QLabel *addressCaption = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLabel *gatewayCaption = nullptr;
    QLineEdit *gatewayEdit = nullptr;
    QLabel *dnsCaption = nullptr;
    QLineEdit *dnsEdit = nullptr;
    QPushButton *sendButton = nullptr;
};
