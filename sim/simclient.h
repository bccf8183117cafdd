#pragma once

// One connection to the simulated thermostat, shared by the frame side (simthermostat.cpp) and
// the module's command mode (simmodule.cpp).

#include <QByteArray>
#include <QTimer>
#include <memory>

#include "sim/simthermostat.h"

struct SimThermostat::Client {
    QTcpSocket *socket = nullptr;
    QByteArray input;
    bool commandMode = false;
    int replies = 0;
    std::unique_ptr<QTimer> escapeGuard; // runs while a lone "$$$" waits out its guard time
};
