/*
 * Gives tests named access to a MainWindow's startup timer, tabs, link, data and controls.
 * WindowView's constructor first has every lazily built tab make its controls, and only then is
 * each member looked up by its object name through FindPart, which ends the whole run with qFatal
 * when a name is not found. TEPIDORA_PART ties a member's name to the object name it looks for, so
 * renaming either one breaks the lookup. View keeps a single WindowView, built on first use and
 * rebuilt whenever it is asked about a different window or the one it held has been destroyed.
 */
#pragma once

// The window as a test sees it: its tabs, its link and its controls, found by their object
// names. A part that is missing is a mistake of the test, which stops at once.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "app/mainwindow.h"
#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "network/networktab.h"
#include "programs/programtab.h"
#include "sensors/beaconlistener.h"
#include "sensors/discovery.h"
#include "sensors/sensorstab.h"
#include "status/infotab.h"
#include "status/settingstab.h"
#include "ui/busypicture.h"
#include "ui/panelpicture.h"

// Looks through all of window's descendants, not only its direct children, for an object of type
// Part with this object name. Part must have a static meta-object, whose className goes into the
// fatal message, for example "the window has no QLabel named Tab1Label9".
template <typename Part>
Part *FindPart(const QObject &window, const char *name)
{
    Part *part = window.findChild<Part *>(QString::fromLatin1(name));
    if (!part)
        qFatal("the window has no %s named %s", Part::staticMetaObject.className(), name);
    return part;
}

// Declares a member and initialises it by a lookup under its own name through #name:
// TEPIDORA_PART(QLabel, lbl_day) becomes QLabel *lbl_day = FindPart<QLabel>(window, "lbl_day"). It
// needs a member called window that is already set when it runs.
#define TEPIDORA_PART(Type, name) Type *name = FindPart<Type>(window, #name)

// Every tab's controls made, as each tab's first showing would make them.
inline MainWindow &WithTabsBuilt(MainWindow &window)
{
    // Tabs that have never been shown have no controls yet, so without this the lookups below
    // would find nothing and stop the run.
    for (LazyTab *tab : window.findChildren<LazyTab *>())
        tab->EnsureBuilt();
    return window;
}

class WindowView {
public:
    // window is the first member declared, so it is initialised first, and the tabs are built
    // before any of the lookups that follow run.
    explicit WindowView(MainWindow &window) : window(WithTabsBuilt(window)) {}

