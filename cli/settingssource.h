#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <variant>

#include "common/inifile.h"

// The settings file as the commands read it: the one the window reads, found the same way, or the
// one named with --settings. The commands never write it.
namespace Cli {

struct SettingsSource {
    QString path;
    IniFile ini;
    QString problem; // the window's message when the file exists but cannot be read; the defaults apply
};

// The file named (when namedPath is not empty) or the window's for this working folder. A named
// file that does not exist or cannot be read gives the message that says so; the window's file
// that cannot be read gives the defaults, with the window's message.
std::variant<SettingsSource, QString> ReadSettingsSource(const QString &namedPath, const QString &workingFolder);

// The active thermostat's address as the window finds it at start-up: the stored one, or in
// ad-hoc mode the one the PC's own address gives (the PC's address is looked up in the
// background). done runs on context's thread.
void FindActiveAddress(const IniFile &ini, QObject *context, const std::function<void(const QString &)> &done);

} // namespace Cli
