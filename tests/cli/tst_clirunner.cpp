// tepidora-cli's commands run on the link against tepidora-sim, without a process: what goes on
// the wire, what each prints and its exit status, what is refused before anything is sent, and
// how a thermostat that refuses, stays silent or answers badly ends a command.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <sys/stat.h>

#include "cli/runner.h"
#include "link/frames.h"
#include "link/thermostatlink.h"
#include "programs/programfile.h"
#include "sim/simthermostat.h"
#include "sim/simweb.h"
#include "tests/loopback.h"
#include "tests/programs/programtestutil.h"
#include "tests/testfiles.h"

using namespace Cli;

// Runs each command of the command-line tool inside the test process. ParseArguments turns a line
// into an Invocation, a Runner drives it over a ThermostatLink, and the test waits for Done to get
// the Outcome's output, errors, bytes and exit status. A new simulated thermostat listens before
// every test and records each frame it gets, so the tests can compare the exact wire traffic and
// the connection counts; a ScriptedThermostat stands in where replies must carry the wrong code.
// Files and folders go into a per-test temporary folder. Tests that move the working folder
// restore it before comparing; the one that sets XDG_CONFIG_HOME clears it.
Q_DECLARE_METATYPE(Cli::ExitStatus)

namespace {
// Each role has its own address from Loopback, so several simulators can listen side by side in
// one test.
const QString SimAddress = QString(Loopback::CliRunnerSim);
const QString NobodyAddress = QString(Loopback::CliRunnerNobody);
const QString ServiceAddress = QString(Loopback::CliRunnerService);
const QString SecondAddress = QString(Loopback::CliRunnerSecond);
const QString RefusingAddress = QString(Loopback::CliRunnerRefusing);
// A thermostat that other forms of its address must not reach: 127.0.0.0252 is 170 in octal.
const QString FormsAddress = QString(Loopback::AddressFormsCli);
const QString ScriptedAddress = QString(Loopback::CliRunnerScripted);
const QString Broadcast = QStringLiteral("127.255.255.255");
constexpr quint16 BeaconPort = Loopback::CliRunnerBeaconPort;
// Bounds a whole run, well above a single reply limit, so a command that never ends fails the test
// instead of hanging it.
constexpr int RunTimeoutMs = 15000;

// The read requests as the tool sends them, each with no data.
const QString StatusRequest = QStringLiteral("*MK1600*#");
const QString NameRequest = QStringLiteral("*MK1900*#");
const QString AdvancedRequest = QStringLiteral("*MK1B00*#");
const QString MacRequest = QStringLiteral("*MK1800*#");
// The simulator's default status as printed under the Italian locale set in initTestCase, ending
// with the name the simulator reports.
const QString StatusText = QString::fromUtf8("Temperatura 21,5 °C\nImpostazione 20,0 °C\nModo: Auto\nLunedì 07:05\n"
                                             "Funzione: Inverno\nSimulatore\n");

QByteArray programFile(const Points &points)
{
    ProgramPointList program;
    Fill(program, points);
    // Gives an empty array when EncodeProgram returns nothing.
    return Programs::EncodeProgram(program).value_or(QByteArray());
}

// Points every ten minutes from Monday 00:00: count of them, all on Monday up to 144.
Points everyTenMinutes(int count, int temperature = 200)
{
    // For example, a count of 25 gives minutes 0 to 240, all before Tuesday starts at 1440.
    Points points;
    for (int i = 0; i < count; ++i)
        points.append({i * 10, temperature});
    return points;
}

// A thermostat of the test's own: each frame it gets is answered with the lines its script gives
// for the frame's code, and the connection is left open.
class ScriptedThermostat : public QObject {
public:
    using Script = std::function<QStringList(int code)>;

    // Each new peer's readyRead is connected to answer. Peers are never closed here; they belong
    // to the server and go with it.
    explicit ScriptedThermostat(Script script) : script(std::move(script))
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = server.nextPendingConnection())
                connect(peer, &QTcpSocket::readyRead, this, [this, peer] { answer(peer); });
        });
    }
    // Listens on the simulator's default port, so the tool dials this object as it would a
    // thermostat.
    bool Listen(const QString &address) { return server.listen(QHostAddress(address), SimThermostat::DefaultPort); }
    // Every complete frame from any peer, in the order it arrived.
    QStringList received;

private:
    // The tool ends each frame with its "#" and nothing after it.
    void answer(QTcpSocket *peer)
    {
        // Bytes are kept per peer across readyRead calls, because a frame may arrive in pieces.
        QByteArray &pending = input[peer];
        pending += peer->readAll();
        // Takes off each complete frame up to and including its "#"; a partial frame stays in
        // pending for the next read.
        for (qsizetype end = pending.indexOf('#'); end >= 0; end = pending.indexOf('#')) {
            const QString frame = QString::fromLatin1(pending.left(end + 1));
            pending.remove(0, end + 1);
            received << frame;
            // A frame that does not decode reaches the script as code -1.
            const std::optional<Packet> request = Frames::Decode(frame);
            // Each scripted line goes out with CR LF, one write per line.
            for (const QString &line : script(request ? request->code : -1))
                peer->write(line.toLatin1() + "\r\n");
        }
    }

    QTcpServer server;
    Script script;
    QHash<QTcpSocket *, QByteArray> input;
};

// Names the wrong-code scripts that replyOfAnotherCodeAnswersNothing's rows pick from.
enum class Answers {
    ClockCodeToEveryRequest,
    MondayCodeToTuesday,
    SundayCodeToJolly,
    WednesdayAckedAsMonday,
    StatusToName
};

// The reply of the request's own code, without data; the status reply as a thermostat gives it.
QStringList ownReply(int code)
{
    // The status request gets a full reply built from SimStatus's bytes, so a status read
    // succeeds. Every other request gets an empty frame of its own code.
    if (code == Code(MessageCode::Status))
        return {Frames::Build(MessageCode::Status, SimStatus().Bytes())};
    return {Frames::Build(static_cast<std::uint8_t>(code))};
}

ScriptedThermostat::Script scriptOf(Answers answers)
{
    // Answers the request code asked with an empty frame of code given, and any other request with
    // ownReply.
    const auto instead = [](int asked, int given) {
        return [asked, given](int code) {
            return code == asked ? QStringList{Frames::Build(std::uint8_t(given))} : ownReply(code);
        };
    };
    switch (answers) {
    case Answers::ClockCodeToEveryRequest:
        // Every request, whatever its code, gets the same frame, whose code is the clock's.
        return [](int) { return QStringList{QStringLiteral("*MK0300*#")}; };
    case Answers::MondayCodeToTuesday:
        // In programGet's wire, 0x0C is the first week request (Monday) and 0x0D the second
        // (Tuesday).
        return instead(0x0D, 0x0C);
    case Answers::SundayCodeToJolly:
        // 0x13 is the Jolly request in programGet's wire, and 0x12 the week's seventh request
        // (Sunday).
        return instead(0x13, 0x12);
    case Answers::WednesdayAckedAsMonday:
        // In programPut's wire the week messages run from 0x04 (Monday), so 0x06 is Wednesday's.
        return instead(0x06, 0x04);
    case Answers::StatusToName:
        // The name request gets three status frames and none of the name's own code.
        return [](int code) {
            const QStringList status = ownReply(Code(MessageCode::Status));
            return code == Code(MessageCode::Name) ? status + status + status : ownReply(code);
        };
    }
    return {};
}

// The clock message the thermostat got was made between before and after.
bool clockFrameBetween(const QString &frame, const QDateTime &before, const QDateTime &after)
{
    // The minute can change while the command runs, so a frame built from either end of the run is
    // accepted.
    return frame == Frames::Build(MessageCode::Clock, ClockData(before))
           || frame == Frames::Build(MessageCode::Clock, ClockData(after));
}
} // namespace

