// tepidora-cli as a process beside the real window, both against one tepidora-sim: the same
// operation puts the same bytes on the wire, prints what the window shows, saves the file "Salva"
// saves, and fails with the message the window shows. The process reads the window's settings
// file (the fixture's working folder is its working folder), runs headless, and is never waited
// for with the event loop stopped: the simulator lives in this process.
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

#include "link/frames.h"
#include "programs/programfile.h"
#include "status/settingsmessages.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"
#include "tests/programs/programlisting.h"
#include "tests/programs/programtestutil.h"
#include "tests/testfiles.h"

namespace {
const QString SimAddress = QString(Loopback::CliE2eSim);
const QString OtherAddress = QString(Loopback::CliE2eOther);
const QString FoundAddress = QString(Loopback::CliE2eFound);
const QString FoundSecondAddress = QString(Loopback::CliE2eFoundSecond);
constexpr quint16 BeaconPort = Loopback::CliE2eBeaconPort;
constexpr int EndTimeoutMs = 20000;
constexpr int FirstPollMs = 500; // the link's wait before its first request

// The window's settings file: the simulator active, another thermostat known before it, and a
// web service that no test reaches (the thermostat refuses first).
const QByteArray MoreSettings = "[LISTSENS]\r\nNAME0=Sala\r\nIPADDR0=" + QByteArray(Loopback::CliE2eOther)
                                + "\r\nNAME1=Simulatore\r\nIPADDR1=" + QByteArray(Loopback::CliE2eSim)
                                + "\r\n[WEB]\r\nURL=http://" + QByteArray(Loopback::CliE2eOther) + ":8080/\r\n";

enum class Operation { Status, Settings, SetWithUpload, ProgramGet, ProgramPut };

struct CliRun {
    int exitCode = -1;
    QString output;
    QString errors;
    qint64 elapsedMs = 0;
};

// The command line tool, started in the working folder under Italian settings; inChild runs in
// the child just before the tool starts, with its standard streams in place.
class CliProcess {
public:
    explicit CliProcess(const QStringList &arguments, const std::function<void()> &inChild = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", "it_IT.UTF-8");
        process.setProcessEnvironment(environment);
        if (inChild)
            process.setChildProcessModifier(inChild);
        clock.start();
        process.start(TEPIDORA_CLI, arguments);
    }
    qint64 ProcessId() const { return process.processId(); }
    // Turns the event loop until the process has ended.
    bool Ended(int timeoutMs = EndTimeoutMs)
    {
        if (!E2eFixture::WaitFor([this] { return process.state() == QProcess::NotRunning; }, timeoutMs))
            return false;
        if (!elapsedMs)
            elapsedMs = clock.elapsed();
        return process.exitStatus() == QProcess::NormalExit;
    }
    CliRun Result()
    {
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError()), elapsedMs};
    }

private:
    QProcess process;
    QElapsedTimer clock;
    qint64 elapsedMs = 0;
};

CliRun runCli(const QStringList &arguments, const std::function<void()> &inChild = {})
{
    CliProcess process(arguments, inChild);
    if (!process.Ended())
        return {-1, {}, "did not end", 0};
    return process.Result();
}

// Where the child's stdout and stderr go (only what a child may call after fork).
enum class Streams { StdoutOnFullDevice, StdoutToGoneReader, StdoutClosed, BothClosed, AllClosed, StdoutOnTerminal };

std::function<void()> redirecting(Streams streams)
{
    return [streams] {
        if (streams == Streams::StdoutOnFullDevice) {
            ::dup2(::open("/dev/full", O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
            return;
        }
        if (streams == Streams::StdoutToGoneReader) { // a pipe whose reader has gone, from a shell
            ::signal(SIGPIPE, SIG_DFL);               // which leaves SIGPIPE as it is by default
            int ends[2];
            if (::pipe(ends) == 0 && ::close(ends[0]) == 0)
                ::dup2(ends[1], STDOUT_FILENO);
            return;
        }
        if (streams == Streams::StdoutOnTerminal) { // a pseudo-terminal nobody reads
            const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
            char name[64];
            if (terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0
                && ::ptsname_r(terminal, name, sizeof name) == 0)
                ::dup2(::open(name, O_RDWR | O_NOCTTY), STDOUT_FILENO);
            return;
        }
        ::close(STDOUT_FILENO);
        if (streams != Streams::StdoutClosed)
            ::close(STDERR_FILENO);
        if (streams == Streams::AllClosed)
            ::close(STDIN_FILENO);
    };
}

QString withoutClock(QStringList wire)
{
    wire.removeIf([](const QString &message) { return message.startsWith("*MK030C*"); });
    return wire.join(' ');
}
} // namespace

Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Streams)
Q_DECLARE_METATYPE(SimThermostat::Behaviour)

