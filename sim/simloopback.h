#pragma once

// The simulators bind only to loopback addresses (127.0.0.0/8), so nothing they send can leave
// the machine.

#include <QHostAddress>
#include <QString>

bool IsLoopbackV4(const QHostAddress &address);

// True for a loopback address; otherwise false, with the reason in error (when given).
bool CheckListenAddress(const QString &addressText, QString *error);
