// What tepidora-cli prints, without a thermostat: the JSON shape of each command's result, its
// text lines (the window's texts), and the settings `set` makes of what was read and given.
#include <QJsonDocument>
#include <QLocale>
#include <QTest>

#include "cli/results.h"
#include "cli/settingschanges.h"
#include "link/frames.h"
#include "tests/programs/programtestutil.h"

using namespace Cli;

// Checks the command-line tool's formatting functions with no network. Each test feeds hand-built
// status and advanced readings, program points, thermostat lists or typed settings changes, and
// compares the JSON object or the Italian-locale text it gets back. Rows start from status(), one
// fixed reading, and change it through with(), so each row states only what differs. The last two
// tests cover the `set` command's two stages: FirstInvalidChange finds the first bad typed value,
// and MergedSettings lays the given changes over what was read, giving either the two frames or a
// refused field.
Q_DECLARE_METATYPE(StatusValues)
Q_DECLARE_METATYPE(AdvancedValues)
Q_DECLARE_METATYPE(SettingsChanges)

namespace {

// Passed to every text function so the decimal comma and the Italian day names appear whatever the
// machine's own locale is.
const QLocale Italian(QLocale::Italian, QLocale::Italy);

// A malformed literal makes fromJson return a null document, whose object() is empty. That is why
// the JSON tests first check that their expectation is not empty.
QJsonObject json(const char *text) { return QJsonDocument::fromJson(text).object(); }

// The simulator's status: 21.5 °C, set point 20, Auto, Monday 07:05, winter, manual 18.0, delta 5.
StatusValues status()
{
    StatusValues values;
    // Temperatures are kept in tenths of a degree: 215 prints as 21.5 and 200 as 20.
    values.roomTemperature = 215;
    values.setPoint = 200;
    values.mode = 1;
    values.season = 1;
    // With no next change, the JSON "nextChange" is null and the text has no "Cambia alle" line.
    values.nextChange = NoNextChange;
    values.clockDay = 1;
    values.clockHour = 7;
    values.clockMinute = 5;
    values.manualTemperature = 180;
    values.delta = 5;
    return values;
}

// Takes the values by copy and returns the changed copy, so status() gives the same reading to
// every row.
StatusValues with(StatusValues values, const std::function<void(StatusValues &)> &change)
{
    change(values);
    return values;
}

// Builds the list in the order given, moving each entry into Add.
KnownThermostatList devices(const QList<QPair<QString, QString>> &addressesAndNames)
{
    KnownThermostatList list;
    for (const auto &[address, name] : addressesAndNames) {
        KnownThermostat device;
        device.ipdev = address;
        device.name = name;
        list.Add(std::move(device));
    }
    return list;
}

} // namespace

class TestCliResults : public QObject {
    Q_OBJECT
private slots:
    void statusJson_data();
    void statusJson();
    void statusText_data();
    void statusText();
    void settings_data();
    void settings();
    void clock();
    void programJson_data();
    void programJson();
    void programText();
    void thermostats();
    void controlCharactersAreShownEscaped_data();
    void controlCharactersAreShownEscaped();
    void jsonIsOneLine();
    void firstInvalidChange_data();
    void firstInvalidChange();
    void mergedSettings_data();
    void mergedSettings();
};