// Lets Answers be a QTest data column.
Q_DECLARE_METATYPE(Answers)

class TestCliRunner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reads_data();
    void reads();
    void incompleteReplyFails_data();
    void incompleteReplyFails();
    void setSendsTheChangesWithWhatWasRead();
    void setRefusesBeforeSending_data();
    void setRefusesBeforeSending();
    void setSendsBackWhatWasNotGivenAsRead_data();
    void setSendsBackWhatWasNotGivenAsRead();
    void notAnAddressIsNeverDialled_data();
    void notAnAddressIsNeverDialled();
    void settingsFileMustNameAnAddress_data();
    void settingsFileMustNameAnAddress();
    void setUploadsTheReadBack_data();
    void setUploadsTheReadBack();
    void uploadWithAnAddressFindsTheServiceInTheWindowsSettingsFile();
    void clockSendsThisComputersTime();
    void programGet_data();
    void programGet();
    void programGetSavesAsTheWindowDoes_data();
    void programGetSavesAsTheWindowDoes();
    void programGetToStdout_data();
    void programGetToStdout();
    void programFileNamesThatAreRefused_data();
    void programFileNamesThatAreRefused();
    void programPut_data();
    void programPut();
    void programPutRefusesBeforeSending_data();
    void programPutRefusesBeforeSending();
    void thermostatThatDoesNotAnswer_data();
    void thermostatThatDoesNotAnswer();
    void replyOfAnotherCodeAnswersNothing_data();
    void replyOfAnotherCodeAnswersNothing();
    void discover_data();
    void discover();
    void list_data();
    void list();
    void settingsFileIsFoundAsTheWindowFindsIt_data();
    void settingsFileIsFoundAsTheWindowFindsIt();
    void namedSettingsFileMustBeRead_data();
    void namedSettingsFileMustBeRead();
    void unreadableSettingsFileGivesTheDefaults();

private:
    // Runs the command line to its end; the link must be idle by then.
    Outcome run(const QString &line, int replyLimitMs = ThermostatLink::ReplyLimitMs);
    QString settingsFile(const QByteArray &contents);

    // Made anew by init for each test, so its frame log and connection count start empty.
    std::unique_ptr<SimThermostat> sim;
    std::unique_ptr<QTemporaryDir> folder;
};

// Sets the default locale for the whole run, so the tool prints decimal commas and Italian day
// names.
void TestCliRunner::initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

void TestCliRunner::init()
{
    sim = std::make_unique<SimThermostat>();
    QVERIFY(sim->Listen(SimAddress));
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestCliRunner::cleanup()
{
    // The simulator goes first, then the temporary folder and its files.
    sim.reset();
    folder.reset();
}

Outcome TestCliRunner::run(const QString &line, int replyLimitMs)
{
    // The program name is added as the first argument. splitCommand splits the line as a shell
    // would, honouring quotes.
    const auto parsed = ParseArguments(QStringList{"tepidora-cli"} + QProcess::splitCommand(line));
    // A parse refusal never reaches the Runner. It comes back as a Usage outcome whose errors hold
    // the refusal text after "not run: ".
    if (!std::holds_alternative<Invocation>(parsed))
        return {ExitStatus::Usage, {}, "not run: " + std::get<Reply>(parsed).text};
    ThermostatLink link;
    // Lets a test shorten how long the link waits for each reply.
    link.replyLimitMs = replyLimitMs;
    Runner runner(std::get<Invocation>(parsed), link);
    std::optional<Outcome> outcome;
    // Besides keeping the outcome, a link left busy at Done adds an error, which fails every test
    // that expects empty errors.
    connect(&runner, &Runner::Done, this, [&outcome, &link](const Outcome &ended) {
        outcome = ended;
        if (link.CurrentState() != ThermostatLink::State::Idle)
            outcome->errors += "the link was not idle at the end";
    });
    runner.Start();
    // qWaitFor keeps the event loop running, so the link, the simulators and any timers do their
    // work during the wait. A run that never ends gives a Failed "no end" outcome.
    if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, RunTimeoutMs))
        return {ExitStatus::Failed, {}, "no end"};
    return *outcome;
}

QString TestCliRunner::settingsFile(const QByteArray &contents)
{
    // Always the same name, so a second call in one test overwrites the first file.
    const QString path = folder->filePath("altro.ini");
    // Without this file the test cannot go on, so qFatal stops the whole run.
    if (!WriteBytes(path, contents))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestCliRunner::reads_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("wire");

    // Each read command makes its two requests over one connection: status and name for status,
    // status and advanced for settings.
    QTest::newRow("status") << "status" << StatusText << QStringList{StatusRequest, NameRequest};
    // QJsonObject orders its keys alphabetically, so the printed object follows that order and
    // ends with a single newline.
    QTest::newRow("status --json")
        << "status --json"
        << R"({"clock":{"day":"monday","hour":7,"minute":5},"holidayDays":0,"mode":"auto","name":"Simulatore",)"
           R"("nextChange":null,"season":"winter","setPoint":20,"temperature":21.5})"
           "\n"
        << QStringList{StatusRequest, NameRequest};
    QTest::newRow("settings")
        << "settings"
        << "Modo attivo: Auto\nTemperatura: 18,0\nGiorni di vacanza: 0\nFunzione attiva: Inverno\n"
           "Connessione web: no\nDelta ( decimi di grado ): 5\nCorrezione: -0,5\n"
           "Sensibilita media\n"
        << QStringList{StatusRequest, AdvancedRequest};
    // The row puts --json before the command word, to show options are taken in either place.
    QTest::newRow("settings --json")
        << "--json settings"
        << R"({"correction":-0.5,"delta":5,"holidayDays":0,"manualTemperature":18,"mode":"auto",)"
           R"("season":"winter","sensitivity":"medium","webConnection":false})"
           "\n"
        << QStringList{StatusRequest, AdvancedRequest};
}

void TestCliRunner::reads()
{
    QFETCH(QString, line);
    QFETCH(QString, output);
    QFETCH(QStringList, wire);
    const Outcome outcome = run(line + " --address " + SimAddress);
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, ExitStatus::Success);
    QCOMPARE(outcome.output, output);
    // The wire must hold exactly these frames and no others.
    QCOMPARE(sim->Received(), wire);
    QCOMPARE(sim->ConnectionCount(), 1);
}

// A reply the command needs that is too short to read is a failure, not a result of zeros.
void TestCliRunner::incompleteReplyFails_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("code");
    QTest::newRow("status: short status reply") << "status" << Code(MessageCode::Status);
    QTest::newRow("settings: short advanced reply") << "settings" << Code(MessageCode::AdvancedRequest);
    QTest::newRow("set: short status reply") << "set --delta 3" << Code(MessageCode::Status);
    QTest::newRow("set: short advanced reply") << "set --delta 3" << Code(MessageCode::AdvancedRequest);
}

void TestCliRunner::incompleteReplyFails()
{
    QFETCH(QString, line);
    QFETCH(int, code);
    // Replaces the simulator's reply to that code with a frame of the same code carrying a single
    // byte, too short to read.
    sim->OnFrame(code, [code](const Packet &) { return QStringList{Frames::Build(std::uint8_t(code), {0x01})}; });
    const Outcome outcome = run(line + " --address " + SimAddress);
    QCOMPARE(outcome.status, ExitStatus::Failed);
    QCOMPARE(outcome.output, QString());
    QCOMPARE(outcome.errors, QString("Il termostato ha inviato una risposta incompleta.\n"));
    // No settings frame (*MK17) goes out, so `set` stops after a short read instead of writing
    // zeros.
    for (const QString &message : sim->Received())
        QVERIFY2(!message.startsWith("*MK17"), qPrintable(message));
}

