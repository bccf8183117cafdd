// The plain rules of discovery and the sensor list: which datagrams are beacons, the senders
// heard, the name write's frame, recording a reported name, the list's rows and its keys.
#include <QTest>

#include "sensors/beacons.h"
#include "sensors/discovery.h"
#include "sensors/namewrite.h"
#include "sensors/sensorlist.h"
#include "sim/simbeacons.h"

using namespace Sensors;

namespace {
using Devices = QList<QPair<QString, QString>>; // name, address

// Table-driven tests of the sensor rules that need no window. They cover beacon text and
// detection, the list of senders heard, the name-write frame and the check for unstorable
// characters, recording a reported name, list rows and their checks, key actions, and the outcome
// of a discovery run. fill and contents convert between literal name-and-address pairs and a
// KnownThermostatList, so each row can state a list before and after. QTEST_APPLESS_MAIN runs the
// tests without an application object.
void fill(KnownThermostatList &list, const Devices &devices)
{
    for (const auto &[name, address] : devices) {
        KnownThermostat device;
        device.name = name;
        device.ipdev = address;
        list.Add(std::move(device));
    }
}

// Reads the rows back in index order, so both the order and any duplicated address show up in the
// comparison.
Devices contents(const KnownThermostatList &list)
{
    Devices devices;
    for (int i = 0; i < list.Count(); ++i)
        devices.append({list.Get(i).name, list.Get(i).ipdev});
    return devices;
}
} // namespace

class TestSensorsCore : public QObject {
    Q_OBJECT
private slots:
    void beaconText_data();
    void beaconText();
    void isBeacon_data();
    void isBeacon();
    void beaconListKeepsFirstHeardOrderOnce();
    void nameWriteFrame_data();
    void nameWriteFrame();
    void unstorableCharacter_data();
    void unstorableCharacter();
    void recordName_data();
    void recordName();
    void sensorRows_data();
    void sensorRows();
    void actionForKey_data();
    void actionForKey();
    void discoveryOutcomeFollowsHeardOrder_data();
    void discoveryOutcomeFollowsHeardOrder();
};

void TestSensorsCore::beaconText_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("capitals lowered") << QByteArray("WiFly Ver 4.41") << QString("wifly ver 4.41");
    // The explicit length 9 keeps the embedded zero byte, which would otherwise end the literal.
    // The literal is split so that F is not read as part of the \x1F escape. Traced: W becomes w,
    // 0 is dropped, i stays, 1F is dropped, F becomes f, CR and LF are dropped, and l and y stay,
    // giving "wifly".
    QTest::newRow("bytes below 32 dropped") << QByteArray("W\x00i\x1F"
                                                          "F\r\nly",
                                                          9)
                                            << QString("wifly");
    // Blank (32) and 127 are not below 32, so they stay. Only A to Z change case.
    QTest::newRow("blank and above kept") << QByteArray(" ~\x7F") << QStringLiteral(" ~\x7F");
    // Only A to Z are lowered: the upper half stays as its Latin-1 character.
    QTest::newRow("upper half as Latin-1") << QByteArray("\xC9\xFF") << u"\u00C9\u00FF"_qs;
}

void TestSensorsCore::beaconText()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, text);
    QCOMPARE(BeaconText(datagram), text);
}

void TestSensorsCore::isBeacon_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("beacon");
    QTest::newRow("the word") << QByteArray("wifly") << true;
    QTest::newRow("upper case") << QByteArray("WIFLY") << true;
    // Eleven bytes, including the final zero. With the control bytes dropped and the capitals
    // lowered, the text reads "xwifly", which contains the word.
    QTest::newRow("control bytes inside the word") << QByteArray("xW\x01I\x02"
                                                                 "F\x03L\x04Y\x00",
                                                                 11)
                                                   << true;
    // The blank is kept, so it splits the word and no match is found.
    QTest::newRow("blank inside the word") << QByteArray("WiF ly") << false;
    QTest::newRow("no word") << QByteArray("wifi module") << false;
    QTest::newRow("part of it") << QByteArray("wifl") << false;
    // \xCD is an upper-half byte and is not lowered, so the letters never spell the word. The
    // split stops F from joining the escape.
    QTest::newRow("accented capital") << QByteArray("W\xCD"
                                                    "FLY")
                                      << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Both forms the simulator sends must be recognised.
    QTest::newRow("binary beacon") << SimBeaconSender::Beacon(SimBeaconSender::Kind::Binary, "127.0.0.2", "Sala")
                                   << true;
    QTest::newRow("text beacon") << SimBeaconSender::Beacon(SimBeaconSender::Kind::Text, "127.0.0.2", "Sala") << true;
    // Zero bytes are all dropped, leaving empty text, which is not a beacon.
    QTest::newRow("zeros") << QByteArray(110, '\0') << false;
}

void TestSensorsCore::isBeacon()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, beacon);
    QCOMPARE(IsBeacon(datagram), beacon);
}