class TestCliE2e : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void statusIsWhatTheInfoTabShows_data();
    void statusIsWhatTheInfoTabShows();
    void statusTakesTheFirstPollAndLittleMore();
    void settingsAreWhatTheSettingsTabReads();
    void setSendsWhatTheSettingsTabSends();
    void programGetSavesTheFileSalvaSaves_data();
    void programGetSavesTheFileSalvaSaves();
    void programPutSendsWhatInviaSends();
    void failureIsTheWindowsMessage_data();
    void failureIsTheWindowsMessage();
    void replyOfAnotherCodeFailsAsInTheWindow_data();
    void replyOfAnotherCodeFailsAsInTheWindow();
    void discoverListsTheThermostatsHeard();
    void listIsTheSensorList();
    void exitStatusAndStreams_data();
    void exitStatusAndStreams();
    void resultThatCannotBeWrittenFails_data();
    void resultThatCannotBeWrittenFails();
    void closedStreamsNeverReachTheThermostat();
    void programToATerminalIsRefused();
    void signalStopsTheCommandAndTellsWhatWasWritten_data();
    void signalStopsTheCommandAndTellsWhatWasWritten();

private:
    MainWindow &form() { return fixture->form(); }
    const WindowView &view() { return View(form()); }
    SimThermostat &sim() { return fixture->sim; }
    bool clickAndFinish(QAbstractButton *button);
    // The Settings tab's fields, as the command line lists them.
    QString settingsTabText();
    // The window's operation, started as its button starts it.
    void startInWindow(Operation operation);
    // Runs the command and the window's operation side by side until both have failed: true when
    // the command ended with exit 1 and nothing on stdout, and the window showed an error.
    bool failBesideWindow(const QStringList &arguments, Operation operation, CliRun &run);
    QString file(const QString &name) const { return fixture->Folder().Path() + '/' + name; }

    std::unique_ptr<E2eFixture> fixture;
};

void TestCliE2e::initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }

void TestCliE2e::init() { fixture = std::make_unique<E2eFixture>(SimAddress, E2eFixture::Startup::Skip, MoreSettings); }

void TestCliE2e::cleanup() { fixture.reset(); }

bool TestCliE2e::clickAndFinish(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    return E2eFixture::WaitFor([this] { return fixture->IsIdle(); }, EndTimeoutMs);
}

QString TestCliE2e::settingsTabText()
{
    const auto checked = [](std::initializer_list<QRadioButton *> buttons) {
        for (QRadioButton *button : buttons)
            if (button->isChecked())
                return button->text();
        return QString("?");
    };
    const WindowView &tab = view();
    return QStringList{
               "Modo attivo: " + checked({tab.RadioButton1, tab.RadioButton2, tab.RadioButton3, tab.RadioButton4}),
               "Temperatura: " + tab.EditmanTemp_tab3->text(),
               "Giorni di vacanza: " + tab.Editdayholiday->text(),
               "Funzione attiva: " + checked({tab.RadioButton5, tab.RadioButton6}),
               QString::fromUtf8("Connessione web: ") + (tab.CheckBox_webconnection->isChecked() ? "sì" : "no"),
               "Delta ( decimi di grado ): " + tab.Editdelta->text(),
               "Correzione: " + tab.Editcorrection_tab3->text(),
               checked({tab.RadioButton7, tab.RadioButton8, tab.RadioButton9}),
           }
               .join('\n')
           + '\n';
}

