// The program transfer benchmark: "Aggiorna" and "Invia" of the program tab against the
// benchmark's in-process simulator, both programs full (24 points a day and 24 in the Jolly
// program, the longest messages). Each transfer is timed from the click, which opens the
// connection, to the handling of its last reply; the exchanges alone from the first request's
// arrival at the thermostat.
#include "bench/transferbench.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>
#include <algorithm>
#include <optional>

#include "common/weekminute.h"
#include "link/tcpclient.h"
#include "sim/simthermostat.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"

namespace {

constexpr int Exchanges = 8; // seven days and the Jolly program
constexpr int Rounds = 5;
constexpr int TransferTimeoutMs = 10000;
constexpr double FirstRequestDelayMs = 500; // the link's first poll
constexpr double TargetPerExchangeMs = 5;

struct TransferTiming {
    double exchangesMs = 0; // first request's arrival to the last reply handled
    double allMs = 0;       // click to the last reply handled
};

std::optional<TransferTiming> timeTransfer(E2eFixture &fixture, QPushButton *button)
{
    MainWindow &form = fixture.form();
    QElapsedTimer clock;
    qint64 firstRequest = -1;
    qint64 lastReplyHandled = -1;
    int requests = 0;
    const auto onRequest = QObject::connect(&fixture.sim, &SimThermostat::MessageReceived, [&] {
        if (requests++ == 0)
            firstRequest = clock.nsecsElapsed();
    });
    // Connected after the window's own handler, so it runs once the last reply is handled.
    const auto onReply = QObject::connect(View(form).link, &ThermostatLink::PacketReceived, [&] {
        if (lastReplyHandled < 0 && requests == Exchanges)
            lastReplyHandled = clock.nsecsElapsed();
    });
    clock.start();
    button->click();
    const bool finished =
        E2eFixture::WaitFor([&] { return lastReplyHandled >= 0 && fixture.IsIdle(); }, TransferTimeoutMs);
    QObject::disconnect(onRequest);
    QObject::disconnect(onReply);
    if (!finished || requests != Exchanges)
        return std::nullopt;
    return TransferTiming{(lastReplyHandled - firstRequest) / 1e6, lastReplyHandled / 1e6};
}

// Rounds of one transfer: the mean per exchange, the mean and the slowest in all.
bool printTransfer(E2eFixture &fixture, QPushButton *button, const QString &label)
{
    QTextStream out(stdout);
    double exchangesMs = 0, allMs = 0, slowestMs = 0;
    for (int round = 0; round < Rounds; ++round) {
        const std::optional<TransferTiming> timing = timeTransfer(fixture, button);
        if (!timing) {
            out << "tepidora-bench: the " << label << " did not complete" << Qt::endl;
            return false;
        }
        exchangesMs += timing->exchangesMs;
        allMs += timing->allMs;
        slowestMs = std::max(slowestMs, timing->allMs);
    }
    out << Qt::fixed << qSetRealNumberPrecision(3);
    const int targetMs = int(FirstRequestDelayMs + TargetPerExchangeMs * Exchanges);
    out << (label + QLatin1Char(':')).leftJustified(34) << exchangesMs / Rounds / Exchanges << " ms per exchange, "
        << allMs / Rounds << " ms in all from the connection opening (slowest of " << Rounds << ": " << slowestMs
        << " ms; target under " << targetMs << " ms)" << Qt::endl;
    return true;
}

ProgramPointList fullProgram(int days)
{
    ProgramPointList program;
    for (int day = 0; day < days; ++day)
        for (int point = 0; point < SimPrograms::MaxPoints; ++point)
            program.Add(day * MinutesPerDay + point * 60, 150 + point);
    return program;
}

} // namespace

bool PrintTransferFigures(E2eFixture &fixture)
{
    fixture.sim.programs.SetWeek(fullProgram(DaysPerWeek));
    fixture.sim.programs.SetJolly(fullProgram(1));
    MainWindow &form = fixture.form();
    if (!printTransfer(fixture, View(form).updBtn_tab2, QStringLiteral("program read (tasks 32 to 39)")))
        return false;
    if (View(form).proglistbox->count() != DaysPerWeek * SimPrograms::MaxPoints) { // the weekly program's lines
        QTextStream(stdout) << "tepidora-bench: the program read did not fill the editor" << Qt::endl;
        return false;
    }
    // The editor now holds what was read, so the write carries full messages too.
    return printTransfer(fixture, View(form).btn_sendTemp, QStringLiteral("program write (tasks 48 to 55)"));
}