void TestCliResults::statusJson_data()
{
    QTest::addColumn<StatusValues>("values");
    QTest::addColumn<QJsonObject>("expected");

    // The second argument of StatusJson, "Sala", becomes the "name" member in every row.
    QTest::newRow("the simulator's") << status()
                                     << json(R"({"temperature":21.5,"setPoint":20,"mode":"auto","clock":{"day":"monday",
        "hour":7,"minute":5},"season":"winter","nextChange":null,"holidayDays":0,"name":"Sala"})");
    // 1500 minutes from Monday 00:00 is 1440 + 60, so the next change is Tuesday 01:00.
    QTest::newRow("auto: next change with its day")
        << with(status(), [](StatusValues &v) { v.nextChange = 1500; })
        << json(R"({"temperature":21.5,"setPoint":20,"mode":"auto","clock":{"day":"monday","hour":7,"minute":5},
        "season":"winter","nextChange":{"day":"tuesday","hour":1,"minute":0},"holidayDays":0,"name":"Sala"})");
    // Mode 2 is Jolly. The same minute 1500 keeps hour 1 and minute 0, but its day is null, just
    // as the Jolly program's points carry no day.
    QTest::newRow("jolly: next change without a day")
        << with(status(), [](StatusValues &v) { v.mode = 2, v.nextChange = 1500; })
        << json(R"({"temperature":21.5,"setPoint":20,"mode":"jolly","clock":{"day":"monday","hour":7,"minute":5},
        "season":"winter","nextChange":{"day":null,"hour":1,"minute":0},"holidayDays":0,"name":"Sala"})");
    // Mode 0 hides the next change even though nextChange is set; season 0 reads as summer.
    QTest::newRow("manual: no next change shown")
        << with(status(), [](StatusValues &v) { v.mode = 0, v.nextChange = 1500, v.season = 0; })
        << json(R"({"temperature":21.5,"setPoint":20,"mode":"manual","clock":{"day":"monday","hour":7,"minute":5},
        "season":"summer","nextChange":null,"holidayDays":0,"name":"Sala"})");
    // Day 7 is Sunday, 195 tenths is 19.5, and holidayDays is printed as given.
    QTest::newRow("holiday, days left, Sunday") << with(status(), [](StatusValues &v) {
        v.mode = 3, v.holidayDays = 5, v.clockDay = 7, v.roomTemperature = 195;
    }) << json(R"({"temperature":19.5,"setPoint":20,"mode":"holiday","clock":{"day":"sunday","hour":7,"minute":5},
        "season":"winter","nextChange":null,"holidayDays":5,"name":"Sala"})");
    // Mode 4 and day 8 are not in the tables, so they become null. Season 7 still reads as winter:
    // among these rows only 0 gives summer.
    QTest::newRow("values outside the tables are null")
        << with(status(), [](StatusValues &v) { v.mode = 4, v.clockDay = 8, v.season = 7; })
        << json(R"({"temperature":21.5,"setPoint":20,"mode":null,"clock":{"day":null,"hour":7,"minute":5},
        "season":"winter","nextChange":null,"holidayDays":0,"name":"Sala"})");
    // Day 0 is null like day 8. 10080 is 7 × 1440, one past the week's last minute, so its day is
    // null while hour and minute come from 10080 mod 1440 = 0.
    QTest::newRow("clock day 0, next change beyond the week")
        << with(status(), [](StatusValues &v) { v.clockDay = 0, v.nextChange = 10080; })
        << json(R"({"temperature":21.5,"setPoint":20,"mode":"auto","clock":{"day":null,"hour":7,"minute":5},
        "season":"winter","nextChange":{"day":null,"hour":0,"minute":0},"holidayDays":0,"name":"Sala"})");
}

void TestCliResults::statusJson()
{
    QFETCH(StatusValues, values);
    QFETCH(QJsonObject, expected);
    // Guards against a malformed expected literal, which would parse to an empty object.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(StatusJson(values, "Sala"), expected);
}

void TestCliResults::statusText_data()
{
    QTest::addColumn<StatusValues>("values");
    QTest::addColumn<QString>("expected");

    // One decimal is always shown, so 200 becomes "20,0". The "Cambia alle" line appears because
    // auto mode has a next change. The name given to StatusText is the last line.
    QTest::newRow("auto with a next change")
        << with(status(), [](StatusValues &v) { v.nextChange = 1500; })
        << "Temperatura 21,5 °C\nImpostazione 20,0 °C\nModo: Auto\nLunedì 07:05\nFunzione: Inverno\n"
           "Cambia alle : Martedì 01:00\nCaffè\n";
    // In holiday mode the days left take the place of the next-change line, and season 0 prints
    // "Estate".
    QTest::newRow("holiday with days left")
        << with(status(), [](StatusValues &v) { v.mode = 3, v.holidayDays = 4, v.season = 0; })
        << "Temperatura 21,5 °C\nImpostazione 20,0 °C\nModo: Vacanze\nLunedì 07:05\nFunzione: Estate\n"
           "Giorni di vacanza rimasti: 4\nCaffè\n";
    // With neither a next change nor holiday days, the name line follows the season line directly.
    QTest::newRow("neither") << status()
                             << "Temperatura 21,5 °C\nImpostazione 20,0 °C\nModo: Auto\nLunedì 07:05\n"
                                "Funzione: Inverno\nCaffè\n";
}

