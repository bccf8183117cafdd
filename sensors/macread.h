#pragma once

#include <QString>

#include "link/thermostatoperation.h"

// Reads the thermostat's MAC text (code 0x18), which names it to the web service when it registers.
class MacRead : public ThermostatOperation {
    Q_OBJECT
public:
    MacRead(ThermostatLink &link, const QString &host, QObject *parent);

signals:
    void Finished(const QString &mac);

private:
    QString mac;
};
