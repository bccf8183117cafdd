// tepidora-cli network get and set as a process against tepidora-sim's module: the commands on
// the wire, what each prints (never the pass phrase), where the pass phrase comes from, and the
// bad inputs that end the run before anything is sent.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

#include "sim/simthermostat.h"
#include "tests/loopback.h"
#include "tests/testfiles.h"

namespace {
// The loopback address the simulated module listens on for these tests.
const QString SimAddress = QString(Loopback::CliNetworkSim);
// The longest any single run of the tool is waited for before it is killed and the test fails.
constexpr int EndTimeoutMs = 20000;
// The exact commands every network run sends first, in order. A get sends only these, and a set
// adds the write batch after them.
const QStringList ReadCommands{"$$$", "get wlan", "get ip", "get dns", "exit"};
// The message that ends every write batch, after "exit".
const QString ClosingMessage = QStringLiteral("*MK0102*00#");
// The module's pass phrase. get outputs are compared whole and never contain it, and a set that
// changes something else must write it back unchanged.
const QString PassPhrase = QStringLiteral("una frase segreta");

// What the simulated module reports when read. A dhcp of 3 prints as "sì" and as JSON true.
SimModuleSettings moduleSettings()
{
    return {.ssid = "Casa di Mario",
            .passPhrase = PassPhrase,
            .dhcp = 3,
            .ipAddress = "10.1.2.3",
            .gateway = "10.1.2.1",
            .dns = "10.1.2.2"};
}

// The write batch as the Network tab's "Invia" sends it, with these texts.
QStringList writeCommands(const QString &ssid, const QString &phrase, const QString &address, const QString &gateway,
                          const QString &dns, int dhcp)
{
    // The commands of one write batch, in the order they are sent. Every setting is written each
    // time, so the values not being changed must come from the read.
    return {"$$$",
            "set wlan ssid " + ssid,
            "set wlan phrase " + phrase,
            "set ip address " + address,
            "set ip gateway " + gateway,
            "set dns address " + dns,
            QStringLiteral("set ip dhcp %1").arg(dhcp),
            "save",
            "exit",
            ClosingMessage};
}

// What one run of the tool left. An exitCode of -1 means it crashed, or it never ended and was
// killed.
struct CliRun {
    int exitCode = -1;
    QString output;
    QString errors;
};
} // namespace

class TestCliNetwork : public QObject {
    Q_OBJECT
private slots:
    // Each test function gets a fresh simulator and temporary folder, so Received and
    // ConnectionCount count only that function's run.
    void init();
    void cleanup();

    void getPrintsTheSettingsButNeverThePassPhrase_data();
    void getPrintsTheSettingsButNeverThePassPhrase();
    void setSendsTheChangesWithWhatWasRead_data();
    void setSendsTheChangesWithWhatWasRead();
    void setNeverWritesASettingTheReadMissed();
    void badInputsSendNothing_data();
    void badInputsSendNothing();
    void signalTellsWhichSettingsTheModuleConfirmed_data();
    void signalTellsWhichSettingsTheModuleConfirmed();

private:
    // The tool with the arguments, stdin given these bytes and then closed, to its end.
    CliRun run(const QStringList &arguments, const QByteArray &input = {});
    QString file(const QString &name, const QByteArray &contents);

    std::unique_ptr<SimThermostat> sim;
    std::unique_ptr<QTemporaryDir> folder;
};