void TestCliResults::statusText()
{
    QFETCH(StatusValues, values);
    QFETCH(QString, expected);
    QCOMPARE(StatusText(values, QString::fromUtf8("Caffè"), Italian), expected);
}

void TestCliResults::settings_data()
{
    QTest::addColumn<StatusValues>("values");
    QTest::addColumn<AdvancedValues>("advanced");
    QTest::addColumn<QJsonObject>("expectedJson");
    QTest::addColumn<QString>("expectedText");

    // AdvancedValues holds the correction in tenths and the sensitivity: -5 is -0.5 and 1 is
    // "medium" / "media". The text prints web off as "no".
    QTest::newRow("the simulator's")
        << status() << AdvancedValues{-5, 1}
        << json(R"({"mode":"auto","manualTemperature":18,"holidayDays":0,"season":"winter","webConnection":false,
        "delta":5,"correction":-0.5,"sensitivity":"medium"})")
        << "Modo attivo: Auto\nTemperatura: 18,0\nGiorni di vacanza: 0\nFunzione attiva: Inverno\n"
           "Connessione web: no\nDelta ( decimi di grado ): 5\nCorrezione: -0,5\nSensibilita media\n";
    // Correction 90 is 9 in JSON and "9,0" in text; sensitivity 2 is low; manual 205 is 20.5. The
    // settings text calls mode 3 "Vacanza", where the status text says "Vacanze".
    QTest::newRow("holiday, summer, web on, low")
        << with(status(),
                [](StatusValues &v) {
                    v.mode = 3, v.season = 0, v.webConnection = true, v.holidayDays = 12, v.manualTemperature = 205;
                })
        << AdvancedValues{90, 2}
        << json(R"({"mode":"holiday","manualTemperature":20.5,"holidayDays":12,"season":"summer",
        "webConnection":true,"delta":5,"correction":9,"sensitivity":"low"})")
        << "Modo attivo: Vacanza\nTemperatura: 20,5\nGiorni di vacanza: 12\nFunzione attiva: Estate\n"
           "Connessione web: sì\nDelta ( decimi di grado ): 5\nCorrezione: 9,0\nSensibilita bassa\n";
    // Mode 9 and sensitivity 3 are not in the tables: null in JSON and "?" in text. Correction
    // -128 still converts, to -12.8.
    QTest::newRow("values outside the tables")
        << with(status(), [](StatusValues &v) { v.mode = 9; }) << AdvancedValues{-128, 3}
        << json(R"({"mode":null,"manualTemperature":18,"holidayDays":0,"season":"winter","webConnection":false,
        "delta":5,"correction":-12.8,"sensitivity":null})")
        << "Modo attivo: ?\nTemperatura: 18,0\nGiorni di vacanza: 0\nFunzione attiva: Inverno\n"
           "Connessione web: no\nDelta ( decimi di grado ): 5\nCorrezione: -12,8\nSensibilita ?\n";
}

void TestCliResults::settings()
{
    QFETCH(StatusValues, values);
    QFETCH(AdvancedValues, advanced);
    QFETCH(QJsonObject, expectedJson);
    QFETCH(QString, expectedText);
    QVERIFY(!expectedJson.isEmpty());
    // One reading has to give both forms, so the JSON and the text are checked from the same row.
    QCOMPARE(SettingsJson(values, advanced), expectedJson);
    QCOMPARE(SettingsText(values, advanced, Italian), expectedText);
}

