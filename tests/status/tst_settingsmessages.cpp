// The Settings tab's checks, the three messages it writes and the advanced-settings reply,
// without a window.
#include <QLocale>
#include <QTest>

#include "link/frames.h"
#include "status/settingsmessages.h"
#include "tests/status/statuspackets.h"

// Registering SettingsField lets it be used as a data column.
Q_DECLARE_METATYPE(SettingsField)

namespace {

// Italian uses a decimal comma and English a point; the rows check that each locale accepts its
// own separator and refuses the other.
const QLocale Italian(QLocale::Italian, QLocale::Italy);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// A tab that passes every check: 20,5 °C, 0 holiday days, delta 2, correction -0,5.
SettingsInput validInput(const QLocale &locale)
{
    SettingsInput input;
    input.manualTemperature = QStringLiteral("20") + locale.decimalPoint() + '5';
    input.holidayDays = QStringLiteral("0");
    input.delta = QStringLiteral("2");
    input.correction = QStringLiteral("-0") + locale.decimalPoint() + '5';
    return input;
}

QString &fieldText(SettingsInput &input, SettingsField field)
{
    switch (field) {
    case SettingsField::ManualTemperature:
        return input.manualTemperature;
    case SettingsField::HolidayDays:
        return input.holidayDays;
    case SettingsField::Delta:
        return input.delta;
    default:
        break;
    }
    return input.correction;
}

// The field's value on the wire once checked.
int checkedValue(const SettingsInput &input, SettingsField field, const QLocale &locale)
{
    // CheckAdvanced alone checks the correction and CheckSettings checks the other three; std::get
    // throws if the check refused the input, and oneField calls this only after FirstInvalidField
    // found nothing.
    if (field == SettingsField::Correction)
        return std::get<AdvancedValues>(CheckAdvanced(input, locale)).correction;
    const auto values = std::get<SettingsValues>(CheckSettings(input, locale));
    switch (field) {
    case SettingsField::ManualTemperature:
        return values.manualTemperature;
    case SettingsField::HolidayDays:
        return values.holidayDays;
    default:
        return values.delta;
    }
}

} // namespace

// Works on SettingsInput values and the check, build and decode functions directly, with no
// window, so each row pins down one rule of the Settings tab.
class TestSettingsMessages : public QObject {
    Q_OBJECT

private slots:
    void oneField_data();
    void oneField();
    void firstBadFieldIsReported_data();
    void firstBadFieldIsReported();
    void eachMessageChecksItsOwnFields();
    void choiceNotMadeSendsTheReported_data();
    void choiceNotMadeSendsTheReported();
    void messages_data();
    void messages();
    void tabToSettingsFrame();
    void advancedReply_data();
    void advancedReply();
    void shortAdvancedReplyGivesNothing_data();
    void shortAdvancedReplyGivesNothing();
};

