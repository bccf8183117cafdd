#pragma once

// The main window: every subsystem's state is a field here and every operation a method.
// The methods are defined in the folder of their subsystem (link/, status/, programs/, ...).

#include <QString>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <optional>

#include "link/cmdreplyrules.h"
#include "link/packets.h"
#include "link/tasks.h"
#include "link/thermostatlink.h"
#include "programs/progrecord.h"
#include "sensors/beacons.h"
#include "common/devrecord.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class BeaconListener;
class BusyPicture;
class IniFile;
class PanelPicture;
class ProgramUndo;
class WeekView;
class WebClient;

// The folder of the settings file, chosen when the window is first shown: the working directory
// when it holds one, otherwise the user's configuration folder (app/settingslocation.h).
extern QString startupDir;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- app/: window frame, start-up and close ------------------------------------------
    void FormCreate();
    void FormShow();
    // Writes the settings file; false when the window is to stay open after a failed write.
    bool FormClose();
    void Timer_startupTimer();
    void AppException(QObject *Sender, const std::exception &E);
    void ShowBusy(bool show);
    void EnableTabs(bool enable);
    void PageControl1Change(int index);

    // ---- link/: the connection to the thermostats ------------------------------------------
    ThermostatLink *link = nullptr;
    // Connects to the active thermostat (ipSensor) for the tasks queued, wherever the last
    // exchange went.
    void OpenActiveConnection();
    // A reply routed by the link, handed to the handler of its code.
    void ReplyReceived(const TpktRecord &packet);
    void ConnectionReport();
    void ParseCmdReply(const Module::ReplyEffects &effects);

    // ---- link/: network tab ------------------------------------------------------------------
    void chgNetType();
    void TabSheet4Show();
    void ShowDhcpFields(); // the DHCP half of UpdateFieldVisibility
    void QueueNetworkRead(LinkOperation::Reporting reporting);
    void QueueNetworkWrite();
    void ReloadBtnTab4Click();
    void SendBtnTab4Click();
    // The builder of the module's command tasks: the command text, with the tab's fields.
    std::optional<QString> ModuleCommand(Task task);
    QList<LinkTask> ModuleTasks(std::initializer_list<Task> codes);

    // ---- status/: status report and Info tab ---------------------------------------------
    void RequestStatus();
    void InfoShow();
    void reloadbutTab1Click();
    void StatusReply(const TpktRecord &pkt);
    void NameReply(const TpktRecord &pkt);

    // ---- status/: Settings tab ----------------------------------------------------------------
    void RadioButton1Click();
    void UpdateFieldVisibility();
    void ShowModeFields(); // the mode half of UpdateFieldVisibility
    void ImpostazioniShow();
    void reloadbutTab3Click();
    void RequestSettings();
    void sendBtn_tab3Click();
    std::optional<QString> SendSettings(Task task);
    std::optional<QString> SendAdvanced(Task task);
    std::optional<QString> SendClock(Task task);
    void AdvancedReply(const TpktRecord &pkt);

    // ---- sensors/: web registration and MAC reply -------------------------------------------
    void RegisterSensor();
    // The MAC reply's follow-up, attached to the request that asks for the MAC.
    void UploadAdvancedOnMacReply(LinkOperation *send);
    void RegisterOnMacReply(LinkOperation *request);
    void UploadAdvanced(const QString &mac, int sensitivity, int correction);

    // ---- sensors/: discovery ------------------------------------------------------------------
    void FindDevBtnTab4Click();
    void IdUDPServer1UDPRead(const QByteArray &data, const QString &peerIP);
    void Timer_finddevTimer();
    void addrequestName();
    void addDevList(const QString &ip, const QString &name);
    // The discovery half of the name reply: records the name and ends the discovery.
    void DiscoveryNameReply(const QString &name);
    // A connection closed or given up for good: a running discovery goes on with its next
    // address, from the event loop once the close has been handled.
    void DiscoveryConnectionEnded();
    BeaconListener *IdUDPServer1 = nullptr;
    // How long a discovery listens for beacons, and how long it may then ask those heard. Tests
    // shorten them.
    static constexpr int FindDevListenMs = 15000;
    int findDevListenMs = FindDevListenMs;
    static constexpr int DiscoveryLimitMs = 60000;
    int discoveryLimitMs = DiscoveryLimitMs;

    // ---- sensors/: sensor list ----------------------------------------------------------------
    void SetupSensorList();
    void FillSensorList();
    void SensoriShow();
    // The user changed a row's check box (the list's item-changed notification).
    void ListView1ItemChanged(QTreeWidgetItem *item);
    void ListView1KeyDown(int key);

    // ---- programs/: program model, editor and files -------------------------------------
    void SetProgramPoint(int time, int temperature, bool week);
    void ShowProgram();
    void btn_addTempClick();
    void proglistboxKeyDown(int key);
    void rb_weekClick();
    void btn_saveTempClick();
    void btn_loadTempClick();

    // ---- programs/: program transfer ------------------------------------------------------
    void updBtn_tab2Click();
    void btn_sendTempClick();
    void QueueProgramRead();
    void QueueProgramWrite();
    std::optional<QString> RequestProgram(Task task);
    std::optional<QString> SendDayProgram(Task task);
    std::optional<QString> SendJollyProgram(Task task);

    // ---- programs/: week view, copy a day, undo ----------------------------------------
    // The undo hook: each program that differs from its last recorded state becomes one undo
    // step of that program, and the week view is redrawn. ShowProgram ends with it, so a change
    // followed by ShowProgram (editor, file, a read from the thermostat) needs nothing more; a
    // change listed without ShowProgram (the Delete key) calls it itself.
    void ProgramsChanged();
    void btn_weekViewClick();
    void CopyDayClick();
    QPushButton *btn_weekView = nullptr;
    QAction *act_copyDay = nullptr;
    WeekView *weekView = nullptr; // created when first opened

    // ---- state (the fields the whole program shares) -------------------------------------
    TdevRecord *devRecord = nullptr;
    bool findDeviceActive = false;
    bool connectOK = false;
    bool preventRecall = false;

    QString ipSensor;
    int netType = 0;
    TdevRecordList devList;
    TdevRecordList finddevList;
    TprogRecordList weekProgList;
    TprogRecordList jollyProgList;

    // ---- components -----------------------------------------------------------------------
    QTimer *Timer_startup = nullptr;
    QTimer *Timer_finddev = nullptr;
    QFileDialog *weekSaveDialog = nullptr;
    QFileDialog *weekOpenDialog = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // ---- frame ------------------------------------------------------------------------------
    QTabWidget *PageControl1 = nullptr;
    QWidget *Info = nullptr;
    QWidget *Settimana = nullptr;
    QWidget *Impostazioni = nullptr;
    QWidget *TabSheet4 = nullptr;
    QWidget *Sensori = nullptr;
    BusyPicture *Image11 = nullptr;
    BusyPicture *Image12 = nullptr;
    BusyPicture *Image13 = nullptr;
    BusyPicture *Image14 = nullptr;
    BusyPicture *Image15 = nullptr;

    // ---- Info tab -----------------------------------------------------------------------------
    QPushButton *reloadbutTab1 = nullptr;
    QFrame *Tab1Panel1 = nullptr, *Tab1Panel2 = nullptr, *Tab1Panel3 = nullptr, *Tab1Panel4 = nullptr;
    QFrame *Tab1Panel5 = nullptr, *Tab1Panel6 = nullptr, *Tab1Panel7 = nullptr, *Tab1Panel8 = nullptr;
    PanelPicture *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr;
    PanelPicture *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr;
    QLabel *Tab1Label1 = nullptr, *Tab1Label2 = nullptr, *Tab1Label3 = nullptr, *Tab1Label4 = nullptr;
    QLabel *Tab1Label5 = nullptr, *Tab1Label6 = nullptr, *Tab1Label7 = nullptr, *Tab1Label8 = nullptr;

    // ---- Settimana tab --------------------------------------------------------------------
    QGroupBox *GroupBox_week_tab2 = nullptr;
    QRadioButton *rb_week = nullptr;
    QRadioButton *rb_jolly = nullptr;
    QPushButton *updBtn_tab2 = nullptr;
    QListWidget *proglistbox = nullptr;
    QComboBox *cb_day_tab2 = nullptr;
    QLabel *lbl_day = nullptr;
    QComboBox *cb_hour = nullptr;
    QLabel *lbl_hour = nullptr;
    QComboBox *cb_min = nullptr;
    QLabel *lbl_min = nullptr;
    QComboBox *cb_temp_degree = nullptr;
    QLabel *lbl_degree = nullptr;
    QComboBox *cb_temp_dec_degree = nullptr;
    QLabel *lbl_dec_degree = nullptr;
    QPushButton *btn_addTemp = nullptr;
    QPushButton *btn_sendTemp = nullptr;
    QPushButton *btn_saveTemp = nullptr;
    QPushButton *btn_loadTemp = nullptr;

    // ---- Impostazioni tab -----------------------------------------------------------------
    QPushButton *reloadbutTab3 = nullptr;
    QGroupBox *GroupBoxMode_tab3 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr;
    QLabel *lblmantemp = nullptr;
    QLineEdit *EditmanTemp_tab3 = nullptr;
    QLabel *lbldayholiday = nullptr;
    QLineEdit *Editdayholiday = nullptr;
    QGroupBox *GroupBoxFunction_tab3 = nullptr;
    QRadioButton *RadioButton5 = nullptr, *RadioButton6 = nullptr;
    QCheckBox *CheckBox_webconnection = nullptr;
    QGroupBox *GroupBoxAdvanced_tab3 = nullptr;
    QLabel *lbladv_delta = nullptr;
    QLineEdit *Editdelta = nullptr;
    QRadioButton *RadioButton7 = nullptr, *RadioButton8 = nullptr, *RadioButton9 = nullptr;
    QLabel *lblcorrection = nullptr;
    QLineEdit *Editcorrection_tab3 = nullptr;
    QPushButton *sendBtn_tab3 = nullptr;

    // ---- Network tab -----------------------------------------------------------------------
    QGroupBox *GroupBox_nettype = nullptr;
    QRadioButton *rb_adHoc = nullptr;
    QRadioButton *rb_network = nullptr;
    QFrame *Tab4Panel1 = nullptr;
    PanelPicture *Image9 = nullptr;
    QLabel *Tab4Label1 = nullptr;
    QPushButton *ReloadBtnTab4 = nullptr;
    QPushButton *FindDevBtnTab4 = nullptr;
    QFrame *Panel_network = nullptr;
    QLabel *lblnetname = nullptr;
    QLineEdit *EditNetName = nullptr;
    QLabel *lblpassphrase = nullptr;
    QLineEdit *EditPassPhrase = nullptr;
    QCheckBox *usedhcp = nullptr;
    QLabel *lblipadress = nullptr;
    QLineEdit *EditIpaddress = nullptr;
    QLabel *lblgateway = nullptr;
    QLineEdit *EditGateway = nullptr;
    QLabel *lbldns = nullptr;
    QLineEdit *EditDNS = nullptr;
    QPushButton *SendBtnTab4 = nullptr;

    // ---- Sensori tab ----------------------------------------------------------------------
    QTreeWidget *ListView1 = nullptr;
    QPushButton *regSenseBtn_tab5 = nullptr;
    QPushButton *updateListBtn_tab5 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Tab builders: each creates its tab's controls and connects their events.
    void BuildInfoTab();         // status/
    void BuildSettimanaTab();    // programs/
    void BuildImpostazioniTab(); // status/
    void BuildNetworkTab();      // link/
    void BuildSensoriTab();      // sensors/

    // ---- link/ private state --------------------------------------------------------------
    void WireLink(); // shows what the link reports, once
    // ---- sensors/ private state -----------------------------------------------------------
    // The web service's base address, checked; empty after telling the user what to set.
    std::optional<QUrl> WebServiceAddress();
    void OpenRegistrationDialog(const QString &mac);

    QString webAddress;             // "[WEB] URL" of the settings file, as read at start-up
    WebClient *webUpload = nullptr; // created with the first upload

    void WireDiscovery(); // the listener, the discovery timers and both discovery buttons, once
    bool DiscoveryListening() const;
    void EndDiscoveryUnheard();

    // A discovery from its button to its end, with what its end must tell and restore.
    struct DiscoveryRun {
        enum class End { Completed, Cancelled, Interrupted };
        QString activeBefore;   // the active thermostat when it started
        QString lastAnswered;   // the last address that answered its name request
        QStringList unanswered; // addresses whose name request failed
        int notAsked = 0;
        End end = End::Completed;
    };
    void StopDiscovery(DiscoveryRun::End end);
    void FinishDiscovery();
    std::optional<DiscoveryRun> discovery;
    QTimer *discoveryLimit = nullptr; // the bound of the asking
    void RenameSensor(int row);
    std::optional<QString> AskSensorName(const QString &current);
    void RemoveSensor(int row);

    Sensors::BeaconList beaconList; // shown in Memo1
    // ---- programs/ private state ----------------------------------------------------------
    void WireProgramTransfer(); // connects "Aggiorna" and "Invia"

    void BuildProgramTools(); // the week view button, copy a day, undo and redo of the tab
    ProgramUndo *programUndo = nullptr;
    // ---- app/ private state ---------------------------------------------------------------
    IniFile ReadSettingsFile();
    bool WriteSettingsFile(QString *error);
    void StartFirstStatusRequest();

    bool shownOnce = false;
};

// The main window, created first at start-up.
extern TForm1 *Form1;