// One connection: the read, the settings with the changes, the advanced settings, the clock, the
// read-back. What was not given goes back as the thermostat had it.
void TestCliRunner::setSendsTheChangesWithWhatWasRead()
{
    // before and after bracket the run for the clock frame check.
    const QDateTime before = QDateTime::currentDateTime();
    const Outcome outcome =
        run("set --mode holiday --holiday-days 3 --temperature 21,5 --sensitivity low --address " + SimAddress);
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, ExitStatus::Success);
    QCOMPARE(sim->ConnectionCount(), 1);
    const QStringList wire = sim->Received();
    // Seven frames in all: two reads, two writes, the clock, and the two-frame read-back.
    QCOMPARE(wire.size(), 7);
    // 21,5 -> D7 00; holiday; winter as read; 3 days; web off and delta 5 as read.
    QCOMPARE(wire.mid(0, 4), (QStringList{StatusRequest, AdvancedRequest, "*MK170E*D7000301030005#",
                                          "*MK1C04*FB02#"})); // correction -0,5 as read; low
    QVERIFY2(clockFrameBetween(wire[4], before, after), qPrintable(wire[4]));
    // The read-back repeats the first two requests, and its result is what gets printed.
    QCOMPARE(wire.mid(5), (QStringList{StatusRequest, AdvancedRequest}));
    QCOMPARE(outcome.output, QString::fromUtf8("Modo attivo: Vacanza\nTemperatura: 21,5\nGiorni di vacanza: 3\n"
                                               "Funzione attiva: Inverno\nConnessione web: no\n"
                                               "Delta ( decimi di grado ): 5\nCorrezione: -0,5\nSensibilita bassa\n"));
    // The simulator itself now holds the written mode and sensitivity.
    QCOMPARE(sim->status.mode, 3);
    QCOMPARE(sim->advanced.sensitivity, 2);
}

void TestCliRunner::setRefusesBeforeSending_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QByteArray>("settings"); // the settings file named, when not empty
    QTest::addColumn<QString>("message");

    const QByteArray none;
    // Under the Italian locale "20.5" is refused as well as 4,9; so are two decimals and an
    // exponent.
    QTest::newRow("temperature 4,9") << "--temperature 4,9" << none << "Valore temperatura non valido";
    QTest::newRow("temperature with a point") << "--temperature 20.5" << none << "Valore temperatura non valido";
    QTest::newRow("temperature with two decimals") << "--temperature 20,55" << none << "Valore temperatura non valido";
    QTest::newRow("temperature with an exponent") << "--temperature 2e1" << none << "Valore temperatura non valido";
    QTest::newRow("correction with two decimals") << "--correction 0,25" << none << "Valore correzione non valido";
    QTest::newRow("correction with an exponent") << "--correction 1e0" << none << "Valore correzione non valido";
    QTest::newRow("days 255") << "--holiday-days 255" << none << "Valore giorni di vacanza non valido";
    QTest::newRow("delta 10") << "--delta 10" << none << "Valore delta non valido";
    QTest::newRow("correction -9,1") << "--correction -9,1" << none << "Valore correzione non valido";
    // Both values are bad: delta is named, since it comes before the correction.
    QTest::newRow("the first in the tab's order") << "--correction 10 --delta 10" << none << "Valore delta non valido";
    // --upload needs the web service's URL; this file has only a [SENS] section.
    QTest::newRow("upload without a web address")
        << "--delta 3 --upload" << QByteArray("[SENS]\r\nNETTYPE=1\r\n") << "Indirizzo del servizio web non impostato.";
}

void TestCliRunner::setRefusesBeforeSending()
{
    QFETCH(QString, options);
    QFETCH(QByteArray, settings);
    QFETCH(QString, message);
    // A settings file is named only for rows that carry one.
    if (!settings.isEmpty())
        options += " --settings " + settingsFile(settings);
    const Outcome outcome = run("set " + options + " --address " + SimAddress);
    QCOMPARE(outcome.status, ExitStatus::Usage);
    // Only the start of the errors must match the message.
    QVERIFY2(outcome.errors.startsWith(message), qPrintable(outcome.errors));
    QCOMPARE(outcome.output, QString());
    // The refusal comes before any connection is made.
    QCOMPARE(sim->ConnectionCount(), 0);
}

// What was not given goes back exactly as the thermostat reported it, whether or not the Settings
// tab has a button for it or its field would pass the check for what the user types; both
// messages are whole before the first goes out.
void TestCliRunner::setSendsBackWhatWasNotGivenAsRead_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("manualTemperature");
    QTest::addColumn<int>("season");
    QTest::addColumn<int>("web");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("correction");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<QString>("settingsFrame"); // with delta 4, as given
    QTest::addColumn<QString>("advancedFrame");

    // 18,0 °C (B4 00), 0 days.
    QTest::newRow("mode 7") << 7 << 180 << 1 << 0 << 5 << -5 << 1 << "*MK170E*B4000701000004#"
                            << "*MK1C04*FB01#";
    // The sensitivity that was read goes back in the advanced frame even though no table holds 9.
    QTest::newRow("sensitivity 9") << 1 << 180 << 1 << 0 << 5 << -5 << 9 << "*MK170E*B4000101000004#"
                                   << "*MK1C04*FB09#";
    QTest::newRow("correction -10,0") << 1 << 180 << 1 << 0 << 5 << -100 << 1 << "*MK170E*B4000101000004#"
                                      << "*MK1C04*9C01#";
    QTest::newRow("manual temperature 0") << 1 << 0 << 1 << 0 << 5 << -5 << 1 << "*MK170E*00000101000004#"
                                          << "*MK1C04*FB01#";
    QTest::newRow("season 2, web 5") << 1 << 180 << 2 << 5 << 5 << -5 << 1 << "*MK170E*B4000102000504#"
                                     << "*MK1C04*FB01#";
}

void TestCliRunner::setSendsBackWhatWasNotGivenAsRead()
{
    QFETCH(int, mode);
    QFETCH(int, manualTemperature);
    QFETCH(int, season);
    QFETCH(int, web);
    QFETCH(int, delta);
    QFETCH(int, correction);
    QFETCH(int, sensitivity);
    QFETCH(QString, settingsFrame);
    QFETCH(QString, advancedFrame);
    // The reading is set before the run, so the tool's first read returns these values.
    sim->status.mode = mode;
    sim->status.manualTemp = manualTemperature;
    sim->status.season = season;
    sim->status.web = web;
    sim->status.delta = delta;
    sim->advanced.correction = correction;
    sim->advanced.sensitivity = sensitivity;

    const Outcome outcome = run("set --delta 4 --address " + SimAddress);
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, ExitStatus::Success);
    const QStringList wire = sim->Received();
    QCOMPARE(wire.size(), 7);
    QCOMPARE(wire.mid(0, 4), (QStringList{StatusRequest, AdvancedRequest, settingsFrame, advancedFrame}));
    // After the write-back the simulator's fields are as they were set, with only delta changed.
    QCOMPARE(sim->status.mode, mode);
    QCOMPARE(sim->status.season, season);
    QCOMPARE(sim->status.web, web);
    QCOMPARE(sim->advanced.sensitivity, sensitivity);
}

