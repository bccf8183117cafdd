// The main window as the user meets it: frame and tabs, the keyboard, the controls' first
// state, the busy pictures, the start-up sequence, and the settings file read at start and
// written on closing.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTreeWidget>

#include "common/inifile.h"
#include "link/tcpclient.h"
#include "tests/app/appfixture.h"
#include "tests/app/notafile.h"
#include "tests/loopback.h"
#include "ui/busypicture.h"

namespace {
QList<BusyPicture *> busyPictures(const MainWindow &form)
{
    return {View(form).Image11, View(form).Image12, View(form).Image13, View(form).Image14, View(form).Image15};
}

// Ends the busy time the window starts with: a request's connection is opened and stopped, and
// the link is idle again. The test's view is not used, as it would make every tab at once.
void EndStartupBusyTime(MainWindow &form)
{
    auto *link = form.findChild<ThermostatLink *>("link");
    link->Queue(QString(Loopback::AppSilent), {{Task::StatusRequest}}, OperationKind::StatusRead);
    link->Stop();
}

QByteArray settingsWithSensors(int count)
{
    QByteArray text = "[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\n";
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("NAME%1=Sensore %1\r\nIPADDR%1=127.0.1.%1\r\n").arg(i).toUtf8();
    return text;
}
} // namespace

class TestAppWindow : public QObject {
    Q_OBJECT

private slots:
    void windowFrameAndTabs();
    void altDigitSwitchesTab_data();
    void altDigitSwitchesTab();
    void controlsStartAsTheUserExpects();
    void eachTabShowsItsControlsWhenFirstShown_data();
    void eachTabShowsItsControlsWhenFirstShown();
    void busyPicturesAnimateWhileTheLinkIsNotIdle();
    void tabBuiltAsShownKeepsHiddenWhatItHid_data();
    void tabBuiltAsShownKeepsHiddenWhatItHid();
    void startupReadsAddressAndNetworkType_data();
    void startupReadsAddressAndNetworkType();
    void activeAddressThatIsNotOneIsToldNotDialled_data();
    void activeAddressThatIsNotOneIsToldNotDialled();
    void networkTypeButtonsShowTheSettingsPanel();
    void firstStatusRequestGoesOutOnceAfterOneSecond();
    void closingWritesTheSettingsFile();
    void closingKeepsWhatAnotherProgramWrote_data();
    void closingKeepsWhatAnotherProgramWrote();
    void writtenWhileAskingIsKept();
    void thermostatsSurviveARestart();
    void unicodeSettingsFileIsReadAndKeptAsItIs();
    void unreadableSettingsFileGivesDefaultsAndSaysSo_data();
    void unreadableSettingsFileGivesDefaultsAndSaysSo();
    void failedWriteLetsTheUserChoose_data();
    void failedWriteLetsTheUserChoose();
    void windowNeverShownWritesNothing();
};

// With the desktop's font no larger than the design's, the window is the design's.
void TestAppWindow::windowFrameAndTabs()
{
    const DesktopFont designSize(8);
    WorkingFolder folder;
    AppWindows windows;
    MainWindow &form = windows.form();
    QCOMPARE(form.windowTitle(), QString("Tepidora 1.1"));
    QCOMPARE(form.size(), QSize(567, 513));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.font().pointSize(), 8);
    QCOMPARE(View(form).PageControl1->currentWidget(), View(form).Info);
    QStringList captions;
    for (int i = 0; i < View(form).PageControl1->count(); ++i)
        captions << View(form).PageControl1->tabText(i);
    QCOMPARE(captions, QStringList({"&1 Info", "&2 Settimana", "&3 Impostazioni", "&4 Network", "&5 Sensori"}));
}

void TestAppWindow::altDigitSwitchesTab_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("page");
    QTest::newRow("Alt+4") << int(Qt::Key_4) << "TabSheet4";
    QTest::newRow("Alt+2") << int(Qt::Key_2) << "Settimana";
    QTest::newRow("Alt+5") << int(Qt::Key_5) << "Sensori";
    QTest::newRow("Alt+3") << int(Qt::Key_3) << "Impostazioni";
}

