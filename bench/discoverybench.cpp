// The discovery benchmark: ten simulated thermostats on loopback send their beacons as the
// listening starts; the window then asks them for their names, several at once, each on a
// connection of its own. Each connection waits 500 ms for the poll's first tick before its
// request, as it always has; what is measured is the time from the end of listening to the last
// name listed, the median of a few discoveries.
#include "bench/discoverybench.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <list>

#include "bench/median.h"
#include "sensors/beaconlistener.h"
#include "sensors/discovery.h"
#include "sensors/sensorlist.h"
#include "sim/simthermostat.h"
#include "tests/app/windowview.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
constexpr int ThermostatCount = 10;
constexpr int ListenMs = 1500; // the beacons come at once; the tool listens 15 s
constexpr int DiscoveryRounds = 3;
constexpr double TargetDiscoveryMs = 1000;
constexpr int KnownThermostats = 200;
constexpr int FillRounds = 5;
constexpr double TargetFillMs = 50;
constexpr int DiscoveryTimeoutMs = 30000;

QString benchAddress(int index)
{
    return QHostAddress(QHostAddress(QString(Loopback::DiscoveryBenchFirst)).toIPv4Address() + index).toString();
}

QString nameOf(int index) { return QStringLiteral("Termostato %1").arg(index + 1); }

// Whether every simulated thermostat is listed with its name.
bool allListed(const MainWindow &form)
{
    if (View(form).ListView1->topLevelItemCount() != ThermostatCount)
        return false;
    for (int i = 0; i < ThermostatCount; ++i)
        if (View(form).ListView1->topLevelItem(i)->text(0) != nameOf(i))
            return false;
    return true;
}

// From the end of listening to the last name listed, in ms; negative when it did not complete.
double timeDiscovery(E2eFixture &fixture, std::list<SimThermostat> &others)
{
    MainWindow &form = fixture.form();
    View(form).known.devList.Clear(); // each round lists the ten anew
    View(form).Sensori->FillSensorList();
    QList<SimThermostat *> sims{&fixture.sim};
    for (SimThermostat &sim : others)
        sims.append(&sim);

    QElapsedTimer clock;
    qint64 listeningEnded = -1;
    qint64 lastListed = -1;
    const auto onListenEnd = QObject::connect(View(form).discovery->listenTimer, &QTimer::timeout,
                                              [&] { listeningEnded = clock.nsecsElapsed(); });
    const auto onRows = QObject::connect(View(form).ListView1->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (lastListed < 0 && allListed(form))
            lastListed = clock.nsecsElapsed();
    });
    bool beaconsSent = true;
    fixture.recorder.answerDialog = [&](QDialog &dialog) {
        for (SimThermostat *sim : sims)
            beaconsSent =
                sim->StartBeacons(QStringLiteral("127.255.255.255"), Loopback::DiscoveryBenchBeaconPort) && beaconsSent;
        return dialog.exec();
    };
    clock.start();
    View(form).Sensori->FindThermostats();
    const bool finished = E2eFixture::WaitFor(
        [&] { return lastListed >= 0 && !View(form).discovery->IsRunning() && fixture.IsIdle(); }, DiscoveryTimeoutMs);
    QObject::disconnect(onListenEnd);
    QObject::disconnect(onRows);
    for (SimThermostat *sim : sims)
        sim->StopBeacons();
    if (!beaconsSent || !finished || listeningEnded < 0)
        return -1;
    return (lastListed - listeningEnded) / 1e6;
}

// The slowest of a few fills of the shown sensor list with KnownThermostats thermostats, each
// with the list's repaint.
double timeFill(MainWindow &form)
{
    View(form).known.devList.Clear();
    for (int i = 0; i < KnownThermostats; ++i)
        Sensors::RecordName(View(form).known.devList, QStringLiteral("127.0.%1.%2").arg(1 + i / 250).arg(i % 250 + 1),
                            nameOf(i));
    View(form).PageControl1->setCurrentWidget(View(form).Sensori);
    QCoreApplication::processEvents();
    double slowestMs = 0;
    for (int round = 0; round < FillRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        View(form).Sensori->FillSensorList();
        View(form).ListView1->viewport()->repaint();
        slowestMs = std::max(slowestMs, clock.nsecsElapsed() / 1e6);
    }
    return View(form).ListView1->topLevelItemCount() == KnownThermostats ? slowestMs : -1;
}
} // namespace

bool BenchDiscovery()
{
    QTextStream out(stdout);
    out << Qt::fixed << qSetRealNumberPrecision(1);
    E2eFixture fixture(benchAddress(0), E2eFixture::Startup::Skip);
    fixture.sim.name = nameOf(0);
    std::list<SimThermostat> others;
    for (int i = 1; i < ThermostatCount; ++i) {
        SimThermostat &sim = others.emplace_back();
        sim.name = nameOf(i);
        if (!sim.Listen(benchAddress(i))) {
            out << "tepidora-bench: a simulated thermostat cannot listen on " << benchAddress(i) << Qt::endl;
            return false;
        }
    }

    View(fixture.form()).discovery->beaconListener->SetPort(Loopback::DiscoveryBenchBeaconPort);
    View(fixture.form()).discovery->listenMs = ListenMs;
    std::vector<double> discoveryMs;
    for (int round = 0; round < DiscoveryRounds; ++round) {
        discoveryMs.push_back(timeDiscovery(fixture, others));
        if (discoveryMs.back() < 0) {
            out << "tepidora-bench: the discovery did not list all " << ThermostatCount << " thermostats" << Qt::endl;
            return false;
        }
    }
    out << "discovery, " << ThermostatCount << " thermostats: " << Median(discoveryMs)
        << " ms from the end of listening to the last name listed (median of " << DiscoveryRounds << "; at most "
        << Discovery::ConnectionsAtOnce << " connections at a time; target under " << TargetDiscoveryMs << " ms)"
        << Qt::endl;

    const double fillMs = timeFill(fixture.form());
    if (fillMs < 0) {
        out << "tepidora-bench: the sensor list was not filled" << Qt::endl;
        return false;
    }
    out << "sensor list, " << KnownThermostats << " thermostats: fill and repaint " << fillMs << " ms (slowest of "
        << FillRounds << "; target under " << TargetFillMs << " ms)" << Qt::endl;
    return true;
}