// 31 December 2013 was a Tuesday.
void TestCliResults::clock()
{
    // The 40 seconds are dropped, not rounded: the output stays at 23:59 on the 31st.
    const QDateTime sent(QDate(2013, 12, 31), QTime(23, 59, 40));
    QCOMPARE(ClockJson(sent), json(R"({"date":"2013-12-31","day":"tuesday","hour":23,"minute":59})"));
    QCOMPARE(ClockText(sent), QString::fromUtf8("Martedì 23:59\n"));
}

void TestCliResults::programJson_data()
{
    QTest::addColumn<bool>("week");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QJsonObject>("expected");

    // 390 is 6 × 60 + 30, Monday 06:30. 10079 is 6 × 1440 + 1439, Sunday 23:59. 10080 lies past
    // the week, so its day, hour and minute are null while its temperature, 160, is kept as 16.
    QTest::newRow("week: Monday 06:30, Sunday 23:59, beyond the week")
        << true << Points{{390, 205}, {10079, 170}, {10080, 160}} << QString() << json(R"({"program":"week","points":[
            {"time":390,"day":"monday","hour":6,"minute":30,"temperature":20.5},
            {"time":10079,"day":"sunday","hour":23,"minute":59,"temperature":17},
            {"time":10080,"day":null,"hour":null,"minute":null,"temperature":16}]})");
    // For the Jolly program the points have no "day" key at all. 1439 is the day's last minute and
    // 1440 lies past it, giving a null hour and minute. A non-empty file name adds the "file"
    // member.
    QTest::newRow("jolly: no day, beyond the day, saved")
        << false << Points{{0, 160}, {1439, 205}, {1440, 180}} << "/tmp/festa.jl"
        << json(R"({"program":"jolly","file":"/tmp/festa.jl","points":[
            {"time":0,"hour":0,"minute":0,"temperature":16},
            {"time":1439,"hour":23,"minute":59,"temperature":20.5},
            {"time":1440,"hour":null,"minute":null,"temperature":18}]})");
    // An empty program still gives a "points" array, and an empty file name leaves out the "file"
    // member.
    QTest::newRow("empty") << true << Points{} << QString() << json(R"({"program":"week","points":[]})");
}

void TestCliResults::programJson()
{
    QFETCH(bool, week);
    QFETCH(Points, points);
    QFETCH(QString, file);
    QFETCH(QJsonObject, expected);
    QVERIFY(!expected.isEmpty());
    ProgramPointList program;
    // Fill loads the (time, temperature) pairs into the list the formatting functions take.
    Fill(program, points);
    QCOMPARE(ProgramJson(program, week, file), expected);
}

void TestCliResults::programText()
{
    ProgramPointList program;
    // 1380 minutes is 23 × 60, so the second point prints as Monday 23:00.
    Fill(program, {{390, 205}, {1380, 160}});
    QCOMPARE(ProgramText(program, true, Italian),
             QString::fromUtf8("Lunedì 06:30 Temperatura 20,5 °C\nLunedì 23:00 Temperatura 16,0 °C\n"));
    // With week set to false the day names are dropped and only the time is printed.
    QCOMPARE(ProgramText(program, false, Italian),
             QString::fromUtf8("06:30 Temperatura 20,5 °C\n23:00 Temperatura 16,0 °C\n"));
    // The arguments are the week flag, the file name and the truncated flag; false gives "jolly".
    QCOMPARE(ProgramPutJson(false, "festa.jl", true),
             json(R"({"program":"jolly","file":"festa.jl","truncated":true})"));
}

