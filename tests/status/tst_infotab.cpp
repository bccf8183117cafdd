// The Info tab and what the status and name replies show, on a window that never connects.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "tests/app/appfixture.h"
#include "tests/app/windowview.h"
#include "tests/status/statuspackets.h"
#include "ui/panelpicture.h"

// Each test gets a new hidden window from init; status and name replies are pushed straight into
// it as packets, and the tests then read the widgets those replies fill.
class TestInfoTab : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void panelsStartVisibleAndEmpty();

    void statusReplyFillsInfoTab();
    void sharedPanel_data();
    void sharedPanel();
    void hiddenNextChangeKeepsItsText();
    void statusReplyFillsSettingsTab();
    void modeButtons_data();
    void modeButtons();
    void seasonButtons_data();
    void seasonButtons();
    void incompleteReplyKeepsWhatIsShown();

    void nameReply_data();
    void nameReply();

    void showingInfoBeforeAnyAnswerSendsNothing();

private:
    void statusReply(const StatusBytes &bytes);
    // isVisibleTo judges visibility relative to the Info tab, so a panel counts as shown even
    // though the window itself stays hidden.
    bool visibleOnTab(QWidget *widget) const { return widget->isVisibleTo(View(*form).Info); }

    WorkingFolder workDir; // settings pointing at loopback, though this window never connects
    std::unique_ptr<AppWindows> windows;
    // form points into windows, so cleanup clears it before destroying them.
    MainWindow *form = nullptr;
};

// The tab as designed: the desktop's font no larger than the design's.
void TestInfoTab::initTestCase()
{
    // Italian as the default locale makes numbers show with a decimal comma, as in "21,5".
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    SetDesignSizedDesktopFont();
}

void TestInfoTab::init()
{
    // Only the packets the tests feed this window change what it shows.
    windows = std::make_unique<AppWindows>(AppWindows::Start::Hidden);
    form = &windows->form();
}

void TestInfoTab::cleanup()
{
    form = nullptr;
    windows.reset();
}

// Wraps the 17 bytes as a Status packet, padded the way the frame decoder pads it, and hands it to
// the window.
void TestInfoTab::statusReply(const StatusBytes &bytes) { View(*form).Receive(bytes.packet()); }

void TestInfoTab::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");

    // One refresh button, plus the panel, its picture and its label for each of the 8 panels: 25
    // rows in all.
    QTest::newRow("refresh button") << "reloadbutTab1"
                                    << "Info";
    for (int n = 1; n <= 8; ++n) {
        const QString panel = QString("Tab1Panel%1").arg(n);
        QTest::addRow("panel %d", n) << panel << "Info";
        QTest::addRow("picture %d", n) << QString("Image%1").arg(n) << panel;
        QTest::addRow("label %d", n) << QString("Tab1Label%1").arg(n) << panel;
    }
}

void TestInfoTab::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);

    auto *widget = View(*form).Info->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    // Comparing the parent's name requires the direct parent, not just some ancestor, to be the
    // named widget.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
}

// The panels' texts are bold, 13 pixels high, centred on the panel's height and never read as
// markup; the next change and the holiday days share one place.
void TestInfoTab::panelsStartVisibleAndEmpty()
{
    // The '&' marks the keyboard shortcut; the shown text is Aggiorna.
    QCOMPARE(View(*form).reloadbutTab1->text(), QString("&Aggiorna"));
    for (QFrame *panel :
         {View(*form).Tab1Panel1, View(*form).Tab1Panel2, View(*form).Tab1Panel3, View(*form).Tab1Panel4,
          View(*form).Tab1Panel5, View(*form).Tab1Panel6, View(*form).Tab1Panel7, View(*form).Tab1Panel8}) {
        QVERIFY(visibleOnTab(panel));
        QCOMPARE(panel->frameShape(), QFrame::NoFrame);
        // Each panel is expected to hold a label, and the first one found is checked.
        const QLabel *label = panel->findChild<QLabel *>();
        QVERIFY(label->text().isEmpty());
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pixelSize(), 13);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->alignment() & Qt::AlignVCenter);
    }
    // Panels 6 and 7 occupy one place; in the sharedPanel rows no more than one of them is shown
    // at a time.
    QCOMPARE(View(*form).Tab1Panel6->geometry(), View(*form).Tab1Panel7->geometry());
}

