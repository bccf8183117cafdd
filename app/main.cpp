/*
 * Builds the main window's frame: five tabs, each filled by its own builder, a hidden busy picture
 * on each tab, the line client and five named timers, and then calls FormCreate. Only the start-up
 * timer and the tab change are connected here. The first show runs FormShow once, and closing runs
 * FormClose before the base close handling.
 */
#include "app/main.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

#include "app/busypicture.h"
#include "link/tcpclient.h"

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
} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form1");
    setWindowTitle("Tepidora 1.1");
    setFixedSize(567, 513);
    move(51, 56);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 553, 508);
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

    const auto addBusy = [](QWidget *page, const char *name) {
        auto *picture = new BusyPicture(page);
        picture->setObjectName(name);
        // At x 510 the 32-pixel picture reaches 542, within the 553-pixel-wide tab control.
        picture->move(510, 0);
        picture->hide();
        return picture;
    };
    Image11 = addBusy(Info, "Image11");
    Image12 = addBusy(Settimana, "Image12");
    Image13 = addBusy(Impostazioni, "Image13");
    Image14 = addBusy(TabSheet4, "Image14");
    Image15 = addBusy(Sensori, "Image15");

    IdTCPClient1 = new TcpLineClient(this);
    IdTCPClient1->setObjectName("IdTCPClient1");
    Timer_startup = makeTimer(this, "Timer_startup", 1000);
    Timer_readtcp = makeTimer(this, "Timer_readtcp", 50);
    Timer_comm = makeTimer(this, "Timer_comm", 2000);
    Timer_openconn = makeTimer(this, "Timer_openconn", 2000);
    Timer_finddev = makeTimer(this, "Timer_finddev", 1000);
    connect(Timer_startup, &QTimer::timeout, this, &TForm1::Timer_startupTimer);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // shownOnce limits FormShow to the first show; showing again after a hide does not repeat it.
    if (!shownOnce) {
        shownOnce = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TForm1::FormShow() {}

void TForm1::Timer_startupTimer()
{
    // Stops itself before asking for the status, so each start of this timer leads to one
    // RequestStatus.
    Timer_startup->stop();
    RequestStatus();
}

void TForm1::PageControl1Change(int index)
{
    // Only the Info tab reacts to being selected here.
    if (PageControl1->widget(index) == Info)
        InfoShow();
}

void TForm1::AppException(QObject *, const std::exception &) {}
void TForm1::ShowBusy(bool) {}
void TForm1::EnableTabs(bool enable) { PageControl1->setEnabled(enable); }