// Only four plain decimal numbers are an address: every other text is a usage error that names
// it, and nothing is dialled, not even the thermostat a resolver would read the text as.
void TestCliRunner::notAnAddressIsNeverDialled_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("message");

    // The message repeats the text exactly as given.
    const auto refused = [](const QString &text) {
        return QStringLiteral("Indirizzo non valido: %1 (si scrive come 192.168.1.10).").arg(text);
    };
    // 0x7f is 127 and 0xaa is 170. 2130706602 is 127 × 2^24 + 170, and 127.170 is the short form
    // of 127.0.0.170. By the classic lenient reading these name the same address as the octal row.
    QTest::newRow("octal") << "--address 127.0.0.0252" << refused("127.0.0.0252");
    // This row also covers the --address=value spelling.
    QTest::newRow("leading zero") << "--address=127.0.0.0170" << refused("127.0.0.0170");
    QTest::newRow("hexadecimal") << "--address 0x7f.0.0.0xaa" << refused("0x7f.0.0.0xaa");
    QTest::newRow("one number") << "--address 2130706602" << refused("2130706602");
    QTest::newRow("short form") << "--address 127.170" << refused("127.170");
    QTest::newRow("above 255") << "--address 127.0.0.999" << refused("127.0.0.999");
    QTest::newRow("host name") << "--address localhost" << refused("localhost");
    QTest::newRow("IPv6") << "--address ::1" << refused("::1");
    // Even a 300-character value is echoed whole in the message.
    QTest::newRow("300 characters") << "--address " + QString(300, u'7') << refused(QString(300, u'7'));
    // The option before another lacks its value; the value is not taken from the next option.
    QTest::newRow("set: option without its value") << "set --temperature --mode auto --address " + FormsAddress
                                                   << QStringLiteral("Manca il valore dell'opzione --temperature.");
    // A following option is not taken as --address's value.
    QTest::newRow("--address without its value")
        << "--address --json" << QStringLiteral("Manca il valore dell'opzione --address.");
}

void TestCliRunner::notAnAddressIsNeverDialled()
{
    QFETCH(QString, arguments);
    QFETCH(QString, message);
    SimThermostat thermostat;
    QVERIFY(thermostat.Listen(FormsAddress));
    // Rows beginning with "set" are complete lines; the others are options given to status.
    const QString line = arguments.startsWith("set") ? arguments : "status " + arguments;
    const Outcome outcome = run(line);
    QCOMPARE(outcome.status, ExitStatus::Usage);
    // The message only has to be contained in the errors, since a parse refusal has "not run: "
    // before it.
    QVERIFY2(outcome.errors.contains(message + u'\n'), qPrintable(outcome.errors));
    QCOMPARE(outcome.output, QString());
    // Neither the thermostat at the other forms of the address nor the usual simulator was
    // dialled.
    QCOMPARE(thermostat.ConnectionCount(), 0);
    QCOMPARE(sim->ConnectionCount(), 0);
}

// The settings file's active address: one that is not an address, or none on a network, is told
// with the file's name, and nothing is dialled in its place.
void TestCliRunner::settingsFileMustNameAnAddress_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("message"); // {path}: the file

    const QString notOne =
        QString::fromUtf8("L'indirizzo del termostato nel file delle impostazioni {path} non è un indirizzo IP: ");
    QTest::newRow("octal") << QByteArray("[SENS]\r\nIP=127.0.0.0252\r\nNETTYPE=1\r\n") << notOne + "127.0.0.0252";
    QTest::newRow("hexadecimal") << QByteArray("[SENS]\r\nIP=0x7f.0.0.0xaa\r\nNETTYPE=1\r\n")
                                 << notOne + "0x7f.0.0.0xaa";
    QTest::newRow("host name") << QByteArray("[SENS]\r\nIP=localhost\r\nNETTYPE=1\r\n") << notOne + "localhost";
    QTest::newRow("missing on a network")
        << QByteArray("[SENS]\r\nNETTYPE=1\r\n")
        << QStringLiteral("Il file delle impostazioni {path} non indica l'indirizzo del termostato (IP).");
    QTest::newRow("empty on a network")
        << QByteArray("[SENS]\r\nIP=\r\nNETTYPE=1\r\n")
        << QStringLiteral("Il file delle impostazioni {path} non indica l'indirizzo del termostato (IP).");
}

void TestCliRunner::settingsFileMustNameAnAddress()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, message);
    SimThermostat thermostat;
    QVERIFY(thermostat.Listen(FormsAddress));
    const QString path = settingsFile(settings);
    // The same file goes through a read command and a write command, and both must stop.
    for (const QString command : {"status", "set --delta 4"}) {
        const Outcome outcome = run(command + " --settings " + path);
        QCOMPARE(outcome.status, ExitStatus::Usage);
        // The whole errors text must match, with the file's path put in for {path}.
        QCOMPARE(outcome.errors, QString(message).replace("{path}", path) + u'\n');
        QCOMPARE(outcome.output, QString());
    }
    // Nothing was dialled in place of the bad or missing address.
    QCOMPARE(thermostat.ConnectionCount(), 0);
}

void TestCliRunner::setUploadsTheReadBack_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("reportedSensitivity");
    QTest::addColumn<int>("serviceStatus");
    QTest::addColumn<ExitStatus>("exitStatus");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("uploadedSensitivity");
    // --sensitivity high reaches the service as "0". In the last row no sensitivity is given, and
    // the read-back's 9 is uploaded.
    QTest::newRow("uploaded") << "--sensitivity high" << 1 << 200 << ExitStatus::Success << QString() << "0";
    // The service's HTTP failure makes the command fail, but it is still the only error shown.
    QTest::newRow("the service fails") << "--sensitivity high" << 1 << 500 << ExitStatus::Failed
                                       << "Errore HTTP: 500 Internal Server Error\n"
                                       << "0";
    // Not given, it goes back to the thermostat, and from its read-back to the service, as it is.
    QTest::newRow("sensitivity 9 as read back") << QString() << 9 << 200 << ExitStatus::Success << QString() << "9";
}

void TestCliRunner::setUploadsTheReadBack()
{
    QFETCH(QString, arguments);
    QFETCH(int, reportedSensitivity);
    QFETCH(int, serviceStatus);
    QFETCH(ExitStatus, exitStatus);
    QFETCH(QString, errors);
    QFETCH(QString, uploadedSensitivity);
    SimWebService service;
    // Port 0 lets the system pick a free port; BaseUrl then gives the URL the settings file names.
    QVERIFY(service.Listen(ServiceAddress, 0));
    service.status = serviceStatus;
    sim->advanced.sensitivity = reportedSensitivity;
    // The file has only a [WEB] section; --address names the thermostat.
    const QString settings = settingsFile("[WEB]\r\nURL=" + service.BaseUrl().toUtf8() + "\r\n");

    const Outcome outcome =
        run("set --correction 1,5 " + arguments + " --upload --settings " + settings + " --address " + SimAddress);
    QCOMPARE(outcome.errors, errors);
    QCOMPARE(outcome.status, exitStatus);
    // The read-back is printed even when the upload then fails.
    QVERIFY(outcome.output.contains("Correzione: 1,5\n"));
    // The thermostat's last frame is the MAC request, whose answer fills "dt".
    QCOMPARE(sim->Received().last(), MacRequest);
    QCOMPARE(service.Requests().size(), 1);
    QCOMPARE(service.Requests()[0].Script(), QByteArray("tepidora.php"));
    // "cr" is the correction in tenths: 1,5 is 15.
    QCOMPARE(service.Requests()[0].Values(),
             (QList<QPair<QString, QString>>{
                 {"cc", "Tepidora"}, {"ac", "2"}, {"dt", sim->mac}, {"sb", uploadedSensitivity}, {"cr", "15"}}));
}

