// tepidora-sim's Wi-Fi module: how command mode is entered, what each command answers, what it
// keeps, and the connection report it can send.
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>

#include "sim/simthermostat.h"
#include "tests/loopback.h"

namespace {
const QString SimAddress = Loopback::SimModuleTests;
// The prompt follows each answer in command mode. The exit row shows that exit's answer has none.
const QByteArray Prompt = "<2.45> ";
// This is the longest wait for the connect and for each Await, in milliseconds.
constexpr int ReplyTimeoutMs = 2000;

// The tool's end of one connection to the simulator.
class Tool {
public:
    explicit Tool(const QString &address)
    {
        socket.connectToHost(QHostAddress(address), SimThermostat::DefaultPort);
        socket.waitForConnected(ReplyTimeoutMs);
    }
    // Waits until at least as many bytes as `expected` has arrived, then gives them all.
    QByteArray Await(const QByteArray &expected)
    {
        // A reply that falls short shows in the caller's comparison.
        static_cast<void>(
            QTest::qWaitFor([&] { return (received += socket.readAll()).size() >= expected.size(); }, ReplyTimeoutMs));
        // Handing over and emptying the buffer makes the next Await count only new bytes. Extra
        // bytes read in the same pass come along and show as a mismatch.
        return std::exchange(received, {});
    }
    // The expected text only sets how many bytes to wait for. The caller compares what arrived.
    QByteArray Exchange(const QByteArray &request, const QByteArray &expected)
    {
        socket.write(request);
        return Await(expected);
    }
    QTcpSocket socket;
    QByteArray received;
};

// The command is echoed with CR LF, then comes its answer, then the prompt. For example,
// answered("save", "Storing in config\r\n") gives "save\r\nStoring in config\r\n<2.45> ".
QByteArray answered(const QByteArray &command, const QByteArray &answer) { return command + "\r\n" + answer + Prompt; }
} // namespace

class TestSimModule : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void escapeAloneOpensCommandModeAfterGuardTime();
    void escapeNotAloneIsData_data();
    void escapeNotAloneIsData();
    void commandsAreEchoedAnsweredAndPrompted_data();
    void commandsAreEchoedAnsweredAndPrompted();
    void keepsWhatWasSet();
    void exitHandsBackToFrames();
    void reportsConnectionWhenTold();

private:
    void enterCommandMode(Tool &tool);
    // init creates a fresh simulator for each test function and data row, listening on SimAddress,
    // and cleanup destroys it.
    std::unique_ptr<SimThermostat> sim;
};

void TestSimModule::init()
{
    sim = std::make_unique<SimThermostat>();
    QVERIFY(sim->Listen(SimAddress));
}

void TestSimModule::cleanup() { sim.reset(); }

// The escape is written alone. "CMD" comes only once the guard time has passed, so this call lasts
// about escapeGuardMs.
void TestSimModule::enterCommandMode(Tool &tool) { QCOMPARE(tool.Exchange("$$$", "CMD\r\n"), QByteArray("CMD\r\n")); }

void TestSimModule::escapeAloneOpensCommandModeAfterGuardTime()
{
    Tool tool(SimAddress);
    QElapsedTimer clock;
    clock.start();
    enterCommandMode(tool);
    const qint64 elapsed = clock.elapsed();
    // The 10 ms below the guard time allows for timer slack. The 500 ms above it bounds how late
    // "CMD" may come.
    QVERIFY2(elapsed >= sim->escapeGuardMs - 10, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < sim->escapeGuardMs + 500, qPrintable(QString::number(elapsed)));
    QCOMPARE(tool.Exchange("get dns\r\n", answered("get dns", "DNS=192.168.1.1\r\nName=dns2\r\nBackup=backup2\r\n")),
             answered("get dns", "DNS=192.168.1.1\r\nName=dns2\r\nBackup=backup2\r\n"));
    // Received keeps the escape and each command without their line endings.
    QCOMPARE(sim->Received(), QStringList({"$$$", "get dns"}));
}

void TestSimModule::escapeNotAloneIsData_data()
{
    QTest::addColumn<QByteArray>("first");
    // A row with an empty second column writes only the first.
    QTest::addColumn<QByteArray>("second"); // written 20 ms later, inside the guard time
    QTest::addColumn<QByteArray>("replies");
    QTest::newRow("inside a longer write")
        << QByteArray("$$$get dns\r\n*MK0300*#") << QByteArray() << QByteArray("*MK0300*#\r\n");
    QTest::newRow("after a frame in one write") << QByteArray("*MK170E*0102030405060708#$$$") << QByteArray("*MK0300*#")
                                                << QByteArray("*MK1700*#\r\n*MK0300*#\r\n");
    QTest::newRow("followed within the guard time")
        << QByteArray("$$$") << QByteArray("*MK0300*#") << QByteArray("*MK0300*#\r\n");
}

// The bytes are the thermostat's: its frames are answered, and no "CMD" comes.
void TestSimModule::escapeNotAloneIsData()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, replies);
    Tool tool(SimAddress);
    tool.socket.write(first);
    if (!second.isEmpty()) {
        // The 20 ms pause puts the second write inside the guard time that started with the first.
        QTest::qWait(20);
        tool.socket.write(second);
    }
    QByteArray received = tool.Await(replies);
    // Waiting past the guard time lets a late "CMD" arrive, so the comparison below would catch
    // it.
    QTest::qWait(sim->escapeGuardMs + 100); // a "CMD" would have come by now
    received += tool.socket.readAll();
    QCOMPARE(received, replies);
    // The escape was never taken as a command, in any of the three rows.
    QVERIFY(!sim->Received().contains("$$$"));
}

