#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <array>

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
#include "status/statusoperations.h"
#include "ui/busypicture.h"
#include "ui/formcontrols.h"
#include "ui/lazytab.h"
#include "ui/linkmessages.h"
#include "ui/messages.h"
#include "ui/windowlook.h"

namespace {
Application *theApplication() { return qobject_cast<Application *>(QCoreApplication::instance()); }
} // namespace

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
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
    // Every status, name and advanced-settings reply the link reports reaches the model, asked or not.
    connect(link, &ThermostatLink::PacketReceived, active, [this](const Packet &reply) { TellModel(*active, reply); });
    pages = AddControl<QTabWidget>(this, "PageControl1", {0, 0, 553, 508});
    // Each tab adds itself; the "&" in each caption makes Alt+1 ... Alt+5 switch to that tab.
    infoTab = new InfoTab(*pages, *link, *active);
    programTab = new ProgramTab(*pages, *link, *active);
    settingsTab = new SettingsTab(*pages, *link, *active, webService);
    networkTab = new NetworkTab(*pages, *link, *active);
    sensorsTab = new SensorsTab(*pages, *link, thermostats, *active, webService);

    const auto addBusy = [](QWidget *page, const char *name) {
        auto *picture = AddControl<BusyPicture>(page, name, {510, 0, 32, 32});
        picture->hide();
        return picture;
    };
    busyPictures = {addBusy(infoTab, "Image11"), addBusy(programTab, "Image12"), addBusy(settingsTab, "Image13"),
                    addBusy(networkTab, "Image14"), addBusy(sensorsTab, "Image15")};

    startupTimer = new QTimer(this);
    startupTimer->setObjectName("Timer_startup");
    startupTimer->setInterval(1000);
    connect(startupTimer, &QTimer::timeout, this, &MainWindow::RequestFirstStatus);
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto *tab = qobject_cast<LazyTab *>(pages->widget(index)))
            tab->Selected();
    });
    WireTabs();

    InstallErrorHandler();
}

MainWindow::~MainWindow()
{
    if (Application *application = theApplication())
        application->SetExceptionHandler({});
    // The tabs and the link hold the window's thermostats and web setting by reference: they go
    // before those do.
    delete pages;
    delete link;
}

// The window shows what the link reports, and passes between the tabs what one asks of another.
void MainWindow::WireTabs()
{
    // While a connection is being opened or is open, no second request may start: the window's
    // link and discovery's connections alike.
    const auto showLinkState = [this] {
        using State = ThermostatLink::State;
        const std::array states{link->CurrentState(), sensorsTab->Finder().CurrentState()};
        const auto any = [&states](auto matches) { return std::any_of(states.begin(), states.end(), matches); };
        ShowBusy(any([](State state) { return state != State::Idle; }));
        EnableTabs(!any([](State state) { return state == State::Connecting || state == State::Connected; }));
    };
    connect(link, &ThermostatLink::StateChanged, this, showLinkState);
    connect(&sensorsTab->Finder(), &Discovery::StateChanged, this, showLinkState);
    connect(link, &ThermostatLink::Failure, this,
            [this](const LinkFailureReport &failure) { Messages::Error(LinkFailureMessage(failure), this); });
    connect(networkTab, &NetworkTab::FindDevicesClicked, sensorsTab, &SensorsTab::FindThermostats);
    connect(&sensorsTab->Finder(), &Discovery::ConnectionReported, networkTab, &NetworkTab::ConnectionReported);
    connect(&sensorsTab->Finder(), &Discovery::ConnectionAbandoned, networkTab, &NetworkTab::ConnectionReportLost);
}

void MainWindow::InstallErrorHandler()
{
    if (Application *application = theApplication()) {
        application->SetExceptionHandler([this](QObject *, const std::exception &error) { ShowUnhandledError(error); });
    }
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!shownOnce) {
        shownOnce = true;
        StartUp();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!SaveSettingsOnClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Later steps rely on earlier ones: the network type from the settings decides the Network
// tab's radio button and panel, and the address of the first request.
void MainWindow::StartUp()
{
    ShowBusy(true);
    settingsFolder = SettingsLocation::Folder(QDir::currentPath());
    const IniFile settings = ReadSettingsFile();
    const SettingsFile::SensorAddress stored = SettingsFile::ReadSensorAddress(settings);
    active->SetAddress(stored.ipSensor);
    networkTab->SetNetType(stored.netType);
    SettingsFile::ReadKnownSensors(settings, thermostats.devList);
    webService = {SettingsFile::ReadWebAddress(settings), QDir::toNativeSeparators(SettingsFilePath())};
    FindAddressForFirstRequest();
}

// In ad-hoc mode the first request waits for the PC's address, from which the thermostat's
// follows; the lookup runs in the background so that the window stays responsive. An address
// the file does not give, or gives wrong, is told and not dialled: no other thermostat is asked
// in its place.
void MainWindow::FindAddressForFirstRequest()
{
    FindActiveAddress(networkTab->NetType() == 0, active->Address(), this, [this](const QString &address) {
        active->SetAddress(address);
        const std::optional<QString> problem = SettingsFile::ActiveAddressProblem(address, SettingsFilePath());
        if (!problem) {
            startupTimer->start();
            return;
        }
        ShowBusy(false);
        Messages::Error(*problem, this);
    });
}

void MainWindow::RequestFirstStatus()
{
    startupTimer->stop();
    infoTab->RequestStatus();
}

void MainWindow::ShowUnhandledError(const std::exception &error)
{
    const QString text = tr("Il sensore non risponde\n\r%1").arg(QString::fromUtf8(error.what()));
    // With a connection open, the link reports the message with what it left undone.
    if (!link->CloseAfterError(text))
        Messages::Error(text, this);
}

void MainWindow::ShowBusy(bool show)
{
    for (BusyPicture *picture : std::as_const(busyPictures)) {
        picture->SetAnimated(show);
        picture->setVisible(show);
    }
}

void MainWindow::EnableTabs(bool enable) { pages->setEnabled(enable); }