void TestSettingsMessages::oneField_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<SettingsField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // on the wire; -1000 when the check fails

    // Fails is the same -1000 that oneField checks for.
    constexpr int Fails = -1000;
    const auto temperature = SettingsField::ManualTemperature;
    const auto days = SettingsField::HolidayDays;
    const auto delta = SettingsField::Delta;
    const auto correction = SettingsField::Correction;

    // Temperatures run from 5 to 40 degrees and go out in tenths, 5 giving 50 and 40,0 giving 400;
    // 4,9 and 40,1 fall outside, and a second decimal fails even when it is zero, as in 20,50.
    QTest::newRow("temperature 4,9") << Italian << temperature << "4,9" << Fails;
    QTest::newRow("temperature 5") << Italian << temperature << "5" << 50;
    QTest::newRow("temperature 40") << Italian << temperature << "40" << 400;
    QTest::newRow("temperature 40,0") << Italian << temperature << "40,0" << 400;
    QTest::newRow("temperature 40,04 second decimal") << Italian << temperature << "40,04" << Fails;
    QTest::newRow("temperature 40,1") << Italian << temperature << "40,1" << Fails;
    QTest::newRow("temperature 20,55 second decimal") << Italian << temperature << "20,55" << Fails;
    QTest::newRow("temperature 20.55 English") << English << temperature << "20.55" << Fails;
    QTest::newRow("temperature 20,50 second decimal") << Italian << temperature << "20,50" << Fails;
    // Exponents are refused in both locales, and so are group separators, words and the other
    // locale's decimal separator.
    QTest::newRow("temperature 1e1 exponent") << Italian << temperature << "1e1" << Fails;
    QTest::newRow("temperature 1e1 English") << English << temperature << "1e1" << Fails;
    QTest::newRow("temperature 2,05E1 exponent") << Italian << temperature << "2,05E1" << Fails;
    QTest::newRow("temperature 20.5 Italian") << Italian << temperature << "20.5" << Fails;
    QTest::newRow("temperature 20.5 English") << English << temperature << "20.5" << 205;
    QTest::newRow("temperature 20,5 English") << English << temperature << "20,5" << Fails;
    QTest::newRow("temperature 1.000 grouped") << Italian << temperature << "1.000" << Fails;
    QTest::newRow("temperature empty") << Italian << temperature << "" << Fails;
    QTest::newRow("temperature word") << Italian << temperature << "venti" << Fails;
    // Holiday days are whole numbers from 0 to 254 and go out unscaled; the delta passes at 9 and
    // fails at 10.
    QTest::newRow("days 254") << Italian << days << "254" << 254;
    QTest::newRow("days 255") << Italian << days << "255" << Fails;
    QTest::newRow("days 0") << Italian << days << "0" << 0;
    QTest::newRow("days -1") << Italian << days << "-1" << Fails;
    QTest::newRow("days 1,5 not whole") << Italian << days << "1,5" << Fails;
    QTest::newRow("days empty") << Italian << days << "" << Fails;
    QTest::newRow("delta 9") << Italian << delta << "9" << 9;
    QTest::newRow("delta 10") << Italian << delta << "10" << Fails;
    QTest::newRow("delta empty") << Italian << delta << "" << Fails;
    // The correction runs from -9 to 9 degrees and goes out in tenths, so -9 gives -90 and -0,5
    // gives -5; as with the temperature, one decimal at most.
    QTest::newRow("correction -9") << Italian << correction << "-9" << -90;
    QTest::newRow("correction -9,1") << Italian << correction << "-9,1" << Fails;
    QTest::newRow("correction 9") << Italian << correction << "9" << 90;
    QTest::newRow("correction 9,1") << Italian << correction << "9,1" << Fails;
    QTest::newRow("correction -0,5") << Italian << correction << "-0,5" << -5;
    QTest::newRow("correction -0,55 second decimal") << Italian << correction << "-0,55" << Fails;
    QTest::newRow("correction 5e-1 exponent") << Italian << correction << "5e-1" << Fails;
    QTest::newRow("correction -0.5 English") << English << correction << "-0.5" << -5;
    QTest::newRow("correction -0.5 Italian") << Italian << correction << "-0.5" << Fails;
    QTest::newRow("correction empty") << Italian << correction << "" << Fails;
}

void TestSettingsMessages::oneField()
{
    QFETCH(QLocale, locale);
    QFETCH(SettingsField, field);
    QFETCH(QString, text);
    QFETCH(int, value);

    // Starting from valid input leaves the changed field as the only one that can fail, so
    // FirstInvalidField must name exactly that field.
    SettingsInput input = validInput(locale);
    fieldText(input, field) = text;
    const std::optional<SettingsField> invalid = FirstInvalidField(input, locale);
    // A passing field must also give the expected wire value, read back through its own check.
    if (value == -1000) {
        QCOMPARE(invalid, std::optional(field));
    } else {
        QCOMPARE(invalid, std::nullopt);
        QCOMPARE(checkedValue(input, field, locale), value);
    }
}

void TestSettingsMessages::firstBadFieldIsReported_data()
{
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<SettingsField>("first");
    QTest::addColumn<QString>("message");

    // Fields are checked in the order temperature, days, delta, correction, and the first bad one
    // is reported even when later ones are bad too.
    QTest::newRow("all four bad") << "4,9"
                                  << "255"
                                  << "10"
                                  << "-9,1" << SettingsField::ManualTemperature << "Valore temperatura non valido";
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "" << SettingsField::ManualTemperature << "Valore temperatura non valido";
    QTest::newRow("days, delta, correction bad")
        << "20"
        << "255"
        << "10"
        << "x" << SettingsField::HolidayDays << "Valore giorni di vacanza non valido";
    QTest::newRow("delta and correction bad") << "20"
                                              << "3"
                                              << ""
                                              << "9,1" << SettingsField::Delta << "Valore delta non valido";
    QTest::newRow("correction bad") << "20"
                                    << "3"
                                    << "4"
                                    << "20.5" << SettingsField::Correction << "Valore correzione non valido";
}