void TestSimModule::commandsAreEchoedAnsweredAndPrompted_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("get wlan") << QByteArray("get wlan\r\n")
                              << answered("get wlan", "SSID=Rete di casa\r\nChan=0\r\nJoin=1\r\nAuth=WPA2\r\n"
                                                      "Passphrase=tepidora-prova\r\nTxPower=0\r\n");
    QTest::newRow("get ip") << QByteArray("get ip\r\n")
                            << answered("get ip", "IF=UP\r\nDHCP=OFF\r\nIP=192.168.1.50:2000\r\nNM=255.255.255.0\r\n"
                                                  "GW=192.168.1.1\r\nHOST=0.0.0.0:2000\r\nPROTO=TCP,\r\n"
                                                  "BACKUP=0.0.0.0\r\n");
    QTest::newRow("good set") << QByteArray("set wlan ssid Casa\r\n") << answered("set wlan ssid Casa", "AOK\r\n");
    // A carriage return alone ends the command. The echo still ends in CR LF.
    QTest::newRow("a carriage return alone ends a command")
        << QByteArray("set wlan ssid Casa\r") << answered("set wlan ssid Casa", "AOK\r\n");
    QTest::newRow("bad address") << QByteArray("set ip address 1.2.3\r\n")
                                 << answered("set ip address 1.2.3", "ERR: Bad Args\r\n");
    QTest::newRow("bad dhcp mode") << QByteArray("set ip dhcp 9\r\n") << answered("set ip dhcp 9", "ERR: Bad Args\r\n");
    // A name of 33 characters is refused as a bad argument, echoed in full.
    QTest::newRow("ssid too long") << "set wlan ssid " + QByteArray(33, 'x') + "\r\n"
                                   << answered("set wlan ssid " + QByteArray(33, 'x'), "ERR: Bad Args\r\n");
    QTest::newRow("unknown command") << QByteArray("get ipx\r\n") << answered("get ipx", "ERR: ?-Cmd\r\n");
    QTest::newRow("save") << QByteArray("save\r\n") << answered("save", "Storing in config\r\n");
    // exit is echoed and answered with EXIT but no prompt, since command mode ends with it.
    QTest::newRow("exit, no prompt") << QByteArray("exit\r\n") << QByteArray("exit\r\nEXIT\r\n");
}

void TestSimModule::commandsAreEchoedAnsweredAndPrompted()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    Tool tool(SimAddress);
    enterCommandMode(tool);
    QCOMPARE(tool.Exchange(command, reply), reply);
}

void TestSimModule::keepsWhatWasSet()
{
    Tool tool(SimAddress);
    enterCommandMode(tool);
    // Every set is answered AOK. The last one sets the DHCP mode to 3, which get ip lists as
    // CACHE.
    for (const QByteArray command : {"set wlan ssid Casa mia", "set wlan phrase una frase", "set ip address 10.0.0.7",
                                     "set ip gateway 10.0.0.1", "set dns address 10.0.0.2", "set ip dhcp 3"})
        QCOMPARE(tool.Exchange(command + "\r\n", answered(command, "AOK\r\n")), answered(command, "AOK\r\n"));
    QCOMPARE(sim->module.ssid, QString("Casa mia"));
    QCOMPARE(sim->module.passPhrase, QString("una frase"));
    // The awaited size covers only the echo and the prompt, so the listing is searched rather than
    // compared whole.
    const QByteArray ip = tool.Exchange("get ip\r\n", answered("get ip", ""));
    // The port 2000 stays with the address that was set.
    QVERIFY2(ip.contains("\r\nDHCP=CACHE\r\nIP=10.0.0.7:2000\r\n"), ip.constData());
    QVERIFY2(ip.contains("\r\nGW=10.0.0.1\r\n"), ip.constData());
    QCOMPARE(tool.Exchange("get dns\r\n", answered("get dns", "DNS=10.0.0.2\r\nName=dns2\r\nBackup=backup2\r\n")),
             answered("get dns", "DNS=10.0.0.2\r\nName=dns2\r\nBackup=backup2\r\n"));
}

void TestSimModule::exitHandsBackToFrames()
{
    Tool tool(SimAddress);
    enterCommandMode(tool);
    // After EXIT, the frame in the same write is handled as the thermostat's and answered.
    const QByteArray reply = "exit\r\nEXIT\r\n*MK0300*#\r\n";
    QCOMPARE(tool.Exchange("exit\r\n*MK0300*#", reply), reply);
    QCOMPARE(sim->Received(), QStringList({"$$$", "exit", "*MK0300*#"}));
}

void TestSimModule::reportsConnectionWhenTold()
{
    // While reportOnConnect is set, each new connection gets the connection report unasked. The
    // second tool, connected after it is cleared, receives only the answer to its own frame.
    sim->reportOnConnect = true;
    Tool tool(SimAddress);
    QCOMPARE(tool.Await("*MK1400*#\r\n"), QByteArray("*MK1400*#\r\n"));
    sim->reportOnConnect = false;
    Tool quiet(SimAddress);
    QCOMPARE(quiet.Exchange("*MK0300*#", "*MK0300*#\r\n"), QByteArray("*MK0300*#\r\n"));
}

QTEST_GUILESS_MAIN(TestSimModule)
#include "tst_simmodule.moc"