void TestSensorsCore::beaconListKeepsFirstHeardOrderOnce()
{
    BeaconList list;
    QVERIFY(list.IsEmpty());
    // Note returns true only the first time an address is heard. Addresses are compared as whole
    // strings, so a prefix is a different sender.
    QVERIFY(list.Note("192.168.1.10"));
    QVERIFY(list.Note("192.168.1.1")); // not the same as 192.168.1.10
    QVERIFY(!list.Note("192.168.1.10"));
    QVERIFY(list.Note("10.0.0.5"));
    QVERIFY(!list.Note("192.168.1.1"));
    QCOMPARE(list.Addresses(), QStringList({"192.168.1.10", "192.168.1.1", "10.0.0.5"}));
    list.Clear();
    QVERIFY(list.IsEmpty());
    QVERIFY(list.Note("192.168.1.1")); // a new listening phase hears it anew
}

void TestSensorsCore::nameWriteFrame_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("frame"); // empty: refused
    // The two hex digits after MK1A count the hex digits that follow: each character becomes two
    // digits of its Latin-1 code. "Sala" has four characters, so the count is 08.
    QTest::newRow("Sala") << "Sala"
                          << "*MK1A08*53616C61#";
    // An empty name still gives a frame, with count 00 and no digits.
    QTest::newRow("empty name") << ""
                                << "*MK1A00*#";
    QTest::newRow("Latin-1 letter") << u"Citt\u00E0"_qs << "*MK1A0A*43697474E0#";
    QTest::newRow("U+00FF fits") << u"\u00FF"_qs << "*MK1A02*FF#";
    QTest::newRow("control character") << "a\tb"
                                       << "*MK1A06*610962#";
    // 127 characters need 254 digits, which is FE, the largest even count that fits in two hex
    // digits. 128 characters would need 256, so that name is refused.
    QTest::newRow("127 characters") << QString(127, 'a') << "*MK1AFE*" + QString("61").repeated(127) + "#";
    QTest::newRow("128 characters") << QString(128, 'a') << QString();
    // Characters outside Latin-1, here the euro sign and a character beyond U+FFFF, make the whole
    // frame refused.
    QTest::newRow("euro sign") << u"5\u20AC"_qs << QString();
    QTest::newRow("above the Basic Plane") << u"Sala \U0001F525"_qs << QString();
}

void TestSensorsCore::nameWriteFrame()
{
    QFETCH(QString, name);
    QFETCH(QString, frame);
    // value_or maps a refusal (no value) to an empty string, which the table uses to mean refused.
    QCOMPARE(NameWriteFrame(name).value_or(QString()), frame);
}

void TestSensorsCore::unstorableCharacter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unstorable"); // empty: none
    QTest::newRow("plain") << "Soggiorno" << QString();
    QTest::newRow("Latin-1") << u"Camera d\u00EC sopra \u00FF"_qs << QString();
    // Only the first unstorable character is reported.
    QTest::newRow("first of two") << u"a\u0141b\u20AC"_qs << u"\u0141"_qs;
    // A surrogate pair is reported as the whole character, not half of it.
    QTest::newRow("whole surrogate pair") << u"x\U0001F525"_qs << u"\U0001F525"_qs;
    // A lone surrogate is reported as U+FFFD.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << u"\uFFFD"_qs;
}

void TestSensorsCore::unstorableCharacter()
{
    QFETCH(QString, name);
    QFETCH(QString, unstorable);
    QCOMPARE(UnstorableCharacter(name).value_or(QString()), unstorable);
}

void TestSensorsCore::recordName_data()
{
    QTest::addColumn<Devices>("before");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<Devices>("after");
    QTest::newRow("empty list") << Devices{} << "192.168.1.1" << Devices{{"Sala", "192.168.1.1"}};
    // Every row whose address equals ip exactly is renamed where it stands. A new row is appended
    // only when none matches.
    QTest::newRow("known: renamed in place")
        << Devices{{"--", "192.168.1.1"}, {"Camera", "192.168.1.2"}} << "192.168.1.1"
        << Devices{{"Sala", "192.168.1.1"}, {"Camera", "192.168.1.2"}};
    QTest::newRow("known twice: both renamed")
        << Devices{{"A", "192.168.1.1"}, {"B", "192.168.1.2"}, {"C", "192.168.1.1"}} << "192.168.1.1"
        << Devices{{"Sala", "192.168.1.1"}, {"B", "192.168.1.2"}, {"Sala", "192.168.1.1"}};
    QTest::newRow("1.10 is not 1.1: added at the end") << Devices{{"Camera", "192.168.1.10"}} << "192.168.1.1"
                                                       << Devices{{"Camera", "192.168.1.10"}, {"Sala", "192.168.1.1"}};
}

void TestSensorsCore::recordName()
{
    QFETCH(Devices, before);
    QFETCH(QString, ip);
    QFETCH(Devices, after);
    KnownThermostatList list;
    fill(list, before);
    RecordName(list, ip, "Sala");
    QCOMPARE(contents(list), after);
}