void TestSettingsMessages::firstBadFieldIsReported()
{
    QFETCH(QString, temperature);
    QFETCH(QString, days);
    QFETCH(QString, delta);
    QFETCH(QString, correction);
    QFETCH(SettingsField, first);
    QFETCH(QString, message);

    // The aggregate fills temperature, days, delta and correction in that order; the other members
    // keep their defaults.
    const SettingsInput input{temperature, days, delta, correction};
    QCOMPARE(FirstInvalidField(input, Italian), std::optional(first));
    QCOMPARE(InvalidFieldMessage(first), message);
}

// The settings message never looks at the correction, the advanced message only at it.
void TestSettingsMessages::eachMessageChecksItsOwnFields()
{
    SettingsInput badCorrection = validInput(Italian);
    // 10 is outside the correction's range, which only the advanced check notices.
    badCorrection.correction = QStringLiteral("10");
    QVERIFY(std::holds_alternative<SettingsValues>(CheckSettings(badCorrection, Italian)));
    QCOMPARE(std::get<SettingsField>(CheckAdvanced(badCorrection, Italian)), SettingsField::Correction);

    // Every field but the correction is out of range: the settings check names the temperature
    // first, while the advanced check passes and gives -9 as -90.
    SettingsInput badOthers{QStringLiteral("0"), QStringLiteral("999"), QStringLiteral("99"), QStringLiteral("-9")};
    QCOMPARE(std::get<SettingsField>(CheckSettings(badOthers, Italian)), SettingsField::ManualTemperature);
    QCOMPARE(std::get<AdvancedValues>(CheckAdvanced(badOthers, Italian)).correction, -90);
}

// A mode or a sensitivity with no button checked (the thermostat reported a value the tab has
// none for) is not sent as 0: the reported value goes back as it is. Only with nothing reported
// does the send stop, after the typed fields of its message.
void TestSettingsMessages::choiceNotMadeSendsTheReported_data()
{
    QTest::addColumn<int>("mode");         // -1: no button checked
    QTest::addColumn<int>("reportedMode"); // -1: nothing reported
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("reportedSensitivity");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("first");         // the send button's message; empty: none
    QTest::addColumn<QString>("settingsFrame"); // or the message of its refusal
    QTest::addColumn<QString>("advancedFrame");

    const QString noMode("Modo non scelto");
    const QString noSensitivity = QString::fromUtf8("Sensibilità non scelta");
    // 20,5 °C (CD 00), summer, 0 days, web off; correction -0,5 (FB).
    QTest::newRow("no mode, 7 reported") << -1 << 7 << 0 << -1 << "2" << QString() << "*MK170E*CD000700000002#"
                                         << "*MK1C04*FB00#";
    // With no button checked, the reported 7 fills the mode's place in the settings frame and the
    // reported 9 fills the sensitivity's place in the advanced frame.
    QTest::newRow("no sensitivity, 9 reported") << 0 << -1 << -1 << 9 << "2" << QString() << "*MK170E*CD000000000002#"
                                                << "*MK1C04*FB09#";
    // With buttons checked, their values 1 and 2 go out and the reported 7 and 9 are ignored.
    QTest::newRow("a checked button goes, not the reported")
        << 1 << 7 << 2 << 9 << "2" << QString() << "*MK170E*CD000100000002#"
        << "*MK1C04*FB02#";
    // With no mode and none reported, only the settings message is refused; the advanced frame
    // still goes out.
    QTest::newRow("no mode, none reported") << -1 << -1 << 0 << 9 << "2" << noMode << noMode << "*MK1C04*FB00#";
    QTest::newRow("no sensitivity, none reported")
        << 0 << 7 << -1 << -1 << "2" << noSensitivity << "*MK170E*CD000000000002#" << noSensitivity;
    // With both choices missing, the send button names the mode first.
    QTest::newRow("neither, none reported: the mode")
        << -1 << -1 << -1 << -1 << "2" << noMode << noMode << noSensitivity;
    // The bad delta is reported, while the missing choices are covered by the reported 7 and 9;
    // the advanced frame does not depend on the delta.
    QTest::newRow("a bad delta first") << -1 << 7 << -1 << 9 << "10"
                                       << "Valore delta non valido"
                                       << "Valore delta non valido"
                                       << "*MK1C04*FB09#";
}

