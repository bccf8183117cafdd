// The status reply and name text decoders, without a window.
#include <QLocale>
#include <QTest>
#include <climits>
#include <map>

#include "link/payloadtext.h"
#include "status/statusreport.h"
#include "tests/status/statuspackets.h"

// Lets std::optional<QString> be a data column in nextChange_data and holidayLeft_data.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The Italian locale gives comma decimals and Italian day names in the expected texts; the C
// locale gives a decimal point.
const QLocale Italian(QLocale::Italian, QLocale::Italy);
const QLocale PointLocale = QLocale::c();

// Maps a column name to a member pointer so one test function can check any text field.
// std::map::at throws std::out_of_range for a name that is not listed.
QString textField(const StatusReport &report, const QString &field)
{
    static const std::map<QString, QString StatusReport::*> fields{
        {"temperature", &StatusReport::temperature},
        {"setPoint", &StatusReport::setPoint},
        {"mode", &StatusReport::mode},
        {"clock", &StatusReport::clock},
        {"season", &StatusReport::season},
        {"manualTemperature", &StatusReport::manualTemperature},
        {"holidayDays", &StatusReport::holidayDays},
        {"delta", &StatusReport::delta},
    };
    return report.*fields.at(field);
}

// Decodes a built reply with the Italian locale, which most rows expect.
std::optional<StatusReport> decode(const StatusBytes &bytes) { return DecodeStatusReply(bytes.packet(), Italian); }

// The same lookup as textField, over the raw numbers of StatusValues.
int numberField(const StatusValues &values, const QString &field)
{
    static const std::map<QString, int StatusValues::*> fields{
        {"roomTemperature", &StatusValues::roomTemperature},
        {"setPoint", &StatusValues::setPoint},
        {"mode", &StatusValues::mode},
        {"season", &StatusValues::season},
        {"nextChange", &StatusValues::nextChange},
        {"holidayDays", &StatusValues::holidayDays},
        {"clockDay", &StatusValues::clockDay},
        {"clockHour", &StatusValues::clockHour},
        {"clockMinute", &StatusValues::clockMinute},
        {"manualTemperature", &StatusValues::manualTemperature},
        {"delta", &StatusValues::delta},
    };
    return values.*fields.at(field);
}

} // namespace

class TestStatusPayloads : public QObject {
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void texts_data();
    void texts();
    void nextChange_data();
    void nextChange();
    void holidayLeft_data();
    void holidayLeft();
    void settingsChoices_data();
    void settingsChoices();
    void incompleteReplyGivesNothing_data();
    void incompleteReplyGivesNothing();
    void bytesPastTheReplyAreIgnored();
    void inconsistentRecordStaysInside_data();
    void inconsistentRecordStaysInside();
    void payloadText_data();
    void payloadText();
};

// The numbers as sent, whatever the name tables say of them: 16-bit values low byte first.
void TestStatusPayloads::values_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");

    const auto row = [](const char *name, const StatusBytes &bytes, const char *field, int expected) {
        QTest::newRow(name) << bytes.data() << QString(field) << expected;
    };
    // 0xD7 is 215, the raw value before any scaling into degrees.
    row("room 0xD7", StatusBytes().roomTemperature(0xD7), "roomTemperature", 215);
    row("room 16-bit max", StatusBytes().roomTemperature(0xFFFF), "roomTemperature", 65535);
    row("set point high byte", StatusBytes().setPoint(300), "setPoint", 300);
    row("mode holiday", StatusBytes().mode(3), "mode", 3);
    // Mode 255 comes back unchanged, though the texts show it as unknown.
    row("mode outside the table", StatusBytes().mode(255), "mode", 255);
    row("season as sent", StatusBytes().season(7), "season", 7);
    // 0xFFFF is passed through as a number here; only the report turns it into a hidden next
    // change.
    row("no next change", StatusBytes().nextChange(0xFFFF), "nextChange", 0xFFFF);
    row("next change", StatusBytes().nextChange(1500), "nextChange", 1500);
    row("holiday days", StatusBytes().holidayDays(254), "holidayDays", 254);
    row("clock day", StatusBytes().clock(7, 23, 59), "clockDay", 7);
    row("clock hour", StatusBytes().clock(7, 23, 59), "clockHour", 23);
    row("clock minute", StatusBytes().clock(7, 23, 59), "clockMinute", 59);
    row("manual temperature", StatusBytes().manualTemperature(400), "manualTemperature", 400);
    row("delta", StatusBytes().delta(9), "delta", 9);
}

