#include "network/networktab.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "link/modulecommands.h"
#include "link/moduleoperations.h"
#include "link/thermostatmodel.h"
#include "ui/formcontrols.h"
#include "ui/panelpicture.h"

namespace {
QString connectionReportText(const QString &address)
{
    return NetworkTab::tr("Dispositivo connesso all'indirizzo %1").arg(address);
}

void setIfGiven(QLineEdit *edit, const std::optional<QString> &text)
{
    if (text)
        edit->setText(*text);
}
} // namespace

NetworkTab::NetworkTab(QTabWidget &pages, ThermostatLink &link, ThermostatModel &thermostat)
    : LazyTab(pages, "TabSheet4", tr("&4 Network")), link(link), thermostat(thermostat)
{
    // What the module's lines report of the active thermostat, whoever read it, fills the fields.
    connect(&thermostat, &ThermostatModel::ModuleReplyRead, this, &NetworkTab::ShowModuleReply);
    connect(&link, &ThermostatLink::ConnectionReportReceived, this,
            [this] { ConnectionReported(this->thermostat.Address()); });
    connect(&link, &ThermostatLink::ConnectionAbandoned, this, &NetworkTab::ConnectionReportLost);
}

void NetworkTab::Build()
{
    connectionTypeBox = AddControl<QGroupBox>(this, "GroupBox_nettype", tr("Connessione"), {15, 3, 355, 62});
    adHocButton = AddControl<QRadioButton>(connectionTypeBox, "rb_adHoc", tr("adHoc"), {27, 24, 113, 17});
    networkButton = AddControl<QRadioButton>(connectionTypeBox, "rb_network", tr("Network"), {193, 24, 113, 17});
    // The type chosen before the tab was made; checking a button from here on runs ConnectionTypeChosen.
    (netType == 0 ? adHocButton : networkButton)->setChecked(true);
    for (QRadioButton *button : {adHocButton, networkButton}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                ConnectionTypeChosen();
        });
    }

    const PicturePanel status =
        AddPicturePanel(this, "Tab4Panel1", {-25, 80, 429, 45}, "Image9", "Tab4Label1", {50, 12, 327, 25});
    WidenForText(status, connectionReportText(QStringLiteral("255.255.255.255")));
    reportPanel = status.panel;
    reportPicture = status.picture;
    reportLabel = status.text;
    reportLabel->setText(connectionReport);

    refreshButton = AddControl<QPushButton>(this, "ReloadBtnTab4", tr("&Aggiorna"), {408, 17, 89, 25});
    connect(refreshButton, &QPushButton::clicked, this, &NetworkTab::Refresh);
    findButton = AddControl<QPushButton>(this, "FindDevBtnTab4", tr("Trova Dispositivo"), {408, 48, 89, 25});
    connect(findButton, &QPushButton::clicked, this, &NetworkTab::FindDevicesClicked);

    settingsPanel = AddControl<QFrame>(this, "Panel_network", {15, 145, 355, 265});
    settingsPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    netNameEdit = AddCaptioned<QLineEdit>(settingsPanel, netNameCaption, "lblnetname", tr("Nome rete"), {16, 16},
                                          "EditNetName", {104, 13, 162, 21});
    passPhraseEdit = AddCaptioned<QLineEdit>(settingsPanel, passPhraseCaption, "lblpassphrase", tr("Password"),
                                             {16, 43}, "EditPassPhrase", {104, 40, 162, 21});
    passPhraseEdit->setEchoMode(QLineEdit::Password);
    dhcpCheck = AddControl<QCheckBox>(settingsPanel, "usedhcp", tr("Use DHCP"), {16, 80, 97, 17});
    connect(dhcpCheck, &QCheckBox::clicked, this, &NetworkTab::ShowDhcpFields);
    addressEdit = AddCaptioned<QLineEdit>(settingsPanel, addressCaption, "lblipadress", tr("IP address"), {16, 112},
                                          "EditIpaddress", {104, 109, 121, 21});
    gatewayEdit = AddCaptioned<QLineEdit>(settingsPanel, gatewayCaption, "lblgateway", tr("Gateway"), {16, 139},
                                          "EditGateway", {104, 136, 121, 21});
    dnsEdit = AddCaptioned<QLineEdit>(settingsPanel, dnsCaption, "lbldns", tr("DNS"), {16, 167}, "EditDNS",
                                      {104, 163, 121, 21});

    sendButton = AddControl<QPushButton>(this, "SendBtnTab4", tr("&Invia"), {15, 432, 355, 25});
    connect(sendButton, &QPushButton::clicked, this, &NetworkTab::Send);
    settingsPanel->setHidden(netType == 0);
}

