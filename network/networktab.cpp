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
    return QStringLiteral("Dispositivo connesso all'indirizzo %1").arg(address);
}

void setIfGiven(QLineEdit *edit, const std::optional<QString> &text)
{
    if (text)
        edit->setText(*text);
}
} // namespace

NetworkTab::NetworkTab(QTabWidget &pages, ThermostatLink &link, ThermostatModel &thermostat)
    : LazyTab(pages, "TabSheet4", "&4 Network"), link(link), thermostat(thermostat)
{
    // What the module's lines report of the active thermostat, whoever read it, fills the fields.
    connect(&thermostat, &ThermostatModel::ModuleReplyRead, this, &NetworkTab::ParseCmdReply);
    connect(&link, &ThermostatLink::ConnectionReportReceived, this, &NetworkTab::ConnectionReport);
    connect(&link, &ThermostatLink::ConnectionAbandoned, this, &NetworkTab::ConnectionReportLost);
}

void NetworkTab::Build()
{
    GroupBox_nettype = AddControl<QGroupBox>(this, "GroupBox_nettype", "Connessione", {15, 3, 355, 62});
    rb_adHoc = AddControl<QRadioButton>(GroupBox_nettype, "rb_adHoc", "adHoc", {27, 24, 113, 17});
    rb_network = AddControl<QRadioButton>(GroupBox_nettype, "rb_network", "Network", {193, 24, 113, 17});
    // The type chosen before the tab was made; checking a button from here on runs chgNetType.
    (netType == 0 ? rb_adHoc : rb_network)->setChecked(true);
    for (QRadioButton *button : {rb_adHoc, rb_network}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                chgNetType();
        });
    }

    const PicturePanel status =
        AddPicturePanel(this, "Tab4Panel1", {-25, 80, 429, 45}, "Image9", "Tab4Label1", {50, 12, 327, 25});
    WidenForText(status, connectionReportText(QStringLiteral("255.255.255.255")));
    Tab4Panel1 = status.panel;
    Image9 = status.picture;
    Tab4Label1 = status.text;
    Tab4Label1->setText(connectionReport);

    ReloadBtnTab4 = AddControl<QPushButton>(this, "ReloadBtnTab4", "&Aggiorna", {408, 17, 89, 25});
    connect(ReloadBtnTab4, &QPushButton::clicked, this, &NetworkTab::ReloadBtnTab4Click);
    FindDevBtnTab4 = AddControl<QPushButton>(this, "FindDevBtnTab4", "Trova Dispositivo", {408, 48, 89, 25});
    connect(FindDevBtnTab4, &QPushButton::clicked, this, &NetworkTab::FindDevicesClicked);

    Panel_network = AddControl<QFrame>(this, "Panel_network", {15, 145, 355, 265});
    Panel_network->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    EditNetName = AddCaptioned<QLineEdit>(Panel_network, lblnetname, "lblnetname", "Nome rete", {16, 16}, "EditNetName",
                                          {104, 13, 162, 21});
    EditPassPhrase = AddCaptioned<QLineEdit>(Panel_network, lblpassphrase, "lblpassphrase", "Password", {16, 43},
                                             "EditPassPhrase", {104, 40, 162, 21});
    EditPassPhrase->setEchoMode(QLineEdit::Password);
    usedhcp = AddControl<QCheckBox>(Panel_network, "usedhcp", "Use DHCP", {16, 80, 97, 17});
    connect(usedhcp, &QCheckBox::clicked, this, &NetworkTab::ShowDhcpFields);
    EditIpaddress = AddCaptioned<QLineEdit>(Panel_network, lblipadress, "lblipadress", "IP address", {16, 112},
                                            "EditIpaddress", {104, 109, 121, 21});
    EditGateway = AddCaptioned<QLineEdit>(Panel_network, lblgateway, "lblgateway", "Gateway", {16, 139}, "EditGateway",
                                          {104, 136, 121, 21});
    EditDNS =
        AddCaptioned<QLineEdit>(Panel_network, lbldns, "lbldns", "DNS", {16, 167}, "EditDNS", {104, 163, 121, 21});

    SendBtnTab4 = AddControl<QPushButton>(this, "SendBtnTab4", "&Invia", {15, 432, 355, 25});
    connect(SendBtnTab4, &QPushButton::clicked, this, &NetworkTab::SendBtnTab4Click);
    Panel_network->setHidden(netType == 0);
}

