// tepidora-sim: a simulated thermostat for trying the tool without hardware.
//   tepidora-sim --address 127.0.0.2 [--port 2000] [--behaviour silent]

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "sim/simthermostat.h"

namespace {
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

int fail(const QString &message)
{
    QTextStream(stderr) << "tepidora-sim: " << message << Qt::endl;
    return 2;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A simulated thermostat on a loopback address."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("address"), QStringLiteral("Loopback address to listen on (127.0.0.0/8)."),
                      QStringLiteral("address")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("TCP port (default 2000)."), QStringLiteral("port"),
                      QStringLiteral("2000")});
    QStringList names;
    for (const auto &entry : behaviours)
        names << entry.first;
    parser.addOption({QStringLiteral("behaviour"), QStringLiteral("One of: %1.").arg(names.join(QStringLiteral(", "))),
                      QStringLiteral("name"), QStringLiteral("normal")});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    if (!parser.isSet(QStringLiteral("address")))
        return fail(QStringLiteral("--address is required"));
    if (!portOk || port == 0 || port > 65535)
        return fail(QStringLiteral("invalid port"));
    const int behaviourIndex = static_cast<int>(names.indexOf(parser.value(QStringLiteral("behaviour"))));
    if (behaviourIndex < 0)
        return fail(QStringLiteral("unknown behaviour"));

    const auto &[behaviourName, behaviour] = behaviours.at(behaviourIndex);
    const QString where = QStringLiteral("%1:%2").arg(parser.value(QStringLiteral("address"))).arg(port);
    SimThermostat sim;
    sim.SetBehaviour(behaviour);
    QString error;
    if (!sim.Listen(parser.value(QStringLiteral("address")), static_cast<quint16>(port), &error))
        return fail(QStringLiteral("cannot listen on %1: %2").arg(where, error));
    const QString state = behaviour == SimThermostat::Behaviour::Refuse ? QStringLiteral("refusing connections to %1")
                                                                        : QStringLiteral("listening on %1");
    QTextStream(stdout) << "tepidora-sim: " << state.arg(where) << " (behaviour " << behaviourName << ")" << Qt::endl;
    return app.exec();
}