// The module settings are set before Listen, so any connection already sees them.
void TestCliNetwork::init()
{
    sim = std::make_unique<SimThermostat>();
    sim->escapeGuardMs = 20;
    sim->module = moduleSettings();
    QVERIFY(sim->Listen(SimAddress));
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

// The simulator is destroyed first, then the folder with the files written into it.
void TestCliNetwork::cleanup()
{
    sim.reset();
    folder.reset();
}

// Runs the tool with an Italian locale, because the expected messages are Italian.
CliRun TestCliNetwork::run(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "it_IT.UTF-8");
    process.setProcessEnvironment(environment);
    // The working folder is the temporary one, so relative names such as frase.txt and vuoto.txt
    // are found there.
    process.setWorkingDirectory(folder->path());
    process.start(TEPIDORA_CLI, arguments);
    process.write(input);
    // Closing stdin lets the tool see the end of input. Rows with an empty or one-line stdin rely
    // on this.
    process.closeWriteChannel();
    // qWaitFor keeps this process's event loop running, so the simulator living here can answer
    // while the tool waits on it.
    if (!QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, EndTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        // A run that does not end is killed and reported with the errors text "no end".
        return {-1, {}, "no end"};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Writes the file into the temporary folder. A failed write stops the whole test run with qFatal
// instead of failing one check.
QString TestCliNetwork::file(const QString &name, const QByteArray &contents)
{
    const QString path = folder->filePath(name);
    if (!WriteBytes(path, contents))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The same settings in both formats. JSON keys come in alphabetical order and there is no key for
// the pass phrase.
void TestCliNetwork::getPrintsTheSettingsButNeverThePassPhrase_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");
    QTest::newRow("text") << QStringList{}
                          << QString::fromUtf8("Nome rete: Casa di Mario\nUse DHCP: sì\nIP address: 10.1.2.3\n"
                                               "Gateway: 10.1.2.1\nDNS: 10.1.2.2\n");
    QTest::newRow("json") << QStringList{"--json"}
                          << QString("{\"dhcp\":true,\"dns\":\"10.1.2.2\",\"gateway\":\"10.1.2.1\",\"ipAddress\":"
                                     "\"10.1.2.3\",\"networkName\":\"Casa di Mario\"}\n");
}

void TestCliNetwork::getPrintsTheSettingsButNeverThePassPhrase()
{
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    const CliRun result = run(QStringList{"network", "get", "--address", SimAddress} + options);
    QCOMPARE(result.errors, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output, output);
    // The received commands must be exactly the read batch, so get writes nothing.
    QCOMPARE(sim->Received(), ReadCommands);
}

// One run: the Network tab's read, then its write with the changes; the rest goes back as read.
void TestCliNetwork::setSendsTheChangesWithWhatWasRead_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("output");
    const QString phraseFile = QStringLiteral("frase.txt");
    // Only the name changes, and the pass phrase read from the module is written back as it was.
    QTest::newRow("name only: the pass phrase read goes back")
        << QStringList{"--network-name", "Ufficio"} << QByteArray()
        << writeCommands("Ufficio", PassPhrase, "10.1.2.3", "10.1.2.1", "10.1.2.2", 3)
        << QString::fromUtf8(
               "Nome rete: Ufficio\nUse DHCP: sì\nIP address: 10.1.2.3\nGateway: 10.1.2.1\nDNS: 10.1.2.2\n");
    QTest::newRow("addresses, DHCP off")
        << QStringList{"--dhcp", "off", "--ip-address", "192.168.5.9", "--gateway", "192.168.5.1", "--dns", "8.8.8.8"}
        << QByteArray() << writeCommands("Casa di Mario", PassPhrase, "192.168.5.9", "192.168.5.1", "8.8.8.8", 0)
        << QString("Nome rete: Casa di Mario\nUse DHCP: no\nIP address: 192.168.5.9\nGateway: 192.168.5.1\n"
                   "DNS: 8.8.8.8\n");
    // Only the first stdin line is used, with its CRLF removed, so "seconda riga" is never sent.
    QTest::newRow("pass phrase from stdin, its first line")
        << QStringList{"--pass-phrase-stdin"} << QByteArray("nuova frase\r\nseconda riga\n")
        << writeCommands("Casa di Mario", "nuova frase", "10.1.2.3", "10.1.2.1", "10.1.2.2", 3)
        << QString::fromUtf8(
               "Nome rete: Casa di Mario\nUse DHCP: sì\nIP address: 10.1.2.3\nGateway: 10.1.2.1\nDNS: 10.1.2.2\n");
    // --dhcp on keeps the 3 that was read instead of writing some other "on" value. A file with no
    // final newline still gives its whole text.
    QTest::newRow("pass phrase from a file without a line end")
        << QStringList{"--pass-phrase-file", phraseFile, "--dhcp", "on", "--json"} << QByteArray()
        << writeCommands("Casa di Mario", "dal file", "10.1.2.3", "10.1.2.1", "10.1.2.2", 3)
        << QString("{\"dhcp\":true,\"dns\":\"10.1.2.2\",\"gateway\":\"10.1.2.1\",\"ipAddress\":\"10.1.2.3\","
                   "\"networkName\":\"Casa di Mario\"}\n");
}

// The pass phrase file is written before every row, whether that row uses it or not.
void TestCliNetwork::setSendsTheChangesWithWhatWasRead()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, written);
    QFETCH(QString, output);
    file("frase.txt", "dal file");
    const CliRun result = run(QStringList{"network", "set", "--address", SimAddress} + options, input);
    QCOMPARE(result.errors, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.output, output);
    // The write batch must follow the read batch within the same run.
    QCOMPARE(sim->Received(), ReadCommands + written);
}

// A read that did not report the pass phrase must not write an empty one in its place.
void TestCliNetwork::setNeverWritesASettingTheReadMissed()
{
    sim->OnCommand("get wlan", [](const QString &) { return QStringList{"SSID=Casa di Mario", "Chan=0", "AOK"}; });
    const CliRun result = run({"network", "set", "--network-name", "Ufficio", "--address", SimAddress});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.errors, QString("Il termostato ha inviato una risposta incompleta.\n"));
    QCOMPARE(result.output, QString());
    QCOMPARE(sim->Received(), ReadCommands);
}

