#pragma once

#include <QList>

#include "link/thermostatlink.h"

// The tasks of the Info and Settings tabs' requests, which the command line queues alike.

// The status read: the status, then the thermostat's name.
QList<LinkTask> StatusReadTasks();
// The settings read: the status, then the advanced settings.
QList<LinkTask> SettingsReadTasks();
// The settings send: the settings, advanced-settings and clock messages, each from its builder
// as it goes out, then the settings read back and, with the upload, the MAC request.
QList<LinkTask> SettingsSendTasks(const TaskBuilder &settings, const TaskBuilder &advanced, const TaskBuilder &clock,
                                  bool upload);
