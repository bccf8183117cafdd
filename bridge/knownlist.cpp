/*
 * Reads the thermostat addresses a settings file lists and keeps them current as the file changes.
 * KnownAddresses parses the file once. KnownList watches both the file and its folder, and each
 * change restarts a single-shot timer, so a burst of changes is read only once, 300 ms after the
 * last. ReadAgain reads the list again and emits Changed only when the new list differs from the
 * one it holds.
 */
#include "bridge/knownlist.h"

#include <QDir>
#include <QFileInfo>

#include "cli/settingssource.h"
#include "common/ipaddress.h"
#include "common/settingslocation.h"
#include "common/settingsrules.h"

namespace Bridge {

namespace {
constexpr int SettleMs = 300;
}

std::variant<QStringList, QString> KnownAddresses(const QString &settingsPath)
{
    std::variant<Cli::SettingsSource, QString> read = Cli::ReadSettingsSource(settingsPath, QDir::currentPath());
    if (const QString *problem = std::get_if<QString>(&read))
        return *problem;
    KnownThermostatList known;
    SettingsFile::ReadKnownSensors(std::get<Cli::SettingsSource>(read).ini, known);
    QStringList addresses;
    for (int i = 0; i < known.Count(); ++i) {
        const QString &address = known.Get(i).ipdev;
        if (IsDottedQuad(address) && !addresses.contains(address))
            addresses << address;
    }
    return addresses;
}

KnownList::KnownList(const QString &settingsPath, const QStringList &addresses, QObject *parent)
    : QObject(parent), settingsPath(settingsPath),
      path(settingsPath.isEmpty() ? SettingsLocation::FilePath(QDir::currentPath()) : settingsPath),
      addresses(addresses)
{
    settle.setSingleShot(true);
    settle.setInterval(SettleMs);
    connect(&settle, &QTimer::timeout, this, &KnownList::ReadAgain);
    watcher.addPath(QFileInfo(path).absolutePath());
    watcher.addPath(path);
    connect(&watcher, &QFileSystemWatcher::fileChanged, &settle, qOverload<>(&QTimer::start));
    connect(&watcher, &QFileSystemWatcher::directoryChanged, &settle, qOverload<>(&QTimer::start));
}

// A file that cannot be read now (being replaced) keeps the list as it was.
void KnownList::ReadAgain()
{
    // A file replaced on save can drop out of the watcher, so it is added back as soon as it
    // exists again.
    if (!watcher.files().contains(path) && QFileInfo::exists(path))
        watcher.addPath(path);
    std::variant<QStringList, QString> read = KnownAddresses(settingsPath);
    const QStringList *now = std::get_if<QStringList>(&read);
    if (!now || *now == addresses)
        return;
    addresses = *now;
    emit Changed(addresses);
}

} // namespace Bridge
