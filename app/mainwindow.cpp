#include "app/main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

#include "app/application.h"
#include "ui/busypicture.h"
#include "ui/formcontrols.h"
#include "common/inifile.h"
#include "link/localaddress.h"
#include "ui/messages.h"
#include "common/settingslocation.h"
#include "common/settingsrules.h"
#include "ui/windowlook.h"
#include "link/messagecodes.h"
#include "programs/programfile.h"

QString startupDir;
TForm1 *Form1 = nullptr;

namespace {
QTimer *makeTimer(QObject *owner, const char *name, int interval)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}

QFileDialog *makeProgramFileDialog(QWidget *owner, const char *name, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(owner);
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    // Any typed name is taken, whatever its extension and whether or not it exists: the filter
    // only narrows the listing, so a .wk file can be loaded into the Jolly program by its name.
    dialog->setFileMode(QFileDialog::AnyFile);
    const Programs::ProgramFileKind weekly = Programs::FileKindOf(true);
    dialog->setDefaultSuffix(weekly.defaultSuffix);
    dialog->setNameFilter(weekly.filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // An existing file is replaced without a question, as the save has always done; the
    // question would also name the file before its enforced extension is added.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

TApplication *theApplication() { return qobject_cast<TApplication *>(QCoreApplication::instance()); }
} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form1");
    setWindowTitle("Tepidora 1.1");
    setFont(WindowFont());
    setFixedSize(567, 513);
    move(51, 56);

    PageControl1 = AddControl<QTabWidget>(this, "PageControl1", {0, 0, 553, 508});
    // The "&" in each caption makes Alt+1 ... Alt+5 switch to that tab.
    const auto addPage = [this](const char *name, const QString &caption) {
        auto *page = new QWidget;
        page->setObjectName(name);
        PageControl1->addTab(page, caption);
        return page;
    };
    Info = addPage("Info", "&1 Info");
    Settimana = addPage("Settimana", "&2 Settimana");
    Impostazioni = addPage("Impostazioni", "&3 Impostazioni");
    TabSheet4 = addPage("TabSheet4", "&4 Network");
    Sensori = addPage("Sensori", "&5 Sensori");

    BuildInfoTab();
    BuildSettimanaTab();
    BuildImpostazioniTab();
    BuildNetworkTab();
    BuildSensoriTab();
    LetEnterClickButtons(this);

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

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->hide();
    weekSaveDialog = makeProgramFileDialog(this, "weekSaveDialog", QFileDialog::AcceptSave);
    weekOpenDialog = makeProgramFileDialog(this, "weekOpenDialog", QFileDialog::AcceptOpen);

    link = new ThermostatLink(this);
    link->setObjectName("link");
    Timer_startup = makeTimer(this, "Timer_startup", 1000);
    Timer_finddev = makeTimer(this, "Timer_finddev", 1000);
    connect(Timer_startup, &QTimer::timeout, this, &TForm1::Timer_startupTimer);
    WireLink();
    WireDiscovery();
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);

    FormCreate();
}

TForm1::~TForm1()
{
    if (TApplication *application = theApplication())
        application->SetExceptionHandler({});
}

void TForm1::FormCreate()
{
    preventRecall = false;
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

// Later steps rely on earlier ones: the radio button checked from the settings decides the
// Network tab's panel and netType, and netType decides the address of the first request.
void TForm1::FormShow()
{
    ShowBusy(true);
    startupDir = SettingsLocation::Folder(QDir::currentPath());
    connectOK = false;
    const IniFile settings = ReadSettingsFile();
    const SettingsFile::SensorAddress stored = SettingsFile::ReadSensorAddress(settings);
    ipSensor = stored.ipSensor;
    netType = stored.netType;
    (netType == 0 ? rb_adHoc : rb_network)->setChecked(true); // runs chgNetType
    findDeviceActive = false;
    TabSheet4Show();
    SettingsFile::ReadKnownSensors(settings, devList);
    webAddress = SettingsFile::ReadWebAddress(settings);
    StartFirstStatusRequest();
}

// In ad-hoc mode the first request waits for the PC's address, from which the thermostat's
// follows; the lookup runs in the background so that the window stays responsive.
void TForm1::StartFirstStatusRequest()
{
    if (netType != 0) {
        Timer_startup->start();
        return;
    }
    GetLocalAddress(this, [this](const std::optional<QString> &pcAddress) {
        if (const std::optional<QString> address = pcAddress ? AdHocSensorAddress(*pcAddress) : std::nullopt)
            ipSensor = *address;
        Timer_startup->start();
    });
}

void TForm1::Timer_startupTimer()
{
    Timer_startup->stop();
    RequestStatus();
}

void TForm1::PageControl1Change(int index)
{
    QWidget *page = PageControl1->widget(index);
    if (page == Info)
        InfoShow();
    else if (page == Impostazioni)
        ImpostazioniShow();
    else if (page == TabSheet4)
        TabSheet4Show();
    else if (page == Sensori)
        SensoriShow();
}

void TForm1::AppException(QObject *, const std::exception &E)
{
    const QString text = QStringLiteral("Il sensore non risponde\n\r") + QString::fromUtf8(E.what());
    // With a connection open, the link reports the message with what it left undone.
    if (!link->CloseAfterError(text))
        Messages::Error(text, this);
}

void TForm1::WireLink()
{
    connect(link, &ThermostatLink::Busy, this, &TForm1::ShowBusy);
    connect(link, &ThermostatLink::TabsLocked, this, [this](bool locked) { EnableTabs(!locked); });
    connect(link, &ThermostatLink::Failure, this, [this](const QString &message) { Messages::Error(message, this); });
    connect(link, &ThermostatLink::PacketReceived, this, &TForm1::ReplyReceived);
    connect(link, &ThermostatLink::ConnectionReportReceived, this, &TForm1::ConnectionReport);
    connect(link, &ThermostatLink::ConnectionAbandoned, this, [this] {
        Tab4Label1->clear();
        connectOK = false;
    });
    connect(link, &ThermostatLink::ConnectionEnded, this, &TForm1::DiscoveryConnectionEnded);
}

void TForm1::OpenActiveConnection() { link->Open(ipSensor); }

void TForm1::ReplyReceived(const TpktRecord &packet)
{
    switch (static_cast<MessageCode>(packet.code)) {
    case MessageCode::Status:
        StatusReply(packet);
        break;
    case MessageCode::Name:
        NameReply(packet);
        break;
    case MessageCode::AdvancedRequest:
        AdvancedReply(packet);
        break;
    default:
        break;
    }
}

void TForm1::ShowBusy(bool show)
{
    for (BusyPicture *picture : {Image11, Image12, Image13, Image14, Image15}) {
        picture->SetAnimated(show);
        picture->setVisible(show);
    }
}

void TForm1::EnableTabs(bool enable) { PageControl1->setEnabled(enable); }
