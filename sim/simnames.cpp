// The simulator's name: the name write (code 0x1A) stores the name, one character per byte,
// and is acknowledged; the name request then reports it.
#include "link/frames.h"
#include "sim/simthermostat.h"

void SimThermostat::installNameHandlers()
{
    OnFrame(MessageCode::NameWrite, [this](const TpktRecord &write) {
        QString written;
        for (int i = 0; i < write.len; ++i)
            written.append(QChar(write.at(i)));
        name = written;
        return QStringList{Frames::Build(MessageCode::NameWrite)};
    });
}
