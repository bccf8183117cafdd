/*
 * Times how long each of three probe programs, found beside this executable, takes from its
 * process start to printing "shown", with a temporary working folder holding a small settings
 * file. An untimed start of the last probe comes first; then every round starts each probe in
 * turn, and each probe's median is printed beside the ratio of the last probe's median to it.
 * Returns false when the folder or file cannot be made or a probe never prints "shown".
 */
#include "bench/startupbench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <optional>
#include <vector>

#include "bench/median.h"

namespace {
constexpr int Rounds = 15;
constexpr int ShowTimeoutMs = 10000;

struct Probe {
    const char *what;
    const char *program;
};

// From the start of the process to its first paint, in milliseconds.
std::optional<double> timeToShown(const Probe &probe, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationDirPath() + u'/' + QString::fromUtf8(probe.program), {});
    // The loop ends, and the probe counts as failed, once ShowTimeoutMs pass with no new output.
    while (process.waitForReadyRead(ShowTimeoutMs)) {
        if (process.readAllStandardOutput().contains("shown")) {
            const double ms = clock.nsecsElapsed() / 1e6;
            // The time is taken before waiting for the exit, so the probe's close is not counted.
            process.waitForFinished(ShowTimeoutMs);
            return ms;
        }
    }
    process.kill();
    process.waitForFinished();
    return std::nullopt;
}
} // namespace

bool BenchStartup()
{
    // The tool's window reads its settings from the working folder: loopback, and no ad-hoc
    // lookup of the PC's address.
    QTemporaryDir folder;
    QFile settings(folder.filePath("tepidora.ini"));
    if (!folder.isValid() || !settings.open(QIODevice::WriteOnly)
        || settings.write("[SENS]\r\nIP=127.0.0.101\r\nNETTYPE=1\r\n") < 0)
        return false;
    settings.close();

    const std::vector<Probe> probes{{"empty five-tab window, plain Qt", "tepidora-startup-empty"},
                                    {"empty five-tab window, the tool's look", "tepidora-startup-empty-look"},
                                    {"the tool's window", "tepidora-startup-window"}};
    // One list of times per probe, in the order of probes.
    std::vector<std::vector<double>> times(probes.size());
    timeToShown(probes.back(), folder.path()); // the first start reads the libraries from disk
    for (int round = 0; round < Rounds; ++round) {
        for (std::size_t i = 0; i < probes.size(); ++i) {
            const std::optional<double> ms = timeToShown(probes[i], folder.path());
            if (!ms)
                return false;
            times[i].push_back(*ms);
        }
    }
    QTextStream out(stdout);
    out << "start-up to the first paint, median of " << Rounds << " starts, taken in turn:" << Qt::endl;
    // The last probe is the tool's window; for example, 120 ms against an empty window's 100 ms
    // prints 1.2.
    const double window = Median(times.back());
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const double ms = Median(times[i]);
        out << "  " << probes[i].what << ": " << ms << " ms";
        // The tool's window gets no ratio against itself.
        if (i + 1 < probes.size())
            out << " (the tool's window takes " << window / ms << " times as long; target at most 1.2)";
        out << Qt::endl;
    }
    return true;
}