    MainWindow &window;
    Thermostats &known = window.Known();
    ThermostatModel *active = &window.Active();
    ThermostatLink *link = FindPart<ThermostatLink>(window, "link");
    TEPIDORA_PART(QTimer, Timer_startup);
    TEPIDORA_PART(QTabWidget, PageControl1);
    TEPIDORA_PART(InfoTab, Info);
    TEPIDORA_PART(ProgramTab, Settimana);
    TEPIDORA_PART(SettingsTab, Impostazioni);
    TEPIDORA_PART(NetworkTab, TabSheet4);
    TEPIDORA_PART(SensorsTab, Sensori);
    // Uses Sensori, declared just above; members are initialised in declaration order, so this
    // line must stay below it.
    Discovery *discovery = &Sensori->Finder();
    TEPIDORA_PART(BusyPicture, Image11);
    TEPIDORA_PART(BusyPicture, Image12);
    TEPIDORA_PART(BusyPicture, Image13);
    TEPIDORA_PART(BusyPicture, Image14);
    TEPIDORA_PART(BusyPicture, Image15);
    // Info
    TEPIDORA_PART(QPushButton, reloadbutTab1);
    TEPIDORA_PART(QFrame, Tab1Panel1);
    TEPIDORA_PART(QFrame, Tab1Panel2);
    TEPIDORA_PART(QFrame, Tab1Panel3);
    TEPIDORA_PART(QFrame, Tab1Panel4);
    TEPIDORA_PART(QFrame, Tab1Panel5);
    TEPIDORA_PART(QFrame, Tab1Panel6);
    TEPIDORA_PART(QFrame, Tab1Panel7);
    TEPIDORA_PART(QFrame, Tab1Panel8);
    TEPIDORA_PART(PanelPicture, Image1);
    TEPIDORA_PART(PanelPicture, Image2);
    TEPIDORA_PART(PanelPicture, Image3);
    TEPIDORA_PART(PanelPicture, Image4);
    TEPIDORA_PART(PanelPicture, Image5);
    TEPIDORA_PART(PanelPicture, Image6);
    TEPIDORA_PART(PanelPicture, Image7);
    TEPIDORA_PART(PanelPicture, Image8);
    TEPIDORA_PART(QLabel, Tab1Label1);
    TEPIDORA_PART(QLabel, Tab1Label2);
    TEPIDORA_PART(QLabel, Tab1Label3);
    TEPIDORA_PART(QLabel, Tab1Label4);
    TEPIDORA_PART(QLabel, Tab1Label5);
    TEPIDORA_PART(QLabel, Tab1Label6);
    TEPIDORA_PART(QLabel, Tab1Label7);
    TEPIDORA_PART(QLabel, Tab1Label8);
    // Settimana
    TEPIDORA_PART(QGroupBox, GroupBox_week_tab2);
    TEPIDORA_PART(QRadioButton, rb_week);
    TEPIDORA_PART(QRadioButton, rb_jolly);
    TEPIDORA_PART(QPushButton, updBtn_tab2);
    TEPIDORA_PART(QListWidget, proglistbox);
    TEPIDORA_PART(QComboBox, cb_day_tab2);
    TEPIDORA_PART(QLabel, lbl_day);
    TEPIDORA_PART(QComboBox, cb_hour);
    TEPIDORA_PART(QLabel, lbl_hour);
    TEPIDORA_PART(QComboBox, cb_min);
    TEPIDORA_PART(QLabel, lbl_min);
    TEPIDORA_PART(QComboBox, cb_temp_degree);
    TEPIDORA_PART(QLabel, lbl_degree);
    TEPIDORA_PART(QComboBox, cb_temp_dec_degree);
    TEPIDORA_PART(QLabel, lbl_dec_degree);
    TEPIDORA_PART(QPushButton, btn_addTemp);
    TEPIDORA_PART(QPushButton, btn_sendTemp);
    TEPIDORA_PART(QPushButton, btn_saveTemp);
    TEPIDORA_PART(QPushButton, btn_loadTemp);
    TEPIDORA_PART(QPushButton, btn_weekView);
    // Impostazioni
    TEPIDORA_PART(QPushButton, reloadbutTab3);
    TEPIDORA_PART(QGroupBox, GroupBoxMode_tab3);
    TEPIDORA_PART(QRadioButton, RadioButton1);
    TEPIDORA_PART(QRadioButton, RadioButton2);
    TEPIDORA_PART(QRadioButton, RadioButton3);
    TEPIDORA_PART(QRadioButton, RadioButton4);
    TEPIDORA_PART(QLabel, lblmantemp);
    TEPIDORA_PART(QLineEdit, EditmanTemp_tab3);
    TEPIDORA_PART(QLabel, lbldayholiday);
    TEPIDORA_PART(QLineEdit, Editdayholiday);
    TEPIDORA_PART(QGroupBox, GroupBoxFunction_tab3);
    TEPIDORA_PART(QRadioButton, RadioButton5);
    TEPIDORA_PART(QRadioButton, RadioButton6);
    TEPIDORA_PART(QCheckBox, CheckBox_webconnection);
    TEPIDORA_PART(QGroupBox, GroupBoxAdvanced_tab3);
    TEPIDORA_PART(QLabel, lbladv_delta);
    TEPIDORA_PART(QLineEdit, Editdelta);
    TEPIDORA_PART(QRadioButton, RadioButton7);
    TEPIDORA_PART(QRadioButton, RadioButton8);
    TEPIDORA_PART(QRadioButton, RadioButton9);
    TEPIDORA_PART(QLabel, lblcorrection);
    TEPIDORA_PART(QLineEdit, Editcorrection_tab3);
    TEPIDORA_PART(QPushButton, sendBtn_tab3);
    // Network
    TEPIDORA_PART(QGroupBox, GroupBox_nettype);
    TEPIDORA_PART(QRadioButton, rb_adHoc);
    TEPIDORA_PART(QRadioButton, rb_network);
    TEPIDORA_PART(QFrame, Tab4Panel1);
    TEPIDORA_PART(PanelPicture, Image9);
    TEPIDORA_PART(QLabel, Tab4Label1);
    TEPIDORA_PART(QPushButton, ReloadBtnTab4);
    TEPIDORA_PART(QPushButton, FindDevBtnTab4);
    TEPIDORA_PART(QFrame, Panel_network);
    TEPIDORA_PART(QLabel, lblnetname);
    TEPIDORA_PART(QLineEdit, EditNetName);
    TEPIDORA_PART(QLabel, lblpassphrase);
    TEPIDORA_PART(QLineEdit, EditPassPhrase);
    TEPIDORA_PART(QCheckBox, usedhcp);
    TEPIDORA_PART(QLabel, lblipadress);
    TEPIDORA_PART(QLineEdit, EditIpaddress);
    TEPIDORA_PART(QLabel, lblgateway);
    TEPIDORA_PART(QLineEdit, EditGateway);
    TEPIDORA_PART(QLabel, lbldns);
    TEPIDORA_PART(QLineEdit, EditDNS);
    TEPIDORA_PART(QPushButton, SendBtnTab4);
    // Sensori
    TEPIDORA_PART(QTreeWidget, ListView1);
    TEPIDORA_PART(QPushButton, regSenseBtn_tab5);
    TEPIDORA_PART(QPushButton, updateListBtn_tab5);
    TEPIDORA_PART(QPlainTextEdit, Memo1);

    // A reply as the link hands it to everyone who listens.
    void Receive(const Packet &packet) const { emit link->PacketReceived(packet); }
};

#undef TEPIDORA_PART

// The view of a window, made once for as long as that window lives. A test looks at a window
// it holds as const through it too: the view only finds the window's parts.
inline WindowView &View(const MainWindow &constWindow)
{
    MainWindow &window = const_cast<MainWindow &>(constWindow);
    struct Seen {
        // A QPointer becomes null when its window is destroyed, so a later window made at the same
        // address is not taken for the old one and gets a fresh view.
        QPointer<MainWindow> window;
        std::unique_ptr<WindowView> view;
    };
    // Only one view is kept: asking about another window replaces the view, and a reference
    // returned earlier for the previous window then refers to a destroyed object.
    static Seen seen;
    if (seen.window != &window || !seen.view) {
        seen.window = &window;
        // Replacing the unique_ptr destroys the previous view; the new one builds the tabs and
        // repeats every lookup.
        seen.view = std::make_unique<WindowView>(window);
    }
    return *seen.view;
}