void TestSettingsMessages::choiceNotMadeSendsTheReported()
{
    QFETCH(int, mode);
    QFETCH(int, reportedMode);
    QFETCH(int, sensitivity);
    QFETCH(int, reportedSensitivity);
    QFETCH(QString, delta);
    QFETCH(QString, first);
    QFETCH(QString, settingsFrame);
    QFETCH(QString, advancedFrame);

    // A -1 in a column becomes an empty optional.
    const auto given = [](int value) { return value < 0 ? std::nullopt : std::optional(value); };
    // Shows a frame as its text and a refusal as its field's message, so one string column can
    // hold either; the missing-choice messages therefore also come from SettingsField values.
    const auto shown = [](const Checked<QString> &frame) {
        const auto *text = std::get_if<QString>(&frame);
        return text ? *text : InvalidFieldMessage(std::get<SettingsField>(frame));
    };
    SettingsInput input = validInput(Italian);
    input.delta = delta;
    input.mode = given(mode);
    input.reportedMode = given(reportedMode);
    input.sensitivity = given(sensitivity);
    input.reportedSensitivity = given(reportedSensitivity);
    const std::optional<SettingsField> invalid = FirstInvalidField(input, Italian);
    // The send button's message is the first refusal across both messages, or empty when both
    // would go out.
    QCOMPARE(invalid ? InvalidFieldMessage(*invalid) : QString(), first);
    QCOMPARE(shown(SettingsFrame(input, Italian)), settingsFrame);
    QCOMPARE(shown(AdvancedFrame(input, Italian)), advancedFrame);
}

void TestSettingsMessages::messages_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("expected");

    // Wraps the value encoders in frames, so each row compares a whole frame string.
    const auto settings = [](const SettingsValues &values) {
        return Frames::Build(MessageCode::Settings, SettingsData(values));
    };
    const auto advanced = [](const AdvancedValues &values) {
        return Frames::Build(MessageCode::Advanced, AdvancedData(values));
    };
    const auto clock = [](int year, int month, int day, int hour, int minute) {
        return Frames::Build(MessageCode::Clock,
                             ClockData(QDateTime(QDate(year, month, day), QTime(hour, minute, 59))));
    };

    // SettingsValues holds the temperature in tenths, mode, winter, days, web connection and
    // delta, in that order; the frame carries the temperature low byte first, 205 = 0xCD as CD00,
    // and then one byte for each of the others.
    QTest::newRow("settings 20,5 auto winter web delta 2")
        << settings({205, 1, true, 0, true, 2}) << "*MK170E*CD000101000102#";
    // 400 tenths is 0x0190, sent as 9001, and 254 days is FE.
    QTest::newRow("settings 40 holiday summer 254 days delta 9")
        << settings({400, 3, false, 254, false, 9}) << "*MK170E*90010300FE0009#";
    QTest::newRow("settings 5 manual") << settings({50, 0, true, 1, false, 0}) << "*MK170E*32000001010000#";
    // The correction goes out as one signed byte in two's complement, -90 as A6 and -5 as FB,
    // followed by the sensitivity: by the rows' names 0 is high, 1 medium and 2 low.
    QTest::newRow("advanced -9 high") << advanced({-90, 0}) << "*MK1C04*A600#";
    QTest::newRow("advanced -0,5 low") << advanced({-5, 2}) << "*MK1C04*FB02#";
    QTest::newRow("advanced 9 medium") << advanced({90, 1}) << "*MK1C04*5A01#";
    // The clock frame holds the year minus 2000, month, day, weekday from Monday 1 to Sunday 7,
    // hour and minute, one byte each; the 59 seconds given are dropped, so the Tuesday row becomes
    // 0D 0C 1F 02 17 3B.
    QTest::newRow("clock 31 Dec 2013 23:59, a Tuesday") << clock(2013, 12, 31, 23, 59) << "*MK030C*0D0C1F02173B#";
    QTest::newRow("clock 3 Mar 2024 00:00, a Sunday") << clock(2024, 3, 3, 0, 0) << "*MK030C*180303070000#";
    QTest::newRow("clock 1 Jan 2000, a Saturday") << clock(2000, 1, 1, 12, 30) << "*MK030C*000101060C1E#";
}