void TestAppWindow::altDigitSwitchesTab()
{
    QFETCH(int, key);
    QFETCH(QString, page);
    WorkingFolder folder;
    MessageRecorder messages;
    AppWindows windows;
    MainWindow &form = windows.form();
    // Only the switch: showing some tabs reads from the thermostat, which locks the tabs.
    QObject::disconnect(View(form).PageControl1, &QTabWidget::currentChanged, &form, nullptr);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(View(form).PageControl1->currentWidget()->objectName(), page);
    QTest::keyClick(&form, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(View(form).PageControl1->currentWidget(), View(form).Info);
}

void TestAppWindow::eachTabShowsItsControlsWhenFirstShown_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::newRow("Info, shown at start") << 0 << "reloadbutTab1";
    QTest::newRow("Settimana") << 1 << "proglistbox";
    QTest::newRow("Impostazioni") << 2 << "sendBtn_tab3";
    QTest::newRow("Network") << 3 << "SendBtnTab4";
    QTest::newRow("Sensori") << 4 << "ListView1";
}

// Each tab makes its controls as it is first shown; they are shown with it. The window is
// looked at without the test's view, which would make every tab at once.
void TestAppWindow::eachTabShowsItsControlsWhenFirstShown()
{
    QFETCH(int, tab);
    QFETCH(QString, control);
    WorkingFolder folder;
    AppWindows windows; // shown, without the first status request
    MainWindow &form = windows.form();
    auto *pages = form.findChild<QTabWidget *>("PageControl1");
    const QSignalBlocker quiet(pages); // shown without the requests a tab's showing makes
    pages->setCurrentIndex(tab);
    QVERIFY2(form.findChild<QWidget *>(control)->isVisible(), qPrintable(control + " is not shown"));
}

