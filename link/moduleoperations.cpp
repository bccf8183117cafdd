#include "link/moduleoperations.h"

#include "link/modulecommands.h"

ModuleRead::ModuleRead(ThermostatLink &link, const QString &host, QObject *parent, LinkOperation::Reporting reporting)
    : ThermostatOperation(parent)
{
    const QList<Task> codes{Task::EnterCommandMode, Task::GetWlan, Task::GetIp, Task::GetDns, Task::ExitCommandMode};
    const bool named = reporting == LinkOperation::Reporting::ByLink;
    LinkOperation *reading = Run(
        link, host, TasksOf(codes, [](Task task) { return Module::CommandText(task, {}); }),
        named ? OperationKind::ModuleRead : OperationKind::Unnamed, [this] { emit Finished(settings); }, reporting);
    connect(reading, &LinkOperation::ModuleReplied, this, [this](const Module::ReplyEffects &line) {
        Module::AddSettings(settings, line);
        emit LineRead(line);
    });
}