bool TestCliE2e::failBesideWindow(const QStringList &arguments, Operation operation, CliRun &run)
{
    CliProcess cli(arguments);
    startInWindow(operation);
    if (!cli.Ended())
        return false;
    const bool windowTold = E2eFixture::WaitFor(
        [this] {
            const auto &messages = fixture->recorder.messages;
            return !messages.isEmpty() && messages.last().kind == Messages::Kind::Error;
        },
        EndTimeoutMs);
    run = cli.Result();
    if (!windowTold || run.exitCode != 1 || !run.output.isEmpty())
        qWarning().noquote() << "exit" << run.exitCode << "output" << run.output << "errors" << run.errors;
    return windowTold && run.exitCode == 1 && run.output.isEmpty();
}

void TestCliE2e::startInWindow(Operation operation)
{
    switch (operation) {
    case Operation::Status:
        QTest::mouseClick(view().reloadbutTab1, Qt::LeftButton);
        break;
    case Operation::Settings:
        QTest::mouseClick(view().reloadbutTab3, Qt::LeftButton);
        break;
    case Operation::SetWithUpload:
        fixture->recorder.answer = true; // to the web question
        QTest::mouseClick(view().sendBtn_tab3, Qt::LeftButton);
        break;
    case Operation::ProgramGet:
        QTest::mouseClick(view().updBtn_tab2, Qt::LeftButton);
        break;
    case Operation::ProgramPut:
        QTest::mouseClick(view().btn_sendTemp, Qt::LeftButton);
        break;
    }
}

void TestCliE2e::statusIsWhatTheInfoTabShows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("holidayDays");
    QTest::newRow("auto, with its next change") << 1 << 0;
    QTest::newRow("jolly, with its next change") << 2 << 0;
    QTest::newRow("holiday, with the days left") << 3 << 4;
}

void TestCliE2e::statusIsWhatTheInfoTabShows()
{
    QFETCH(int, mode);
    QFETCH(int, holidayDays);
    sim().status.mode = mode;
    sim().status.holidayDays = holidayDays;
    sim().status.nextChange = 1500;
    sim().status.roomTemp = 195;
    sim().name = QString::fromUtf8("Caffè");

    const CliRun cli = runCli({"status"});
    QCOMPARE(cli.errors, QString());
    QCOMPARE(cli.exitCode, 0);
    const QStringList cliWire = sim().Received();
    QVERIFY(clickAndFinish(view().reloadbutTab1));

    QCOMPARE(cliWire, (QStringList{"*MK1600*#", "*MK1900*#"}));
    QCOMPARE(sim().Received(), cliWire + cliWire);
    QStringList shown{view().Tab1Label1->text(), view().Tab1Label2->text(), view().Tab1Label3->text(),
                      view().Tab1Label4->text(), view().Tab1Label5->text()};
    if (view().Tab1Panel6->isVisibleTo(view().Info))
        shown << view().Tab1Label6->text();
    if (view().Tab1Panel7->isVisibleTo(view().Info))
        shown << view().Tab1Label7->text();
    shown << view().Tab1Label8->text();
    QCOMPARE(cli.output, shown.join('\n') + '\n');
}

// From the start of the process to its end: the link's wait before its first request, and a few
// tens of milliseconds for the rest (starting, connecting, two exchanges, closing).
void TestCliE2e::statusTakesTheFirstPollAndLittleMore()
{
    const CliRun cli = runCli({"status", "--address", SimAddress});
    QCOMPARE(cli.exitCode, 0);
    QVERIFY2(cli.elapsedMs >= FirstPollMs && cli.elapsedMs < FirstPollMs + 500,
             qPrintable(QString("status took %1 ms").arg(cli.elapsedMs)));
}

void TestCliE2e::settingsAreWhatTheSettingsTabReads()
{
    sim().status.mode = 3;
    sim().status.holidayDays = 9;
    sim().status.manualTemp = 225;
    sim().status.web = true;
    sim().advanced = {-15, 2};

    const CliRun cli = runCli({"settings"});
    QCOMPARE(cli.errors, QString());
    QCOMPARE(cli.exitCode, 0);
    const QStringList cliWire = sim().Received();
    QVERIFY(clickAndFinish(view().reloadbutTab3));

    QCOMPARE(cliWire, (QStringList{"*MK1600*#", "*MK1B00*#"}));
    QCOMPARE(sim().Received(), cliWire + cliWire);
    QCOMPARE(cli.output, settingsTabText());
}

