// A new user's first steps: scripts/run.sh on a machine without a display, and tepidora-sim
// saying where it listens or why it cannot.

#include <QProcess>
#include <QTest>

#include "tests/loopback.h"

namespace {
const QString SimAddress = QString(Loopback::FirstRunSim);
constexpr int QuickMs = 5000;

// Starts tepidora-sim on SimAddress; its output is read from the returned process.
void StartSim(QProcess &sim) { sim.start(QStringLiteral(TEPIDORA_SIM), {QStringLiteral("--address"), SimAddress}); }
} // namespace

class TestFirstRun : public QObject {
    Q_OBJECT

private slots:
    void simSaysWhereItListens();
    void simRefusesATakenAddressClearly();
    void runScriptWithoutADisplaySaysHowToRunIt();
};

void TestFirstRun::simSaysWhereItListens()
{
    QProcess sim;
    StartSim(sim);
    QVERIFY(sim.waitForReadyRead(QuickMs));
    QCOMPARE(sim.readLine().trimmed(),
             "tepidora-sim: listening on " + SimAddress.toLatin1() + ":2000 (behaviour normal)");
    sim.kill();
    sim.waitForFinished(QuickMs);
}

void TestFirstRun::simRefusesATakenAddressClearly()
{
    QProcess first;
    StartSim(first);
    QVERIFY(first.waitForReadyRead(QuickMs));

    QProcess second;
    StartSim(second);
    QVERIFY(second.waitForFinished(QuickMs));
    QVERIFY(second.exitCode() != 0);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    QVERIFY2(said.startsWith(QStringLiteral("tepidora-sim: cannot listen on %1:2000: ").arg(SimAddress)),
             qPrintable(said));
    QVERIFY(second.readAllStandardOutput().isEmpty());
    first.kill();
    first.waitForFinished(QuickMs);
}

// Without the check the script built for minutes and then failed inside Qt.
void TestFirstRun::runScriptWithoutADisplaySaysHowToRunIt()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess script;
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral("bash"), {QStringLiteral(TEPIDORA_SOURCE_DIR "/scripts/run.sh")});
    QVERIFY(script.waitForFinished(QuickMs));
    QCOMPARE(script.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(script.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("no display")) && said.contains(QStringLiteral("desktop session"))
                 && said.contains(QStringLiteral("xvfb-run -a scripts/run.sh")),
             qPrintable(said));
}

QTEST_GUILESS_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