void TestStatusPayloads::values()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, field);
    QFETCH(int, expected);

    // DecodeStatusValues needs no locale. webConnection is 0 in every built row, and a separate
    // decode shows 0xFF is kept as sent.
    const std::optional<StatusValues> values = DecodeStatusValues(MakePacket(MessageCode::Status, reply));
    QVERIFY(values);
    QCOMPARE(numberField(*values, field), expected);
    QCOMPARE(values->webConnection, 0);
    QCOMPARE(DecodeStatusValues(StatusBytes().webConnection(0xFF).packet())->webConnection, 0xFF);
}

void TestStatusPayloads::texts_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *name, const StatusBytes &bytes, const QLocale &locale, const char *field,
                        const QString &expected) {
        QTest::newRow(name) << bytes.data() << locale << QString(field) << expected;
    };
    // 215 tenths gives 21.5 degrees: a comma in Italian, a point in the C locale.
    row("room, comma", StatusBytes().roomTemperature(0xD7), Italian, "temperature", "Temperatura 21,5 °C");
    row("room, point", StatusBytes().roomTemperature(0xD7), PointLocale, "temperature", "Temperatura 21.5 °C");
    row("room zero", StatusBytes(), Italian, "temperature", "Temperatura 0,0 °C");
    // 65535 tenths becomes 6553,5 with no clamping.
    row("room 16-bit max", StatusBytes().roomTemperature(0xFFFF), Italian, "temperature", "Temperatura 6553,5 °C");
    row("set point high byte", StatusBytes().setPoint(300), Italian, "setPoint", "Impostazione 30,0 °C");
    row("mode manual", StatusBytes().mode(0), Italian, "mode", "Modo: Manuale");
    row("mode auto", StatusBytes().mode(1), Italian, "mode", "Modo: Auto");
    row("mode jolly", StatusBytes().mode(2), Italian, "mode", "Modo: Jolly");
    row("mode holiday", StatusBytes().mode(3), Italian, "mode", "Modo: Vacanze");
    // Modes outside 0 to 3 are all shown as "?".
    row("mode unknown", StatusBytes().mode(4), Italian, "mode", "Modo: ?");
    row("mode 255", StatusBytes().mode(255), Italian, "mode", "Modo: ?");
    row("clock monday", StatusBytes().clock(1, 7, 5), Italian, "clock", "Lunedì 07:05");
    row("clock sunday", StatusBytes().clock(7, 23, 59), Italian, "clock", "Domenica 23:59");
    // Day 0 gives an empty day name, leaving a leading space; day 8 gives "?".
    row("clock day 0", StatusBytes().clock(0, 7, 5), Italian, "clock", " 07:05");
    row("clock day unknown", StatusBytes().clock(8, 7, 5), Italian, "clock", "? 07:05");
    // Hour 99 and minute 250 are printed as sent, with no range check.
    row("clock out of range shown as sent", StatusBytes().clock(3, 99, 250), Italian, "clock", "Mercoledì 99:250");
    row("season summer", StatusBytes().season(0), Italian, "season", "Funzione: Estate");
    row("season winter", StatusBytes().season(1), Italian, "season", "Funzione: Inverno");
    // Any season other than 0 reads as winter.
    row("season other is winter", StatusBytes().season(2), Italian, "season", "Funzione: Inverno");
    // The manual temperature is the bare number in the locale's format, with no label or unit.
    row("manual temperature, comma", StatusBytes().manualTemperature(200), Italian, "manualTemperature", "20,0");
    row("manual temperature, point", StatusBytes().manualTemperature(215), PointLocale, "manualTemperature", "21.5");
    row("holiday days", StatusBytes().holidayDays(254), Italian, "holidayDays", "254");
    row("delta", StatusBytes().delta(9), Italian, "delta", "9");
}

void TestStatusPayloads::texts()
{
    QFETCH(QByteArray, reply);
    QFETCH(QLocale, locale);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    const std::optional<StatusReport> report = DecodeStatusReply(MakePacket(MessageCode::Status, reply), locale);
    QVERIFY(report);
    QCOMPARE(textField(*report, field), expected);
}

