// The Sensors tab on a window that never reaches a thermostat: the list and its check boxes,
// the keys, the rename dialog, the beacons noted, and starting a discovery.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>
#include <memory>

#include "link/tcpclient.h"
#include "sensors/beaconlistener.h"
#include "sensors/renamedialog.h"
#include "sensors/sensorlist.h"
#include "tests/app/appfixture.h"
#include "tests/app/windowview.h"
#include "tests/loopback.h"

namespace {
// Drives the Sensors tab of the real application windows, built over a settings file written by
// settingsWith, while a MessageRecorder captures messages and dialogs and can answer dialogs
// through answerDialog. Each test calls start first: it makes the folder, the recorder and the
// windows, moves discovery's beacon listener to a test port and shows the Sensors page, which
// fills the list. The tests press keys or click in the QTreeWidget, then read back the rows shown,
// devList, the active address and whether the link left Idle. cleanup destroys the windows before
// the recorder and the folder.
const QString Active = QString(Loopback::SensorsTabActive);
const QString Other = QString(Loopback::SensorsTabOther);

// One list item as shown: column 0 text, column 1 text and column 0's check. The defaulted == lets
// QCOMPARE compare whole Rows. Q_DECLARE_METATYPE lets Rows be a test data column.
struct Row {
    QString name;
    QString address;
    bool checked = false;
    bool operator==(const Row &) const = default;
};
using Rows = QList<Row>;

// A settings file whose active thermostat is `active`, knowing `known` (name, address).
QByteArray settingsWith(const QString &active, const QList<QPair<QString, QString>> &known)
{
    // Known thermostats are numbered from 0 as NAMEi and IPADDRi pairs, the same layout
    // removalIsSavedOnClosing expects to find written back.
    QByteArray text = "[SENS]\r\nIP=" + active.toLatin1() + "\r\nNETTYPE=1\r\n[LISTSENS]\r\n";
    for (int i = 0; i < known.size(); ++i)
        text += QStringLiteral("NAME%1=%2\r\nIPADDR%1=%3\r\n").arg(i).arg(known[i].first, known[i].second).toUtf8();
    return text;
}

// Sala and Cucina share the active address; Camera is elsewhere.
const QList<QPair<QString, QString>> ThreeKnown{{"Sala", Active}, {"Camera", Other}, {"Cucina", Active}};
} // namespace

Q_DECLARE_METATYPE(Row)

class TestSensorsTab : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void showingTheTabFillsTheList_data();
    void showingTheTabFillsTheList();
    void userCheckLeavesExactlyOneCheckedAndOpensNothing_data();
    void userCheckLeavesExactlyOneCheckedAndOpensNothing();
    void mouseOnCheckBoxMakesRowActive();
    void rowWhoseAddressIsNotOneIsNotMadeActive();
    void keys_data();
    void keys();
    void removalIsSavedOnClosing();
    void renameWritesToTheActiveThermostat();
    void renameCancelledChangesNothing();
    void nameWithUnstorableCharacterIsAskedAgain();
    void nameEditTakesAtMost127Characters();
    void beaconsNotedOnceInFirstHeardOrder();
    void bothButtonsStartListening_data();
    void bothButtonsStartListening();
    void portTakenGivesMessageAndNoDiscovery();

private:
    void start(const QByteArray &settings);
    MainWindow &form() { return windows->form(); }
    Rows rows();
    QTreeWidgetItem *item(int row) { return View(form()).ListView1->topLevelItem(row); }
    void select(int row);
    bool connectionAsked();

    std::unique_ptr<WorkingFolder> folder;
    std::unique_ptr<MessageRecorder> recorder;
    std::unique_ptr<AppWindows> windows;
};

void TestSensorsTab::start(const QByteArray &settings)
{
    // Made in this order so that the settings file and the recorder exist before the windows.
    // cleanup tears them down in reverse.
    folder = std::make_unique<WorkingFolder>(settings);
    recorder = std::make_unique<MessageRecorder>();
    windows = std::make_unique<AppWindows>();
    // Set before any discovery starts, so a test that occupies this port affects only this window.
    View(form()).discovery->beaconListener->SetPort(Loopback::SensorsTabBeaconPort);
    // Showing the Sensors page is what fills the list.
    View(form()).PageControl1->setCurrentWidget(View(form()).Sensori);
}