// --address names the thermostat, but the web service's address still comes from the settings
// file the window reads: the working folder's, whose thermostat is not the one asked.
void TestCliRunner::uploadWithAnAddressFindsTheServiceInTheWindowsSettingsFile()
{
    SimWebService service;
    QVERIFY(service.Listen(ServiceAddress, 0));
    QTemporaryDir working;
    // The working folder's tepidora.ini names a thermostat nobody answers at; --address overrides
    // it, but its [WEB] URL is still used.
    QVERIFY(WriteBytes(working.filePath("tepidora.ini"),
                       "[SENS]\r\nIP=" + NobodyAddress.toLatin1()
                           + "\r\nNETTYPE=1\r\n[WEB]\r\nURL=" + service.BaseUrl().toUtf8() + "\r\n"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working.path());
    const Outcome outcome = run("set --sensitivity low --upload --address " + SimAddress);
    // The folder is restored before any check, so a failing comparison cannot leave later tests in
    // a temporary folder that is deleted when this test returns.
    QDir::setCurrent(previous);
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, ExitStatus::Success);
    QCOMPARE(sim->Received().last(), MacRequest);
    QCOMPARE(service.Requests().size(), 1);
    // -5 is the thermostat's own correction, -0,5, which was not given and is sent back unchanged.
    QCOMPARE(service.Requests()[0].Values().last(), (QPair<QString, QString>{"cr", "-5"}));
}

void TestCliRunner::clockSendsThisComputersTime()
{
    const QDateTime before = QDateTime::currentDateTime();
    const Outcome outcome = run("clock --json --address " + SimAddress);
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(outcome.status, ExitStatus::Success);
    // The clock command sends one frame and reads nothing.
    QCOMPARE(sim->Received().size(), 1);
    QVERIFY2(clockFrameBetween(sim->Received()[0], before, after), qPrintable(sim->Received()[0]));
    const QJsonObject json = QJsonDocument::fromJson(outcome.output.toUtf8()).object();
    // The date is compared with the time taken after the run.
    QCOMPARE(json.value("date").toString(), after.date().toString(Qt::ISODate));
    // The hour and minute printed match what the simulator set from the frame.
    QCOMPARE(json.value("hour").toInt(), sim->status.hour);
    QCOMPARE(json.value("minute").toInt(), sim->status.minute);
}

void TestCliRunner::programGet_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QString>("output");

    // One request per day, 0C to 12, Monday first. The output is sorted by time although the
    // simulator keeps 10079 first; 1320 is 22:00.
    QTest::newRow("week: seven days, listed in order")
        << "program get"
        << QStringList{"*MK0C00*#", "*MK0D00*#", "*MK0E00*#", "*MK0F00*#", "*MK1000*#", "*MK1100*#", "*MK1200*#"}
        << QString::fromUtf8("Lunedì 06:30 Temperatura 20,5 °C\nLunedì 22:00 Temperatura 17,0 °C\n"
                             "Domenica 23:59 Temperatura 16,0 °C\n");
    // The Jolly program takes one request, and its lines have no day.
    QTest::newRow("jolly") << "program get --jolly" << QStringList{"*MK1300*#"}
                           << QString::fromUtf8("00:00 Temperatura 16,0 °C\n07:00 Temperatura 20,0 °C\n");
    // The JSON's keys are alphabetical and the Jolly points have no "day" key.
    QTest::newRow("jolly --json") << "program get --jolly --json" << QStringList{"*MK1300*#"}
                                  << R"({"points":[{"hour":0,"minute":0,"temperature":16,"time":0},)"
                                     R"({"hour":7,"minute":0,"temperature":20,"time":420}],"program":"jolly"})"
                                     "\n";
}

void TestCliRunner::programGet()
{
    QFETCH(QString, line);
    QFETCH(QStringList, wire);
    QFETCH(QString, output);
    ProgramPointList week, jolly;
    Fill(week, {{10079, 160}, {1320, 170}, {390, 205}}); // as the thermostat keeps them, unsorted
    Fill(jolly, {{420, 200}, {0, 160}});
    sim->programs.SetWeek(week);
    sim->programs.SetJolly(jolly);

    const Outcome outcome = run(line + " --address " + SimAddress);
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, ExitStatus::Success);
    QCOMPARE(sim->Received(), wire);
    QCOMPARE(outcome.output, output);
}

// The file holds the program sorted, as "Salva" writes it after "Aggiorna"; the extension is
// added as the window adds it.
void TestCliRunner::programGetSavesAsTheWindowDoes_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("bytes");

    // A name that already ends in .wk is kept.
    QTest::newRow("week into .wk") << ""
                                   << "casa.wk"
                                   << "casa.wk" << programFile({{390, 205}, {10079, 160}});
    // With no extension, .wk is added for the week.
    QTest::newRow("week, extension added") << ""
                                           << "casa"
                                           << "casa.wk" << programFile({{390, 205}, {10079, 160}});
    // The extension is compared case-sensitively, so ".WK" gets ".wk" added after it.
    QTest::newRow("week into .WK gets .wk") << ""
                                            << "casa.WK"
                                            << "casa.WK.wk" << programFile({{390, 205}, {10079, 160}});
    // A .jl name picks the Jolly program without --jolly.
    QTest::newRow("jolly by its extension") << ""
                                            << "festa.jl"
                                            << "festa.jl" << programFile({{0, 160}, {420, 200}});
    // --jolly with no extension adds .jl.
    QTest::newRow("jolly named, extension added") << "--jolly"
                                                  << "festa"
                                                  << "festa.jl" << programFile({{0, 160}, {420, 200}});
}

void TestCliRunner::programGetSavesAsTheWindowDoes()
{
    QFETCH(QString, options);
    QFETCH(QString, given);
    QFETCH(QString, saved);
    QFETCH(QByteArray, bytes);
    ProgramPointList week, jolly;
    Fill(week, {{10079, 160}, {390, 205}});
    Fill(jolly, {{420, 200}, {0, 160}});
    sim->programs.SetWeek(week);
    sim->programs.SetJolly(jolly);

    const Outcome outcome =
        run(QString("program get %1 %2 --json --address %3").arg(options, folder->filePath(given), SimAddress));
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, ExitStatus::Success);
    // The file holds the points sorted by time, since programFile is given them in order.
    QCOMPARE(ReadBytes(folder->filePath(saved)), bytes);
    QCOMPARE(QJsonDocument::fromJson(outcome.output.toUtf8()).object().value("file").toString(),
             folder->filePath(saved));
    // Exactly one file is made, under the expected name.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{saved});
}

// "-": the file's bytes on stdout, exactly as the file would hold them; no file is made.
void TestCliRunner::programGetToStdout_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("week") << "" << programFile({{390, 205}, {10079, 160}});
    QTest::newRow("jolly") << "--jolly" << programFile({{0, 160}, {420, 200}});
}

void TestCliRunner::programGetToStdout()
{
    QFETCH(QString, options);
    QFETCH(QByteArray, bytes);
    ProgramPointList week, jolly;
    Fill(week, {{10079, 160}, {390, 205}});
    Fill(jolly, {{420, 200}, {0, 160}});
    sim->programs.SetWeek(week);
    sim->programs.SetJolly(jolly);
    const QString previous = QDir::currentPath();
    // The working folder is moved into the test folder, so a file created under the name "-" would
    // show up in the final check.
    QDir::setCurrent(folder->path());
    const Outcome outcome = run(QString("program get %1 - --address %2").arg(options, SimAddress));
    QDir::setCurrent(previous);
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, ExitStatus::Success);
    // On stdout the program goes out as raw bytes in outcome.bytes, with no text output.
    QCOMPARE(outcome.output, QString());
    QCOMPARE(outcome.bytes, bytes);
    // Hidden entries are listed too, so nothing at all may have been made.
    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A folder, or a name that is not a regular file, is no file to save to, and nothing is made
