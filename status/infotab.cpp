/*
 * Shows the active thermostat's status and name in eight picture panels, each with a label. The
 * constructor connects the model's StatusRead and NameRead signals at once, but the widgets are
 * made only by Build, which both slots reach through EnsureBuilt. The refresh button and Selected
 * send a StatusRead operation over the link; its replies go to the model, which signals back to
 * ShowStatus.
 */
#include "status/infotab.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <array>

#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "status/statusoperations.h"
#include "status/statusreport.h"
#include "ui/formcontrols.h"
#include "ui/panelpicture.h"

namespace {

// The tops step by 50; panels 6 and 7 both sit at 275.
constexpr int InfoPanelCount = 8;
// Panels 6 (next change) and 7 (holiday days left) share one place: at most one is shown.
constexpr std::array<int, InfoPanelCount> InfoPanelTops{25, 75, 125, 175, 225, 275, 275, 325};

// numbered("Image", 3) gives "Image3", so each widget's object name matches its member's name.
QByteArray numbered(const char *name, int number) { return name + QByteArray::number(number); }

PicturePanel makeInfoPanel(QWidget *page, int number, int top)
{
    return AddPicturePanel(page, numbered("Tab1Panel", number).constData(), {0, top, 429, 45},
                           numbered("Image", number).constData(), numbered("Tab1Label", number).constData(),
                           {56, 12, 327, 25});
}

// An empty text hides the panel and leaves the label's earlier text in place.
void showOptionalPanel(QFrame *panel, QLabel *label, const std::optional<QString> &text)
{
    if (text)
        label->setText(*text);
    panel->setVisible(text.has_value());
}

} // namespace

// Connected before any Build, so a reply that arrives while the tab was never shown still reaches
// it.
InfoTab::InfoTab(QTabWidget &pages, ThermostatLink &link, const ThermostatModel &thermostat)
    : LazyTab(pages, "Info", tr("&1 Info")), link(link), thermostat(thermostat)
{
    connect(&thermostat, &ThermostatModel::StatusRead, this, &InfoTab::ShowStatus);
    connect(&thermostat, &ThermostatModel::NameRead, this, &InfoTab::ShowName);
}

void InfoTab::Build()
{
    // x 429 is where the panels, 429 wide, end: the button sits just to their right.
    reloadbutTab1 = AddControl<QPushButton>(this, "reloadbutTab1", tr("&Aggiorna"), {429, 33, 75, 25});
    connect(reloadbutTab1, &QPushButton::clicked, this, &InfoTab::RequestStatus);

    // Addresses of the members let one loop fill all 24 pointers; index i is panel i + 1.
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

// The replies reach the model, which the tab shows.
void InfoTab::RequestStatus() { new StatusRead(link, thermostat.Address(), this); }

// Until some thermostat has answered, showing the tab asks nothing: the start-up request
// and the refresh button are then the only ones.
void InfoTab::Selected()
{
    if (link.HasHeardAThermostat())
        RequestStatus();
}

// The model tells only complete replies: an incomplete one changes nothing on screen.
void InfoTab::ShowStatus(const StatusValues &values)
{
    // Status can arrive before the tab is first shown, when every label is still null.
    EnsureBuilt();
    const StatusReport report = StatusReportOf(values);
    Tab1Label1->setText(report.temperature);
    Tab1Label2->setText(report.setPoint);
    Tab1Label3->setText(report.mode);
    Tab1Label4->setText(report.clock);
    Tab1Label5->setText(report.season);
    showOptionalPanel(Tab1Panel6, Tab1Label6, report.nextChange);
    showOptionalPanel(Tab1Panel7, Tab1Label7, report.holidayLeft);
}

void InfoTab::ShowName(const QString &name)
{
    EnsureBuilt();
    // The eighth panel holds the name, apart from the status panels.
    Tab1Label8->setText(name);
}