void TestCliResults::thermostats()
{
    const KnownThermostatList found = devices({{"127.0.0.2", "Sala"}, {"127.0.0.3", "Camera da letto"}});
    // One "address name" line per thermostat, in list order.
    QCOMPARE(FoundText(found), QString("127.0.0.2 Sala\n127.0.0.3 Camera da letto\n"));
    QCOMPARE(FoundJson(found), json(R"({"thermostats":[{"address":"127.0.0.2","name":"Sala"},
        {"address":"127.0.0.3","name":"Camera da letto"}]})"));
    // An empty list gives an empty string, while its JSON keeps an empty "thermostats" array.
    QCOMPARE(FoundText(KnownThermostatList()), QString());
    QCOMPARE(FoundJson(KnownThermostatList()), json(R"({"thermostats":[]})"));

    // SensorRow holds the name, then the address, then the active flag. KnownText starts an active
    // row with "* " and any other with two spaces, so the addresses line up.
    const QList<Sensors::SensorRow> rows{{"Sala", "127.0.0.2", false}, {"Camera", "127.0.0.3", true}};
    QCOMPARE(KnownText(rows), QString("  127.0.0.2 Sala\n* 127.0.0.3 Camera\n"));
    QCOMPARE(KnownJson(rows), json(R"({"thermostats":[{"address":"127.0.0.2","name":"Sala","active":false},
        {"address":"127.0.0.3","name":"Camera","active":true}]})"));
}

// A name from the network or the settings file never reaches the terminal as a control
// sequence: in the lines each control character is \xHH; JSON carries the name as it is.
void TestCliResults::controlCharactersAreShownEscaped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // "\x1b" is ESC; the escaped form writes each control character as a backslash, an x and two
    // lowercase hex digits.
    QTest::newRow("colour") << "\x1b[31mSala\x1b[0m"
                            << "\\x1b[31mSala\\x1b[0m";
    QTest::newRow("window title") << "\x1b]0;preso\x07"
                                  << "\\x1b]0;preso\\x07";
    // CR and LF are escaped too, so a name cannot print what looks like a second thermostat line.
    QTest::newRow("a line of its own") << "Sala\r\n127.0.0.9 Falso"
                                       << "Sala\\x0d\\x0a127.0.0.9 Falso";
    QTest::newRow("tab and delete") << "a\tb\x7f"
                                    << "a\\x09b\\x7f";
    // The bytes C2 9B are UTF-8 for U+009B, a C1 control. It is shown as \x9b from its code point,
    // not its UTF-8 bytes. The literal is split because a C++ hex escape is greedy and would
    // otherwise take "31" as part of it.
    QTest::newRow("C1 control sequence introducer") << QString::fromUtf8("\xc2\x9b"
                                                                         "31m")
                                                    << "\\x9b31m";
    // The non-breaking space, ÿ and è pass through unchanged, and the backslash is not doubled.
    QTest::newRow("printable Latin-1 and a backslash") << QString::fromUtf8("Caff\xc3\xa8 \\ \xc2\xa0\xc3\xbf")
                                                       << QString::fromUtf8("Caff\xc3\xa8 \\ \xc2\xa0\xc3\xbf");
}

void TestCliResults::controlCharactersAreShownEscaped()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // The name is the status text's last line, right after the season line.
    QVERIFY(StatusText(status(), name, Italian).endsWith("\nFunzione: Inverno\n" + shown + '\n'));
    QCOMPARE(FoundText(devices({{"127.0.0.2", name}})), "127.0.0.2 " + shown + '\n');
    // The name sits in the row's name slot; the next check puts it in the address slot, which is
    // escaped the same way.
    QCOMPARE(KnownText({{name, "127.0.0.2", true}}), "* 127.0.0.2 " + shown + '\n');
    QCOMPARE(KnownText({{"Sala", name, false}}), "  " + shown + " Sala\n");
    // The JSON forms keep the raw name: the escaping belongs only to the text lines.
    QCOMPARE(StatusJson(status(), name).value("name").toString(), name);
    // Going through JsonLine and parsing back shows that the raw name survives the one-line form.
    QCOMPARE(
        QJsonDocument::fromJson(JsonLine(FoundJson(devices({{"127.0.0.2", name}}))).toUtf8())["thermostats"][0]["name"]
            .toString(),
        name);
}

// One object on one line, so that a script reads a result with one line read.
void TestCliResults::jsonIsOneLine()
{
    // A name holding a newline tests that nothing inside the object breaks the line.
    const QString line = JsonLine(StatusJson(status(), "Sala\nnuova"));
    // JSON writes the inner newline as the two characters \n, so the terminator is the only real
    // newline.
    QCOMPARE(line.count('\n'), 1);
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(QJsonDocument::fromJson(line.toUtf8()).object().value("name").toString(), QString("Sala\nnuova"));
}