Module::Fields NetworkTab::Fields()
{
    EnsureBuilt();
    return {.netName = EditNetName->text(),
            .passPhrase = EditPassPhrase->text(),
            .ipAddress = EditIpaddress->text(),
            .gateway = EditGateway->text(),
            .dns = EditDNS->text(),
            .useDhcp = usedhcp->isChecked()};
}

// The thermostat's report that its module is connected, shown with the active thermostat's
// address wherever the link points.
void NetworkTab::ConnectionReport() { ConnectionReported(thermostat.Address()); }

void NetworkTab::ConnectionReported(const QString &address)
{
    connectOK = true;
    ShowConnectionReport(connectionReportText(address));
}

// The watchdog or an error closed the connection: its report no longer holds.
void NetworkTab::ConnectionReportLost()
{
    connectOK = false;
    ShowConnectionReport({});
}

// Kept for the panel until the tab is made.
void NetworkTab::ShowConnectionReport(const QString &text)
{
    connectionReport = text;
    if (IsBuilt())
        Tab4Label1->setText(text);
}

void NetworkTab::Selected()
{
    EnsureBuilt();
    if (rb_adHoc->isChecked()) {
        Panel_network->hide();
        return;
    }
    Panel_network->show();
    if (connectOK)
        ReloadBtnTab4Click();
}

void NetworkTab::chgNetType()
{
    Selected();
    netType = rb_adHoc->isChecked() ? 0 : 1;
}

// Before the tab is made only the type is kept (its buttons are checked as they are made);
// after, the button is checked as a click would.
void NetworkTab::SetNetType(int type)
{
    if (IsBuilt())
        (type == 0 ? rb_adHoc : rb_network)->setChecked(true);
    else
        netType = type == 0 ? 0 : 1;
}

// With DHCP the network gives the address, gateway and DNS server: their fields are hidden,
// though a write still sends what they hold. Made, the tab shows them all, DHCP unchecked.
void NetworkTab::ShowDhcpFields()
{
    if (!IsBuilt())
        return;
    const bool shown = !usedhcp->isChecked();
    const std::initializer_list<QWidget *> fields{lblipadress, EditIpaddress, lblgateway, EditGateway, lbldns, EditDNS};
    for (QWidget *field : fields)
        field->setVisible(shown);
}

std::optional<QString> NetworkTab::ModuleCommand(Task task) { return Module::CommandText(task, Fields()); }

// The module's commands, each made from the tab's fields as it goes out.
QList<LinkTask> NetworkTab::ModuleTasks(const QList<Task> &codes)
{
    return TasksOf(codes, [this](Task task) { return ModuleCommand(task); });
}

// A line the Wi-Fi module sent in command mode, as the reply rules read it: the fields it fills.
void NetworkTab::ParseCmdReply(const Module::ReplyEffects &effects)
{
    EnsureBuilt();
    setIfGiven(EditNetName, effects.netName);
    setIfGiven(EditPassPhrase, effects.passPhrase);
    setIfGiven(EditGateway, effects.gateway);
    if (effects.useDhcp) {
        usedhcp->setChecked(*effects.useDhcp);
        ShowDhcpFields(); // a change from here is not a click, so the rule runs here
    }
    setIfGiven(EditIpaddress, effects.ipAddress);
    setIfGiven(EditDNS, effects.dns);
}

void NetworkTab::QueueNetworkWrite()
{
    QList<LinkTask> tasks =
        ModuleTasks({Task::EnterCommandMode, Task::SetSsid, Task::SetPassPhrase, Task::SetIpAddress, Task::SetGateway,
                     Task::SetDns, Task::SetDhcp, Task::SaveModuleSettings, Task::ExitCommandMode});
    tasks.append({Task::LeaveCommandMode});
    LinkOperation *writing = link.Queue(thermostat.Address(), tasks, OperationKind::ModuleWrite);
    connect(writing, &LinkOperation::ModuleReplied, &thermostat, &ThermostatModel::ApplyModuleReply);
}

// Both buttons work on the active thermostat, wherever the last operation left the link.
void NetworkTab::ReloadBtnTab4Click()
{
    EnsureBuilt();
    Tab4Label1->clear();
    auto *reading = new ModuleRead(link, thermostat.Address(), this);
    connect(reading, &ModuleRead::LineRead, &thermostat, &ThermostatModel::ApplyModuleReply);
}

void NetworkTab::SendBtnTab4Click() { QueueNetworkWrite(); }
