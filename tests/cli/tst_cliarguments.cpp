// tepidora-cli's command line: which command and options a line asks for, and what it answers
// instead (help, version, usage errors) with which exit status.
#include <QProcess>
#include <QTest>

#include "cli/invocation.h"
#include "common/version.h"

using namespace Cli;

namespace {

// Maps each command to the words a user types for it. List leaves the switch through its empty
// case and is returned after it, so every path returns a string.
QString commandName(Command command)
{
    switch (command) {
    case Command::Status:
        return "status";
    case Command::Settings:
        return "settings";
    case Command::Set:
        return "set";
    case Command::Clock:
        return "clock";
    case Command::ProgramGet:
        return "program get";
    case Command::ProgramPut:
        return "program put";
    case Command::NetworkGet:
        return "network get";
    case Command::NetworkSet:
        return "network set";
    case Command::Discover:
        return "discover";
    case Command::List:
        break;
    }
    return "list";
}

// The invocation as one line: the command, then what differs from the defaults.
QString describe(const Invocation &invocation)
{
    // The command name always comes first. The rest are appended in a fixed order, not the typed
    // one, so each expected string must follow this order. For example, "set --mode holiday
    // --holiday-days 3 --temperature 20,5" describes as "set mode=3 temperature=20,5
    // holidayDays=3".
    QStringList parts{commandName(invocation.command)};
    // Appends "name=value" only when the optional holds a value; an empty optional adds nothing.
    const auto given = [&parts](const char *name, const std::optional<QString> &value) {
        if (value)
            parts << QString(name) + '=' + *value;
    };
    // Appends the bare name only for a switch that is on.
    const auto flag = [&parts](const char *name, bool on) {
        if (on)
            parts << name;
    };
    // An empty address or settings path is the default, so it is turned into nullopt and left out
    // of the description.
    given("address", invocation.address.isEmpty() ? std::nullopt : std::optional(invocation.address));
    given("settings", invocation.settingsPath.isEmpty() ? std::nullopt : std::optional(invocation.settingsPath));
    flag("json", invocation.json);
    flag("verbose", invocation.verbose);
    const SettingsChanges &changes = invocation.changes;
    // Turns an optional enum or number into the text of its integer, so choices show as numbers:
    // --mode holiday gives mode=3, --season summer gives winter=0 and --sensitivity low gives
    // sensitivity=2.
    const auto number = [](const auto &value) {
        return value ? std::optional(QString::number(int(*value))) : std::nullopt;
    };
    given("mode", number(changes.mode));
    // These changes are optional strings, so they appear exactly as typed, such as "20,5", "-0,5"
    // or "venti". The parser does not turn them into numbers.
    given("temperature", changes.manualTemperature);
    given("holidayDays", changes.holidayDays);
    given("winter", number(changes.winter));
    given("web", number(changes.webConnection));
    given("delta", changes.delta);
    given("correction", changes.correction);
    given("sensitivity", number(changes.sensitivity));
    flag("upload", changes.upload);
    flag("jolly", invocation.jolly);
    flag("truncate", invocation.truncate);
    given("file", invocation.file.isEmpty() ? std::nullopt : std::optional(invocation.file));
    // Seconds and port are shown for every discover, even at their defaults of 15 and 55555, so a
    // default the parser did not set would show up here.
    if (invocation.command == Command::Discover)
        parts << QString("seconds=%1 port=%2").arg(invocation.seconds).arg(invocation.beaconPort);
    return parts.join(' ');
}

// Puts the program name in front as argv[0] and splits the line as a shell would, so tests write
// whole command lines. The result is either an Invocation to run or a Reply to print instead.
std::variant<Invocation, Reply> parse(const QString &line)
{
    return ParseArguments(QStringList{"tepidora-cli"} + QProcess::splitCommand(line));
}

} // namespace

// Checks the argument parser directly, without starting the tool as a process, except for the
// TEPIDORA_VERSION text it compares against.
class TestCliArguments : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion_data();
    void helpAndVersion();
    void commandHelpListsItsOptions_data();
    void commandHelpListsItsOptions();
};

