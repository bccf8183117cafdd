/*
 * Decides whether the simulators may use an address: only an IPv4 loopback passes, so unparsable
 * text or IPv6 ::1 fails.
 */
#include "sim/simloopback.h"

bool IsLoopbackV4(const QHostAddress &address)
{
    return address.protocol() == QAbstractSocket::IPv4Protocol && address.isLoopback();
}

bool CheckListenAddress(const QString &addressText, QString *error)
{
    if (IsLoopbackV4(QHostAddress(addressText)))
        return true;
    if (error)
        *error = QStringLiteral("%1 is not a loopback address (127.0.0.0/8)").arg(addressText);
    return false;
}