void TestStatusPayloads::nextChange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("weekMinute");
    QTest::addColumn<std::optional<QString>>("expected");

    const std::optional<QString> hidden;
    // 0xFFFF hides the next change in every known mode.
    for (int mode = 0; mode <= 3; ++mode)
        QTest::addRow("none, mode %d", mode) << mode << 0xFFFF << hidden;
    // 1500 minutes is 1440 plus 60: day 1 after Monday, which is Tuesday, at 01:00. Jolly shows
    // only the time.
    QTest::newRow("jolly") << 2 << 1500 << std::optional<QString>("Cambia alle : 01:00");
    QTest::newRow("auto") << 1 << 1500 << std::optional<QString>("Cambia alle : Martedì 01:00");
    QTest::newRow("auto, monday midnight") << 1 << 0 << std::optional<QString>("Cambia alle : Lunedì 00:00");
    // 10079 is 6 × 1440 + 1439: Sunday at 23:59.
    QTest::newRow("auto, week's last minute") << 1 << 10079 << std::optional<QString>("Cambia alle : Domenica 23:59");
    // 10080 falls on day 7, which has no name, so it shows "?".
    QTest::newRow("auto, day 7") << 1 << 10080 << std::optional<QString>("Cambia alle : ? 00:00");
    // 65534 is 45 × 1440 + 734, and 734 minutes is 12:14. Day 45 has no name.
    QTest::newRow("auto, beyond the week") << 1 << 0xFFFE << std::optional<QString>("Cambia alle : ? 12:14");
    QTest::newRow("jolly, beyond the week") << 2 << 0xFFFE << std::optional<QString>("Cambia alle : 12:14");
    // Manual, holiday and unknown modes never show a next change.
    QTest::newRow("manual") << 0 << 1500 << hidden;
    QTest::newRow("holiday") << 3 << 1500 << hidden;
    QTest::newRow("unknown mode") << 4 << 1500 << hidden;
}

void TestStatusPayloads::nextChange()
{
    QFETCH(int, mode);
    QFETCH(int, weekMinute);
    QFETCH(std::optional<QString>, expected);

    const std::optional<StatusReport> report = decode(StatusBytes().mode(mode).nextChange(weekMinute));
    QVERIFY(report);
    QCOMPARE(report->nextChange, expected);
}

void TestStatusPayloads::holidayLeft_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("days");
    QTest::addColumn<std::optional<QString>>("expected");

    const std::optional<QString> hidden;
    QTest::newRow("manual") << 0 << 5 << hidden;
    QTest::newRow("auto") << 1 << 5 << hidden;
    QTest::newRow("jolly") << 2 << 5 << hidden;
    QTest::newRow("holiday") << 3 << 5 << std::optional<QString>("Giorni di vacanza rimasti: 5");
    // Zero days left hides the line even in holiday mode.
    QTest::newRow("holiday, none left") << 3 << 0 << hidden;
    QTest::newRow("holiday, most") << 3 << 255 << std::optional<QString>("Giorni di vacanza rimasti: 255");
    // Mode 4 shows the days left like holiday, though it hides the next change.
    QTest::newRow("mode above holiday") << 4 << 5 << std::optional<QString>("Giorni di vacanza rimasti: 5");
}

void TestStatusPayloads::holidayLeft()
{
    QFETCH(int, mode);
    QFETCH(int, days);
    QFETCH(std::optional<QString>, expected);

    // A next change of 1500 is always set, so the assertion below checks that no mode fills both
    // fields at once.
    const std::optional<StatusReport> report = decode(StatusBytes().mode(mode).holidayDays(days).nextChange(1500));
    QVERIFY(report);
    QCOMPARE(report->holidayLeft, expected);
    QVERIFY(!(report->holidayLeft && report->nextChange)); // the two panels share one place
}

void TestStatusPayloads::settingsChoices_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("season");
    QTest::addColumn<int>("web");
    QTest::addColumn<std::optional<int>>("modeButton");
    QTest::addColumn<bool>("winter");
    QTest::addColumn<bool>("webConnection");

    QTest::newRow("manual, summer, off") << 0 << 0 << 0 << std::optional<int>(0) << false << false;
    QTest::newRow("auto, winter, on") << 1 << 1 << 1 << std::optional<int>(1) << true << true;
    QTest::newRow("jolly") << 2 << 1 << 0 << std::optional<int>(2) << true << false;
    QTest::newRow("holiday") << 3 << 1 << 0 << std::optional<int>(3) << true << false;
    // An unknown mode leaves modeButton empty, so no mode button is checked.
    QTest::newRow("unknown mode checks none") << 4 << 1 << 0 << std::optional<int>() << true << false;
    QTest::newRow("any other season is winter") << 0 << 7 << 0 << std::optional<int>(0) << true << false;
    // Any nonzero web value, here 0xFF, means the web connection is on.
    QTest::newRow("any other web value is on") << 0 << 0 << 0xFF << std::optional<int>(0) << false << true;
}

