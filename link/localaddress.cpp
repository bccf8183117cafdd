#include "link/localaddress.h"

#include <QHostAddress>
#include <QHostInfo>

void GetLocalAddress(QObject *context, LocalAddressCallback done)
{
    const QString hostName = QHostInfo::localHostName();
    if (hostName.isEmpty()) {
        done(std::nullopt);
        return;
    }
    QHostInfo::lookupHost(hostName, context, [done = std::move(done)](const QHostInfo &info) {
        done(FirstIPv4Address(info.addresses()));
    });
}

std::optional<QString> FirstIPv4Address(const QList<QHostAddress> &addresses)
{
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return std::nullopt;
}
