/*
 * Builds the module's read and write as runs of tasks on the link. Each command-mode line the
 * operation reports is passed on as LineRead. For the read, those lines are also gathered into the
 * settings that Finished carries.
 */
#include "link/moduleoperations.h"

ModuleRead::ModuleRead(ThermostatLink &link, const QString &host, QObject *parent, LinkOperation::Reporting reporting)
    : ThermostatOperation(parent)
{
    const QList<Task> codes{Task::EnterCommandMode, Task::GetWlan, Task::GetIp, Task::GetDns, Task::ExitCommandMode};
    // Reads that report themselves, as in discovery, go unnamed in the link's failure report.
    const bool named = reporting == LinkOperation::Reporting::ByLink;
    LinkOperation *reading = Run(
        link, host, TasksOf(codes, [](Task task) { return Module::CommandText(task, {}); }),
        named ? OperationKind::ModuleRead : OperationKind::Unnamed, [this] { emit Finished(settings); }, reporting);
    connect(reading, &LinkOperation::ModuleReplied, this, [this](const Module::ReplyEffects &line) {
        Module::AddSettings(settings, line);
        emit LineRead(line);
    });
}

ModuleWrite::ModuleWrite(ThermostatLink &link, const QString &host, const FieldsSource &fields, QObject *parent)
    : ThermostatOperation(parent)
{
    const QList<Task> codes{Task::EnterCommandMode, Task::SetSsid, Task::SetPassPhrase, Task::SetIpAddress,
                            Task::SetGateway,       Task::SetDns,  Task::SetDhcp,       Task::SaveModuleSettings,
                            Task::ExitCommandMode};
    // fields is called afresh each time a command is built, so the values sent are those current
    // when it goes out.
    QList<LinkTask> tasks = TasksOf(codes, [fields](Task task) { return Module::CommandText(task, fields()); });
    // The closing frame follows exit. CommandText has no text for it, so it is appended on its
    // own.
    tasks.append({Task::LeaveCommandMode});
    LinkOperation *writing = Run(link, host, tasks, OperationKind::ModuleWrite, [this] { emit Finished(); });
    connect(writing, &LinkOperation::ModuleReplied, this, &ModuleWrite::LineRead);
}