// The same changes through the tab's fields and through the options: the same messages, and the
// read-back listed as the tab then shows it. Only the clock may differ, by the minute it is sent.
void TestCliE2e::setSendsWhatTheSettingsTabSends()
{
    const QDateTime before = QDateTime::currentDateTime();
    const CliRun cli = runCli({"set", "--mode", "holiday", "--temperature", "21,5", "--holiday-days", "3", "--web",
                               "on", "--correction", "1,5", "--sensitivity", "low"});
    QCOMPARE(cli.errors, QString());
    QCOMPARE(cli.exitCode, 0);
    const QStringList cliWire = sim().Received();
    sim().status = SimStatus(); // the window starts from what the command line found
    sim().advanced = SimAdvanced();

    QVERIFY(clickAndFinish(view().reloadbutTab3));
    view().RadioButton4->click();
    view().EditmanTemp_tab3->setText("21,5");
    view().Editdayholiday->setText("3");
    view().CheckBox_webconnection->setChecked(true);
    view().Editcorrection_tab3->setText("1,5");
    view().RadioButton9->setChecked(true);
    fixture->recorder.answer = false; // no upload
    QVERIFY(clickAndFinish(view().sendBtn_tab3));
    const QDateTime after = QDateTime::currentDateTime();

    const QStringList windowWire = sim().Received().mid(cliWire.size());
    QCOMPARE(cliWire.size(), 7);
    QCOMPARE(withoutClock(cliWire), withoutClock(windowWire));
    for (const QStringList &wire : {cliWire, windowWire})
        QVERIFY2(wire[4] == Frames::Build(MessageCode::Clock, ClockData(before))
                     || wire[4] == Frames::Build(MessageCode::Clock, ClockData(after)),
                 qPrintable(wire[4]));
    QCOMPARE(cli.output, settingsTabText());
}

void TestCliE2e::programGetSavesTheFileSalvaSaves_data()
{
    QTest::addColumn<bool>("jolly");
    QTest::newRow("weekly program") << false;
    QTest::newRow("Jolly program") << true;
}

