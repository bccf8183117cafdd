#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <variant>

namespace Bridge {

// The addresses of the thermostats a settings file knows (the window's list), each once, those
// that are not a plain address left out; or why the file cannot be read. An empty path names the
// window's file.
std::variant<QStringList, QString> KnownAddresses(const QString &settingsPath);

// The settings file's list, read again whenever the file changes (the window saves it by
// replacing it, so its folder is watched too).
class KnownList : public QObject {
    Q_OBJECT
public:
    KnownList(const QString &settingsPath, const QStringList &addresses, QObject *parent = nullptr);

signals:
    void Changed(const QStringList &addresses);

private:
    void ReadAgain();

    const QString settingsPath; // as given: empty for the window's file
    const QString path;         // the file watched
    QStringList addresses;
    QFileSystemWatcher watcher;
    QTimer settle; // a file being written is read once its writer is done
};

} // namespace Bridge
