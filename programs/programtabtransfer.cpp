#include "link/thermostatmodel.h"
#include "programs/programedit.h"
#include "programs/programoperations.h"
#include "programs/programtab.h"
#include "programs/programtransfer.h"
#include "ui/messages.h"

// Reading both programs from the active thermostat and writing them back: "Aggiorna" and
// "Invia" of the program tab.

// A read that completes puts both programs into the model, which the tab then shows.
void ProgramTab::Refresh()
{
    auto *reading = new ProgramsRead(link, thermostat.Address(), Programs::BothPrograms, this);
    connect(reading, &ProgramsRead::Finished, &thermostat, &ThermostatModel::SetPrograms);
}

// The editor takes the programs read as they stand, so that it never holds part of a week that
// "Invia" would then write back.
void ProgramTab::ShowProgramsRead()
{
    Programs::Restore(weekProgram, thermostat.WeekProgram());
    Programs::Restore(jollyProgram, thermostat.JollyProgram());
    ShowProgram(); // both programs sorted, the shown one listed: one undo step each
}

// Refuses a write that would carry a value the two-byte fields cannot hold, and asks before
// points beyond what the thermostat keeps are left out.
void ProgramTab::Send()
{
    if (const std::optional<Programs::UnfitPoint> unfit = Programs::FirstUnfitPoint(weekProgram, jollyProgram)) {
        Messages::Error(Programs::UnfitPointMessage(*unfit), this);
        return;
    }
    const Programs::OverfullPrograms overfull = Programs::FindOverfullPrograms(weekProgram, jollyProgram);
    if (overfull.Any()
        && !Messages::Show(Messages::Kind::Question, tr("Attenzione"), Programs::OverfullQuestion(overfull), this))
        return;
    // The messages are built now, from the programs just checked: while a retry waits the tab is
    // free, and a file loaded meanwhile must not change what goes out.
    new ProgramsWrite(link, thermostat.Address(), Programs::BothPrograms, weekProgram, jollyProgram, this);
}