// The thermostat keeps its points unsorted; both files hold them sorted, byte for byte alike.
void TestCliE2e::programGetSavesTheFileSalvaSaves()
{
    QFETCH(bool, jolly);
    ProgramPointList week, jollyProgram;
    Fill(week, {{1320, 170}, {390, 205}, {10079, 160}, {1500, 190}});
    Fill(jollyProgram, {{0, 160}, {1380, 150}, {420, 200}});
    sim().programs.SetWeek(week);
    sim().programs.SetJolly(jollyProgram);
    const QString extension = jolly ? ".jl" : ".wk";

    const CliRun cli =
        runCli(jolly ? QStringList{"program", "get", "--jolly", "riga"} : QStringList{"program", "get", "riga"});
    QCOMPARE(cli.errors, QString());
    QCOMPARE(cli.exitCode, 0);
    const QStringList cliWire = sim().Received();

    QVERIFY(clickAndFinish(view().updBtn_tab2));
    if (jolly)
        view().rb_jolly->click();
    fixture->recorder.answerDialog = [this](QDialog &dialog) {
        static_cast<QFileDialog &>(dialog).selectFile(file("finestra"));
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(view().btn_saveTemp, Qt::LeftButton);

    const QStringList windowWire = sim().Received().mid(cliWire.size());
    QCOMPARE(windowWire.size(), 8);
    QCOMPARE(cliWire, jolly ? windowWire.mid(7) : windowWire.mid(0, 7));
    const QByteArray saved = ReadBytes(file("finestra" + extension));
    QVERIFY(!saved.isEmpty());
    QCOMPARE(ReadBytes(file("riga" + extension)), saved);
}

// The file loaded with "Importa" and sent with "Invia" (OK to the question about the overfull
// day) puts the same day messages on the wire as the file sent with --truncate; without it the
// command says what the window asks, and sends nothing.
void TestCliE2e::programPutSendsWhatInviaSends()
{
    Points points;
    for (int minute = 0; minute < 30 * 20; minute += 20) // 30 points on Monday
        points.append({minute, 150 + minute / 20});
    points.append({1440 + 390, 205});
    ProgramPointList program;
    Fill(program, points);
    QVERIFY(WriteBytes(file("pieno.wk"), *Programs::EncodeProgram(program)));

    const CliRun refused = runCli({"program", "put", "pieno.wk"});
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(sim().ConnectionCount(), 0);
    const CliRun cli = runCli({"program", "put", "--truncate", "pieno.wk"});
    QCOMPARE(cli.errors, QString());
    QCOMPARE(cli.exitCode, 0);
    const QStringList cliWire = sim().Received();

    fixture->recorder.answerDialog = [this](QDialog &dialog) {
        static_cast<QFileDialog &>(dialog).selectFile(file("pieno.wk"));
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(view().btn_loadTemp, Qt::LeftButton);
    fixture->recorder.answer = true;
    QVERIFY(clickAndFinish(view().btn_sendTemp));

    QCOMPARE(cliWire.size(), 7);
    QCOMPARE(sim().Received().mid(7, 7), cliWire);
    QCOMPARE(fixture->recorder.messages.size(), 1);
    const QString question = fixture->recorder.messages[0].text;
    QVERIFY(question.endsWith("\nInviare comunque?"));
    QVERIFY2(refused.errors.startsWith(question.chopped(QString("Inviare comunque?").size())),
             qPrintable(refused.errors));
}

void TestCliE2e::failureIsTheWindowsMessage_data()
{
    QTest::addColumn<SimThermostat::Behaviour>("behaviour");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("arguments");

    const auto refusing = SimThermostat::Behaviour::Refuse;
    const auto silent = SimThermostat::Behaviour::Silent;
    QTest::newRow("refusing: status") << refusing << Operation::Status << QStringList{"status"};
    QTest::newRow("refusing: settings") << refusing << Operation::Settings << QStringList{"settings", "--json"};
    QTest::newRow("refusing: set with the upload")
        << refusing << Operation::SetWithUpload << QStringList{"set", "--upload", "--delta", "0"};
    QTest::newRow("refusing: program get") << refusing << Operation::ProgramGet << QStringList{"program", "get"};
    QTest::newRow("refusing: program put")
        << refusing << Operation::ProgramPut << QStringList{"program", "put", "vuoto.wk"};
    QTest::newRow("silent: status") << silent << Operation::Status << QStringList{"status"};
    QTest::newRow("silent: program put") << silent << Operation::ProgramPut
                                         << QStringList{"program", "put", "vuoto.wk"};
}

// Both ask at once; each ends with the reason and what its operation left undone.
void TestCliE2e::failureIsTheWindowsMessage()
{
    QFETCH(SimThermostat::Behaviour, behaviour);
    QFETCH(Operation, operation);
    QFETCH(QStringList, arguments);
    QVERIFY(WriteBytes(file("vuoto.wk"), *Programs::EncodeProgram(ProgramPointList())));
    sim().SetBehaviour(behaviour);

    CliRun run;
    QVERIFY(failBesideWindow(arguments, operation, run));
    QCOMPARE(run.errors, fixture->recorder.messages.last().text + '\n');
}

void TestCliE2e::replyOfAnotherCodeFailsAsInTheWindow_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("asked");  // the code of the request answered wrongly
    QTest::addColumn<int>("answer"); // the code it is answered with, without data

    QTest::newRow("program read: Monday's code to Tuesday's request")
        << Operation::ProgramGet << QStringList{"program", "get", "riga"} << 0x0D << 0x0C;
    QTest::newRow("program write: Monday's acknowledgement to Wednesday's message")
        << Operation::ProgramPut << QStringList{"program", "put", "vuoto.wk"} << 0x06 << 0x04;
    QTest::newRow("status: a status frame to the name request")
        << Operation::Status << QStringList{"status"} << 0x19 << 0x16;
}

// A frame answers only the request of its own code: both wait on for the answer, end with the
// same message, and neither the window's programs nor the command line's file change.
void TestCliE2e::replyOfAnotherCodeFailsAsInTheWindow()
{
    QFETCH(Operation, operation);
    QFETCH(QStringList, arguments);
    QFETCH(int, asked);
    QFETCH(int, answer);
    QVERIFY(WriteBytes(file("vuoto.wk"), *Programs::EncodeProgram(ProgramPointList())));
    ProgramPointList good;
    Fill(good, {{390, 205}, {1320, 170}});
    const QByteArray goodFile = *Programs::EncodeProgram(good);
    QVERIFY(WriteBytes(file("riga.wk"), goodFile));
    view().active->SetPrograms({{390, 205}, {1320, 170}}, {});
    ProgramPointList thermostatWeek;
    Fill(thermostatWeek, {{600, 190}});
    sim().programs.SetWeek(thermostatWeek);
    const SimStatus status;
    sim().OnFrame(asked, [answer, status](const Packet &) {
        return QStringList{answer == Code(MessageCode::Status) ? Frames::Build(MessageCode::Status, status.Bytes())
                                                               : Frames::Build(std::uint8_t(answer))};
    });

    CliRun run;
    QVERIFY(failBesideWindow(arguments, operation, run));
    QVERIFY2(run.errors.startsWith("Il sensore non risponde\n"), qPrintable(run.errors));
    QCOMPARE(run.errors, fixture->recorder.messages.last().text + '\n');
    QCOMPARE(ReadBytes(file("riga.wk")), goodFile);
    QCOMPARE(WeekPoints(view()), (Points{{390, 205}, {1320, 170}}));
}

// Two thermostats send beacons on the test's own port; each is asked its name once.
void TestCliE2e::discoverListsTheThermostatsHeard()
{
    SimThermostat found, foundSecond;
    found.name = "Sala";
    foundSecond.name = "Camera";
    QVERIFY(found.Listen(FoundAddress));
    QVERIFY(foundSecond.Listen(FoundSecondAddress));

    // Beacons come every second: listening two seconds hears each, however soon it starts.
    CliProcess cli({"discover", "--json", "--seconds", "2", "--beacon-port", QString::number(BeaconPort)});
    QVERIFY(found.StartBeacons("127.255.255.255", BeaconPort));
    QVERIFY(foundSecond.StartBeacons("127.255.255.255", BeaconPort));
    QVERIFY(cli.Ended());

    const CliRun run = cli.Result();
    QCOMPARE(run.errors, QString());
    QCOMPARE(run.exitCode, 0);
    QStringList listed;
    for (const QJsonValue &thermostat : QJsonDocument::fromJson(run.output.toUtf8())["thermostats"].toArray())
        listed << thermostat["address"].toString() + ' ' + thermostat["name"].toString();
    listed.sort();
    QCOMPARE(listed, (QStringList{FoundAddress + " Sala", FoundSecondAddress + " Camera"}));
    QCOMPARE(found.Received(), QStringList{"*MK1900*#"});
    QCOMPARE(foundSecond.Received(), QStringList{"*MK1900*#"});
    QCOMPARE(sim().ConnectionCount(), 0);
}

// The list is the Sensors tab's, checked row marked; the settings file stays as it was.
void TestCliE2e::listIsTheSensorList()
{
    const QByteArray settingsBefore = fixture->Folder().ReadSettings();
    const CliRun cli = runCli({"list"});
    QCOMPARE(cli.exitCode, 0);

    view().PageControl1->setCurrentWidget(view().Sensori);
    QStringList rows;
    for (int i = 0; i < view().ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = view().ListView1->topLevelItem(i);
        rows << QString(item->checkState(0) == Qt::Checked ? "* " : "  ") + item->text(1) + ' ' + item->text(0);
    }
    QCOMPARE(rows.size(), 2);
    QCOMPARE(cli.output, rows.join('\n') + '\n');
    QCOMPARE(fixture->Folder().ReadSettings(), settingsBefore);
}

// Results on stdout, errors on stderr, and the exit status says which.
void TestCliE2e::exitStatusAndStreams_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("errorsStart");

    QTest::newRow("help") << QStringList{"--help"} << 0 << true << QString();
    QTest::newRow("a command's help") << QStringList{"set", "--help"} << 0 << true << QString();
    QTest::newRow("usage error") << QStringList{"stato"} << 2 << false << "Comando sconosciuto: stato";
    QTest::newRow("a value that fails its check")
        << QStringList{"set", "--temperature", "40,1"} << 2 << false << "Valore temperatura non valido";
    QTest::newRow("a named settings file that is missing")
        << QStringList{"status", "--settings", "manca.ini"} << 2 << false
        << "Il file delle impostazioni manca.ini non esiste.";
    QTest::newRow("a result") << QStringList{"status", "--json"} << 0 << true << QString();
}

