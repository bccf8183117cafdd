#include "status/infotab.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "link/messagecodes.h"
#include "link/payloadtext.h"
#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "status/statusreport.h"
#include "status/statustasks.h"
#include "ui/formcontrols.h"
#include "ui/panelpicture.h"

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

} // namespace

InfoTab::InfoTab(QTabWidget &pages, ThermostatLink &link, const ThermostatModel &thermostat)
    : LazyTab(pages, "Info", "&1 Info"), link(link), thermostat(thermostat)
{
    connect(&link, &ThermostatLink::PacketReceived, this, &InfoTab::ReplyReceived);
}

void InfoTab::Build()
{
    reloadbutTab1 = AddControl<QPushButton>(this, "reloadbutTab1", "&Aggiorna", {429, 33, 75, 25});
    connect(reloadbutTab1, &QPushButton::clicked, this, &InfoTab::reloadbutTab1Click);

    const std::array<QFrame **, InfoPanelCount> panels{&Tab1Panel1, &Tab1Panel2, &Tab1Panel3, &Tab1Panel4,
                                                       &Tab1Panel5, &Tab1Panel6, &Tab1Panel7, &Tab1Panel8};
    const std::array<PanelPicture **, InfoPanelCount> pictures{&Image1, &Image2, &Image3, &Image4,
                                                               &Image5, &Image6, &Image7, &Image8};
    const std::array<QLabel **, InfoPanelCount> labels{&Tab1Label1, &Tab1Label2, &Tab1Label3, &Tab1Label4,
                                                       &Tab1Label5, &Tab1Label6, &Tab1Label7, &Tab1Label8};
    for (std::size_t i = 0; i < InfoPanelCount; ++i) {
        const PicturePanel built = makeInfoPanel(this, static_cast<int>(i) + 1, InfoPanelTops[i]);
        *panels[i] = built.panel;
        *pictures[i] = built.picture;
        *labels[i] = built.text;
    }
}

void InfoTab::ReplyReceived(const Packet &packet)
{
    if (packet.code == Code(MessageCode::Status))
        StatusReply(packet);
    else if (packet.code == Code(MessageCode::Name))
        NameReply(packet);
}

void InfoTab::RequestStatus() { link.Queue(thermostat.Address(), StatusReadTasks(), OperationKind::StatusRead); }

// Until some thermostat has answered, showing the tab asks nothing: the start-up request
// and the refresh button are then the only ones.
void InfoTab::Selected()
{
    if (link.HasHeardAThermostat())
        RequestStatus();
}

void InfoTab::reloadbutTab1Click() { RequestStatus(); }

// An incomplete reply changes nothing on screen (it still ends the wait, so the batch goes on).
void InfoTab::StatusReply(const Packet &pkt)
{
    EnsureBuilt();
    const std::optional<StatusReport> report = DecodeStatusReply(pkt);
    if (!report)
        return;
    Tab1Label1->setText(report->temperature);
    Tab1Label2->setText(report->setPoint);
    Tab1Label3->setText(report->mode);
    Tab1Label4->setText(report->clock);
    Tab1Label5->setText(report->season);
    showOptionalPanel(Tab1Panel6, Tab1Label6, report->nextChange);
    showOptionalPanel(Tab1Panel7, Tab1Label7, report->holidayLeft);
}

void InfoTab::NameReply(const Packet &pkt)
{
    EnsureBuilt();
    Tab1Label8->setText(PayloadText(pkt));
}
