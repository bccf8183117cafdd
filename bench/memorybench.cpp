// The memory benchmark: the window's six operations in turn (status refresh, settings read and
// send, program read and write, network read) against an in-process simulated thermostat,
// 2,000 of them. Whatever an operation leaves behind shows as resident memory that keeps
// growing once the first operations have filled the caches. So that the run takes seconds, not
// the 500 ms first poll of each connection, each connection carries a batch of operations back
// to back: the buttons' clicks are sent to their handlers while the tabs are locked.
#include "bench/memorybench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTextStream>
#include <array>
#include <optional>
#include <unistd.h>

#include "sim/simthermostat.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
constexpr int WarmUpOperations = 200;
constexpr int Operations = 2000;
constexpr int OperationsPerConnection = 50;
constexpr double BoundMiB = 1.0; // the growth allowed from the warm-up to the end
constexpr int BatchTimeoutMs = 20000;

// The six operations, each started as a click on its button starts it.
std::array<QPushButton *, 6> operationButtons(const WindowView &view)
{
    return {view.reloadbutTab1, view.reloadbutTab3, view.sendBtn_tab3,
            view.updBtn_tab2,   view.btn_sendTemp,  view.ReloadBtnTab4};
}

// Runs operations first ... last - 1 on one connection; true when each of them finished.
bool runBatch(E2eFixture &fixture, int first, int last)
{
    ThermostatLink &link = *View(fixture.form()).link;
    const std::array<QPushButton *, 6> buttons = operationButtons(View(fixture.form()));
    for (int i = first; i < last; ++i)
        emit buttons[std::size_t(i) % buttons.size()]->clicked();
    int finished = 0;
    for (LinkOperation *operation : link.findChildren<LinkOperation *>())
        QObject::connect(operation, &LinkOperation::Finished, operation, [&finished] { ++finished; });
    const bool idle = fixture.WaitUntilIdle(BatchTimeoutMs);
    // What the simulator and the message recorder keep of every exchange is the harness's, not
    // the window's.
    fixture.sim.ForgetReceived();
    fixture.recorder.messages.clear();
    return idle && finished == last - first;
}

bool runOperations(E2eFixture &fixture, int first, int last)
{
    for (int batch = first; batch < last; batch += OperationsPerConnection)
        if (!runBatch(fixture, batch, std::min(batch + OperationsPerConnection, last)))
            return false;
    return true;
}

bool fail(const QString &why)
{
    QTextStream(stdout) << "tepidora-bench: " << why << Qt::endl;
    return false;
}
} // namespace

std::optional<double> ResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 pages = statm.readAll().simplified().split(' ').value(1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return double(pages) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

bool BenchMemory()
{
    E2eFixture fixture(QString(Loopback::MemoryBench), E2eFixture::Startup::Skip);
    fixture.recorder.answer = false; // the settings send uploads nothing to a web service
    fixture.sim.escapeGuardMs = 5;   // command mode at once after "$$$"
    QElapsedTimer clock;
    clock.start();
    if (!runOperations(fixture, 0, WarmUpOperations))
        return fail(QStringLiteral("an operation of the memory run did not finish"));
    const std::optional<double> warmedUp = ResidentMiB();
    if (!runOperations(fixture, WarmUpOperations, Operations))
        return fail(QStringLiteral("an operation of the memory run did not finish"));
    const std::optional<double> end = ResidentMiB();
    if (!warmedUp || !end)
        return fail(QStringLiteral("the resident memory cannot be read"));

    const double growthMiB = *end - *warmedUp;
    QTextStream out(stdout);
    out << Qt::fixed << qSetRealNumberPrecision(3);
    out << Operations << " operations, six kinds in turn: resident " << *warmedUp << " MiB after " << WarmUpOperations
        << ", " << *end << " MiB at the end: " << growthMiB << " MiB more (bound " << BoundMiB << " MiB; "
        << clock.elapsed() / 1000.0 << " s)" << Qt::endl;
    if (growthMiB > BoundMiB)
        return fail(QStringLiteral("resident memory grew by %1 MiB over %2 operations, more than %3 MiB")
                        .arg(growthMiB, 0, 'f', 3)
                        .arg(Operations - WarmUpOperations)
                        .arg(BoundMiB));
    return true;
}