void TestCliE2e::exitStatusAndStreams()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, output);
    QFETCH(QString, errorsStart);
    const CliRun cli = runCli(arguments);
    QCOMPARE(cli.exitCode, exitCode);
    QCOMPARE(!cli.output.isEmpty(), output);
    QVERIFY2(errorsStart.isEmpty() ? cli.errors.isEmpty() : cli.errors.startsWith(errorsStart + '\n'),
             qPrintable(cli.errors));
    if (exitCode == 2)
        QCOMPARE(sim().ConnectionCount(), 0);
}

// The result goes nowhere: a full device, or a stdout the caller closed (a socket or file the
// tool opens must not take its place). That is a failure, told on stderr when stderr works.
void TestCliE2e::resultThatCannotBeWrittenFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Streams>("streams");
    QTest::newRow("status --json on a full device") << QStringList{"status", "--json"} << Streams::StdoutOnFullDevice;
    QTest::newRow("status with stdout closed") << QStringList{"status"} << Streams::StdoutClosed;
    QTest::newRow("status into a pipe nobody reads") << QStringList{"status"} << Streams::StdoutToGoneReader;
    QTest::newRow("help into a pipe nobody reads") << QStringList{"--help"} << Streams::StdoutToGoneReader;
    QTest::newRow("set --json with stdout closed")
        << QStringList{"set", "--delta", "6", "--json"} << Streams::StdoutClosed;
    QTest::newRow("program get - on a full device")
        << QStringList{"program", "get", "-"} << Streams::StdoutOnFullDevice;
    QTest::newRow("help on a full device") << QStringList{"--help"} << Streams::StdoutOnFullDevice;
    QTest::newRow("status with stdout and stderr closed") << QStringList{"status"} << Streams::BothClosed;
}