void TestCliResults::firstInvalidChange_data()
{
    QTest::addColumn<SettingsChanges>("changes");
    QTest::addColumn<std::optional<SettingsField>>("expected");

    // Builds a SettingsChanges with only the fields a row sets. Fields not set count as not given.
    const auto changes = [](const std::function<void(SettingsChanges &)> &set) {
        SettingsChanges given;
        set(given);
        return given;
    };
    // Nothing given means nothing to refuse: an empty optional.
    QTest::newRow("nothing given") << SettingsChanges() << std::optional<SettingsField>();
    // Each of these values is accepted at its edge: temperature 40, days 254, delta 0, correction
    // -9.
    QTest::newRow("all good") << changes([](SettingsChanges &c) {
        c.manualTemperature = "40", c.holidayDays = "254", c.delta = "0", c.correction = "-9";
    }) << std::optional<SettingsField>();
    // 4,9 is refused while the edge values in the row above pass.
    QTest::newRow("temperature 4,9") << changes([](SettingsChanges &c) { c.manualTemperature = "4,9"; })
                                     << std::optional(SettingsField::ManualTemperature);
    // Under the Italian locale a point is not the decimal separator, so "20.5" is refused.
    QTest::newRow("temperature with a point") << changes([](SettingsChanges &c) { c.manualTemperature = "20.5"; })
                                              << std::optional(SettingsField::ManualTemperature);
    // 255 is refused while 254 passes.
    QTest::newRow("days 255") << changes([](SettingsChanges &c) { c.holidayDays = "255"; })
                              << std::optional(SettingsField::HolidayDays);
    // 10 is refused while 0 passes.
    QTest::newRow("delta 10") << changes([](SettingsChanges &c) { c.delta = "10"; })
                              << std::optional(SettingsField::Delta);
    // -9,1 is refused while -9 passes.
    QTest::newRow("correction -9,1") << changes([](SettingsChanges &c) { c.correction = "-9,1"; })
                                     << std::optional(SettingsField::Correction);
    // Both values are bad and delta is assigned first in the lambda. The temperature is still
    // reported, so the order comes from the fields and not from the order they were given in.
    QTest::newRow("the tab's order: temperature before delta")
        << changes([](SettingsChanges &c) { c.delta = "10", c.manualTemperature = "41"; })
        << std::optional(SettingsField::ManualTemperature);
    // "x" is not a number and -1 is below zero. Days are reported, as they come before the
    // correction.
    QTest::newRow("the tab's order: days before correction")
        << changes([](SettingsChanges &c) { c.correction = "x", c.holidayDays = "-1"; })
        << std::optional(SettingsField::HolidayDays);
}

void TestCliResults::firstInvalidChange()
{
    QFETCH(SettingsChanges, changes);
    QFETCH(std::optional<SettingsField>, expected);
    QCOMPARE(FirstInvalidChange(changes, Italian), expected);
}

