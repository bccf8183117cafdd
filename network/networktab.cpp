#include "app/main.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/formcontrols.h"
#include "ui/panelpicture.h"
#include "link/modulecommands.h"

namespace {
Module::Fields networkFields(const TForm1 &form)
{
    return {.netName = form.EditNetName->text(),
            .passPhrase = form.EditPassPhrase->text(),
            .ipAddress = form.EditIpaddress->text(),
            .gateway = form.EditGateway->text(),
            .dns = form.EditDNS->text(),
            .useDhcp = form.usedhcp->isChecked()};
}
} // namespace

void TForm1::BuildNetworkTab()
{
    QWidget *tab = TabSheet4;
    GroupBox_nettype = AddControl<QGroupBox>(tab, "GroupBox_nettype", "Connessione", {15, 3, 355, 62});
    rb_adHoc = AddControl<QRadioButton>(GroupBox_nettype, "rb_adHoc", "adHoc", {27, 24, 113, 17});
    rb_network = AddControl<QRadioButton>(GroupBox_nettype, "rb_network", "Network", {193, 24, 113, 17});
    // Checking either one, also from the program, runs chgNetType.
    for (QRadioButton *button : {rb_adHoc, rb_network}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                chgNetType();
        });
    }

    const PicturePanel status =
        AddPicturePanel(tab, "Tab4Panel1", {-25, 80, 429, 45}, "Image9", "Tab4Label1", {50, 12, 327, 25});
    Tab4Panel1 = status.panel;
    Image9 = status.picture;
    Tab4Label1 = status.text;

    ReloadBtnTab4 = AddControl<QPushButton>(tab, "ReloadBtnTab4", "&Aggiorna", {408, 17, 89, 25});
    connect(ReloadBtnTab4, &QPushButton::clicked, this, &TForm1::ReloadBtnTab4Click);
    FindDevBtnTab4 = AddControl<QPushButton>(tab, "FindDevBtnTab4", "Trova Dispositivo", {408, 48, 89, 25});

    Panel_network = AddControl<QFrame>(tab, "Panel_network", {15, 145, 355, 265});
    Panel_network->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    EditNetName = AddCaptioned<QLineEdit>(Panel_network, lblnetname, "lblnetname", "Nome rete", {16, 16}, "EditNetName",
                                          {104, 13, 162, 21});
    EditPassPhrase = AddCaptioned<QLineEdit>(Panel_network, lblpassphrase, "lblpassphrase", "Password", {16, 43},
                                             "EditPassPhrase", {104, 40, 162, 21});
    EditPassPhrase->setEchoMode(QLineEdit::Password);
    usedhcp = AddControl<QCheckBox>(Panel_network, "usedhcp", "Use DHCP", {16, 80, 97, 17});
    connect(usedhcp, &QCheckBox::clicked, this, &TForm1::RadioButton1Click);
    EditIpaddress = AddCaptioned<QLineEdit>(Panel_network, lblipadress, "lblipadress", "IP address", {16, 112},
                                            "EditIpaddress", {104, 109, 121, 21});
    EditGateway = AddCaptioned<QLineEdit>(Panel_network, lblgateway, "lblgateway", "Gateway", {16, 139}, "EditGateway",
                                          {104, 136, 121, 21});
    EditDNS =
        AddCaptioned<QLineEdit>(Panel_network, lbldns, "lbldns", "DNS", {16, 167}, "EditDNS", {104, 163, 121, 21});

    SendBtnTab4 = AddControl<QPushButton>(tab, "SendBtnTab4", "&Invia", {15, 432, 355, 25});
    connect(SendBtnTab4, &QPushButton::clicked, this, &TForm1::SendBtnTab4Click);
}

// The thermostat's report that its module is connected, shown with the active thermostat's
// address wherever the link points.
void TForm1::ConnectionReport()
{
    Tab4Label1->setText(QStringLiteral("Dispositivo connesso all'indirizzo %1").arg(ipSensor));
    connectOK = true;
}

void TForm1::TabSheet4Show()
{
    if (rb_adHoc->isChecked()) {
        Panel_network->hide();
        return;
    }
    Panel_network->show();
    if (connectOK)
        ReloadBtnTab4Click();
}

void TForm1::chgNetType()
{
    TabSheet4Show();
    netType = rb_adHoc->isChecked() ? 0 : 1;
}

// With DHCP the network gives the address, gateway and DNS server: their fields are hidden,
// though a write still sends what they hold.
void TForm1::ShowDhcpFields()
{
    const bool shown = !usedhcp->isChecked();
    const std::initializer_list<QWidget *> fields{lblipadress, EditIpaddress, lblgateway, EditGateway, lbldns, EditDNS};
    for (QWidget *field : fields)
        field->setVisible(shown);
}

std::optional<QString> TForm1::ModuleCommand(Task task) { return Module::CommandText(task, networkFields(*this)); }

// The module's commands, each made from the tab's fields as it goes out.
QList<LinkTask> TForm1::ModuleTasks(std::initializer_list<Task> codes)
{
    QList<LinkTask> tasks;
    for (const Task code : codes)
        tasks.append({code, [this, code] { return ModuleCommand(code); }});
    return tasks;
}

// The read only queues: its callers choose the thermostat (discovery asks the last one found,
// and tells of its failures itself) and open the connection.
void TForm1::QueueNetworkRead(LinkOperation::Reporting reporting)
{
    const bool toldByEngine = reporting == LinkOperation::Reporting::ByEngine;
    LinkOperation *reading = link->Queue(
        ModuleTasks({Task::EnterCommandMode, Task::GetWlan, Task::GetIp, Task::GetDns, Task::ExitCommandMode}),
        toldByEngine ? QStringLiteral("La lettura delle impostazioni di rete non è stata completata.") : QString(),
        reporting);
    connect(reading, &LinkOperation::ModuleReplied, this, &TForm1::ParseCmdReply);
}

void TForm1::QueueNetworkWrite()
{
    QList<LinkTask> tasks =
        ModuleTasks({Task::EnterCommandMode, Task::SetSsid, Task::SetPassPhrase, Task::SetIpAddress, Task::SetGateway,
                     Task::SetDns, Task::SetDhcp, Task::SaveModuleSettings, Task::ExitCommandMode});
    tasks.append({Task::LeaveCommandMode});
    LinkOperation *writing =
        link->Queue(tasks, QStringLiteral("L'invio delle impostazioni di rete non è stato completato."));
    connect(writing, &LinkOperation::ModuleReplied, this, &TForm1::ParseCmdReply);
    OpenActiveConnection();
}

// Both buttons work on the active thermostat, wherever the last operation left the client.
void TForm1::ReloadBtnTab4Click()
{
    Tab4Label1->clear();
    QueueNetworkRead(LinkOperation::Reporting::ByEngine);
    OpenActiveConnection();
}

void TForm1::SendBtnTab4Click() { QueueNetworkWrite(); }
