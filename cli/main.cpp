// tepidora-cli: the thermostat from a terminal and from scripts.
#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>

#include "cli/interruptsignals.h"
#include "cli/invocation.h"
#include "cli/runner.h"
#include "link/linktrace.h"
#include "link/thermostatlink.h"
#include "ui/translations.h"

namespace {

// A standard stream the caller closed is held by /dev/null opened for reading: no socket, pipe
// or file of ours takes its number, so nothing meant for the terminal reaches the thermostat or
// the signal pipe, and a write there fails as it would have.
// When that cannot be done the tool stops before it opens anything.
void holdClosedStandardStreams()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::fcntl(stream, F_GETFD) == -1 && errno == EBADF
            && ::open("/dev/null", O_RDONLY) != stream) // takes the lowest free number: this one
            ::_exit(static_cast<int>(Cli::ExitStatus::Failed));
}

// All the bytes, flushed; false with errno set when they could not be written.
bool print(FILE *stream, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    return std::fwrite(bytes.constData(), 1, bytes.size(), stream) == std::size_t(bytes.size())
           && std::fflush(stream) == 0;
}

// The result on stdout, the messages on stderr. A result that could not be written is a
// failure, told on stderr while that still works.
int finish(Cli::Outcome outcome)
{
    if (!print(stdout, outcome.output.toUtf8() + outcome.bytes)) {
        const int error = errno;
        outcome.errors += QCoreApplication::translate("Cli", "Impossibile scrivere il risultato su stdout: %1\n")
                              .arg(qt_error_string(error));
        if (outcome.status == Cli::ExitStatus::Success)
            outcome.status = Cli::ExitStatus::Failed;
    }
    print(stderr, outcome.errors.toUtf8());
    return static_cast<int>(outcome.status);
}

} // namespace

int main(int argc, char **argv)
{
    holdClosedStandardStreams();
    // A reader that went away (status | head -c1) is a write that fails, told as any other.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    Translations::InstallChosen(app.arguments());
    const std::variant<Cli::Invocation, Cli::Reply> parsed = Cli::ParseArguments(app.arguments());
    if (const Cli::Reply *reply = std::get_if<Cli::Reply>(&parsed)) {
        const bool help = reply->status == Cli::ExitStatus::Success;
        return finish({reply->status, help ? reply->text : QString(), help ? QString() : reply->text});
    }
    const Cli::Invocation &invocation = std::get<Cli::Invocation>(parsed);
    if (invocation.verbose)
        LinkTrace::TurnOn();
    ThermostatLink link;
    Cli::Runner runner(invocation, link);
    Cli::InterruptSignals interrupts;
    QObject::connect(&interrupts, &Cli::InterruptSignals::Caught, &runner, &Cli::Runner::Interrupt);
    QObject::connect(&runner, &Cli::Runner::Done, &app,
                     [](const Cli::Outcome &outcome) { QCoreApplication::exit(finish(outcome)); });
    QTimer::singleShot(0, &runner, &Cli::Runner::Start);
    return app.exec();
}
