/*
 * Builds the ordered task list for each request. The send list appends the settings read, so the
 * read-back follows the three sends, and the MAC request comes last only for an upload.
 */
#include "status/statustasks.h"

QList<LinkTask> StatusReadTasks() { return {{Task::StatusRequest}, {Task::NameRequest}}; }

QList<LinkTask> SettingsReadTasks() { return {{Task::StatusRequest}, {Task::AdvancedRequest}}; }

QList<LinkTask> SettingsSendTasks(const TaskBuilder &settings, const TaskBuilder &advanced, const TaskBuilder &clock,
                                  bool upload)
{
    QList<LinkTask> tasks{{Task::SendSettings, settings}, {Task::SendAdvanced, advanced}, {Task::SendClock, clock}};
    tasks += SettingsReadTasks();
    if (upload)
        tasks.append({Task::MacRequest});
    return tasks;
}
