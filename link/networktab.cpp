/*
 * Builds the Network tab's controls and keeps the network panel and netType in step with the
 * connection-type radio buttons. The panel holding the name, pass phrase, DHCP, address, gateway
 * and DNS fields is shown only in network mode; choosing ad-hoc hides it.
 */
#include "app/main.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/formcontrols.h"
#include "app/panelpicture.h"

void TForm1::BuildNetworkTab()
{
    QWidget *tab = TabSheet4;
    GroupBox_nettype = AddControl<QGroupBox>(tab, "GroupBox_nettype", "Connessione", {15, 3, 355, 62});
    rb_adHoc = AddControl<QRadioButton>(GroupBox_nettype, "rb_adHoc", "adHoc", {27, 24, 113, 17});
    rb_network = AddControl<QRadioButton>(GroupBox_nettype, "rb_network", "Network", {193, 24, 113, 17});
    // Checking either one, also from the program, runs chgNetType.
    for (QRadioButton *button : {rb_adHoc, rb_network}) {
        // toggled also fires for the button that loses its check, so only the newly checked one
        // calls chgNetType, once per change.
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                chgNetType();
        });
    }

    Tab4Panel1 = AddControl<QFrame>(tab, "Tab4Panel1", {-25, 80, 429, 45});
    Image9 = new PanelPicture(Tab4Panel1);
    Image9->setObjectName("Image9");
    Image9->move(16, 0);
    Tab4Label1 = AddPanelText(Tab4Panel1, "Tab4Label1", {50, 12, 327, 25});

    ReloadBtnTab4 = AddControl<QPushButton>(tab, "ReloadBtnTab4", "&Aggiorna", {408, 17, 89, 25});
    FindDevBtnTab4 = AddControl<QPushButton>(tab, "FindDevBtnTab4", "Trova Dispositivo", {408, 48, 89, 25});

    Panel_network = AddControl<QFrame>(tab, "Panel_network", {15, 145, 355, 265});
    Panel_network->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Makes a label and its line edit, sets the edit as the label's buddy, and stores the label
    // through the reference.
    const auto addField = [this](const char *labelName, const QString &caption, int labelTop, const char *editName,
                                 const QRect &editGeometry, QLabel *&label) {
        label = AddLabel(Panel_network, labelName, caption, {16, labelTop});
        auto *edit = AddControl<QLineEdit>(Panel_network, editName, editGeometry);
        label->setBuddy(edit);
        return edit;
    };
    EditNetName = addField("lblnetname", "Nome rete", 16, "EditNetName", {104, 13, 162, 21}, lblnetname);
    EditPassPhrase = addField("lblpassphrase", "Password", 43, "EditPassPhrase", {104, 40, 162, 21}, lblpassphrase);
    EditPassPhrase->setEchoMode(QLineEdit::Password);
    usedhcp = AddControl<QCheckBox>(Panel_network, "usedhcp", "Use DHCP", {16, 80, 97, 17});
    EditIpaddress = addField("lblipadress", "IP address", 112, "EditIpaddress", {104, 109, 121, 21}, lblipadress);
    EditGateway = addField("lblgateway", "Gateway", 139, "EditGateway", {104, 136, 121, 21}, lblgateway);
    EditDNS = addField("lbldns", "DNS", 167, "EditDNS", {104, 163, 121, 21}, lbldns);

    // The send button sits below the panel at a fixed position, whether or not the panel is shown.
    SendBtnTab4 = AddControl<QPushButton>(tab, "SendBtnTab4", "&Invia", {15, 432, 355, 25});
}

void TForm1::TabSheet4Show()
{
    if (rb_adHoc->isChecked()) {
        Panel_network->hide();
        return;
    }
    Panel_network->show();
}

void TForm1::chgNetType()
{
    TabSheet4Show();
    // netType is 0 for ad-hoc and 1 for network. The panel is updated first, from the button
    // state, which is already set when toggled fires.
    netType = rb_adHoc->isChecked() ? 0 : 1;
}