void TestInfoTab::statusReplyFillsInfoTab()
{
    // 0xD7 is 215 tenths, shown as 21,5, and 200 tenths gives 20,0; clock day 1 is Lunedì; a next
    // change of 1500 is 1440 + 60 minutes into the week, which is day index 1 at 01:00, so Martedì
    // 01:00.
    statusReply(StatusBytes().roomTemperature(0xD7).setPoint(200).mode(1).season(1).clock(1, 7, 5).nextChange(1500));

    QCOMPARE(View(*form).Tab1Label1->text(), QString("Temperatura 21,5 °C"));
    QCOMPARE(View(*form).Tab1Label2->text(), QString("Impostazione 20,0 °C"));
    QCOMPARE(View(*form).Tab1Label3->text(), QString("Modo: Auto"));
    QCOMPARE(View(*form).Tab1Label4->text(), QString("Lunedì 07:05"));
    QCOMPARE(View(*form).Tab1Label5->text(), QString("Funzione: Inverno"));
    QCOMPARE(View(*form).Tab1Label6->text(), QString("Cambia alle : Martedì 01:00"));
}

void TestInfoTab::sharedPanel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("weekMinute");
    QTest::addColumn<int>("holidayDays");
    QTest::addColumn<bool>("nextChangeShown");
    QTest::addColumn<bool>("holidayShown");
    QTest::addColumn<QString>("holidayText");

    // In these rows panel 6 shows for jolly mode with a week minute but not for auto with 0xFFFF
    // or for manual; panel 7 shows for holiday mode with days left, and label 7 is emptied
    // whenever that panel is hidden.
    QTest::newRow("jolly with a change") << 2 << 1500 << 5 << true << false << "";
    QTest::newRow("auto without a change") << 1 << 0xFFFF << 5 << false << false << "";
    QTest::newRow("manual with days") << 0 << 1500 << 5 << false << false << "";
    QTest::newRow("holiday with days") << 3 << 1500 << 5 << false << true << "Giorni di vacanza rimasti: 5";
    QTest::newRow("holiday without days") << 3 << 1500 << 0 << false << false << "";
}

void TestInfoTab::sharedPanel()
{
    QFETCH(int, mode);
    QFETCH(int, weekMinute);
    QFETCH(int, holidayDays);
    QFETCH(bool, nextChangeShown);
    QFETCH(bool, holidayShown);
    QFETCH(QString, holidayText);

    statusReply(StatusBytes().mode(mode).nextChange(weekMinute).holidayDays(holidayDays));
    QCOMPARE(visibleOnTab(View(*form).Tab1Panel6), nextChangeShown);
    QCOMPARE(visibleOnTab(View(*form).Tab1Panel7), holidayShown);
    QCOMPARE(View(*form).Tab1Label7->text(), holidayText);
    // The Settings tab's holiday-days field takes the reply's days whatever the mode.
    QCOMPARE(View(*form).Editdayholiday->text(), QString::number(holidayDays));
}

void TestInfoTab::hiddenNextChangeKeepsItsText()
{
    // In jolly mode the time is shown without a day name, unlike the auto-mode text in
    // statusReplyFillsInfoTab.
    statusReply(StatusBytes().mode(2).nextChange(1500));
    QCOMPARE(View(*form).Tab1Label6->text(), QString("Cambia alle : 01:00"));
    // Switching to manual hides panel 6 but leaves its label as it was, not rewritten for minute
    // 600.
    statusReply(StatusBytes().mode(0).nextChange(600));
    QVERIFY(!visibleOnTab(View(*form).Tab1Panel6));
    QCOMPARE(View(*form).Tab1Label6->text(), QString("Cambia alle : 01:00"));
}

void TestInfoTab::statusReplyFillsSettingsTab()
{
    // 215 tenths shows as 21,5 in the manual-temperature field, and a web connection of 1 checks
    // the box.
    statusReply(StatusBytes().manualTemperature(215).holidayDays(12).webConnection(1).delta(4));
    QCOMPARE(View(*form).EditmanTemp_tab3->text(), QString("21,5"));
    QCOMPARE(View(*form).Editdayholiday->text(), QString("12"));
    QVERIFY(View(*form).CheckBox_webconnection->isChecked());
    QCOMPARE(View(*form).Editdelta->text(), QString("4"));

    // A second reply with 0 must uncheck the box, so it follows each reply rather than being set
    // once.
    statusReply(StatusBytes().webConnection(0));
    QVERIFY(!View(*form).CheckBox_webconnection->isChecked());
}

void TestInfoTab::modeButtons_data()
{
    QTest::addColumn<int>("previousMode");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("checkedButton"); // 1..4, or 0 for none

    // Mode n checks button n+1, and each row starts from a different previous mode; the unknown
    // modes 4 and 255 must leave every button unchecked, which an auto-exclusive group does not do
    // by itself.
    QTest::newRow("manual") << 2 << 0 << 1;
    QTest::newRow("auto") << 0 << 1 << 2;
    QTest::newRow("jolly") << 0 << 2 << 3;
    QTest::newRow("holiday") << 0 << 3 << 4;
    QTest::newRow("unknown after jolly") << 2 << 4 << 0;
    QTest::newRow("unknown after manual") << 0 << 255 << 0;
    QTest::newRow("known after unknown") << 7 << 1 << 2;
}