// inside or beside it; program put reads no stdin. Refused before anything is sent. {dir} is a
// folder holding the folder "cartella", the folder "casa.wk" and the pipe "tubo".
void TestCliRunner::programFileNamesThatAreRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("errors");
    const QString notRegular = QString::fromUtf8("\"%1\" non è un file normale: il programma non viene salvato lì. "
                                                 "Per scriverlo su stdout si dà - come FILE.\n");
    const QString isFolder = QString::fromUtf8("\"%1\" è una cartella: serve il nome di un file di programma.\n");
    QTest::newRow("get into a folder") << "program get {dir}/cartella" << isFolder.arg("{dir}/cartella");
    // A trailing slash also names a folder.
    QTest::newRow("get into a folder named with a slash")
        << "program get {dir}/cartella/" << isFolder.arg("{dir}/cartella/");
    // A trailing slash means a folder even when none exists yet, and nothing is created for it.
    QTest::newRow("get into a folder not there yet") << "program get {dir}/nuova/" << isFolder.arg("{dir}/nuova/");
    // "casa" gets .wk added, and casa.wk is one of the folders.
    QTest::newRow("get: the name with its extension is a folder")
        << "program get {dir}/casa" << isFolder.arg("{dir}/casa.wk");
    QTest::newRow("get into a device") << "program get /dev/null" << notRegular.arg("/dev/null");
    // /dev/stdout is refused by its name, whatever it resolves to.
    QTest::newRow("get into /dev/stdout, whatever it leads to")
        << "program get /dev/stdout" << notRegular.arg("/dev/stdout");
    QTest::newRow("get into a descriptor's link") << "program get /dev/fd/1" << notRegular.arg("/dev/fd/1");
    QTest::newRow("get into a pipe") << "program get {dir}/tubo" << notRegular.arg("{dir}/tubo");
    // "-" sends the raw bytes to stdout, so --json cannot be used with it.
    QTest::newRow("get to stdout as JSON") << "program get - --json"
                                           << "Con - come FILE il programma va su stdout: --json non si può usare.\n";
    QTest::newRow("put from stdin") << "program put -"
                                    << "Il programma non si legge da stdin: serve il nome del file del programma.\n";
    QTest::newRow("put a folder") << "program put {dir}/cartella" << isFolder.arg("{dir}/cartella");
}

void TestCliRunner::programFileNamesThatAreRefused()
{
    QFETCH(QString, line);
    QFETCH(QString, errors);
    const QDir dir(folder->path());
    QVERIFY(dir.mkdir("cartella"));
    QVERIFY(dir.mkdir("casa.wk"));
    // mkfifo returns 0 when it succeeds; the mode 0600 is read and write for the owner only.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("tubo")).constData(), 0600), 0);
    // The snapshot includes System entries, so the pipe is listed.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder->path());

    // {dir} is replaced with the test folder's path in both the line and the expected errors.
    const Outcome outcome = run(line.replace("{dir}", dir.path()) + " --address " + SimAddress);
    QDir::setCurrent(previous);
    QCOMPARE(outcome.errors, errors.replace("{dir}", dir.path()));
    QCOMPARE(outcome.status, ExitStatus::Usage);
    QCOMPARE(sim->ConnectionCount(), 0);
    // Nothing was made beside the named entries.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), entries);
    // Nothing was made inside the two folders either.
    for (const char *inner : {"cartella", "casa.wk"})
        QVERIFY(
            QDir(dir.filePath(inner)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void TestCliRunner::programPut_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("wire");

    // The body the wire carries for a day with no points.
    const QString empty = "FFFFFFFF#";
    // 390 and 1320 are both below 1440, so both fall on Monday; 10079 falls on Sunday. Tuesday to
    // Saturday carry `empty`, and the codes run from 04 to 0A.
    QTest::newRow("week: a message a day") << ""
                                           << "casa.wk" << programFile({{390, 205}, {1320, 170}, {10079, 160}})
                                           << QStringList{"*MK0418*8601CD002805AA00FFFFFFFF#",
                                                          "*MK0508*" + empty,
                                                          "*MK0608*" + empty,
                                                          "*MK0708*" + empty,
                                                          "*MK0808*" + empty,
                                                          "*MK0908*" + empty,
                                                          "*MK0A10*5F27A000FFFFFFFF#"};
    QTest::newRow("jolly by its extension")
        << ""
        << "festa.jl" << programFile({{0, 160}, {420, 200}}) << QStringList{"*MK0B18*0000A000A401C800FFFFFFFF#"};
    // --jolly sends a .wk file's points as the Jolly program, in a single 0B message.
    QTest::newRow("a .wk file as the Jolly program")
        << "--jolly"
        << "casa.wk" << programFile({{0, 160}}) << QStringList{"*MK0B10*0000A000FFFFFFFF#"};
    // Even an empty program sends its one message.
    QTest::newRow("an empty Jolly program") << ""
                                            << "vuoto.jl" << programFile({}) << QStringList{"*MK0B08*" + empty};
}

void TestCliRunner::programPut()
{
    QFETCH(QString, options);
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, wire);
    QVERIFY(WriteBytes(folder->filePath(file), contents));
    const Outcome outcome =
        run(QString("program put %1 %2 --address %3").arg(options, folder->filePath(file), SimAddress));
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, ExitStatus::Success);
    QCOMPARE(outcome.output, QString());
    QCOMPARE(sim->Received(), wire);
}

// A program the window would refuse, or ask about, is refused before anything is sent;
// --truncate answers the question.
void TestCliRunner::programPutRefusesBeforeSending_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents"); // empty: no file
    QTest::addColumn<ExitStatus>("exitStatus");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<int>("sent"); // messages

    const QString dir = QStringLiteral("{dir}"); // the test's folder
    // 25 points on Monday exceed the 24 a day can hold, so the command stops with a Usage status
    // and sends nothing.
    QTest::newRow("25 points on Monday") << ""
                                         << "pieno.wk" << programFile(everyTenMinutes(25)) << ExitStatus::Usage
                                         << QString::fromUtf8("Il termostato conserva al massimo 24 punti per giorno. "
                                                              "Per Lunedì saranno inviati solo i primi 24.\nNessun "
                                                              "programma è stato inviato: con --truncate si inviano "
                                                              "solo i primi 24 punti.\n")
                                         << 0;
    // --truncate answers the question, and all seven day messages go out.
    QTest::newRow("25 points with --truncate")
        << "--truncate"
        << "pieno.wk" << programFile(everyTenMinutes(25)) << ExitStatus::Success << QString() << 7;
    // Exactly 24 points raise no question.
    QTest::newRow("24 points need no --truncate")
        << ""
        << "pieno.wk" << programFile(everyTenMinutes(24)) << ExitStatus::Success << QString() << 7;
    // 70000 tenths prints as 7000,0 °C. The point is out of limits, and --truncate does not help.
    QTest::newRow("a point that does not fit")
        << "--truncate"
        << "largo.wk" << programFile({{390, 205}, {390, 70000}}) << ExitStatus::Usage
        << QString::fromUtf8("Il programma settimanale contiene un punto fuori dai limiti del termostato:\nLunedì "
                             "06:30 Temperatura 7000,0 °C\nNessun programma è stato inviato: correggere o eliminare "
                             "il punto.\n")
        << 0;
    // 20000 lies past the week's last minute, 10079, so it is shown as a plain minute count with
    // no day.
    QTest::newRow("a weekly minute past the week")
        << ""
        << "fuori.wk" << programFile({{390, 205}, {20000, 200}}) << ExitStatus::Usage
        << QString::fromUtf8("Il programma settimanale contiene un punto fuori dai limiti del termostato:\nMinuto "
                             "20000 Temperatura 20,0 °C\nNessun programma è stato inviato: correggere o eliminare "
                             "il punto.\n")
        << 0;
    // 5000 lies past the Jolly day's last minute, 1439.
    QTest::newRow("a Jolly minute past the day")
        << "--jolly"
        << "fuori.jl" << programFile({{0, 160}, {5000, 200}}) << ExitStatus::Usage
        << QString::fromUtf8("Il programma Jolly contiene un punto fuori dai limiti del termostato:\nMinuto "
                             "5000 Temperatura 20,0 °C\nNessun programma è stato inviato: correggere o eliminare "
                             "il punto.\n")
        << 0;
    // An empty contents column means no file is written, so the path does not exist.
    QTest::newRow("no such file") << ""
                                  << "manca.wk" << QByteArray() << ExitStatus::Usage
                                  << "Il file \"" + dir + "/manca.wk\" non esiste.\n"
                                  << 0;
    QTest::newRow("not a program file") << ""
                                        << "testo.wk" << QByteArray("ciao") << ExitStatus::Usage
                                        << "Il file \"" + dir + "/testo.wk\" non è un file di programma.\n"
                                        << 0;
    // Dropping the last byte leaves a file that begins like a program file but is cut short.
    QTest::newRow("damaged") << ""
                             << "rotto.wk" << programFile({{390, 205}}).chopped(1) << ExitStatus::Usage
                             << "Il file \"" + dir
                                    + "/rotto.wk\" è danneggiato o incompleto: il programma non è stato modificato.\n"
                             << 0;
}

