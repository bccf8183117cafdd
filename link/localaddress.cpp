#include "link/localaddress.h"

#include <QHostAddress>
#include <QHostInfo>

#include "common/settingsrules.h"

namespace {
// Receives one lookup's answer for as long as its context lives. A lookup answered to a
// functor keeps that functor for good when the context goes first, even when called off; one
// answered to an object's slot has nothing left to keep.
class LocalAddressLookup : public QObject {
    Q_OBJECT
public:
    LocalAddressLookup(QObject *context, LocalAddressCallback done) : QObject(context), done(std::move(done)) {}

public slots:
    void Resolved(const QHostInfo &info)
    {
        deleteLater();
        done(FirstIPv4Address(info.addresses()));
    }

private:
    LocalAddressCallback done;
};
} // namespace

void GetLocalAddress(QObject *context, LocalAddressCallback done)
{
    const QString hostName = QHostInfo::localHostName();
    if (hostName.isEmpty()) {
        done(std::nullopt);
        return;
    }
    QHostInfo::lookupHost(hostName, new LocalAddressLookup(context, std::move(done)), SLOT(Resolved(QHostInfo)));
}

std::optional<QString> FirstIPv4Address(const QList<QHostAddress> &addresses)
{
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return std::nullopt;
}

void FindActiveAddress(bool adHoc, const QString &stored, QObject *context,
                       const std::function<void(const QString &address)> &done)
{
    if (!adHoc) {
        done(stored);
        return;
    }
    GetLocalAddress(context, [done, stored](const std::optional<QString> &pcAddress) {
        const std::optional<QString> address = pcAddress ? AdHocSensorAddress(*pcAddress) : std::nullopt;
        done(address.value_or(stored));
    });
}

#include "localaddress.moc"