// Each row pairs a command line with what describe must give for the parsed Invocation.
void TestCliArguments::commands_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("status") << "status"
                            << "status";
    // Common options are accepted both before and after the command word, in both the "--opt
    // value" and "--opt=value" forms.
    QTest::newRow("options before the command") << "--address 127.0.0.2 --json status"
                                                << "status address=127.0.0.2 json";
    QTest::newRow("options after it, with =") << "status --address=127.0.0.2 --verbose"
                                              << "status address=127.0.0.2 verbose";
    QTest::newRow("settings file") << "settings --settings /tmp/altro.ini"
                                   << "settings settings=/tmp/altro.ini";
    QTest::newRow("set: mode, days, temperature as typed") << "set --mode holiday --holiday-days 3 --temperature 20,5"
                                                           << "set mode=3 temperature=20,5 holidayDays=3";
    // A correction that starts with a minus, "-0,5", is still read as the value of --correction
    // and not as an unknown option.
    QTest::newRow("set: every choice, negative correction")
        << "set --season summer --web on --sensitivity low --delta 4 --correction -0,5 --upload"
        << "set winter=0 web=1 delta=4 correction=-0,5 sensitivity=2 upload";
    QTest::newRow("set: winter, web off, high") << "set --season winter --web off --sensitivity high"
                                                << "set winter=1 web=0 sensitivity=0";
    QTest::newRow("set: correction with =") << "set --correction=-1"
                                            << "set correction=-1";
    // The parser only stores these values; a non-number temperature and an out-of-range delta
    // still give an Invocation.
    QTest::newRow("set: values as typed, checked later") << "set --temperature venti --delta 99"
                                                         << "set temperature=venti delta=99";
    QTest::newRow("set: upload alone") << "set --upload"
                                       << "set upload";
    QTest::newRow("clock") << "clock"
                           << "clock";
    QTest::newRow("program get") << "program get"
                                 << "program get";
    QTest::newRow("program get --jolly") << "program get --jolly"
                                         << "program get jolly";
    // A bare word after program get is the file. A .jl name turns on jolly by itself, while
    // --jolly with a .wk file keeps the .wk name.
    QTest::newRow("program get into a .wk") << "program get casa.wk"
                                            << "program get file=casa.wk";
    QTest::newRow("a .jl file is the Jolly program") << "program get festa.jl"
                                                     << "program get jolly file=festa.jl";
    QTest::newRow("program put, truncating") << "program put --truncate casa.wk"
                                             << "program put truncate file=casa.wk";
    QTest::newRow("program put --jolly of a .wk") << "program put --jolly casa.wk"
                                                  << "program put jolly file=casa.wk";
    QTest::newRow("discover: 15 s on 55555") << "discover"
                                             << "discover seconds=15 port=55555";
    QTest::newRow("discover: seconds and port") << "discover --seconds 2 --beacon-port 55999"
                                                << "discover seconds=2 port=55999";
    // 3600 is the largest accepted --seconds; usageErrors shows that 3601 is refused.
    QTest::newRow("discover: the longest") << "discover --seconds 3600"
                                           << "discover seconds=3600 port=55555";
    QTest::newRow("list") << "list --json"
                          << "list json";
}

// A Reply means the parser answered (help, version or an error) instead of giving something to
// run. QFAIL shows its text so the failure says why.
void TestCliArguments::commands()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const std::variant<Invocation, Reply> parsed = parse(line);
    if (const Reply *reply = std::get_if<Reply>(&parsed))
        QFAIL(qPrintable("answered instead: " + reply->text));
    QCOMPARE(describe(std::get<Invocation>(parsed)), expected);
}