void TestAppWindow::controlsStartAsTheUserExpects()
{
    const DesktopFont designSize(8);
    WorkingFolder folder;
    AppWindows windows;
    MainWindow &form = windows.form();
    // Settings tab: Manuale, Inverno and high sensitivity chosen, the usual values filled in.
    QVERIFY(View(form).RadioButton1->isChecked());
    QVERIFY(View(form).RadioButton6->isChecked());
    QVERIFY(View(form).RadioButton7->isChecked());
    QVERIFY(!View(form).CheckBox_webconnection->isChecked());
    QCOMPARE(View(form).EditmanTemp_tab3->text(), QString("20"));
    QCOMPARE(View(form).Editdayholiday->text(), QString("0"));
    QCOMPARE(View(form).Editdelta->text(), QString("0"));
    QCOMPARE(View(form).Editcorrection_tab3->text(), QString("0"));
    QCOMPARE(View(form).sendBtn_tab3->text(), QString("&Invia"));
    // Network tab: the pass phrase is never shown; no status yet.
    QCOMPARE(View(form).EditPassPhrase->echoMode(), QLineEdit::Password);
    QVERIFY(!View(form).usedhcp->isChecked());
    QVERIFY(View(form).EditNetName->text().isEmpty());
    QVERIFY(View(form).Tab4Label1->text().isEmpty());
    QCOMPARE(View(form).FindDevBtnTab4->text(), QString("Trova Dispositivo"));
    QVERIFY(View(form).Tab4Label1->font().bold());
    QCOMPARE(View(form).Tab4Label1->font().pixelSize(), 13);
    // Sensors tab: a two-column report of names and addresses.
    QCOMPARE(View(form).ListView1->headerItem()->text(0), QString("Nome"));
    QCOMPARE(View(form).ListView1->headerItem()->text(1), QString("Indirizzo IP"));
    QCOMPARE(View(form).ListView1->columnWidth(0), 320);
    QVERIFY(View(form).ListView1->columnWidth(1) >= 160);
    View(form).PageControl1->setCurrentWidget(View(form).Sensori);
    QVERIFY(View(form).ListView1->isVisible());
    QVERIFY(!View(form).ListView1->horizontalScrollBar()->isVisible());
    QCOMPARE(View(form).ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(View(form).regSenseBtn_tab5->text(), QString("Registra sensore (F1)"));
    // Frame parts the other features use.
    QVERIFY(!View(form).Memo1->isVisible());
    QCOMPARE(View(form).Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// From start-up until the link is first idle, and again while a request is under way.
void TestAppWindow::busyPicturesAnimateWhileTheLinkIsNotIdle()
{
    WorkingFolder folder;
    QTcpServer thermostat; // accepts the connection and never answers
    QVERIFY(thermostat.listen(QHostAddress(QString(Loopback::AppSilent)), TcpLineClient::Port));
    AppWindows windows;
    MainWindow &form = windows.form();
    for (BusyPicture *picture : busyPictures(form)) {
        QVERIFY(!picture->isHidden());
        QVERIFY(picture->IsAnimated());
    }
    const int frame = View(form).Image11->CurrentFrame();
    QTRY_VERIFY(View(form).Image11->CurrentFrame() != frame);
    QTRY_VERIFY_WITH_TIMEOUT(View(form).Image11->CurrentFrame() == (frame + 7) % BusyPicture::FrameCount, 3000);

    View(form).active->SetAddress(Loopback::AppSilent);
    View(form).reloadbutTab1->click();
    QTRY_VERIFY(View(form).link->CurrentState() == ThermostatLink::State::Connected);
    QVERIFY(View(form).Image11->IsAnimated());
    View(form).link->Stop();
    QTRY_VERIFY(View(form).link->CurrentState() == ThermostatLink::State::Idle);
    for (BusyPicture *picture : busyPictures(form)) {
        QVERIFY(picture->isHidden());
        QVERIFY(!picture->IsAnimated());
    }
    View(form).reloadbutTab1->click();
    QVERIFY(!View(form).Image15->isHidden());
    QVERIFY(View(form).Image15->IsAnimated());
    View(form).link->Stop();
}

void TestAppWindow::tabBuiltAsShownKeepsHiddenWhatItHid_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("Settimana") << 1 << "proglistbox" << QStringList{"Image12"};
    QTest::newRow("Impostazioni") << 2 << "sendBtn_tab3" << QStringList{"Image13"};
    QTest::newRow("Network") << 3 << "SendBtnTab4" << QStringList{"Image14"};
    QTest::newRow("Sensori") << 4 << "ListView1" << QStringList{"Image15", "Memo1"};
}

// A tab made as it is first shown shows its new controls, but not those hidden before: the
// busy picture while nothing happens, and the Sensors tab's beacon list. The window is looked
// at without the test's view, which would make every tab at once.
void TestAppWindow::tabBuiltAsShownKeepsHiddenWhatItHid()
{
    QFETCH(int, tab);
    QFETCH(QString, shown);
    QFETCH(QStringList, hidden);
    WorkingFolder folder;
    AppWindows windows; // shown, without the first status request
    MainWindow &form = windows.form();
    EndStartupBusyTime(form);
    auto *pages = form.findChild<QTabWidget *>("PageControl1");
    const QSignalBlocker quiet(pages); // shown without the requests a tab's showing makes
    pages->setCurrentIndex(tab);
    QVERIFY2(form.findChild<QWidget *>(shown)->isVisible(), "the tab was not made as it was shown");
    for (const QString &name : hidden)
        QVERIFY2(!form.findChild<QWidget *>(name)->isVisible(), qPrintable(name + " is shown"));
}

void TestAppWindow::startupReadsAddressAndNetworkType_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("ipSensor");
    QTest::addColumn<int>("netType");

    QTest::newRow("network") << QByteArray("[SENS]\nIP=127.0.0.2\nNETTYPE=1\n") << "127.0.0.2" << 1;
    QTest::newRow("any non-zero type is network")
        << QByteArray("[SENS]\nIP=127.0.0.9\nNETTYPE=7\n") << "127.0.0.9" << 1;
}

void TestAppWindow::startupReadsAddressAndNetworkType()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, ipSensor);
    QFETCH(int, netType);
    WorkingFolder folder(settings);
    AppWindows windows;
    MainWindow &form = windows.form();
    QCOMPARE(View(form).active->Address(), ipSensor);
    QCOMPARE(View(form).TabSheet4->NetType(), netType);
    QVERIFY(View(form).rb_network->isChecked());
    QVERIFY(!View(form).rb_adHoc->isChecked());
    QVERIFY(!View(form).Panel_network->isHidden());
}

