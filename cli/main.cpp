// tepidora-cli: the thermostat from a terminal and from scripts.
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "cli/invocation.h"
#include "cli/runner.h"
#include "link/linktrace.h"
#include "link/thermostatlink.h"

namespace {
void print(FILE *stream, const QString &text)
{
    if (!text.isEmpty())
        QTextStream(stream) << text;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::variant<Cli::Invocation, Cli::Reply> parsed = Cli::ParseArguments(app.arguments());
    if (const Cli::Reply *reply = std::get_if<Cli::Reply>(&parsed)) {
        print(reply->status == Cli::ExitStatus::Success ? stdout : stderr, reply->text);
        return static_cast<int>(reply->status);
    }
    const Cli::Invocation &invocation = std::get<Cli::Invocation>(parsed);
    if (invocation.verbose)
        LinkTrace::TurnOn();
    ThermostatLink link;
    Cli::Runner runner(invocation, link);
    QObject::connect(&runner, &Cli::Runner::Done, &app, [](const Cli::Outcome &outcome) {
        print(stdout, outcome.output);
        print(stderr, outcome.errors);
        QCoreApplication::exit(static_cast<int>(outcome.status));
    });
    QTimer::singleShot(0, &runner, &Cli::Runner::Start);
    return app.exec();
}