void TestCliRunner::programPutRefusesBeforeSending()
{
    QFETCH(QString, options);
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(ExitStatus, exitStatus);
    QFETCH(QString, errors);
    QFETCH(int, sent);
    if (!contents.isEmpty())
        QVERIFY(WriteBytes(folder->filePath(file), contents));
    const Outcome outcome =
        run(QString("program put %1 %2 --address %3").arg(options, folder->filePath(file), SimAddress));
    QCOMPARE(outcome.errors, errors.replace(QStringLiteral("{dir}"), folder->path()));
    QCOMPARE(outcome.status, exitStatus);
    QCOMPARE(sim->Received().size(), sent);
    // Only rows that send anything check the first message.
    if (sent)
        QCOMPARE(sim->Received()[0].mid(5, 2), QString("C8")); // 24 points
}

// The window's message, then the exit status 1; the link is left idle.
void TestCliRunner::thermostatThatDoesNotAnswer_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("silent"); // else nobody listens
    QTest::addColumn<QString>("errors");

    // Nobody listens at this address, so the connection is refused; the second line names the
    // command's operation.
    QTest::newRow("status, nobody listening")
        << "status --address " + NobodyAddress << false
        << "Impossibile comunicare con il sensore\nLo stato del termostato non è stato letto.\n";
    QTest::newRow("clock, nobody listening")
        << "clock --address " + NobodyAddress << false
        << "Impossibile comunicare con il sensore\nL'ora del termostato non è stata impostata.\n";
    // The silent simulator accepts the connection but never answers, so the reply wait runs out.
    QTest::newRow("set, silent") << "set --delta 3 --address " + SimAddress << true
                                 << "Il sensore non risponde\nL'invio delle impostazioni non è stato completato.\n";
}

void TestCliRunner::thermostatThatDoesNotAnswer()
{
    QFETCH(QString, line);
    QFETCH(bool, silent);
    QFETCH(QString, errors);
    if (silent)
        sim->SetBehaviour(SimThermostat::Behaviour::Silent);
    const Outcome outcome = run(line);
    QCOMPARE(outcome.errors, errors);
    QCOMPARE(outcome.status, ExitStatus::Failed);
    QCOMPARE(outcome.output, QString());
}

void TestCliRunner::replyOfAnotherCodeAnswersNothing_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("sent"); // frames, the last one unanswered
    QTest::addColumn<QString>("errors");

    const QString notRead = QString::fromUtf8(
        "Il sensore non risponde\nLa lettura dei programmi non è stata completata: i programmi non sono stati "
        "modificati.\n");
    // sent 1: the first request gets a reply of the wrong code, so the wait runs out on it.
    QTest::newRow("program get: the clock's code to every request")
        << "program get {dir}/casa.wk" << Answers::ClockCodeToEveryRequest << 1 << notRead;
    // sent 2: Monday's request is answered, Tuesday's is not.
    QTest::newRow("program get: Monday's code to Tuesday's request")
        << "program get {dir}/casa.wk" << Answers::MondayCodeToTuesday << 2 << notRead;
    QTest::newRow("program get --jolly: Sunday's code to the Jolly request")
        << "program get --jolly {dir}/casa.jl" << Answers::SundayCodeToJolly << 1 << notRead;
    // sent 3: Monday and Tuesday are acknowledged and Wednesday is not. The message warns that
    // part of the program may have arrived.
    QTest::newRow("program put: Monday's acknowledgement to Wednesday's message")
        << "program put {dir}/vuoto.wk" << Answers::WednesdayAckedAsMonday << 3
        << QString::fromUtf8("Il sensore non risponde\nL'invio dei programmi non è stato completato: il termostato "
                             "potrebbe averne ricevuta solo una parte.\n");
    // sent 2: the status request is answered, and the name request gets only status frames.
    QTest::newRow("status: status frames to the name request")
        << "status --json" << Answers::StatusToName << 2
        << QString::fromUtf8("Il sensore non risponde\nLo stato del termostato non è stato letto.\n");
}

// A frame answers only the request of its own code: one of another code leaves the wait, the
// command fails as the window's operation does, and the file it would write stays as it was. The
// reply limit is shortened: what is tested is that the wait goes on, not how long.
void TestCliRunner::replyOfAnotherCodeAnswersNothing()
{
    QFETCH(QString, line);
    QFETCH(Answers, answers);
    QFETCH(int, sent);
    QFETCH(QString, errors);
    ScriptedThermostat thermostat(scriptOf(answers));
    QVERIFY(thermostat.Listen(ScriptedAddress));
    // Both files are written before the run and compared after it, to show a failed get leaves
    // them as they were.
    const QByteArray good = programFile({{390, 205}, {1320, 170}});
    for (const char *name : {"casa.wk", "casa.jl"})
        QVERIFY(WriteBytes(folder->filePath(name), good));
    QVERIFY(WriteBytes(folder->filePath("vuoto.wk"), programFile({})));

    // A 1000 ms reply limit keeps each unanswered wait short.
    const Outcome outcome = run(line.replace("{dir}", folder->path()) + " --address " + ScriptedAddress, 1000);
    QCOMPARE(outcome.errors, errors);
    QCOMPARE(outcome.status, ExitStatus::Failed);
    QCOMPARE(outcome.output, QString());
    // The thermostat got just the frames up to and including the unanswered one.
    QCOMPARE(thermostat.received.size(), sent);
    for (const char *name : {"casa.wk", "casa.jl"})
        QCOMPARE(ReadBytes(folder->filePath(name)), good);
}

