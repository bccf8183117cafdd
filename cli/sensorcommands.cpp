// discover and list: the Sensors tab's discovery and its list of known thermostats.
#include "cli/results.h"
#include "cli/runner.h"
#include "common/settingsrules.h"
#include "link/thermostatmodel.h"
#include "sensors/beaconlistener.h"
#include "sensors/discovery.h"
#include "sensors/sensorlist.h"

namespace Cli {

// Listens for the beacons, then asks the thermostats heard for their names, several at once on
// connections of the discovery's own. The thermostats found are only told: the settings file
// stays as it is.
void Runner::RunDiscover()
{
    auto *discovery = new Discovery(found, *new ThermostatModel(this), this);
    discovery->beaconListener->SetPort(invocation.beaconPort);
    discovery->listenMs = invocation.seconds * 1000;
    discovery->readsLastModule = false;
    connect(discovery, &Discovery::NothingHeard, this, [this] {
        Finish({ExitStatus::Success, invocation.json ? JsonLine(FoundJson(found.devList)) : QString(),
                tr("Nessun termostato trovato\n")});
    });
    connect(discovery, &Discovery::Ended, this, [this](const QString &problems) {
        const QString output = invocation.json ? JsonLine(FoundJson(found.devList)) : FoundText(found.devList);
        if (problems.isEmpty())
            Finish({ExitStatus::Success, output, {}});
        else
            Finish({ExitStatus::Failed, output, problems + u'\n'});
    });
    QString problem;
    if (!discovery->Start(&problem))
        FinishWithError(ExitStatus::Failed, problem);
}

void Runner::RunList(const QString &address)
{
    KnownThermostatList known;
    SettingsFile::ReadKnownSensors(settings->ini, known);
    const QList<Sensors::SensorRow> rows = Sensors::SensorRows(known, address);
    FinishWithResult(KnownJson(rows), KnownText(rows));
}

} // namespace Cli
