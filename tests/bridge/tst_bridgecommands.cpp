// The commands a home-automation system publishes: read into the changes `set` applies, or
// refused with the reason and nothing sent.
#include <QTest>

#include "bridge/bridgecommands.h"

namespace {
// The expected texts show 21.5 coming back as 21,5 and -1.5 as -1,5, so the locale handed to the
// readers decides the decimal sign in every text value of the changes.
const QLocale Italian(QLocale::Italian, QLocale::Italy);

// The changes as one comparable line: each given field, in a fixed order.
QString described(const Bridge::Command &command)
{
    // A command holds either the reason it was refused or the changes; a reason ends the
    // description at once, and the "refused: " prefix keeps a refusal from ever matching a row of
    // changes.
    if (const QString *problem = std::get_if<QString>(&command))
        return "refused: " + *problem;
    // The reason alternative has been ruled out above, so the changes are read; std::get would
    // throw bad_variant_access if the variant held anything else.
    const Cli::SettingsChanges &changes = std::get<Cli::SettingsChanges>(command);
    QStringList given;
    // Only fields that were given are appended, so an empty command joins to an empty string, as
    // in the "nothing" row.
    const auto text = [&given](const char *name, const std::optional<QString> &value) {
        if (value)
            given << QString("%1=%2").arg(name, *value);
    };
    // The multi-argument arg takes only strings, so the name and the integer are filled by two
    // chained arg calls.
    const auto number = [&given](const char *name, const std::optional<int> &value) {
        if (value)
            given << QString("%1=%2").arg(name).arg(*value);
    };
    // The order here is the order of every expected string; mode comes out as a number, e.g.
    // "holiday" as 3 and "jolly" as 2.
    number("mode", changes.mode);
    text("temperature", changes.manualTemperature);
    text("holidayDays", changes.holidayDays);
    // The optional flag is printed as 0 or 1: "summer" gives winter=0 and "winter" gives winter=1.
    if (changes.winter)
        given << QString("winter=%1").arg(*changes.winter);
    text("delta", changes.delta);
    text("correction", changes.correction);
    // Sensitivity is also a number: "low" in the every-field row becomes 2.
    number("sensitivity", changes.sensitivity);
    // No bridge command should set these two fields, so any value here makes the row fail instead
    // of being dropped silently.
    if (changes.webConnection || changes.upload)
        given << "unexpected";
    return given.join(' ');
}
} // namespace

class TestBridgeCommands : public QObject {
    Q_OBJECT
private slots:
    void setCommand_data();
    void setCommand();
    void bareValues_data();
    void bareValues();
};

void TestBridgeCommands::setCommand_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every field")
        << QByteArray(R"({"mode":"holiday","temperature":21.5,"holidayDays":3,)"
                      R"("season":"summer","delta":4,"correction":-1.5,"sensitivity":"low"})")
        << "mode=3 temperature=21,5 holidayDays=3 winter=0 delta=4 correction=-1,5 sensitivity=2";
    QTest::newRow("one field") << QByteArray(R"({"season":"winter"})") << "winter=1";
    QTest::newRow("nothing") << QByteArray("{}") << "";
    QTest::newRow("whole degrees") << QByteArray(R"({"temperature":20})") << "temperature=20";
    // Text that is not JSON and JSON whose top level is not an object are refused with the same
    // reason.
    QTest::newRow("not JSON") << QByteArray("{mode:auto") << "refused: Comando rifiutato: non è un oggetto JSON.";
    QTest::newRow("an array") << QByteArray("[1]") << "refused: Comando rifiutato: non è un oggetto JSON.";
    QTest::newRow("unknown field") << QByteArray(R"({"mode":"auto","fan":"on"})")
                                   << "refused: Comando rifiutato: il campo fan non esiste.";
    QTest::newRow("web connection is not the bridge's")
        << QByteArray(R"({"webConnection":true})") << "refused: Comando rifiutato: il campo webConnection non esiste.";
    // Mode is accepted only by name; a number is refused with the list of accepted names.
    QTest::newRow("mode as a number") << QByteArray(R"({"mode":1})")
                                      << "refused: Comando rifiutato: mode deve essere manual, auto, jolly, holiday.";
    QTest::newRow("unknown season") << QByteArray(R"({"season":"autumn"})")
                                    << "refused: Comando rifiutato: season deve essere summer, winter.";
    QTest::newRow("temperature as text") << QByteArray(R"({"temperature":"21.5"})")
                                         << "refused: Comando rifiutato: temperature deve essere un numero.";
    // The temperature is checked against the thermostat's limits after the JSON is read, so the
    // refusal carries a different reason text from the shape checks above.
    QTest::newRow("temperature too high")
        << QByteArray(R"({"temperature":40.1})") << "refused: Valore temperatura non valido";
    // 21.25 is inside the range but has two decimals, and only one decimal is accepted.
    QTest::newRow("two decimals") << QByteArray(R"({"temperature":21.25})") << "refused: Valore temperatura non valido";
    QTest::newRow("holiday days with a fraction")
        << QByteArray(R"({"holidayDays":2.5})") << "refused: Valore giorni di vacanza non valido";
    QTest::newRow("correction out of range")
        << QByteArray(R"({"correction":9.5})") << "refused: Valore correzione non valido";
    // The prefix is 14 bytes, the spaces 4096, and the closing brace 1, so the payload is 4111
    // bytes, over the 4096-byte limit, even though it would otherwise read as a valid mode.
    QTest::newRow("over 4 KiB") << QByteArray(R"({"mode":"auto")") + QByteArray(4096, ' ') + "}"
                                << "refused: Comando rifiutato: supera i 4096 byte.";
}

void TestBridgeCommands::setCommand()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, expected);
    // The whole payload is read as one JSON object, and its changes or reason are compared through
    // the description above.
    QCOMPARE(described(Bridge::ReadSetCommand(payload, Italian)), expected);
}

void TestBridgeCommands::bareValues_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("expected");
    // Here the payload is a bare value sent to a per-field topic, not JSON, and it is formatted
    // with the same locale.
    QTest::newRow("temperature") << "temperature" << QByteArray("21.5") << "temperature=21,5";
    // A trailing line end is tolerated, so "19\n" still reads as 19.
    QTest::newRow("temperature with a line end") << "temperature" << QByteArray("19\n") << "temperature=19";
    QTest::newRow("temperature not a number")
        << "temperature" << QByteArray("warm") << "refused: Comando rifiutato: temperature deve essere un numero.";
    // 4.9 is just under the lowest accepted temperature of 5.
    QTest::newRow("temperature too low") << "temperature" << QByteArray("4.9")
                                         << "refused: Valore temperatura non valido";
    QTest::newRow("mode") << "mode" << QByteArray("jolly") << "mode=2";
    QTest::newRow("mode unknown") << "mode" << QByteArray("heat")
                                  << "refused: Comando rifiutato: mode deve essere manual, auto, jolly, holiday.";
}

void TestBridgeCommands::bareValues()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QString, expected);
    // The topic picks the reader; only the temperature reader takes the locale.
    const Bridge::Command command =
        topic == "mode" ? Bridge::ReadModeCommand(payload) : Bridge::ReadTemperatureCommand(payload, Italian);
    QCOMPARE(described(command), expected);
}

QTEST_GUILESS_MAIN(TestBridgeCommands)
#include "tst_bridgecommands.moc"