// What was read, with the changes in its place, makes the window's frames for the same fields;
// what was not given goes back exactly as read, even where the tab would have no button for it or
// its field would fail the check for what the user types.
void TestCliResults::mergedSettings_data()
{
    QTest::addColumn<StatusValues>("read");
    QTest::addColumn<AdvancedValues>("readAdvanced");
    QTest::addColumn<SettingsChanges>("changes");
    QTest::addColumn<QString>("settingsFrame");
    QTest::addColumn<QString>("advancedFrame");

    const auto changes = [](const std::function<void(SettingsChanges &)> &set) {
        SettingsChanges given;
        set(given);
        return given;
    };
    // 18.0 °C (B4 00), Auto, winter, 0 days, web off, delta 5; correction -0.5 (FB), medium.
    QTest::newRow("nothing changed: as read")
        << status() << AdvancedValues{-5, 1} << SettingsChanges() << "*MK170E*B4000101000005#"
        << "*MK1C04*FB01#";
    // "20,5" uses the locale's comma. Only the settings frame changes; the advanced frame stays as
    // read.
    QTest::newRow("a new temperature, the web on, delta 2")
        << status() << AdvancedValues{-5, 1}
        << changes([](SettingsChanges &c) { c.manualTemperature = "20,5", c.webConnection = true, c.delta = "2"; })
        << "*MK170E*CD000101000102#"
        << "*MK1C04*FB01#";
    // Every field is given, so both frames are made only from the changes.
    QTest::newRow("every field") << status() << AdvancedValues{-5, 1} << changes([](SettingsChanges &c) {
        c.mode = 3, c.manualTemperature = "40", c.holidayDays = "254", c.winter = false, c.webConnection = true,
        c.delta = "9", c.correction = "-9", c.sensitivity = 2;
    }) << "*MK170E*90010300FE0109#"
                                 << "*MK1C04*A602#";
    // Mode 7 and sensitivity 9 are in no table, yet they are sent back unchanged; only delta is
    // given.
    QTest::newRow("mode and sensitivity outside the tables go back as read")
        << with(status(), [](StatusValues &v) { v.mode = 7; }) << AdvancedValues{0, 9}
        << changes([](SettingsChanges &c) { c.delta = "1"; }) << "*MK170E*B4000701000001#"
        << "*MK1C04*0009#";
    // Season 2 and web 5 are neither of the tab's two choices, but they go back as read.
    QTest::newRow("season 2 and web 5 go back as read")
        << with(status(), [](StatusValues &v) { v.season = 2, v.webConnection = 5; }) << AdvancedValues{-5, 1}
        << changes([](SettingsChanges &c) { c.delta = "1"; }) << "*MK170E*B4000102000501#"
        << "*MK1C04*FB01#";
    // Given explicitly, winter and web off replace the odd values that were read.
    QTest::newRow("season and web given replace what was read")
        << with(status(), [](StatusValues &v) { v.season = 2, v.webConnection = 5; }) << AdvancedValues{-5, 1}
        << changes([](SettingsChanges &c) { c.winter = true, c.webConnection = false; }) << "*MK170E*B4000101000005#"
        << "*MK1C04*FB01#";
    // Delta 12, manual 0, days 255 and correction -100 would all fail the typed checks, yet they
    // are sent back as read; only mode 0 is given.
    QTest::newRow("read values outside the typed ranges go back as read")
        << with(status(), [](StatusValues &v) { v.delta = 12, v.manualTemperature = 0, v.holidayDays = 255; })
        << AdvancedValues{-100, 1} << changes([](SettingsChanges &c) { c.mode = 0; }) << "*MK170E*00000001FF000C#"
        << "*MK1C04*9C01#";
    // 9,5 is above 9 and is refused. Both columns hold the message because the test compares the
    // refusal message with each of them.
    QTest::newRow("a change given wrong is refused")
        << status() << AdvancedValues{-5, 1} << changes([](SettingsChanges &c) { c.correction = "9,5"; })
        << "Valore correzione non valido"
        << "Valore correzione non valido";
}

void TestCliResults::mergedSettings()
{
    QFETCH(StatusValues, read);
    QFETCH(AdvancedValues, readAdvanced);
    QFETCH(SettingsChanges, changes);
    QFETCH(QString, settingsFrame);
    QFETCH(QString, advancedFrame);

    const Checked<SettingsToSend> merged = MergedSettings(read, readAdvanced, changes, Italian);
    // The result holds either the refused SettingsField or the SettingsToSend; get_if picks out
    // the refusal.
    if (const auto *invalid = std::get_if<SettingsField>(&merged)) {
        QCOMPARE(InvalidFieldMessage(*invalid), settingsFrame);
        QCOMPARE(InvalidFieldMessage(*invalid), advancedFrame);
        return;
    }
    // SettingsFrame and AdvancedFrame turn the merged values into the wire text the rows compare
    // against.
    QCOMPARE(SettingsFrame(std::get<SettingsToSend>(merged).settings), settingsFrame);
    QCOMPARE(AdvancedFrame(std::get<SettingsToSend>(merged).advanced), advancedFrame);
}

QTEST_GUILESS_MAIN(TestCliResults)
#include "tst_cliresults.moc"