void TestCliRunner::discover_data()
{
    QTest::addColumn<QStringList>("heard"); // in this order
    QTest::addColumn<QString>("options");
    QTest::addColumn<ExitStatus>("exitStatus");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    // The output lists thermostats in the order their beacons were first heard.
    QTest::newRow("two, in the order first heard")
        << QStringList{SecondAddress, SimAddress} << "" << ExitStatus::Success
        << SecondAddress + " Camera\n" + SimAddress + " Simulatore\n"
        << QString();
    QTest::newRow("--json") << QStringList{SimAddress} << "--json" << ExitStatus::Success
                            << R"({"thermostats":[{"address":")" + SimAddress + R"(","name":"Simulatore"}]})" + "\n"
                            << QString();
    // The refusing thermostat sends beacons but refuses the connection. It is named in the errors,
    // the others are still printed, and the status is Failed.
    QTest::newRow("one refuses") << QStringList{RefusingAddress, SimAddress} << "" << ExitStatus::Failed
                                 << SimAddress + " Simulatore\n"
                                 << "Impossibile comunicare con questi termostati: " + RefusingAddress + ".\n";
    // Hearing nothing is not a failure: the message goes to the errors and the exit status is
    // Success.
    QTest::newRow("nothing heard") << QStringList{} << "" << ExitStatus::Success << QString()
                                   << "Nessun termostato trovato\n";
    QTest::newRow("nothing heard, --json") << QStringList{} << "--json" << ExitStatus::Success
                                           << R"({"thermostats":[]})" + QString("\n") << "Nessun termostato trovato\n";
}

void TestCliRunner::discover()
{
    QFETCH(QStringList, heard);
    QFETCH(QString, options);
    QFETCH(ExitStatus, exitStatus);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    SimThermostat second;
    second.name = "Camera";
    QVERIFY(second.Listen(SecondAddress));
    SimThermostat refusing;
    refusing.SetBehaviour(SimThermostat::Behaviour::Refuse);
    QVERIFY(refusing.Listen(RefusingAddress));
    // Maps each address to its simulator, so the rows can name which ones send beacons.
    const QMap<QString, SimThermostat *> sims{
        {SimAddress, sim.get()}, {SecondAddress, &second}, {RefusingAddress, &refusing}};

    // The beacons start once the command listens: it does from its start.
    QTimer::singleShot(0, this, [&] {
        for (const QString &address : heard)
            QVERIFY(sims[address]->StartBeacons(Broadcast, BeaconPort));
    });
    // Listens for one second on the test's beacon port.
    const Outcome outcome = run(QString("discover --seconds 1 --beacon-port %1 %2").arg(BeaconPort).arg(options));
    QCOMPARE(outcome.errors, errors);
    QCOMPARE(outcome.status, exitStatus);
    QCOMPARE(outcome.output, output);
    // Each heard thermostat that accepts was asked only its name.
    for (const QString &address : heard)
        if (address != RefusingAddress)
            QCOMPARE(sims[address]->Received(), QStringList{NameRequest});
}

void TestCliRunner::list_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    // [SENS] IP marks the active thermostat; [LISTSENS] holds the known pairs by index.
    const QByteArray two = "[SENS]\r\nIP=127.0.0.3\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Sala\r\nIPADDR0=127.0.0.2\r\n"
                           "NAME1=Camera\r\nIPADDR1=127.0.0.3\r\n";
    QTest::newRow("the active one marked") << two << ""
                                           << "  127.0.0.2 Sala\n* 127.0.0.3 Camera\n"
                                           << QString();
    // --address moves the mark to another known thermostat.
    QTest::newRow("--address marks another") << two << "--address 127.0.0.2"
                                             << "* 127.0.0.2 Sala\n  127.0.0.3 Camera\n"
                                             << QString();
    QTest::newRow("--json") << two << "--json"
                            << R"({"thermostats":[{"active":false,"address":"127.0.0.2","name":"Sala"},)"
                               R"({"active":true,"address":"127.0.0.3","name":"Camera"}]})"
                               "\n"
                            << QString();
    // With no [LISTSENS] section nothing is printed and no message is given.
    QTest::newRow("none known") << QByteArray("[SENS]\r\nIP=127.0.0.3\r\nNETTYPE=1\r\n") << "" << QString()
                                << QString();
}

void TestCliRunner::list()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, options);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    const Outcome outcome = run("list --settings " + settingsFile(settings) + ' ' + options);
    QCOMPARE(outcome.errors, errors);
    QCOMPARE(outcome.status, ExitStatus::Success);
    QCOMPARE(outcome.output, output);
    QCOMPARE(ReadBytes(folder->filePath("altro.ini")), settings); // never written
}

// The working folder's tepidora.ini when it holds one, otherwise the user's configuration
// folder's.
void TestCliRunner::settingsFileIsFoundAsTheWindowFindsIt_data()
{
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::newRow("in the working folder") << true;
    QTest::newRow("in the configuration folder") << false;
}

void TestCliRunner::settingsFileIsFoundAsTheWindowFindsIt()
{
    QFETCH(bool, inWorkingFolder);
    QTemporaryDir working, configHome;
    // The right file points at the simulator; the other points where nobody answers, so reading
    // the wrong file would fail the status command.
    const QByteArray toSim = "[SENS]\r\nIP=" + SimAddress.toLatin1() + "\r\nNETTYPE=1\r\n";
    const QByteArray elsewhere = "[SENS]\r\nIP=" + NobodyAddress.toLatin1() + "\r\nNETTYPE=1\r\n";
    // The configuration folder's file lives under tepidora/ within XDG_CONFIG_HOME.
    QVERIFY(QDir().mkpath(configHome.filePath("tepidora")));
    QVERIFY(WriteBytes(configHome.filePath("tepidora/tepidora.ini"), inWorkingFolder ? elsewhere : toSim));
    if (inWorkingFolder)
        QVERIFY(WriteBytes(working.filePath("tepidora.ini"), toSim));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working.path());
    // On Unix, Qt takes the user's configuration folder from XDG_CONFIG_HOME.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));

    const Outcome outcome = run("status");
    // The folder and the variable are restored before the checks, so a failure cannot leak them
    // into later tests.
    QDir::setCurrent(previous);
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.output, StatusText);
}

// Nothing is sent when the file named cannot be had: its defaults would name another thermostat.
void TestCliRunner::namedSettingsFileMustBeRead_data()
{
    QTest::addColumn<bool>("exists"); // as a folder, which cannot be read as a file
    QTest::addColumn<QString>("errorsStart");
    QTest::newRow("missing") << false << "Il file delle impostazioni {path} non esiste.\n";
    QTest::newRow("unreadable") << true << "Impossibile leggere il file delle impostazioni {path}: ";
}

void TestCliRunner::namedSettingsFileMustBeRead()
{
    QFETCH(bool, exists);
    QFETCH(QString, errorsStart);
    const QString path = folder->filePath("impostazioni.ini");
    // A folder at the path exists but cannot be read as a file.
    if (exists)
        QVERIFY(QDir().mkdir(path));
    const Outcome outcome = run("status --settings " + path);
    QCOMPARE(outcome.status, ExitStatus::Usage);
    // Only the start is fixed: the reason for the read failure follows it.
    QVERIFY2(outcome.errors.startsWith(errorsStart.replace("{path}", path)), qPrintable(outcome.errors));
    QCOMPARE(outcome.output, QString());
}

// As the window: its message, then the defaults (no thermostat listed).
void TestCliRunner::unreadableSettingsFileGivesTheDefaults()
{
    QTemporaryDir working;
    // A folder named tepidora.ini stands where the default settings file is looked for.
    QVERIFY(QDir().mkdir(working.filePath("tepidora.ini")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working.path());
    const Outcome outcome = run("list");
    QDir::setCurrent(previous);
    // Unlike a named file, an unreadable default file is not a usage error: the command runs with
    // the defaults.
    QCOMPARE(outcome.status, ExitStatus::Success);
    QCOMPARE(outcome.output, QString());
    QVERIFY2(
        outcome.errors.startsWith("Impossibile leggere il file delle impostazioni " + working.filePath("tepidora.ini")),
        qPrintable(outcome.errors));
    // The message ends by saying the defaults are used.
    QVERIFY(outcome.errors.endsWith("\nVengono usate le impostazioni predefinite.\n"));
}

QTEST_GUILESS_MAIN(TestCliRunner)
#include "tst_clirunner.moc"
