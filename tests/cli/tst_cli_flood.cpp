// tepidora-cli as a process against a thermostat that floods the connection with lines from its
// first byte: the lines that answer nothing are dropped as they come, the memory stays small, and
// a request nobody answers ends within the reply limit however fast the lines come.
#include <QProcess>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "link/frames.h"
#include "sim/simthermostat.h"
#include "tests/loopback.h"

namespace {
using Clock = std::chrono::steady_clock;

const QString FloodAddress = QString(Loopback::CliFlood);
constexpr long MemoryLimitKiB = 64 * 1024;
constexpr qint64 ReplyLimitMs = 30000; // the link's bound, as the user is promised it

// A thermostat in a thread of its own, so that the test's event loop never slows it: it accepts
// each connection and writes the line over and over, from the first byte and whether or not the
// tool reads, until it has written totalBytes (then it closes) or without end (totalBytes 0).
class Flooder {
public:
    Flooder(const QByteArray &line, qint64 totalBytes) : totalBytes(totalBytes)
    {
        while (chunk.size() < 64 * 1024)
            chunk += line;
    }
    ~Flooder()
    {
        stopping = true;
        if (listening >= 0)
            ::shutdown(listening, SHUT_RDWR); // ends a waiting accept
        if (worker.joinable())
            worker.join();
        if (listening >= 0)
            ::close(listening);
    }
    bool Listen(const QString &address)
    {
        listening = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(2000);
        if (::inet_pton(AF_INET, address.toLatin1().constData(), &where.sin_addr) != 1
            || ::bind(listening, reinterpret_cast<sockaddr *>(&where), sizeof where) != 0
            || ::listen(listening, 4) != 0)
            return false;
        worker = std::thread([this] { serve(); });
        return true;
    }
    // When the first request arrived; the epoch while none has.
    Clock::time_point FirstRequestAt() const { return firstRequest.load(); }

private:
    void serve()
    {
        while (!stopping) {
            const int peer = ::accept(listening, nullptr, nullptr);
            if (peer < 0)
                return;
            flood(peer);
            ::close(peer);
        }
    }
    // Writes whenever the connection takes more, and notes the request as soon as it comes.
    void flood(int peer)
    {
        qsizetype at = 0; // where the next write starts in the chunk: lines are never cut
        for (qint64 sent = 0; !stopping && (totalBytes == 0 || sent < totalBytes);) {
            pollfd watched{peer, POLLIN | POLLOUT, 0};
            if (::poll(&watched, 1, 100) < 0 || (watched.revents & (POLLERR | POLLHUP)))
                return;
            if (watched.revents & POLLIN) {
                char request[256];
                if (::recv(peer, request, sizeof request, MSG_DONTWAIT) <= 0)
                    return; // the tool closed the connection
                if (firstRequest.load() == Clock::time_point())
                    firstRequest = Clock::now();
            }
            if (watched.revents & POLLOUT) {
                const ssize_t written =
                    ::send(peer, chunk.constData() + at, std::size_t(chunk.size() - at), MSG_DONTWAIT | MSG_NOSIGNAL);
                if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    return;
                if (written > 0) {
                    sent += written;
                    at = (at + written) % chunk.size();
                }
            }
        }
    }

    QByteArray chunk;
    qint64 totalBytes;
    int listening = -1;
    std::thread worker;
    std::atomic<bool> stopping = false;
    std::atomic<Clock::time_point> firstRequest{};
};

// The largest resident size any child of this process has reached, in KiB.
long childrenPeakKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}
} // namespace

class TestCliFlood : public QObject {
    Q_OBJECT
private slots:
    void floodIsDroppedAsItComes_data();
    void floodIsDroppedAsItComes();
};

void TestCliFlood::floodIsDroppedAsItComes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("totalBytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("short lines without end: the reply limit")
        << QByteArray("x\r\n") << qint64(0) << "Il sensore non risponde";
    // The first answers the status request; none answers the name request.
    const QByteArray status = Frames::Build(MessageCode::Status, SimStatus().Bytes()).toLatin1();
    QTest::newRow("128 MiB of status frames, then the thermostat closes")
        << status + "\r\n"
        << qint64(128) * 1024 * 1024 << QString::fromUtf8("La connessione con il sensore si è interrotta.");
}

void TestCliFlood::floodIsDroppedAsItComes()
{
    QFETCH(QByteArray, line);
    QFETCH(qint64, totalBytes);
    QFETCH(QString, reason);
    Flooder flooder(line, totalBytes);
    QVERIFY(flooder.Listen(FloodAddress));

    QProcess cli;
    cli.start(TEPIDORA_CLI, {"status", "--address", FloodAddress});
    QVERIFY(cli.waitForFinished(ReplyLimitMs + 20000));
    const Clock::time_point ended = Clock::now();

    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
             reason + QString::fromUtf8("\nLo stato del termostato non è stato letto.\n"));
    QCOMPARE(cli.exitCode(), 1);
    QVERIFY(flooder.FirstRequestAt() != Clock::time_point());
    const long peakKiB = childrenPeakKiB();
    QVERIFY2(peakKiB < MemoryLimitKiB, qPrintable(QStringLiteral("peak resident size %1 KiB").arg(peakKiB)));
    if (totalBytes == 0) {
        const auto afterRequest =
            std::chrono::duration_cast<std::chrono::milliseconds>(ended - flooder.FirstRequestAt()).count();
        QVERIFY2(afterRequest >= ReplyLimitMs && afterRequest < ReplyLimitMs + 1000,
                 qPrintable(QStringLiteral("ended %1 ms after the request").arg(afterRequest)));
    }
}

QTEST_GUILESS_MAIN(TestCliFlood)
#include "tst_cli_flood.moc"