void TestSettingsMessages::messages()
{
    QFETCH(QString, frame);
    QFETCH(QString, expected);
    QCOMPARE(frame, expected);
}

// From what the tab holds to the frame: the choices go through unchanged.
void TestSettingsMessages::tabToSettingsFrame()
{
    SettingsInput input = validInput(Italian);
    // With the valid input, these choices give the same frames as the first settings row and the
    // -0,5 low advanced row.
    input.mode = 1;
    input.winter = true;
    input.webConnection = true;
    input.sensitivity = 2;
    const auto settings = std::get<SettingsValues>(CheckSettings(input, Italian));
    const auto advanced = std::get<AdvancedValues>(CheckAdvanced(input, Italian));
    QCOMPARE(Frames::Build(MessageCode::Settings, SettingsData(settings)), QString("*MK170E*CD000101000102#"));
    QCOMPARE(Frames::Build(MessageCode::Advanced, AdvancedData(advanced)), QString("*MK1C04*FB02#"));
}

void TestSettingsMessages::advancedReply_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<int>("sensitivity"); // -1: none checked
    QTest::addColumn<int>("tenths");      // the correction as a number

    // The first byte is the correction in signed tenths, shown with one decimal in the locale's
    // format; the second is the sensitivity, which checks a button for 0, 1 and 2 but none for 3
    // or 255.
    QTest::newRow("-0,5 high") << Italian << QByteArray("\xFB\x00", 2) << "-0,5" << 0 << -5;
    QTest::newRow("-0.5 English") << English << QByteArray("\xFB\x00", 2) << "-0.5" << 0 << -5;
    QTest::newRow("-9,0 low") << Italian << QByteArray("\xA6\x02", 2) << "-9,0" << 2 << -90;
    QTest::newRow("9,0 medium") << Italian << QByteArray("\x5A\x01", 2) << "9,0" << 1 << 90;
    QTest::newRow("zero, sensitivity 3") << Italian << QByteArray("\x00\x03", 2) << "0,0" << -1 << 0;
    // 0x7F and 0x80 are the ends of the signed range, 127 and -128 tenths.
    QTest::newRow("largest, sensitivity 255") << Italian << QByteArray("\x7F\xFF", 2) << "12,7" << -1 << 127;
    QTest::newRow("smallest") << Italian << QByteArray("\x80\x00", 2) << "-12,8" << 0 << -128;
    // Bytes past the second are ignored.
    QTest::newRow("extra byte ignored") << Italian << QByteArray("\x01\x01\x07", 3) << "0,1" << 1 << 1;
}

void TestSettingsMessages::advancedReply()
{
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, correction);
    QFETCH(int, sensitivity);
    QFETCH(int, tenths);

    const Packet packet = MakePacket(MessageCode::AdvancedRequest, bytes);
    const std::optional<AdvancedReport> report = DecodeAdvancedReply(packet, locale);
    QVERIFY(report);
    QCOMPARE(report->correction, correction);
    // A sensitivity with no matching button comes back as an empty optional.
    QCOMPARE(report->sensitivity, sensitivity < 0 ? std::nullopt : std::optional(sensitivity));
    const std::optional<AdvancedValues> values = DecodeAdvancedValues(packet);
    QVERIFY(values);
    QCOMPARE(values->correction, tenths);
    // The raw sensitivity byte is kept even when no button matches; going through uint8_t turns
    // 0xFF into 255 rather than -1 where char is signed.
    QCOMPARE(values->sensitivity, static_cast<int>(static_cast<std::uint8_t>(bytes.at(1))));
}

void TestSettingsMessages::shortAdvancedReplyGivesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no data") << QByteArray();
    // MakePacket pads the data to twice its length, so the one-byte row still holds two bytes and
    // only len shows that the reply is short.
    QTest::newRow("one byte") << QByteArray("\xFB", 1);
}

void TestSettingsMessages::shortAdvancedReplyGivesNothing()
{
    QFETCH(QByteArray, bytes);
    // Both decoders must give nothing for a reply shorter than two bytes.
    QCOMPARE(DecodeAdvancedReply(MakePacket(MessageCode::AdvancedRequest, bytes), Italian), std::nullopt);
    QVERIFY(!DecodeAdvancedValues(MakePacket(MessageCode::AdvancedRequest, bytes)));
}

QTEST_MAIN(TestSettingsMessages)
#include "tst_settingsmessages.moc"