void TestCliE2e::resultThatCannotBeWrittenFails()
{
    QFETCH(QStringList, arguments);
    QFETCH(Streams, streams);
    const CliRun cli = runCli(arguments, redirecting(streams));
    QCOMPARE(cli.exitCode, 1);
    QCOMPARE(cli.output, QString());
    if (streams == Streams::BothClosed)
        QCOMPARE(cli.errors, QString());
    else
        QVERIFY2(cli.errors.startsWith("Impossibile scrivere il risultato su stdout: ") && cli.errors.count('\n') == 1,
                 qPrintable(cli.errors));
    if (arguments.first() == "set")
        QCOMPARE(sim().status.delta, 6); // the change was made; only its report is lost
}

// Every standard stream closed: none of the tool's own connections and pipes takes their
// numbers, so the trace meant for stderr reaches neither the thermostat nor the tool itself.
void TestCliE2e::closedStreamsNeverReachTheThermostat()
{
    const CliRun cli = runCli({"status", "--verbose"}, redirecting(Streams::AllClosed));
    QCOMPARE(cli.exitCode, 1);
    QCOMPARE(sim().Received(), (QStringList{"*MK1600*#", "*MK1900*#"}));
}

// A program's bytes are the thermostat's: "-" never sends them to a terminal, which could take
// them for its commands. Nothing is asked of the thermostat.
void TestCliE2e::programToATerminalIsRefused()
{
    const CliRun cli = runCli({"program", "get", "-"}, redirecting(Streams::StdoutOnTerminal));
    QCOMPARE(cli.exitCode, 2);
    QVERIFY2(cli.errors.startsWith(QString::fromUtf8("Con - come FILE il programma va su stdout, che è un terminale")),
             qPrintable(cli.errors));
    QCOMPARE(sim().ConnectionCount(), 0);
}

