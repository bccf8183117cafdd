// tepidora-sim: a simulated thermostat for trying the tool without hardware.
//   tepidora-sim --address 127.0.0.2 [--port 2000] [--behaviour silent] [--connection-report]
//                [--week-program FILE.wk] [--jolly-program FILE.jl] [--odd-program-replies]
//                [--web PORT [--web-answer TEXT] [--web-status CODE] [--web-delay MS]]
//                [--name NAME] [--beacon-to 127.255.255.255 [--beacon-port 55555] [--text-beacon]]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "common/version.h"
#include "sim/simthermostat.h"
#include "sim/simweb.h"

namespace {
// Each --behaviour value with the behaviour it selects. The names list in main is built from this
// table in the same order, so a name's index there is its entry's index here; an added behaviour
// needs only a new entry.
const QList<QPair<QString, SimThermostat::Behaviour>> behaviours{
    {QStringLiteral("normal"), SimThermostat::Behaviour::Normal},
    {QStringLiteral("refuse"), SimThermostat::Behaviour::Refuse},
    {QStringLiteral("unanswered"), SimThermostat::Behaviour::Unanswered},
    {QStringLiteral("silent"), SimThermostat::Behaviour::Silent},
    {QStringLiteral("close-mid-batch"), SimThermostat::Behaviour::CloseMidBatch},
    {QStringLiteral("bad-frame"), SimThermostat::Behaviour::BadFrame},
    {QStringLiteral("overlong-line"), SimThermostat::Behaviour::OverlongLine},
    {QStringLiteral("split-reply"), SimThermostat::Behaviour::SplitReply},
};

// Every set-up error goes through here: the message goes to stderr with the program's prefix, and
// main returns the 2 as its exit status before the event loop starts.
int fail(const QString &message)
{
    QTextStream(stderr) << "tepidora-sim: " << message << Qt::endl;
    return 2;
}

// --web: the web service, on the thermostat's address.
struct WebOptions {
    // No default value, so whether --web is set decides on its own whether the web service runs at
    // all.
    QCommandLineOption port{QStringLiteral("web"),
                            QStringLiteral("Also serve regdevice.php and tepidora.php over HTTP on this port."),
                            QStringLiteral("port")};
    QCommandLineOption answer{QStringLiteral("web-answer"),
                              QStringLiteral("The registration's answer (default 0: registered)."),
                              QStringLiteral("text"), QStringLiteral("0")};
    QCommandLineOption status{QStringLiteral("web-status"),
                              QStringLiteral("The HTTP status of every answer (default 200)."), QStringLiteral("code"),
                              QStringLiteral("200")};
    // The help text gives -1 as never answering; startWebService refuses any value below
    // SimWebService::NoAnswer.
    QCommandLineOption delay{QStringLiteral("web-delay"),
                             QStringLiteral("Answer after this many milliseconds; -1 never."), QStringLiteral("ms"),
                             QStringLiteral("0")};
};

// The options are handed back by value after being added; the parser finds an option by its names,
// so these copies still work with value() and isSet().
WebOptions addWebOptions(QCommandLineParser &parser)
{
    WebOptions options;
    parser.addOptions({options.port, options.answer, options.status, options.delay});
    return options;
}

// Starts the web service and says where it listens; every request it gets is printed with the
// password masked.
bool startWebService(SimWebService &service, const QCommandLineParser &parser, const WebOptions &options,
                     QString *error)
{
    // Each number has its own flag, and all are checked in one test with one message. For example,
    // --web 70000 parses but exceeds 65535 and is refused, while --web-status abc fails to parse.
    bool portOk = false;
    bool statusOk = false;
    bool delayOk = false;
    const uint port = parser.value(options.port).toUInt(&portOk);
    service.status = parser.value(options.status).toInt(&statusOk);
    service.delayMs = parser.value(options.delay).toInt(&delayOk);
    if (!portOk || port == 0 || port > 65535 || !statusOk || !delayOk || service.delayMs < SimWebService::NoAnswer) {
        *error = QStringLiteral("invalid --web, --web-status or --web-delay");
        return false;
    }
    // The answer is kept as UTF-8 bytes, the form in which it is sent back.
    service.registrationAnswer = parser.value(options.answer).toUtf8();
    // The web service shares the thermostat's --address; main only calls this after checking that
    // --address is set.
    const QString address = parser.value(QStringLiteral("address"));
    // On failure the error is rebuilt around the text Listen left in it; the whole right side is
    // evaluated before the assignment, so that text is read first.
    if (!service.Listen(address, static_cast<quint16>(port), error)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3").arg(address).arg(port).arg(*error);
        return false;
    }
    // No context object: the connection lasts as long as the service, which lives in main until
    // the event loop ends.
    QObject::connect(&service, &SimWebService::RequestReceived, [](const SimWebService::Request &request) {
        // An empty query prints no "?", so a plain request shows just its path.
        const QByteArray query = request.query.isEmpty() ? QByteArray() : '?' + request.MaskedQuery();
        QTextStream(stdout) << "tepidora-sim: web GET " << request.path << query << Qt::endl;
    });
    QTextStream(stdout) << "tepidora-sim: web service listening on " << service.BaseUrl() << " (answer \""
                        << service.registrationAnswer << "\", status " << service.status << ")" << Qt::endl;
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    // A core application: the simulator has no windows, only sockets and the console.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TEPIDORA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A simulated thermostat on a loopback address."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("address"), QStringLiteral("Loopback address to listen on (127.0.0.0/8)."),
                      QStringLiteral("address")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("TCP port (default 2000)."), QStringLiteral("port"),
                      QStringLiteral("2000")});
    // The names come from the table in its order, so that the help text below lists every
    // behaviour and the lookup in main can index the table directly.
    QStringList names;
    for (const auto &entry : behaviours)
        names << entry.first;
    parser.addOption({QStringLiteral("behaviour"), QStringLiteral("One of: %1.").arg(names.join(QStringLiteral(", "))),
                      QStringLiteral("name"), QStringLiteral("normal")});
    // Programs: a sample week and Jolly program unless program files are given.
    const QCommandLineOption weekProgram(QStringLiteral("week-program"),
                                         QStringLiteral("Start with the weekly program of a .wk file."),
                                         QStringLiteral("file"));
    const QCommandLineOption jollyProgram(QStringLiteral("jolly-program"),
                                          QStringLiteral("Start with the Jolly program of a .jl file."),
                                          QStringLiteral("file"));
    const QCommandLineOption oddReplies(
        QStringLiteral("odd-program-replies"),
        QStringLiteral("Answer every program read with a reply whose length is not a multiple of four."));
    parser.addOptions({weekProgram, jollyProgram, oddReplies});
    const QCommandLineOption connectionReport(QStringLiteral("connection-report"),
                                              QStringLiteral("Send a connection report on every new connection."));
    parser.addOption(connectionReport);
    const WebOptions webOptions = addWebOptions(parser);
    // Discovery: the thermostat's name and the module's beacons.
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("The thermostat's name."),
                                        QStringLiteral("name"));
    const QCommandLineOption beaconTo(
        QStringLiteral("beacon-to"),
        QStringLiteral("Send a beacon every second to this loopback address (127.255.255.255 reaches all)."),
        QStringLiteral("address"));
    const QCommandLineOption beaconPort(QStringLiteral("beacon-port"),
                                        QStringLiteral("UDP port of the beacons (default 55555)."),
                                        QStringLiteral("port"), QStringLiteral("55555"));
    const QCommandLineOption textBeacon(QStringLiteral("text-beacon"),
                                        QStringLiteral("Send a line of text instead of the binary beacon."));
    parser.addOptions({nameOption, beaconTo, beaconPort, textBeacon});
    // process() handles --help and --version, and stops on options it does not know, before any
    // check below runs.
    parser.process(app);

    bool portOk = false;
    // The port always has a value, its default being 2000, so only its parse and range decide
    // whether it passes.
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    if (!parser.isSet(QStringLiteral("address")))
        return fail(QStringLiteral("--address is required"));
    if (!portOk || port == 0 || port > 65535)
        return fail(QStringLiteral("invalid port"));
    // An exact, case-sensitive match; an unknown name gives -1, which is caught before the table
    // is indexed.
    const int behaviourIndex = static_cast<int>(names.indexOf(parser.value(QStringLiteral("behaviour"))));
    if (behaviourIndex < 0)
        return fail(QStringLiteral("unknown behaviour"));

    const auto &[behaviourName, behaviour] = behaviours.at(behaviourIndex);
    // "address:port", used in both the listen error and the start-up line.
    const QString where = QStringLiteral("%1:%2").arg(parser.value(QStringLiteral("address"))).arg(port);
    SimThermostat sim;
    sim.SetBehaviour(behaviour);
    sim.reportOnConnect = parser.isSet(connectionReport);
    QString error;
    // The sample comes first, so that program files, when given, replace it instead of being
    // overwritten by it.
    sim.programs = SimPrograms::Sample();
    if (!sim.programs.LoadFiles(parser.value(weekProgram), parser.value(jollyProgram), &error))
        return fail(error);
    // Set after loading, so the odd replies apply to sample and loaded programs alike.
    if (parser.isSet(oddReplies))
        sim.programs.strayReplyBytes = SimPrograms::OddReplyBytes;
    // The thermostat listens before the web service and the beacons start, so a failure here exits
    // with neither running.
    if (!sim.Listen(parser.value(QStringLiteral("address")), static_cast<quint16>(port), &error))
        return fail(QStringLiteral("cannot listen on %1: %2").arg(where, error));

    // Declared in main so that it outlives app.exec(); it only listens when --web is given.
    SimWebService webService;
    if (parser.isSet(webOptions.port) && !startWebService(webService, parser, webOptions, &error))
        return fail(error);
    // Set before the event loop runs, so no connection is served before the name is in place.
    if (parser.isSet(nameOption))
        sim.name = parser.value(nameOption);
    if (parser.isSet(beaconTo)) {
        // The beacon port defaults to 55555, so it always has a value; portOk is reused for its
        // parse.
        const uint toPort = parser.value(beaconPort).toUInt(&portOk);
        if (!portOk || toPort == 0 || toPort > 65535)
            return fail(QStringLiteral("invalid beacon port"));
        const auto kind = parser.isSet(textBeacon) ? SimBeaconSender::Kind::Text : SimBeaconSender::Kind::Binary;
        if (!sim.StartBeacons(parser.value(beaconTo), static_cast<quint16>(toPort), kind, &error))
            return fail(QStringLiteral("cannot send beacons: %1").arg(error));
        QTextStream(stdout) << "tepidora-sim: beacons to " << parser.value(beaconTo) << ":" << toPort << " every second"
                            << Qt::endl;
    }
    // The Refuse behaviour still listens on the address, so only the wording of the start-up line
    // changes.
    const QString state = behaviour == SimThermostat::Behaviour::Refuse ? QStringLiteral("refusing connections to %1")
                                                                        : QStringLiteral("listening on %1");
    QTextStream(stdout) << "tepidora-sim: " << state.arg(where) << " (behaviour " << behaviourName << ")" << Qt::endl;
    // The simulator runs until the event loop ends; its result is the exit status.
    return app.exec();
}
