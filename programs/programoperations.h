#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "common/programpoint.h"
#include "link/thermostatoperation.h"
#include "programs/programedit.h"
#include "programs/programtransfer.h"

// The read of programs from a thermostat: one request a day of the range, then the Jolly
// program's when asked for. Finished carries the points read, each program as its replies gave
// it (a program outside the range empty); nothing replaces a program before the read completes.
class ProgramsRead : public ThermostatOperation {
    Q_OBJECT
public:
    ProgramsRead(ThermostatLink &link, const QString &host, const Programs::ProgramRange &range, QObject *parent);

signals:
    void Finished(const Programs::ProgramPoints &week, const Programs::ProgramPoints &jolly);

private:
    Programs::ProgramRead read;
};

// The write of programs to a thermostat: one message a day of the range, then the Jolly
// program's when asked for, each sent once the one before is acknowledged. The messages are
// built when the write starts, from the programs as they are then: a change made while it runs
// does not change what goes out.
class ProgramsWrite : public ThermostatOperation {
    Q_OBJECT
public:
    ProgramsWrite(ThermostatLink &link, const QString &host, const Programs::ProgramRange &range,
                  const ProgramPointList &week, const ProgramPointList &jolly, QObject *parent);

signals:
    void Finished();
};