void TestSensorsTab::cleanup()
{
    windows.reset();
    recorder.reset();
    folder.reset();
}

Rows TestSensorsTab::rows()
{
    Rows shown;
    for (int i = 0; i < View(form()).ListView1->topLevelItemCount(); ++i)
        shown.append({item(i)->text(0), item(i)->text(1), item(i)->checkState(0) == Qt::Checked});
    return shown;
}

void TestSensorsTab::select(int row)
{
    // Focus is needed for keyClick to reach the list. Row -1 clears the selection, and any other
    // row is made current so that the keys act on it.
    View(form()).ListView1->setFocus();
    if (row < 0)
        View(form()).ListView1->clearSelection();
    else
        View(form()).ListView1->setCurrentItem(item(row));
}

// Any state other than Idle counts as a connection having been asked for.
bool TestSensorsTab::connectionAsked() { return View(form()).link->CurrentState() != ThermostatLink::State::Idle; }

void TestSensorsTab::showingTheTabFillsTheList_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<Rows>("expected");
    QTest::newRow("none known") << settingsWith(Active, {}) << Rows{};
    QTest::newRow("two with the active address")
        << settingsWith(Active, ThreeKnown)
        << Rows{{"Sala", Active, true}, {"Camera", Other, false}, {"Cucina", Active, true}};
    QTest::newRow("none at the active address")
        << settingsWith("127.0.0.6", ThreeKnown) // 127.0.0.6 is not 127.0.0.60
        << Rows{{"Sala", Active, false}, {"Camera", Other, false}, {"Cucina", Active, false}};
}

void TestSensorsTab::showingTheTabFillsTheList()
{
    QFETCH(QByteArray, settings);
    QFETCH(Rows, expected);
    start(settings);
    QCOMPARE(rows(), expected);
    // Shown again after a change elsewhere, the list follows devList.
    View(form()).PageControl1->setCurrentWidget(View(form()).Info);
    Sensors::RecordName(View(form()).known.devList, "127.0.0.7", "Nuovo");
    View(form()).PageControl1->setCurrentWidget(View(form()).Sensori);
    expected.append({"Nuovo", "127.0.0.7", false});
    QCOMPARE(rows(), expected);
}

void TestSensorsTab::userCheckLeavesExactlyOneCheckedAndOpensNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QString>("ipSensor");
    // Before: Sala and Cucina checked (both at the active address), Camera not.
    QTest::newRow("check another row") << 1 << QList<bool>{false, true, false} << Other;
    // Space on a checked row does not leave the list with nothing checked. That row stays checked
    // alone, the other row at the same address is cleared, and the active address is unchanged.
    QTest::newRow("uncheck the first checked") << 0 << QList<bool>{true, false, false} << Active;
    QTest::newRow("uncheck the second checked") << 2 << QList<bool>{false, false, true} << Active;
}

void TestSensorsTab::userCheckLeavesExactlyOneCheckedAndOpensNothing()
{
    QFETCH(int, row);
    QFETCH(QList<bool>, checked);
    QFETCH(QString, ipSensor);
    start(settingsWith(Active, ThreeKnown));
    select(row);
    QTest::keyClick(View(form()).ListView1, Qt::Key_Space); // the check box of the current row
    QList<bool> after;
    for (const Row &shown : rows())
        after.append(shown.checked);
    QCOMPARE(after, checked);
    QCOMPARE(View(form()).active->Address(), ipSensor);
    QVERIFY(!connectionAsked());
    // The list still answers the user: checking another row moves the check there.
    select(row == 1 ? 0 : 1);
    QTest::keyClick(View(form()).ListView1, Qt::Key_Space);
    QCOMPARE(rows()[row == 1 ? 0 : 1].checked, true);
    QCOMPARE(rows()[row].checked, false);
}

