// The simulator's name: the name write (code 0x1A) stores the name, one character per byte,
// and is acknowledged; the name request then reports it.
#include "link/frames.h"
#include "link/payloadtext.h"
#include "sim/simthermostat.h"

void SimThermostat::installNameHandlers()
{
    OnFrame(MessageCode::NameWrite, [this](const Packet &write) {
        name = PayloadText(write);
        return QStringList{Frames::Build(MessageCode::NameWrite)};
    });
}