// Each row gives the network arguments, stdin and part of the error text. The test checks only
// that the text is contained, not the whole message.
void TestCliNetwork::badInputsSendNothing_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << QStringList{"set", "--pass-phrase-file", "manca.txt"} << QByteArray()
                                  << "Impossibile leggere la password da manca.txt";
    QTest::newRow("folder") << QStringList{"set", "--pass-phrase-file", "."} << QByteArray()
                            << "Impossibile leggere la password da .";
    QTest::newRow("empty file") << QStringList{"set", "--pass-phrase-file", "vuoto.txt"} << QByteArray()
                                << "Nessuna password in vuoto.txt.";
    QTest::newRow("empty stdin") << QStringList{"set", "--pass-phrase-stdin"} << QByteArray()
                                 << "Nessuna password in stdin.";
    QTest::newRow("empty first line") << QStringList{"set", "--pass-phrase-stdin"} << QByteArray("\nfrase\n")
                                      << "Nessuna password in stdin.";
    // 2000 bytes on one line is refused as too long, before anything connects.
    QTest::newRow("overlong") << QStringList{"set", "--pass-phrase-stdin"} << QByteArray(2000, 'x')
                              << QString::fromUtf8("La password in stdin è troppo lunga.");
    // There is no option that takes the pass phrase on the command line itself.
    QTest::newRow("on the command line") << QStringList{"set", "--pass-phrase", "segreta"} << QByteArray()
                                         << "Opzione sconosciuta: --pass-phrase";
    QTest::newRow("both sources") << QStringList{"set", "--pass-phrase-stdin", "--pass-phrase-file", "f"}
                                  << QByteArray("frase\n") << "non con entrambe";
    QTest::newRow("nothing to change") << QStringList{"set"} << QByteArray()
                                       << "Il comando network set vuole almeno un'impostazione da cambiare.";
    QTest::newRow("bad DHCP") << QStringList{"set", "--dhcp", "si"} << QByteArray()
                              << "Valore non valido per --dhcp: si";
    QTest::newRow("option of set for get") << QStringList{"get", "--dns", "1.1.1.1"} << QByteArray()
                                           << "L'opzione --dns non vale per il comando network get.";
    QTest::newRow("no action") << QStringList{} << QByteArray() << "Il comando network vuole get o set.";
}

// Every one of these is a usage error, exit 2, found before any connection. ConnectionCount must
// stay 0, not just the received list empty.
void TestCliNetwork::badInputsSendNothing()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QString, error);
    file("vuoto.txt", {});
    // The address is placed after the row's options, so rows without an action still carry it.
    const CliRun result = run(QStringList{"network"} + options + QStringList{"--address", SimAddress}, input);
    QVERIFY2(result.errors.contains(error), qPrintable(result.errors));
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.output, QString());
    QCOMPARE(sim->ConnectionCount(), 0);
    QVERIFY(sim->Received().isEmpty());
}

// The signal comes as the module receives the message numbered signalAt, which it leaves
// unanswered: the tool sends nothing more and tells which settings the module confirmed.
void TestCliNetwork::signalTellsWhichSettingsTheModuleConfirmed_data()
{
    // signalAt counts received messages. 3 is "get ip", within the five-message read. 10 is the
    // gateway: five read commands, then "$$$", name, pass phrase, IP address and gateway. 14 is
    // "exit", after "save" at 13. The exit codes are 128 plus the signal: 130 for SIGINT and 143
    // for SIGTERM.
    QTest::addColumn<int>("signalAt");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errors");
    QTest::newRow("while it reads") << 3 << SIGINT << 130
                                    << QString::fromUtf8("Operazione interrotta: nessun messaggio è stato inviato al "
                                                         "termostato.\n");
    QTest::newRow("at the gateway") << 10 << SIGTERM << 143
                                    << "Operazione interrotta.\nMessaggi confermati dal termostato: nome rete, "
                                       "password, indirizzo IP.\nMessaggio inviato senza conferma: gateway.\n"
                                       "Messaggi non inviati: DNS, DHCP, salvataggio delle impostazioni di rete.\n";
    QTest::newRow("after the save") << 14 << SIGINT << 130
                                    << "Operazione interrotta.\nMessaggi confermati dal termostato: nome rete, "
                                       "password, indirizzo IP, gateway, DNS, DHCP, salvataggio delle impostazioni "
                                       "di rete.\n";
}

// The tool is started without run so the signal can be sent while it is still working.
void TestCliNetwork::signalTellsWhichSettingsTheModuleConfirmed()
{
    QFETCH(int, signalAt);
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    QFETCH(QString, errors);
    QProcess process;
    process.setWorkingDirectory(folder->path());
    // Using the process as the context object ties the connection to this QProcess's lifetime. The
    // lambda runs as each message arrives.
    connect(sim.get(), &SimThermostat::MessageReceived, &process, [&] {
        if (sim->Received().size() == signalAt) {
            // The simulator goes silent before the signal, so the message just received is never
            // confirmed. The tool must report it as sent without confirmation.
            sim->SetBehaviour(SimThermostat::Behaviour::Silent);
            ::kill(pid_t(process.processId()), signal);
        }
    });
    process.start(TEPIDORA_CLI, {"network", "set", "--network-name", "Ufficio", "--address", SimAddress});
    QVERIFY(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, EndTimeoutMs));
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), errors);
    QCOMPARE(process.exitCode(), exitCode);
    // Equal to signalAt proves the tool sent nothing after the signal.
    QCOMPARE(sim->Received().size(), signalAt);
}

// Uses QTEST_MAIN, which creates a full application object for these tests.
QTEST_MAIN(TestCliNetwork)
#include "tst_clinetwork.moc"
