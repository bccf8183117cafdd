#pragma once

// Talking to a simulator as the tool would, bytes in and bytes out, without the window.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include "sim/simthermostat.h"

// Connects to the simulator at address, writes request and returns what came back once at
// least expectedSize bytes have arrived (or whatever came within five seconds).
inline QByteArray ExchangeWithSim(const QString &address, const QByteArray &request, qsizetype expectedSize)
{
    QTcpSocket tool;
    tool.connectToHost(QHostAddress(address), SimThermostat::DefaultPort);
    if (!QTest::qWaitFor([&] { return tool.state() == QAbstractSocket::ConnectedState; }))
        return {};
    tool.write(request);
    QByteArray received;
    // A reply cut short shows in the caller's comparison, so the outcome of the wait is not needed.
    [[maybe_unused]] const bool complete =
        QTest::qWaitFor([&] { return (received += tool.readAll()).size() >= expectedSize; });
    return received;
}