// The signal comes as the thermostat receives the message numbered signalAt, which it leaves
// unanswered: the tool sends nothing more, tells what the thermostat confirmed, and ends with
// 128 and the signal's number. A read ends without a word.
void TestCliE2e::signalStopsTheCommandAndTellsWhatWasWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("signalAt");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errors");

    QTest::newRow("program put at Wednesday, SIGINT")
        << QStringList{"program", "put", "settimana.wk"} << 3 << SIGINT << 130
        << QString::fromUtf8("Operazione interrotta.\nMessaggi confermati dal termostato: Lunedì, Martedì.\n"
                             "Messaggio inviato senza conferma: Mercoledì.\n"
                             "Messaggi non inviati: Giovedì, Venerdì, Sabato, Domenica.\n");
    QTest::newRow("program put at Monday, SIGTERM")
        << QStringList{"program", "put", "settimana.wk"} << 1 << SIGTERM << 143
        << QString::fromUtf8("Operazione interrotta.\nMessaggio inviato senza conferma: Lunedì.\n"
                             "Messaggi non inviati: Martedì, Mercoledì, Giovedì, Venerdì, Sabato, Domenica.\n");
    QTest::newRow("program put, Jolly")
        << QStringList{"program", "put", "festa.jl"} << 1 << SIGINT << 130
        << "Operazione interrotta.\nMessaggio inviato senza conferma: programma Jolly.\n";
    QTest::newRow("set at the advanced settings, SIGTERM")
        << QStringList{"set", "--delta", "6"} << 4 << SIGTERM << 143
        << "Operazione interrotta.\nMessaggi confermati dal termostato: impostazioni.\n"
           "Messaggio inviato senza conferma: impostazioni avanzate.\nMessaggi non inviati: ora.\n";
    QTest::newRow("set while it reads, before any change")
        << QStringList{"set", "--delta", "6"} << 2 << SIGINT << 130
        << "Operazione interrotta: nessun messaggio è stato inviato al termostato.\n";
    QTest::newRow("set with the upload, at the read-back")
        << QStringList{"set", "--delta", "6", "--upload"} << 6 << SIGINT << 130
        << "Operazione interrotta.\nMessaggi confermati dal termostato: impostazioni, impostazioni avanzate, ora.\n"
           "Le impostazioni avanzate non sono state inviate al sito web.\n";
    QTest::newRow("status") << QStringList{"status"} << 1 << SIGINT << 130 << QString();
    QTest::newRow("program get") << QStringList{"program", "get", "letto"} << 2 << SIGTERM << 143 << QString();
}

void TestCliE2e::signalStopsTheCommandAndTellsWhatWasWritten()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, signalAt);
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    QFETCH(QString, errors);
    ProgramPointList week, jolly;
    Fill(week, {{390, 205}, {1440 + 390, 205}, {6 * 1440 + 390, 205}});
    Fill(jolly, {{420, 200}});
    QVERIFY(WriteBytes(file("settimana.wk"), *Programs::EncodeProgram(week)));
    QVERIFY(WriteBytes(file("festa.jl"), *Programs::EncodeProgram(jolly)));

    CliProcess cli(arguments);
    QObject watching;
    connect(&sim(), &SimThermostat::MessageReceived, &watching, [&] {
        if (sim().Received().size() == signalAt) {
            sim().SetBehaviour(SimThermostat::Behaviour::Silent);
            ::kill(pid_t(cli.ProcessId()), signal);
        }
    });
    QVERIFY(cli.Ended());
    const CliRun run = cli.Result();
    QCOMPARE(run.errors, errors);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.output, QString());
    QCOMPARE(sim().Received().size(), signalAt);
    QVERIFY(!QFileInfo::exists(file("letto.wk")));
}

QTEST_MAIN(TestCliE2e)
#include "tst_cli_e2e.moc"
