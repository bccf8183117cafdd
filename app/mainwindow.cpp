#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

#include "app/application.h"
#include "common/inifile.h"
#include "common/settingslocation.h"
#include "common/settingsrules.h"
#include "link/localaddress.h"
#include "link/thermostatlink.h"
#include "link/thermostatmodel.h"
#include "network/networktab.h"
#include "programs/programtab.h"
#include "sensors/discovery.h"
#include "sensors/sensorstab.h"
#include "status/infotab.h"
#include "status/settingstab.h"
#include "ui/busypicture.h"
#include "ui/formcontrols.h"
#include "ui/linkmessages.h"
#include "ui/messages.h"
#include "ui/windowlook.h"

namespace {
TApplication *theApplication() { return qobject_cast<TApplication *>(QCoreApplication::instance()); }
} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form1");
    setWindowTitle("Tepidora 1.1");
    setFont(WindowFont());
    setFixedSize(Scaled(QSize(567, 513), DesignScale(this)));
    move(51, 56);

    active = new ThermostatModel(this);
    active->setObjectName("activeThermostat");
    link = new ThermostatLink(this);
    link->setObjectName("link");
    PageControl1 = AddControl<QTabWidget>(this, "PageControl1", {0, 0, 553, 508});
    // Each tab adds itself; the "&" in each caption makes Alt+1 ... Alt+5 switch to that tab.
    Info = new InfoTab(*PageControl1, *link, *active);
    Settimana = new ProgramTab(*PageControl1, *link, *active);
    Impostazioni = new SettingsTab(*PageControl1, *link, *active, webService);
    TabSheet4 = new NetworkTab(*PageControl1, *link, *active);
    Sensori = new SensorsTab(*PageControl1, *link, thermostats, *active, webService);

    const auto addBusy = [](QWidget *page, const char *name) {
        auto *picture = AddControl<BusyPicture>(page, name, {510, 0, 32, 32});
        picture->hide();
        return picture;
    };
    Image11 = addBusy(Info, "Image11");
    Image12 = addBusy(Settimana, "Image12");
    Image13 = addBusy(Impostazioni, "Image13");
    Image14 = addBusy(TabSheet4, "Image14");
    Image15 = addBusy(Sensori, "Image15");

    Timer_startup = new QTimer(this);
    Timer_startup->setObjectName("Timer_startup");
    Timer_startup->setInterval(1000);
    connect(Timer_startup, &QTimer::timeout, this, &TForm1::Timer_startupTimer);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
    WireTabs();

    FormCreate();
}

TForm1::~TForm1()
{
    if (TApplication *application = theApplication())
        application->SetExceptionHandler({});
    // The tabs and the link hold the window's thermostats and web setting by reference: they go
    // before those do.
    delete PageControl1;
    delete link;
}

// The window shows what the link reports, and passes between the tabs what one asks of another.
void TForm1::WireTabs()
{
    // While a connection is being opened or is open, no second request may start.
    connect(link, &ThermostatLink::StateChanged, this, [this](ThermostatLink::State state) {
        ShowBusy(state != ThermostatLink::State::Idle);
        EnableTabs(state != ThermostatLink::State::Connecting && state != ThermostatLink::State::Connected);
    });
    connect(link, &ThermostatLink::Failure, this,
            [this](const LinkFailureReport &failure) { Messages::Error(LinkFailureMessage(failure), this); });
    connect(Impostazioni, &SettingsTab::ModeClicked, this, &TForm1::RadioButton1Click);
    connect(TabSheet4, &NetworkTab::DhcpClicked, this, &TForm1::RadioButton1Click);
    connect(TabSheet4, &NetworkTab::FindDevicesClicked, Sensori, &SensorsTab::FindDevBtnTab4Click);
    Sensori->Finder().queueNetworkRead = [this](const QString &address) {
        return TabSheet4->QueueNetworkRead(address, LinkOperation::Reporting::BySelf);
    };
}

void TForm1::FormCreate()
{
    if (TApplication *application = theApplication()) {
        application->SetExceptionHandler(
            [this](QObject *sender, const std::exception &error) { AppException(sender, error); });
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!shownOnce) {
        shownOnce = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Later steps rely on earlier ones: the network type from the settings decides the Network
// tab's radio button and panel, and the address of the first request.
void TForm1::FormShow()
{
    ShowBusy(true);
    settingsFolder = SettingsLocation::Folder(QDir::currentPath());
    const IniFile settings = ReadSettingsFile();
    const SettingsFile::SensorAddress stored = SettingsFile::ReadSensorAddress(settings);
    active->SetAddress(stored.ipSensor);
    TabSheet4->SetNetType(stored.netType);
    SettingsFile::ReadKnownSensors(settings, thermostats.devList);
    webService = {SettingsFile::ReadWebAddress(settings), QDir::toNativeSeparators(SettingsFilePath())};
    StartFirstStatusRequest();
}

// In ad-hoc mode the first request waits for the PC's address, from which the thermostat's
// follows; the lookup runs in the background so that the window stays responsive. An address
// the file does not give, or gives wrong, is told and not dialled: no other thermostat is asked
// in its place.
void TForm1::StartFirstStatusRequest()
{
    FindActiveAddress(TabSheet4->NetType() == 0, active->Address(), this, [this](const QString &address) {
        active->SetAddress(address);
        const std::optional<QString> problem = SettingsFile::ActiveAddressProblem(address, SettingsFilePath());
        if (!problem) {
            Timer_startup->start();
            return;
        }
        ShowBusy(false);
        Messages::Error(*problem, this);
    });
}

void TForm1::Timer_startupTimer()
{
    Timer_startup->stop();
    Info->RequestStatus();
}

void TForm1::PageControl1Change(int index)
{
    QWidget *page = PageControl1->widget(index);
    if (page == Info)
        Info->InfoShow();
    else if (page == Impostazioni)
        Impostazioni->ImpostazioniShow();
    else if (page == TabSheet4)
        TabSheet4->TabSheet4Show();
    else if (page == Sensori)
        Sensori->SensoriShow();
}

void TForm1::RadioButton1Click()
{
    Impostazioni->ShowModeFields();
    TabSheet4->ShowDhcpFields();
}

void TForm1::AppException(QObject *, const std::exception &E)
{
    const QString text = QStringLiteral("Il sensore non risponde\n\r") + QString::fromUtf8(E.what());
    // With a connection open, the link reports the message with what it left undone.
    if (!link->CloseAfterError(text))
        Messages::Error(text, this);
}

void TForm1::ShowBusy(bool show)
{
    for (BusyPicture *picture : {Image11, Image12, Image13, Image14, Image15}) {
        picture->SetAnimated(show);
        picture->setVisible(show);
    }
}

void TForm1::EnableTabs(bool enable) { PageControl1->setEnabled(enable); }
