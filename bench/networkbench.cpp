// The Network tab's batches against the simulated Wi-Fi module: the time from the click to the
// connection's end, and within it the command exchanges that follow "CMD".
#include "bench/networkbench.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTextStream>
#include <optional>

#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"

namespace {
constexpr int BatchTimeoutMs = 10000;

struct NetworkTiming {
    double totalMs = 0;     // click to the connection's end
    double escapeMs = 0;    // click to "$$$" taken by the module (first poll, guard time)
    int exchanges = 0;      // messages after "$$$"
    double exchangesMs = 0; // from "$$$" taken to the connection's end
};

std::optional<NetworkTiming> timeBatch(E2eFixture &fixture, QPushButton *button)
{
    QElapsedTimer clock;
    qint64 escapeNs = -1;
    int commands = 0;
    const auto onCommand = QObject::connect(&fixture.sim, &SimThermostat::MessageReceived, [&] {
        if (commands++ == 0)
            escapeNs = clock.nsecsElapsed();
    });
    clock.start();
    button->click();
    const bool finished = fixture.WaitUntilIdle(BatchTimeoutMs);
    const qint64 totalNs = clock.nsecsElapsed();
    QObject::disconnect(onCommand);
    if (!finished || escapeNs < 0)
        return std::nullopt;
    return NetworkTiming{totalNs / 1e6, escapeNs / 1e6, commands - 1, (totalNs - escapeNs) / 1e6};
}

void print(QTextStream &out, const char *what, const NetworkTiming &timing)
{
    out << what << timing.totalMs << " ms click to close; \"$$$\" taken after " << timing.escapeMs << " ms; then "
        << timing.exchanges << " messages and the close in " << timing.exchangesMs << " ms" << Qt::endl;
}
} // namespace

bool BenchNetworkTab(E2eFixture &fixture)
{
    QTextStream out(stdout);
    MainWindow &form = fixture.form();
    const std::optional<NetworkTiming> read = timeBatch(fixture, View(form).ReloadBtnTab4);
    const std::optional<NetworkTiming> write = read ? timeBatch(fixture, View(form).SendBtnTab4) : std::nullopt;
    if (!write) {
        out << "tepidora-bench: a network batch did not complete" << Qt::endl;
        return false;
    }
    out << Qt::fixed << qSetRealNumberPrecision(3);
    print(out, "network read (Aggiorna):  ", *read);
    print(out, "network write (Invia):    ", *write);
    return true;
}