void TestInfoTab::modeButtons()
{
    QFETCH(int, previousMode);
    QFETCH(int, mode);
    QFETCH(int, checkedButton);

    statusReply(StatusBytes().mode(previousMode));
    statusReply(StatusBytes().mode(mode));
    const QRadioButton *buttons[] = {View(*form).RadioButton1, View(*form).RadioButton2, View(*form).RadioButton3,
                                     View(*form).RadioButton4};
    for (int n = 1; n <= 4; ++n) {
        QCOMPARE(buttons[n - 1]->isChecked(), n == checkedButton);
        QVERIFY(buttons[n - 1]->autoExclusive()); // the group stays exclusive for the user's clicks
    }
}

void TestInfoTab::seasonButtons_data()
{
    QTest::addColumn<int>("season");
    QTest::addColumn<bool>("winter");

    // Season 0 is summer, and any other value, 9 here, is taken as winter.
    QTest::newRow("summer") << 0 << false;
    QTest::newRow("winter") << 1 << true;
    QTest::newRow("other") << 9 << true;
}

void TestInfoTab::seasonButtons()
{
    QFETCH(int, season);
    QFETCH(bool, winter);

    // Both starting states are tried, so each expected button is reached both by a change and by a
    // repeat.
    for (int previous : {0, 1}) {
        statusReply(StatusBytes().season(previous));
        statusReply(StatusBytes().season(season));
        QCOMPARE(View(*form).RadioButton6->isChecked(), winter);
        QCOMPARE(View(*form).RadioButton5->isChecked(), !winter);
    }
}

void TestInfoTab::incompleteReplyKeepsWhatIsShown()
{
    statusReply(StatusBytes().roomTemperature(0xD7).mode(3).holidayDays(5).manualTemperature(215).delta(4));
    // These are the first 16 of the 17 bytes, one short; MakePacket pads them to 32 bytes, so only
    // the length marks the reply as short, and everything shown from the full reply above must
    // stay, including 21,5 even though this reply carries 100.
    const QByteArray shortReply = StatusBytes().roomTemperature(100).data().left(16);
    View(*form).Receive(MakePacket(MessageCode::Status, shortReply));

    QCOMPARE(View(*form).Tab1Label1->text(), QString("Temperatura 21,5 °C"));
    QCOMPARE(View(*form).Tab1Label3->text(), QString("Modo: Vacanze"));
    QVERIFY(visibleOnTab(View(*form).Tab1Panel7));
    QCOMPARE(View(*form).EditmanTemp_tab3->text(), QString("21,5"));
    QVERIFY(View(*form).RadioButton4->isChecked());
    QCOMPARE(View(*form).Editdelta->text(), QString("4"));
}

void TestInfoTab::nameReply_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("name") << QByteArray("Sala") << QString("Sala");
    // The name's bytes are taken as Latin-1, so the byte 0xE8 shows as è.
    QTest::newRow("latin-1") << QByteArray("Caff\xE8") << QString::fromUtf8("Caffè");
    QTest::newRow("markup shown as text") << QByteArray("<b>x</b>") << QString("<b>x</b>");
    QTest::newRow("empty clears") << QByteArray() << QString();
}

void TestInfoTab::nameReply()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);

    // A stale text is set first, so the empty row proves the reply clears the label instead of
    // leaving it.
    View(*form).Tab1Label8->setText("Vecchio");
    View(*form).Receive(MakePacket(MessageCode::Name, bytes));
    QCOMPARE(View(*form).Tab1Label8->text(), shown);
    QCOMPARE(View(*form).Tab1Label8->textFormat(), Qt::PlainText);
}

void TestInfoTab::showingInfoBeforeAnyAnswerSendsNothing()
{
    // No thermostat has answered this window yet.
    QVERIFY(!View(*form).link->HasHeardAThermostat());
    // Leaving the tab and coming back, then calling Selected directly, must not start any
    // exchange: the link stays Idle.
    View(*form).PageControl1->setCurrentWidget(View(*form).Settimana);
    View(*form).PageControl1->setCurrentWidget(View(*form).Info);
    View(*form).Info->Selected();
    QVERIFY(View(*form).link->CurrentState() == ThermostatLink::State::Idle);
}

QTEST_MAIN(TestInfoTab)
#include "tst_infotab.moc"
