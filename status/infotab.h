/*
 * Declares the Info tab, a LazyTab whose widgets Build makes only when first needed; until then
 * every widget pointer below is null.
 */
#pragma once

#include "ui/lazytab.h"

struct StatusValues;

class PanelPicture;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class ThermostatLink;
class ThermostatModel;

// The tab "&1 Info": the active thermostat's status and name, as the model tells them.
class InfoTab : public LazyTab {
    Q_OBJECT
public:
    // Adds itself to pages, as its last tab.
    InfoTab(QTabWidget &pages, ThermostatLink &link, const ThermostatModel &thermostat);

    void RequestStatus();
    void Selected() override;

private:
    void ShowStatus(const StatusValues &values);
    void ShowName(const QString &name);
    void Build() override;

    // Used for status requests; like the model, it is held by reference and must outlive the tab.
    ThermostatLink &link;
    const ThermostatModel &thermostat;

    QPushButton *reloadbutTab1 = nullptr;
    QFrame *Tab1Panel1 = nullptr, *Tab1Panel2 = nullptr, *Tab1Panel3 = nullptr, *Tab1Panel4 = nullptr;
    QFrame *Tab1Panel5 = nullptr, *Tab1Panel6 = nullptr, *Tab1Panel7 = nullptr, *Tab1Panel8 = nullptr;
    PanelPicture *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr;
    PanelPicture *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr;
    QLabel *Tab1Label1 = nullptr, *Tab1Label2 = nullptr, *Tab1Label3 = nullptr, *Tab1Label4 = nullptr;
    QLabel *Tab1Label5 = nullptr, *Tab1Label6 = nullptr, *Tab1Label7 = nullptr, *Tab1Label8 = nullptr;
};
