/*
 * Wraps the program read and write as thermostat operations over the link. The read merges each
 * reply into its ProgramRead member as the reply arrives and, in the callback passed to Run, emits
 * snapshots of both programs. The write hands Run the tasks built from the programs passed in and
 * emits Finished from its callback.
 */
#include "programs/programoperations.h"

ProgramsRead::ProgramsRead(ThermostatLink &link, const QString &host, const Programs::ProgramRange &range,
                           QObject *parent)
    : ThermostatOperation(parent)
{
    // The snapshots are taken only in this callback, so listeners never see a partly read program.
    LinkOperation *reading = Run(link, host, Programs::ReadTasks(range), OperationKind::ProgramsRead, [this] {
        emit Finished(Programs::Snapshot(read.week), Programs::Snapshot(read.jolly));
    });
    // Each reply is merged into read as it comes, Monday's and the Jolly reply first clearing
    // their program.
    connect(reading, &LinkOperation::Replied, this,
            [this](const Packet &reply) { Programs::ApplyReadReply(read, reply); });
}

ProgramsWrite::ProgramsWrite(ThermostatLink &link, const QString &host, const Programs::ProgramRange &range,
                             const ProgramPointList &week, const ProgramPointList &jolly, QObject *parent)
    : ThermostatOperation(parent)
{
    // WriteTasks builds every frame here, at construction, from week and jolly as they are now.
    Run(link, host, Programs::WriteTasks(range, week, jolly), OperationKind::ProgramsWrite,
        [this] { emit Finished(); });
}