void TestSensorsTab::mouseOnCheckBoxMakesRowActive()
{
    start(settingsWith(Active, ThreeKnown));
    QTreeWidget *list = View(form()).ListView1;
    // The check box rectangle comes from the list's own style, so the click lands on the box
    // whatever the platform style.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(item(1));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(rows(), (Rows{{"Sala", Active, false}, {"Camera", Other, true}, {"Cucina", Active, false}}));
    QCOMPARE(View(form()).active->Address(), Other);
    QVERIFY(!connectionAsked());
}

// The settings file may hold any text as a known thermostat's address: one that is not four plain
// decimal numbers is never made active (a resolver reads 075 as 61, another thermostat).
void TestSensorsTab::rowWhoseAddressIsNotOneIsNotMadeActive()
{
    start(settingsWith(Active, {{"Sala", Active}, {"Cantina", "127.0.0.075"}}));
    select(1);
    QTest::keyClick(View(form()).ListView1, Qt::Key_Space);
    QCOMPARE(rows(), (Rows{{"Sala", Active, true}, {"Cantina", "127.0.0.075", false}}));
    QCOMPARE(View(form()).active->Address(), Active);
    // The refused row gets exactly one error message, which names the row and its address text.
    QCOMPARE(recorder->messages.size(), 1);
    QCOMPARE(recorder->messages[0].kind, Messages::Kind::Error);
    QCOMPARE(recorder->messages[0].text,
             QString::fromUtf8("L'indirizzo del termostato Cantina non è un indirizzo IP: 127.0.0.075"));
    QVERIFY(!connectionAsked());
}

void TestSensorsTab::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("selected"); // -1: none
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QStringList>("names"); // what remains listed
    const QStringList all{"Sala", "Camera", "Cucina"};
    const QStringList withoutCamera{"Sala", "Cucina"};
    const QString refused = QStringLiteral("Impossibile rimuovere termostato attivo");
    // Row 0 (Sala) is checked, so its removal is refused with an error and nothing leaves the
    // list.
    QTest::newRow("Delete, checked") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << 0 << refused << QStringList()
                                     << all;
    QTest::newRow("Delete, unchecked") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << 1 << QString()
                                       << QStringList() << withoutCamera;
    // Shift does not change Delete's action.
    QTest::newRow("Shift+Delete, unchecked") << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1
                                             << QString() << QStringList() << withoutCamera;
    QTest::newRow("Delete, none") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << -1 << QString() << QStringList()
                                  << all;
    // Enter on a checked row opens the "SensorName" dialog. With no answerDialog set the dialog is
    // not accepted, so nothing changes.
    QTest::newRow("Enter, checked") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 2 << QString()
                                    << QStringList{"SensorName"} << all;
    QTest::newRow("keypad Enter, checked") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0
                                           << QString() << QStringList{"SensorName"} << all;
    QTest::newRow("Enter, unchecked") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1 << QString()
                                      << QStringList() << all;
    QTest::newRow("Enter, none") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << -1 << QString() << QStringList()
                                 << all;
}

void TestSensorsTab::keys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, selected);
    QFETCH(QString, message);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, names);
    start(settingsWith(Active, ThreeKnown));
    select(selected);
    QTest::keyClick(View(form()).ListView1, Qt::Key(key), modifiers);
    QCOMPARE(recorder->dialogs, dialogs);
    if (message.isEmpty()) {
        QVERIFY(recorder->messages.isEmpty());
    } else {
        QCOMPARE(recorder->messages.size(), 1);
        QCOMPARE(recorder->messages[0].kind, Messages::Kind::Error);
        QCOMPARE(recorder->messages[0].title, QString("Errore"));
        QCOMPARE(recorder->messages[0].text, message);
    }
    QStringList listed;
    for (const Row &row : rows())
        listed.append(row.name);
    QCOMPARE(listed, names);
    // devList must shrink too, so a removal reaches the model and not only the view.
    QCOMPARE(View(form()).known.devList.Count(), names.size());
    QVERIFY(!connectionAsked()); // a cancelled rename asks for nothing either
}

