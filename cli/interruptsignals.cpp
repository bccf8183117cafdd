/*
 * Brings SIGINT and SIGTERM into the event loop. onSignal writes the signal's number as one byte
 * to a non-blocking pipe, and a notifier on the pipe's read end calls readPipe, which emits Caught
 * once per byte. The pipe ends sit at namespace scope so that the handler can reach them.
 */
#include "cli/interruptsignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace Cli {

namespace {

constexpr int InterruptSignalNumbers[] = {SIGINT, SIGTERM};
int pipeEnds[2] = {-1, -1}; // read, write

extern "C" void onSignal(int signal)
{
    // write may change errno, so the interrupted code gets its own errno back.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = savedErrno;
}

void handle(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : InterruptSignalNumbers)
        sigaction(signal, &action, nullptr);
}

} // namespace

InterruptSignals::InterruptSignals(QObject *parent) : QObject(parent)
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        qFatal("cannot create the pipe for SIGINT and SIGTERM");
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &InterruptSignals::readPipe);
    handle(onSignal);
}

InterruptSignals::~InterruptSignals()
{
    // Default actions come back before the pipe closes, so a late signal never writes to a closed
    // or reused descriptor.
    handle(SIG_DFL);
    delete notifier;
    for (int &end : pipeEnds)
        ::close(std::exchange(end, -1));
}

void InterruptSignals::readPipe()
{
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1)
        emit Caught(number);
}

} // namespace Cli
