#pragma once

#include <QString>

#include "link/thermostatoperation.h"

// The thermostat's name (request 19, reply 25, one character per byte). It tells its own failure:
// the link's report does not name it.
class NameRead : public ThermostatOperation {
    Q_OBJECT
public:
    // Starts on link for host.
    NameRead(ThermostatLink &link, const QString &host, QObject *parent);

signals:
    void Finished(const QString &name);

private:
    QString name;
};