void TestSensorsTab::removalIsSavedOnClosing()
{
    start(settingsWith(Active, ThreeKnown));
    select(1);
    QTest::keyClick(View(form()).ListView1, Qt::Key_Delete);
    QCOMPARE(View(form()).ListView1->currentItem(), item(1)); // the keyboard goes on from the same place
    QVERIFY(form().close());
    const QByteArray saved = folder->ReadSettings();
    // After removing Camera, Cucina is written as NAME1 and IPADDR1, so the numbering stays
    // without gaps.
    QVERIFY(saved.contains("NAME0=Sala\r\nIPADDR0=127.0.0.60\r\nNAME1=Cucina\r\nIPADDR1=127.0.0.60"));
    QVERIFY(!saved.contains("Camera"));
}

// The name goes to the active thermostat, whichever the last request went to.
void TestSensorsTab::renameWritesToTheActiveThermostat()
{
    start(settingsWith(Active, ThreeKnown));
    QString shownName;
    recorder->answerDialog = [&](QDialog &dialog) {
        // Only the rename dialog is shown by Return here, so the cast holds.
        auto &rename = static_cast<RenameDialog &>(dialog);
        shownName = rename.Name();
        rename.SetName(u"Citt\u00E0"_qs);
        return int(QDialog::Accepted);
    };
    select(2);
    QTest::keyClick(View(form()).ListView1, Qt::Key_Return);
    QCOMPARE(shownName, QString("Cucina"));
    QVERIFY(connectionAsked()); // the name write (its frame and address: the end-to-end test)
    QCOMPARE(rows()[2], (Row{u"Citt\u00E0"_qs, Active, true}));
    QCOMPARE(View(form()).known.devList.Get(2).name, u"Citt\u00E0"_qs);
    QCOMPARE(View(form()).known.devList.Get(0).name, QString("Sala")); // the other row at that address keeps its name
}

void TestSensorsTab::renameCancelledChangesNothing()
{
    start(settingsWith(Active, ThreeKnown));
    recorder->answerDialog = [](QDialog &dialog) {
        static_cast<RenameDialog &>(dialog).SetName("Altro");
        return int(QDialog::Rejected);
    };
    select(0);
    QTest::keyClick(View(form()).ListView1, Qt::Key_Return);
    QCOMPARE(recorder->dialogs, QStringList{"SensorName"});
    QCOMPARE(rows()[0].name, QString("Sala"));
    QCOMPARE(View(form()).known.devList.Get(0).name, QString("Sala"));
    QVERIFY(!connectionAsked());
}

// Refused with a message, the dialog comes back with what was typed; nothing is written until
// a name that the thermostat can keep is given.
void TestSensorsTab::nameWithUnstorableCharacterIsAskedAgain()
{
    start(settingsWith(Active, ThreeKnown));
    QStringList shown;
    bool askedBeforeAccepted = false;
    recorder->answerDialog = [&](QDialog &dialog) {
        auto &rename = static_cast<RenameDialog &>(dialog);
        shown.append(rename.Name());
        // The first answer holds the euro sign and is refused; the second is plain. shown records
        // what the dialog held each time: first the current name, then the rejected text.
        rename.SetName(shown.size() == 1 ? u"Sala \u20AC"_qs : QStringLiteral("Sala"));
        // Records whether any request was made while a refused name was still being asked for.
        askedBeforeAccepted = askedBeforeAccepted || connectionAsked();
        return int(QDialog::Accepted);
    };
    select(0);
    QTest::keyClick(View(form()).ListView1, Qt::Key_Return);
    QCOMPARE(shown, (QStringList{"Sala", u"Sala \u20AC"_qs}));
    QCOMPARE(recorder->messages.size(), 1);
    QCOMPARE(recorder->messages[0].kind, Messages::Kind::Error);
    // The message quotes the character that cannot be stored.
    QVERIFY(recorder->messages[0].text.contains(u"\"\u20AC\""_qs));
    QVERIFY(!askedBeforeAccepted);
    QVERIFY(connectionAsked());
}