Module::Fields NetworkTab::EnteredFields()
{
    EnsureBuilt();
    return {.netName = netNameEdit->text(),
            .passPhrase = passPhraseEdit->text(),
            .ipAddress = addressEdit->text(),
            .gateway = gatewayEdit->text(),
            .dns = dnsEdit->text(),
            .useDhcp = dhcpCheck->isChecked()};
}

// The thermostat's report that its module is connected, shown with the active thermostat's
// address wherever the link points.
void NetworkTab::ConnectionReported(const QString &address)
{
    connectionReported = true;
    ShowConnectionReport(connectionReportText(address));
}

// The watchdog or an error closed the connection: its report no longer holds.
void NetworkTab::ConnectionReportLost()
{
    connectionReported = false;
    ShowConnectionReport({});
}

// Kept for the panel until the tab is made.
void NetworkTab::ShowConnectionReport(const QString &text)
{
    connectionReport = text;
    if (IsBuilt())
        reportLabel->setText(text);
}

void NetworkTab::Selected()
{
    EnsureBuilt();
    if (adHocButton->isChecked()) {
        settingsPanel->hide();
        return;
    }
    settingsPanel->show();
    if (connectionReported)
        Refresh();
}

void NetworkTab::ConnectionTypeChosen()
{
    Selected();
    netType = adHocButton->isChecked() ? 0 : 1;
}

// Before the tab is made only the type is kept (its buttons are checked as they are made);
// after, the button is checked as a click would.
void NetworkTab::SetNetType(int type)
{
    if (IsBuilt())
        (type == 0 ? adHocButton : networkButton)->setChecked(true);
    else
        netType = type == 0 ? 0 : 1;
}

// With DHCP the network gives the address, gateway and DNS server: their fields are hidden,
// though a write still sends what they hold. Made, the tab shows them all, DHCP unchecked.
void NetworkTab::ShowDhcpFields()
{
    if (!IsBuilt())
        return;
    const bool shown = !dhcpCheck->isChecked();
    const std::initializer_list<QWidget *> fields{addressCaption, addressEdit, gatewayCaption,
                                                  gatewayEdit,    dnsCaption,  dnsEdit};
    for (QWidget *field : fields)
        field->setVisible(shown);
}

// A line the Wi-Fi module sent in command mode, as the reply rules read it: the fields it fills.
void NetworkTab::ShowModuleReply(const Module::ReplyEffects &effects)
{
    EnsureBuilt();
    setIfGiven(netNameEdit, effects.netName);
    setIfGiven(passPhraseEdit, effects.passPhrase);
    setIfGiven(gatewayEdit, effects.gateway);
    if (effects.useDhcp) {
        dhcpCheck->setChecked(*effects.useDhcp);
        ShowDhcpFields(); // a change from here is not a click, so the rule runs here
    }
    setIfGiven(addressEdit, effects.ipAddress);
    setIfGiven(dnsEdit, effects.dns);
}

// Both buttons work on the active thermostat, wherever the last operation left the link.
void NetworkTab::Refresh()
{
    EnsureBuilt();
    reportLabel->clear();
    auto *reading = new ModuleRead(link, thermostat.Address(), this);
    connect(reading, &ModuleRead::LineRead, &thermostat, &ThermostatModel::ApplyModuleReply);
}

// Each command takes its field as it goes out; the tabs are locked meanwhile.
void NetworkTab::Send()
{
    auto *writing = new ModuleWrite(
        link, thermostat.Address(), [this] { return EnteredFields(); }, this);
    connect(writing, &ModuleWrite::LineRead, &thermostat, &ThermostatModel::ApplyModuleReply);
}
