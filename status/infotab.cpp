#include "app/main.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "ui/formcontrols.h"
#include "ui/panelpicture.h"
#include "link/payloadtext.h"
#include "status/radiochoice.h"
#include "status/statusreport.h"

namespace {

constexpr int InfoPanelCount = 8;
// Panels 6 (next change) and 7 (holiday days left) share one place: at most one is shown.
constexpr std::array<int, InfoPanelCount> InfoPanelTops{25, 75, 125, 175, 225, 275, 275, 325};

QByteArray numbered(const char *name, int number) { return name + QByteArray::number(number); }

PicturePanel makeInfoPanel(QWidget *page, int number, int top)
{
    return AddPicturePanel(page, numbered("Tab1Panel", number).constData(), {0, top, 429, 45},
                           numbered("Image", number).constData(), numbered("Tab1Label", number).constData(),
                           {56, 12, 327, 25});
}

void showOptionalPanel(QFrame *panel, QLabel *label, const std::optional<QString> &text)
{
    if (text)
        label->setText(*text);
    panel->setVisible(text.has_value());
}

void showOnInfoTab(TForm1 &form, const StatusReport &report)
{
    form.Tab1Label1->setText(report.temperature);
    form.Tab1Label2->setText(report.setPoint);
    form.Tab1Label3->setText(report.mode);
    form.Tab1Label4->setText(report.clock);
    form.Tab1Label5->setText(report.season);
    showOptionalPanel(form.Tab1Panel6, form.Tab1Label6, report.nextChange);
    showOptionalPanel(form.Tab1Panel7, form.Tab1Label7, report.holidayLeft);
}

// Checking a mode button from here emits no click, so the field visibility rule is run as a
// click would run it. With no mode button checked the fields stay as they are.
void checkModeButton(TForm1 &form, std::optional<int> mode)
{
    CheckChoice({form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4}, mode);
    if (mode)
        form.RadioButton1Click();
}

// The two season buttons share a group: checking one unchecks the other.
void checkSeasonButton(TForm1 &form, bool winter)
{
    (winter ? form.RadioButton6 : form.RadioButton5)->setChecked(true);
}

// The Settings tab starts from the thermostat's present values.
void fillSettingsTab(TForm1 &form, const StatusReport &report)
{
    form.EditmanTemp_tab3->setText(report.manualTemperature);
    checkModeButton(form, report.modeButton);
    checkSeasonButton(form, report.winter);
    form.Editdayholiday->setText(report.holidayDays);
    form.CheckBox_webconnection->setChecked(report.webConnection);
    form.Editdelta->setText(report.delta);
}

} // namespace

void TForm1::BuildInfoTab()
{
    reloadbutTab1 = AddControl<QPushButton>(Info, "reloadbutTab1", "&Aggiorna", {429, 33, 75, 25});
    connect(reloadbutTab1, &QPushButton::clicked, this, &TForm1::reloadbutTab1Click);

    const std::array<QFrame **, InfoPanelCount> panels{&Tab1Panel1, &Tab1Panel2, &Tab1Panel3, &Tab1Panel4,
                                                       &Tab1Panel5, &Tab1Panel6, &Tab1Panel7, &Tab1Panel8};
    const std::array<PanelPicture **, InfoPanelCount> pictures{&Image1, &Image2, &Image3, &Image4,
                                                               &Image5, &Image6, &Image7, &Image8};
    const std::array<QLabel **, InfoPanelCount> labels{&Tab1Label1, &Tab1Label2, &Tab1Label3, &Tab1Label4,
                                                       &Tab1Label5, &Tab1Label6, &Tab1Label7, &Tab1Label8};
    for (std::size_t i = 0; i < InfoPanelCount; ++i) {
        const PicturePanel built = makeInfoPanel(Info, static_cast<int>(i) + 1, InfoPanelTops[i]);
        *panels[i] = built.panel;
        *pictures[i] = built.picture;
        *labels[i] = built.text;
    }
}

void TForm1::RequestStatus()
{
    link->Queue({{Task::StatusRequest}, {Task::NameRequest}},
                QStringLiteral("Lo stato del termostato non è stato letto."));
    OpenActiveConnection();
}

// Until some thermostat has answered, showing the tab asks nothing: the start-up request
// and the refresh button are then the only ones.
void TForm1::InfoShow()
{
    if (link->HasHeardAThermostat())
        RequestStatus();
}

void TForm1::reloadbutTab1Click() { RequestStatus(); }

// An incomplete reply changes nothing on screen (it still ends the wait, so the batch goes on).
void TForm1::StatusReply(const TpktRecord &pkt)
{
    if (const std::optional<StatusReport> report = DecodeStatusReply(pkt)) {
        showOnInfoTab(*this, *report);
        fillSettingsTab(*this, *report);
    }
}

void TForm1::NameReply(const TpktRecord &pkt)
{
    const QString name = PayloadText(pkt);
    Tab1Label8->setText(name);
    DiscoveryNameReply(name);
}