void TestStatusPayloads::settingsChoices()
{
    QFETCH(int, mode);
    QFETCH(int, season);
    QFETCH(int, web);
    QFETCH(std::optional<int>, modeButton);
    QFETCH(bool, winter);
    QFETCH(bool, webConnection);

    const std::optional<StatusReport> report = decode(StatusBytes().mode(mode).season(season).webConnection(web));
    QVERIFY(report);
    QCOMPARE(report->modeButton, modeButton);
    QCOMPARE(report->winter, winter);
    QCOMPARE(report->webConnection, webConnection);
}

void TestStatusPayloads::incompleteReplyGivesNothing_data()
{
    QTest::addColumn<int>("length");
    // Every length here is short of a full reply, down to an empty one.
    for (int length : {0, 1, 8, 9, 16})
        QTest::addRow("%d bytes", length) << length;
}

void TestStatusPayloads::incompleteReplyGivesNothing()
{
    QFETCH(int, length);
    const QByteArray full = StatusBytes().roomTemperature(0xD7).mode(1).data();
    // Both decoders reject each short reply, not just the one producing texts.
    QVERIFY(!DecodeStatusReply(MakePacket(MessageCode::Status, full.left(length)), Italian));
    QVERIFY(!DecodeStatusValues(MakePacket(MessageCode::Status, full.left(length))));
}

void TestStatusPayloads::bytesPastTheReplyAreIgnored()
{
    const StatusBytes bytes = StatusBytes().roomTemperature(0xD7).mode(1).nextChange(1500).delta(3);
    const std::optional<StatusReport> longer =
        DecodeStatusReply(MakePacket(MessageCode::Status, bytes.data() + "\xFF\xFF\xFF"), Italian);
    const std::optional<StatusReport> exact = decode(bytes);
    QVERIFY(longer && exact);
    QCOMPARE(longer->temperature, exact->temperature);
    QCOMPARE(longer->nextChange, exact->nextChange);
    QCOMPARE(longer->delta, exact->delta);
}

// Records that say more than they hold, or a negative length, are read as far as they go.
void TestStatusPayloads::inconsistentRecordStaysInside_data()
{
    QTest::addColumn<int>("len");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<QString>("name");

    // len 17 over three bytes still decodes, and the name text holds only "ABC", the bytes
    // present.
    QTest::newRow("len past the data") << 17 << 3 << true << QString("ABC");
    // INT_MAX with no data decodes and gives an empty text, with no read past the buffer.
    QTest::newRow("huge len, no data") << INT_MAX << 0 << true << QString();
    // A negative len makes DecodeStatusReply return nothing, and the text is empty.
    QTest::newRow("negative len") << -1 << 4 << false << QString();
}

void TestStatusPayloads::inconsistentRecordStaysInside()
{
    QFETCH(int, len);
    QFETCH(int, dataSize);
    QFETCH(bool, decoded);
    QFETCH(QString, name);

    Packet pkt;
    pkt.code = Code(MessageCode::Status);
    pkt.len = len;
    pkt.data.resize(static_cast<std::size_t>(dataSize));
    // Fills the data with 'A', 'B', 'C' and so on, so the expected name shows how many bytes were
    // read.
    for (int i = 0; i < dataSize; ++i)
        pkt.data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>('A' + i);

    QCOMPARE(DecodeStatusReply(pkt, Italian).has_value(), decoded);
    QCOMPARE(PayloadText(pkt), name);
}

void TestStatusPayloads::payloadText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("Sala") << QString("Sala");
    QTest::newRow("empty") << QByteArray() << QString();
    // Each byte maps to the character of the same value: 0xE8 becomes è.
    QTest::newRow("latin-1 byte") << QByteArray("Cucina \xE8") << QString::fromUtf8("Cucina è");
    QTest::newRow("byte 255") << QByteArray("\xFF") << QString(QChar(0xFF));
    // A zero byte inside the name is kept as a character, unlike the zero padding.
    QTest::newRow("zero byte kept") << QByteArray("A\0B", 3) << QString::fromUtf16(u"A\0B", 3);
}

void TestStatusPayloads::payloadText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // MakePacket pads the data with zeros up to the digit count: they are not characters.
    QCOMPARE(PayloadText(MakePacket(MessageCode::Name, bytes)), expected);
}

// QTEST_APPLESS_MAIN creates no application object, since these decoders run without one.
QTEST_APPLESS_MAIN(TestStatusPayloads)
#include "tst_statuspayloads.moc"