// The settings file's address is dialled only when it is four plain decimal numbers: a resolver
// would read these texts as the address the thermostat here listens on (0253 is 171 in octal).
// No other address is dialled in its place, and the user is told why nothing happens.
void TestAppWindow::activeAddressThatIsNotOneIsToldNotDialled_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("message"); // {path}: the settings file

    const QString notOne =
        QString::fromUtf8("L'indirizzo del termostato nel file delle impostazioni {path} non è un indirizzo IP: ");
    QTest::newRow("octal") << QByteArray("[SENS]\r\nIP=127.0.0.0253\r\nNETTYPE=1\r\n") << notOne + "127.0.0.0253";
    QTest::newRow("hexadecimal") << QByteArray("[SENS]\r\nIP=0x7f.0.0.0xab\r\nNETTYPE=1\r\n")
                                 << notOne + "0x7f.0.0.0xab";
    QTest::newRow("one number") << QByteArray("[SENS]\r\nIP=2130706603\r\nNETTYPE=1\r\n") << notOne + "2130706603";
    QTest::newRow("missing on a network")
        << QByteArray("[SENS]\r\nNETTYPE=1\r\n")
        << QStringLiteral("Il file delle impostazioni {path} non indica l'indirizzo del termostato (IP).");
}

void TestAppWindow::activeAddressThatIsNotOneIsToldNotDialled()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, message);
    QTcpServer thermostat;
    QVERIFY(thermostat.listen(QHostAddress(QString(Loopback::AddressFormsWindow)), TcpLineClient::Port));
    WorkingFolder folder(settings);
    MessageRecorder messages;
    AppWindows windows(AppWindows::Start::ShowWithStatusRequest);
    MainWindow &form = windows.form();
    QVERIFY(!View(form).Timer_startup->isActive());
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].kind, Messages::Kind::Error);
    const QString shown = messages.messages[0].text;
    const qsizetype at = message.indexOf("{path}");
    QVERIFY2(shown.startsWith(message.left(at)) && shown.endsWith(message.mid(at + 6)), qPrintable(shown));
    QVERIFY2(shown.contains("tepidora.ini"), qPrintable(shown));
    QVERIFY(View(form).Image11->isHidden()); // nothing is under way
    // The second after which the first request would go out passes without a connection.
    QTest::qWait(View(form).Timer_startup->interval() + 500);
    QVERIFY(!thermostat.hasPendingConnections());
    QVERIFY(View(form).link->CurrentState() == ThermostatLink::State::Idle);
}

void TestAppWindow::networkTypeButtonsShowTheSettingsPanel()
{
    WorkingFolder folder;
    AppWindows windows;
    MainWindow &form = windows.form();
    View(form).PageControl1->setCurrentWidget(View(form).TabSheet4);
    QTest::mouseClick(View(form).rb_adHoc, Qt::LeftButton, {}, QPoint(4, View(form).rb_adHoc->height() / 2));
    QVERIFY(View(form).rb_adHoc->isChecked());
    QVERIFY(View(form).Panel_network->isHidden());
    QCOMPARE(View(form).TabSheet4->NetType(), 0);
    QCOMPARE(View(form).active->Address(), QString("127.0.0.2")); // the ad-hoc rule runs only at start-up
    QTest::mouseClick(View(form).rb_network, Qt::LeftButton, {}, QPoint(4, View(form).rb_network->height() / 2));
    QVERIFY(View(form).Panel_network->isVisible());
    QCOMPARE(View(form).TabSheet4->NetType(), 1);
}

