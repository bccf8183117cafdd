/*
 * Sets up an end-to-end test: it writes a settings file pointing at a loopback address, shows the
 * windows and starts an in-process simulator listening on that address. Tests then queue tasks on
 * the window's link with RunTasks and poll IsIdle through WaitFor, which keeps the event loop
 * running while it waits.
 */
#include "tests/e2e/e2efixture.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

namespace {
QByteArray settingsFor(const QString &address)
{
    // Builds a [SENS] section with CRLF line endings; extra sections passed to the constructor are
    // appended after it.
    return QStringLiteral("[SENS]\r\nIP=%1\r\nNETTYPE=1\r\n").arg(address).toLatin1();
}
} // namespace

// The window's start-up request comes a second after it shows, to the simulator listening by then.
E2eFixture::E2eFixture(const QString &loopbackAddress, Startup startup, const QByteArray &moreSettings)
    : address(loopbackAddress),
      folder(settingsFor(loopbackAddress) + moreSettings),
      windows(startup == Startup::Skip ? AppWindows::Start::ShowQuiet : AppWindows::Start::ShowWithStatusRequest)
{
    QString error;
    // Failing to listen aborts the whole run, since no test can reach the simulator without it.
    if (!sim.Listen(address, SimThermostat::DefaultPort, &error))
        qFatal("tepidora-sim cannot listen: %s", qPrintable(error));
}

E2eFixture::~E2eFixture() = default;

MainWindow &E2eFixture::form() const { return windows.form(); }

void E2eFixture::RunTasks(std::initializer_list<Task> tasks, const QString &host)
{
    QList<LinkTask> queued;
    for (const Task task : tasks)
        queued.append({task});
    // An empty host falls back to the fixture's own address, which is the simulator.
    View(form()).link->Queue(host.isEmpty() ? address : host, queued, OperationKind::Unnamed);
}

bool E2eFixture::IsIdle() const
{
    const WindowView &view = View(form());
    // A pending start-up timer means a request is still coming, so the fixture is not idle yet.
    return view.link->CurrentState() == ThermostatLink::State::Idle && !view.Timer_startup->isActive();
}

bool E2eFixture::WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is checked before the deadline, so one that already holds returns true even
    // with a zero timeout.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Runs the event loop for 5 ms between checks so sockets and timers make progress.
        QTest::qWait(5);
    }
    return true;
}

bool E2eFixture::WaitUntilIdle(int timeoutMs) const
{
    return WaitFor([this] { return IsIdle(); }, timeoutMs);
}