// Each row gives the first line of the error and the help command the error points at. Errors
// found before a command is settled, or on an option nobody knows, point at the general help.
// Errors on an option or value of a known command point at that command's help.
void TestCliArguments::usageErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("helpFor"); // the help the error points at

    const QString general = "tepidora-cli --help";
    QTest::newRow("nothing") << ""
                             << "Manca il comando." << general;
    QTest::newRow("unknown command") << "frobnicate"
                                     << "Comando sconosciuto: frobnicate" << general;
    QTest::newRow("program alone") << "program"
                                   << "Il comando program vuole get o put." << general;
    QTest::newRow("program list") << "program list"
                                  << "Comando sconosciuto: program list" << general;
    QTest::newRow("unknown option") << "status --frob"
                                    << "Opzione sconosciuta: --frob" << general;
    QTest::newRow("switch with a value") << "status --json=yes"
                                         << "L'opzione --json non vuole un valore." << general;
    QTest::newRow("value missing at the end") << "status --address"
                                              << "Manca il valore dell'opzione --address." << general;
    // "--address=" with nothing after the equals sign is treated the same as a missing value.
    QTest::newRow("empty value") << "--address= status"
                                 << "Manca il valore dell'opzione --address." << general;
    QTest::newRow("option of another command") << "status --jolly"
                                               << "L'opzione --jolly non vale per il comando status."
                                               << "tepidora-cli status --help";
    QTest::newRow("discover has no address") << "discover --address 127.0.0.2"
                                             << "L'opzione --address non vale per il comando discover."
                                             << "tepidora-cli discover --help";
    QTest::newRow("set option for status") << "status --mode auto"
                                           << "L'opzione --mode non vale per il comando status."
                                           << "tepidora-cli status --help";
    QTest::newRow("set without a change") << "set --json"
                                          << "Il comando set vuole almeno un'impostazione da cambiare."
                                          << "tepidora-cli set --help";
    QTest::newRow("unknown mode") << "set --mode sleepy"
                                  << "Valore non valido per --mode: sleepy (si può dare manual, auto, jolly, holiday)."
                                  << "tepidora-cli set --help";
    // Choice values are the English words only; the Italian "manuale" is refused with the list of
    // allowed words.
    QTest::newRow("mode in Italian") << "set --mode manuale"
                                     << "Valore non valido per --mode: manuale (si può dare manual, auto, jolly, "
                                        "holiday)."
                                     << "tepidora-cli set --help";
    QTest::newRow("language without texts")
        << "status --language de" << QString::fromUtf8("Valore non valido per --language: de (si può dare it, en).")
        << "tepidora-cli status --help";
    QTest::newRow("web yes") << "set --web yes"
                             << "Valore non valido per --web: yes (si può dare off, on)."
                             << "tepidora-cli set --help";
    QTest::newRow("season") << "set --season autumn"
                            << "Valore non valido per --season: autumn (si può dare summer, winter)."
                            << "tepidora-cli set --help";
    QTest::newRow("sensitivity") << "set --sensitivity 1"
                                 << "Valore non valido per --sensitivity: 1 (si può dare high, medium, low)."
                                 << "tepidora-cli set --help";
    QTest::newRow("put without a file") << "program put --truncate"
                                        << "Manca il file del programma."
                                        << "tepidora-cli program put --help";
    QTest::newRow("two files") << "program get a.wk b.wk"
                               << "Argomento inatteso: b.wk"
                               << "tepidora-cli program get --help";
    QTest::newRow("a word after status") << "status now"
                                         << "Argomento inatteso: now"
                                         << "tepidora-cli status --help";
    // Both ends of the range are checked, 0 and 3601, and a decimal is refused because only whole
    // numbers are allowed.
    QTest::newRow("0 seconds") << "discover --seconds 0"
                               << "Valore non valido per --seconds: 0 (un numero intero da 1 a 3600)."
                               << "tepidora-cli discover --help";
    QTest::newRow("3601 seconds") << "discover --seconds 3601"
                                  << "Valore non valido per --seconds: 3601 (un numero intero da 1 a 3600)."
                                  << "tepidora-cli discover --help";
    QTest::newRow("seconds with a decimal") << "discover --seconds 1.5"
                                            << "Valore non valido per --seconds: 1.5 (un numero intero da 1 a 3600)."
                                            << "tepidora-cli discover --help";
    // The beacon port range is 1 to 65535; both 0 and 65536 are outside it.
    QTest::newRow("port 0") << "discover --beacon-port 0"
                            << "Valore non valido per --beacon-port: 0 (un numero intero da 1 a 65535)."
                            << "tepidora-cli discover --help";
    QTest::newRow("port 65536") << "discover --beacon-port 65536"
                                << "Valore non valido per --beacon-port: 65536 (un numero intero da 1 a 65535)."
                                << "tepidora-cli discover --help";
}

// The test needs a Reply with the Usage status and the exact two-line text.
void TestCliArguments::usageErrors()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    QFETCH(QString, helpFor);
    const std::variant<Invocation, Reply> parsed = parse(line);
    const Reply *reply = std::get_if<Reply>(&parsed);
    // The ternary calls describe only when there is no Reply. Otherwise std::get<Invocation> would
    // be called on a Reply and throw std::bad_variant_access, since the message argument is built
    // whether or not the check fails.
    QVERIFY2(reply, qPrintable("ran " + (reply ? QString() : describe(std::get<Invocation>(parsed)))));
    QCOMPARE(reply->status, ExitStatus::Usage);
    // The expected text is the message, a newline, then "Per l'aiuto: " followed by the help
    // command and a final newline.
    QCOMPARE(reply->text, message + "\nPer l'aiuto: " + helpFor + '\n');
}