// The request itself belongs to the status feature; here it only matters that it goes out once,
// about a second after the window appears, to the address from the settings file. Nothing
// listens there, so the attempt is refused on loopback.
void TestAppWindow::firstStatusRequestGoesOutOnceAfterOneSecond()
{
    WorkingFolder folder;
    MessageRecorder messages;
    QElapsedTimer sinceShown;
    sinceShown.start();
    AppWindows windows(AppWindows::Start::ShowWithStatusRequest);
    MainWindow &form = windows.form();
    QVERIFY(View(form).Timer_startup->isActive());
    QSignalSpy ticks(View(form).Timer_startup, &QTimer::timeout);
    QVERIFY(ticks.wait(2000));
    QVERIFY(sinceShown.elapsed() >= 900);
    QVERIFY(View(form).link->CurrentState() != ThermostatLink::State::Idle); // the request is under way
    QVERIFY(!View(form).Timer_startup->isActive());                          // stopped: it cannot tick again
    QCOMPARE(ticks.count(), 1);
}

void TestAppWindow::closingWritesTheSettingsFile()
{
    WorkingFolder folder("; kept\r\n[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=7\r\n[LISTSENS]\r\nNAME0=old\r\nIPADDR0=x\r\n");
    AppWindows windows;
    MainWindow &form = windows.form();
    View(form).known.devList.Clear();
    KnownThermostat record;
    record.name = " Sala \"grande\" ";
    record.ipdev = "127.0.0.3";
    View(form).known.devList.Add(record);
    View(form).active->SetAddress("127.0.0.3");
    QVERIFY(form.close());
    QCOMPARE(folder.ReadSettings(), QByteArray("; kept\r\n"
                                               "[SENS]\r\n"
                                               "IP=127.0.0.3\r\n"
                                               "NETTYPE=7\r\n"
                                               "[LISTSENS]\r\n"
                                               "NAME0=\" Sala \"grande\" \"\r\n"
                                               "IPADDR0=127.0.0.3\r\n"));
}

enum class WindowChange { None, Address, Rename };

void TestAppWindow::closingKeepsWhatAnotherProgramWrote_data()
{
    QTest::addColumn<WindowChange>("change");
    QTest::addColumn<QByteArray>("meanwhile"); // what another program writes while the window is open
    QTest::addColumn<bool>("overwrite");       // the answer to the question, if asked
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("ipSensor");
    QTest::addColumn<int>("netType");
    QTest::addColumn<SettingsFile::SensorEntries>("sensors");

    const QByteArray addedB = "[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\n"
                              "NAME0=A\r\nIPADDR0=127.0.1.1\r\nNAME1=B\r\nIPADDR1=127.0.1.2\r\n";
    const SettingsFile::SensorEntries aAndB{{"A", "127.0.1.1"}, {"B", "127.0.1.2"}};
    const SettingsFile::SensorEntries renamed{{"Z", "127.0.1.1"}};
    QTest::newRow("its thermostat kept") << WindowChange::None << addedB << true << 0 << "127.0.0.2" << 1 << aAndB;
    QTest::newRow("the window's address written beside it")
        << WindowChange::Address << addedB << true << 0 << "127.0.0.3" << 1 << aAndB;
    QTest::newRow("its network type kept")
        << WindowChange::Rename
        << QByteArray("[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=0\r\n[LISTSENS]\r\nNAME0=A\r\nIPADDR0=127.0.1.1\r\n") << true
        << 0 << "127.0.0.2" << 0 << renamed;
    QTest::newRow("both changed the list: OK writes the window's")
        << WindowChange::Rename << addedB << true << 1 << "127.0.0.2" << 1 << renamed;
    QTest::newRow("both changed the list: Cancel keeps the file's")
        << WindowChange::Rename << addedB << false << 1 << "127.0.0.2" << 1 << aAndB;
    QTest::newRow("both changed the address: Cancel keeps the file's")
        << WindowChange::Address
        << QByteArray("[SENS]\r\nIP=127.0.0.4\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=A\r\nIPADDR0=127.0.1.1\r\n") << false
        << 1 << "127.0.0.4" << 1 << SettingsFile::SensorEntries{{"A", "127.0.1.1"}};
    QTest::newRow("the same change on both sides asks nothing")
        << WindowChange::Rename
        << QByteArray("[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Z\r\nIPADDR0=127.0.1.1\r\n") << false
        << 0 << "127.0.0.2" << 1 << renamed;
}

