#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QHostAddress;
class QObject;

using LocalAddressCallback = std::function<void(const std::optional<QString> &address)>;

// Looks up the PC's own host name and hands its first IPv4 address, as dotted-decimal text, to
// done (empty when the name cannot be resolved to one). The lookup runs off the GUI thread;
// done runs on context's thread, and not at all once context is gone.
void GetLocalAddress(QObject *context, LocalAddressCallback done);

std::optional<QString> FirstIPv4Address(const QList<QHostAddress> &addresses);

// The active thermostat's address at start-up: the stored one, or in ad-hoc mode the one the
// PC's own address gives (looked up in the background; the stored one when there is none).
// done runs on context's thread, at once when nothing is to be looked up.
void FindActiveAddress(bool adHoc, const QString &stored, QObject *context,
                       const std::function<void(const QString &address)> &done);