void TestSensorsCore::sensorRows_data()
{
    QTest::addColumn<Devices>("devices");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QList<bool>>("checked");
    QTest::newRow("empty list") << Devices{} << "192.168.1.1" << QList<bool>{};
    QTest::newRow("the active one checked")
        << Devices{{"Sala", "192.168.1.1"}, {"Camera", "192.168.1.2"}} << "192.168.1.2" << QList<bool>{false, true};
    QTest::newRow("none active") << Devices{{"Sala", "192.168.1.1"}} << "192.168.1.10" << QList<bool>{false};
    // Each row whose address matches the active one is checked, so two rows can be checked at
    // once.
    QTest::newRow("two with the active address")
        << Devices{{"A", "192.168.1.1"}, {"B", "192.168.1.2"}, {"C", "192.168.1.1"}} << "192.168.1.1"
        << QList<bool>{true, false, true};
}

void TestSensorsCore::sensorRows()
{
    QFETCH(Devices, devices);
    QFETCH(QString, active);
    QFETCH(QList<bool>, checked);
    KnownThermostatList list;
    fill(list, devices);
    const QList<SensorRow> rows = SensorRows(list, active);
    QCOMPARE(rows.size(), devices.size());
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i], (SensorRow{devices[i].first, devices[i].second, checked[i]}));
}

void TestSensorsCore::actionForKey_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<SelectedRow>("selected");
    QTest::addColumn<KeyAction>("action");
    using enum SelectedRow;
    using enum KeyAction;
    // Delete refuses on the checked row and removes an unchecked one. Return or keypad Enter
    // renames only the checked row. F1 registers whatever is selected. Any other key does nothing.
    QTest::newRow("Delete, checked") << int(Qt::Key_Delete) << Checked << RefuseRemoval;
    QTest::newRow("Delete, unchecked") << int(Qt::Key_Delete) << Unchecked << Remove;
    QTest::newRow("Delete, none") << int(Qt::Key_Delete) << None << Nothing;
    QTest::newRow("Return, checked") << int(Qt::Key_Return) << Checked << Rename;
    QTest::newRow("keypad Enter, checked") << int(Qt::Key_Enter) << Checked << Rename;
    QTest::newRow("Return, unchecked") << int(Qt::Key_Return) << Unchecked << Nothing;
    QTest::newRow("Return, none") << int(Qt::Key_Return) << None << Nothing;
    QTest::newRow("F1, none") << int(Qt::Key_F1) << None << Register;
    QTest::newRow("F1, unchecked") << int(Qt::Key_F1) << Unchecked << Register;
    QTest::newRow("Backspace, unchecked") << int(Qt::Key_Backspace) << Unchecked << Nothing;
    QTest::newRow("Space, checked") << int(Qt::Key_Space) << Checked << Nothing;
}

void TestSensorsCore::actionForKey()
{
    QFETCH(int, qtKey);
    QFETCH(SelectedRow, selected);
    QFETCH(KeyAction, action);
    // The Qt key goes through VirtualKeyOf before ActionForKey sees it.
    QCOMPARE(ActionForKey(VirtualKeyOf(qtKey), selected), action);
}

// Thermostats asked together answer in any order: the new active one and the report follow the
// order heard.
void TestSensorsCore::discoveryOutcomeFollowsHeardOrder_data()
{
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("answered"); // in the order the answers came
    QTest::addColumn<QStringList>("failed");   // in the order the failures came
    QTest::addColumn<QString>("lastAnswered");
    QTest::addColumn<QStringList>("unanswered");
    const QString a = "10.0.0.1", b = "10.0.0.2", c = "10.0.0.3", d = "10.0.0.4";
    // lastAnswered is the answered address heard last, not the one that answered last. Heard a, b,
    // c and all answered gives c. When c fails, b is the last heard among those answered.
    QTest::newRow("all answered, last first")
        << QStringList{a, b, c} << QStringList{c, a, b} << QStringList{} << c << QStringList{};
    QTest::newRow("the last heard failed")
        << QStringList{a, b, c} << QStringList{b, a} << QStringList{c} << b << QStringList{c};
    QTest::newRow("failures in heard order")
        << QStringList{a, b, c, d} << QStringList{b} << QStringList{d, a, c} << b << QStringList{a, c, d};
    // With no answers the last answered is empty and every heard address is unanswered.
    QTest::newRow("none answered") << QStringList{a, b} << QStringList{} << QStringList{b, a} << QString()
                                   << QStringList{a, b};
}

void TestSensorsCore::discoveryOutcomeFollowsHeardOrder()
{
    QFETCH(QStringList, heard);
    QFETCH(QStringList, answered);
    QFETCH(QStringList, failed);
    QFETCH(QString, lastAnswered);
    QFETCH(QStringList, unanswered);
    Sensors::DiscoveryRun run;
    run.heard = heard;
    // Each answering address gets a name; the failed ones get none.
    for (const QString &address : answered)
        run.names.insert(address, "Nome " + address);
    run.unanswered = failed;
    // Each heard address is either named or listed as unanswered, so every row settles all names.
    QVERIFY(run.AllNamesSettled());
    QCOMPARE(run.LastAnswered(), lastAnswered);
    // Failures are reported in heard order: d, a, c fail and a, c, d come back.
    QCOMPARE(run.UnansweredInHeardOrder(), unanswered);
}

QTEST_APPLESS_MAIN(TestSensorsCore)
#include "tst_sensorscore.moc"