// Another program writes the settings file while the window is open: closing writes only what
// the window changed, and asks before replacing what both changed.
void TestAppWindow::closingKeepsWhatAnotherProgramWrote()
{
    QFETCH(WindowChange, change);
    QFETCH(QByteArray, meanwhile);
    QFETCH(bool, overwrite);
    QFETCH(int, questions);
    QFETCH(QString, ipSensor);
    QFETCH(int, netType);
    QFETCH(SettingsFile::SensorEntries, sensors);
    WorkingFolder folder("[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=A\r\nIPADDR0=127.0.1.1\r\n");
    MessageRecorder messages;
    messages.answer = overwrite;
    AppWindows windows;
    MainWindow &form = windows.form();
    if (change == WindowChange::Address)
        View(form).active->SetAddress("127.0.0.3");
    if (change == WindowChange::Rename)
        View(form).known.devList.Get(0).name = "Z";
    folder.WriteSettings(meanwhile);
    QVERIFY(form.close());
    QCOMPARE(messages.messages.size(), questions);
    if (questions > 0) {
        QCOMPARE(messages.messages[0].kind, Messages::Kind::Question);
        QVERIFY(messages.messages[0].text.contains("un altro programma"));
    }
    const IniFile saved = IniFile::FromText(folder.ReadSettings());
    QCOMPARE(saved.ReadString("SENS", "IP", {}), ipSensor);
    QCOMPARE(saved.ReadInteger("SENS", "NETTYPE", -1), netType);
    QCOMPARE(SettingsFile::ReadWindowSettings(saved).sensors, sensors);
}

// The question may stay open a while: what another program writes meanwhile is kept too.
void TestAppWindow::writtenWhileAskingIsKept()
{
    WorkingFolder folder("[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=A\r\nIPADDR0=127.0.1.1\r\n");
    MessageRecorder messages;
    messages.whileShown = [&folder] {
        folder.WriteSettings("[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=B\r\nIPADDR0=127.0.1.1\r\n"
                             "[WEB]\r\nURL=http://127.0.0.2:8080/\r\n");
    };
    AppWindows windows;
    MainWindow &form = windows.form();
    View(form).known.devList.Get(0).name = "Z";
    folder.WriteSettings("[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=B\r\nIPADDR0=127.0.1.1\r\n");
    QVERIFY(form.close());
    QCOMPARE(messages.messages.size(), 1);
    const IniFile saved = IniFile::FromText(folder.ReadSettings());
    QCOMPARE(saved.ReadString("WEB", "URL", {}), QStringLiteral("http://127.0.0.2:8080/"));
    QCOMPARE(SettingsFile::ReadWindowSettings(saved).sensors, (SettingsFile::SensorEntries{{"Z", "127.0.1.1"}}));
}

void TestAppWindow::thermostatsSurviveARestart()
{
    WorkingFolder folder(settingsWithSensors(12));
    QList<QPair<QString, QString>> before;
    {
        AppWindows windows;
        MainWindow &form = windows.form();
        QCOMPARE(View(form).known.devList.Count(), 12);
        View(form).known.devList.Get(3).name = QString::fromUtf8("  Càmera; a=b 'x' ");
        View(form).known.devList.Get(7).name = "\"\"";
        for (int i = 0; i < View(form).known.devList.Count(); ++i)
            before.append({View(form).known.devList.Get(i).name, View(form).known.devList.Get(i).ipdev});
        QVERIFY(form.close());
    }
    AppWindows windows;
    MainWindow &form = windows.form();
    QList<QPair<QString, QString>> after;
    for (int i = 0; i < View(form).known.devList.Count(); ++i)
        after.append({View(form).known.devList.Get(i).name, View(form).known.devList.Get(i).ipdev});
    QCOMPARE(after, before);
}