void TestSensorsTab::nameEditTakesAtMost127Characters()
{
    start(settingsWith(Active, ThreeKnown));
    RenameDialog rename(&form());
    rename.findChild<QLineEdit *>("Edit1")->clear();
    // 130 characters are typed, but the edit keeps only 127, the most a name-write frame can
    // carry.
    QTest::keyClicks(rename.findChild<QLineEdit *>("Edit1"), QString(130, 'x'));
    QCOMPARE(rename.Name(), QString(127, 'x'));
}

void TestSensorsTab::beaconsNotedOnceInFirstHeardOrder()
{
    start(settingsWith(Active, {}));
    // Emitting the signal directly skips the socket. Discovery handles it as it would a real
    // datagram.
    emit View(form()).discovery->beaconListener->DatagramReceived("WiFly", "192.168.1.10");
    emit View(form()).discovery->beaconListener->DatagramReceived("a thermostat", "10.0.0.1"); // not a beacon
    emit View(form()).discovery->beaconListener->DatagramReceived("W\x01I\x02"
                                                                  "FLY",
                                                                  "192.168.1.1");
    emit View(form()).discovery->beaconListener->DatagramReceived("wifly", "192.168.1.10");
    QCOMPARE(View(form()).Memo1->toPlainText(), QString("192.168.1.10\n192.168.1.1"));
}

void TestSensorsTab::bothButtonsStartListening_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Trova Dispositivo") << "FindDevBtnTab4";
    QTest::newRow("Aggiorna Lista") << "updateListBtn_tab5";
}

void TestSensorsTab::bothButtonsStartListening()
{
    QFETCH(QString, button);
    start(settingsWith(Active, {}));
    // A short listening time. The dialog check below confirms that the timer uses it.
    View(form()).discovery->listenMs = 300;
    // Text from before must be gone once listening starts.
    View(form()).Memo1->setPlainText("192.168.1.99"); // from an earlier discovery
    bool listeningWhileShown = false;
    recorder->answerDialog = [&](QDialog &) {
        // Checked while the "waitform" dialog is up: the listener is bound, the timer runs with
        // the set interval, a run is in progress and the memo is empty.
        listeningWhileShown = View(form()).discovery->beaconListener->IsActive()
                              && View(form()).discovery->listenTimer->isActive()
                              && View(form()).discovery->listenTimer->interval() == 300
                              && View(form()).discovery->IsRunning() && View(form()).Memo1->toPlainText().isEmpty();
        return int(QDialog::Rejected);
    };
    QPushButton *clicked = form().findChild<QPushButton *>(button);
    // The two buttons sit on different pages, so the button's own page is shown before clicking
    // it.
    View(form()).PageControl1->setCurrentWidget(clicked->parentWidget());
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(recorder->dialogs, QStringList{"waitform"});
    QVERIFY(listeningWhileShown);
}

void TestSensorsTab::portTakenGivesMessageAndNoDiscovery()
{
    start(settingsWith(Active, {}));
    QUdpSocket exclusive;
    // Taking the port first makes the listener's Activate fail when the button is clicked.
    QVERIFY(exclusive.bind(QHostAddress::AnyIPv4, Loopback::SensorsTabBeaconPort, QUdpSocket::DontShareAddress));
    QTest::mouseClick(View(form()).updateListBtn_tab5, Qt::LeftButton);
    QCOMPARE(recorder->messages.size(), 1);
    QCOMPARE(recorder->messages[0].title, QString("Errore"));
    // The error message names the port that could not be used.
    QVERIFY(recorder->messages[0].text.contains(QString::number(Loopback::SensorsTabBeaconPort)));
    QVERIFY(recorder->dialogs.isEmpty());
    // No timer runs and no discovery run is left in progress, and no dialog was shown.
    QVERIFY(!View(form()).discovery->listenTimer->isActive());
    QVERIFY(!View(form()).discovery->IsRunning());
}

QTEST_MAIN(TestSensorsTab)
#include "tst_sensorstab.moc"