// Help is answered even when the same line holds a bad value, as in "set --mode sleepy --help".
// --version wins when a command is given too.
void TestCliArguments::helpAndVersion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("--help") << "--help"
                            << "Uso: tepidora-cli [opzioni] COMANDO [opzioni del comando]";
    QTest::newRow("-h") << "-h"
                        << "Uso: tepidora-cli [opzioni] COMANDO [opzioni del comando]";
    QTest::newRow("status --help") << "status --help"
                                   << "Uso: tepidora-cli status [opzioni]";
    QTest::newRow("help before the command") << "--help set"
                                             << "Uso: tepidora-cli set [opzioni]";
    QTest::newRow("help of a command with bad values") << "set --mode sleepy --help"
                                                       << "Uso: tepidora-cli set [opzioni]";
    QTest::newRow("program get --help") << "program get --help"
                                        << "Uso: tepidora-cli program get [opzioni] [FILE]";
    QTest::newRow("program put --help") << "program put --help"
                                        << "Uso: tepidora-cli program put [opzioni] FILE";
    QTest::newRow("--version") << "--version" << QString("tepidora-cli ") + TEPIDORA_VERSION;
    QTest::newRow("--version with a command") << "status --version" << QString("tepidora-cli ") + TEPIDORA_VERSION;
}

// Only the first line is compared, through section('\n', 0, 0), so the rest of the help text can
// change without breaking these rows.
void TestCliArguments::helpAndVersion()
{
    QFETCH(QString, line);
    QFETCH(QString, firstLine);
    const std::variant<Invocation, Reply> parsed = parse(line);
    const Reply *reply = std::get_if<Reply>(&parsed);
    QVERIFY(reply);
    QCOMPARE(reply->status, ExitStatus::Success);
    // A help or version Reply must carry the Success status, unlike usage errors.
    QCOMPARE(reply->text.section('\n', 0, 0), firstLine);
}

// Each row lists the entries a help text must show and ones it must not, so each command's help
// leaves out options of other commands.
void TestCliArguments::commandHelpListsItsOptions_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("notListed");

    const QStringList setOptions{"--mode",  "--temperature", "--holiday-days", "--season", "--web",
                                 "--delta", "--correction",  "--sensitivity",  "--upload"};
    // Options that take a value are listed with their placeholder, such as "--address A". The
    // entry text therefore includes it where the row gives one.
    QTest::newRow("general: the commands, the common options")
        << "--help" << QStringList{"status",      "settings",  "set",      "clock",       "program get",
                                   "program put", "discover",  "list",     "--address A", "--settings FILE",
                                   "--json",      "--verbose", "--version"}
        << QStringList{"--mode", "--jolly", "--seconds"};
    QTest::newRow("set") << "set --help" << setOptions + QStringList{"--address A", "--json"}
                         << QStringList{"--jolly", "--truncate", "--seconds", "--version"};
    QTest::newRow("status") << "status --help" << QStringList{"--address A", "--settings FILE", "--json"}
                            << setOptions + QStringList{"--jolly"};
    QTest::newRow("program put") << "program put --help" << QStringList{"--jolly", "--truncate"}
                                 << QStringList{"--mode", "--seconds"};
    QTest::newRow("program get") << "program get --help" << QStringList{"--jolly"} << QStringList{"--truncate"};
    QTest::newRow("discover") << "discover --help" << QStringList{"--seconds N", "--beacon-port P", "--json"}
                              << QStringList{"--address", "--settings"};
}

// std::get<Reply> throws if the parser returns an Invocation, so every row here must be a help
// request.
void TestCliArguments::commandHelpListsItsOptions()
{
    QFETCH(QString, line);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, notListed);
    // Matching "\n  " plus the entry avoids false hits where an option name appears inside a
    // sentence of the help text.
    const Reply reply = std::get<Reply>(parse(line));
    // Each entry stands at the start of its own line, after two blanks.
    for (const QString &entry : listed)
        QVERIFY2(reply.text.contains("\n  " + entry), qPrintable(entry + " missing in:\n" + reply.text));
    // Checking the absent entries the same way proves that, for example, status help does not list
    // the set options.
    for (const QString &entry : notListed)
        QVERIFY2(!reply.text.contains("\n  " + entry), qPrintable(entry + " listed in:\n" + reply.text));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestCliArguments)
#include "tst_cliarguments.moc"