// A settings file saved as "Unicode" by a Windows editor: UTF-16 with a byte-order mark.
void TestAppWindow::unicodeSettingsFileIsReadAndKeptAsItIs()
{
    QStringEncoder utf16(QStringConverter::Utf16LE);
    const QByteArray unicode =
        "\xFF\xFE"
        + QByteArray(utf16(QString::fromUtf8("[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n"
                                             "[LISTSENS]\r\nNAME0=Càmera\r\nIPADDR0=127.0.0.3\r\n")));
    WorkingFolder folder(unicode);
    MessageRecorder messages;
    // Misread, the file would mean ad-hoc mode and a LAN address: the first request is put
    // off beyond the test's end, so that nothing is sent.
    AppWindows windows(AppWindows::Start::Hidden);
    MainWindow &form = windows.form();
    View(form).Timer_startup->setInterval(60 * 60 * 1000);
    form.show();
    QCOMPARE(View(form).active->Address(), QString("127.0.0.2"));
    QVERIFY(View(form).rb_network->isChecked());
    QCOMPARE(View(form).known.devList.Count(), 1);
    QCOMPARE(View(form).known.devList.Get(0).name, QString::fromUtf8("Càmera"));
    QCOMPARE(View(form).known.devList.Get(0).ipdev, QString("127.0.0.3"));
    QVERIFY(form.close());
    QCOMPARE(folder.ReadSettings(), unicode);
    QVERIFY(messages.messages.isEmpty());
}

void TestAppWindow::unreadableSettingsFileGivesDefaultsAndSaysSo_data()
{
    QTest::addColumn<NotAFile::Kind>("kind");
    QTest::newRow("folder") << NotAFile::Kind::Folder;
    QTest::newRow("named pipe") << NotAFile::Kind::NamedPipe; // opening it froze the window for good
}

void TestAppWindow::unreadableSettingsFileGivesDefaultsAndSaysSo()
{
    QFETCH(NotAFile::Kind, kind);
    WorkingFolder folder;
    QVERIFY(QFile::remove(folder.SettingsPath()));
    const NotAFile notAFile(folder.SettingsPath(), kind);
    QVERIFY(notAFile.IsValid());
    MessageRecorder messages;
    // The defaults mean ad-hoc mode and a LAN address: the first request is put off beyond
    // the test's end, so that nothing is sent.
    AppWindows windows(AppWindows::Start::Hidden);
    MainWindow &form = windows.form();
    View(form).Timer_startup->setInterval(60 * 60 * 1000);
    form.show();
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].title, QString("Errore"));
    QVERIFY(messages.messages[0].text.contains("tepidora.ini"));
    QVERIFY(View(form).rb_adHoc->isChecked());
    QVERIFY(View(form).Panel_network->isHidden());
    QCOMPARE(View(form).known.devList.Count(), 0);
}

void TestAppWindow::failedWriteLetsTheUserChoose_data()
{
    QTest::addColumn<bool>("closeAnyway");
    QTest::newRow("close anyway") << true;
    QTest::newRow("stay open") << false;
}

void TestAppWindow::failedWriteLetsTheUserChoose()
{
    QFETCH(bool, closeAnyway);
    WorkingFolder folder;
    MessageRecorder messages;
    AppWindows windows;
    MainWindow &form = windows.form();
    QVERIFY(QFile::remove(folder.SettingsPath()));
    QVERIFY(QDir(folder.Path()).mkdir("tepidora.ini"));
    messages.answer = closeAnyway;
    QCOMPARE(form.close(), closeAnyway);
    QCOMPARE(form.isVisible(), !closeAnyway);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages[0].kind, Messages::Kind::Question);
    QVERIFY(messages.messages[0].text.startsWith("Impossibile salvare le impostazioni"));
    QVERIFY(QFileInfo(folder.SettingsPath()).isDir());
}

void TestAppWindow::windowNeverShownWritesNothing()
{
    WorkingFolder folder("[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Sala\r\n");
    const QByteArray before = folder.ReadSettings();
    AppWindows windows(AppWindows::Start::Hidden);
    windows.form().close();
    QCOMPARE(folder.ReadSettings(), before);
}

QTEST_MAIN(TestAppWindow)
#include "tst_appwindow.moc"
