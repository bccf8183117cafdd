#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "link/linkfailure.h"
#include "link/linkoperation.h"
#include "link/thermostatlink.h"

// One operation on a thermostat (read its status, write its programs ...), started on the link
// for a host when it is made. It ends once: with its own typed result (each operation has a
// Finished signal that carries it), or with Failed and the link's reason; then it deletes itself.
// The window's tabs, the command line and the bridge all start the same operations.
class ThermostatOperation : public QObject {
    Q_OBJECT
public:
    // The codes of its tasks, in order, and the link's progress through them (gone once the
    // operation has ended): an interrupted write tells which of its messages were confirmed.
    const QList<Task> &Tasks() const { return taskCodes; }
    const LinkOperation *Progress() const { return progress; }

signals:
    void Failed(LinkFailure reason);

protected:
    explicit ThermostatOperation(QObject *parent) : QObject(parent) {}

    // Queues the tasks for host as one link operation; when it finishes, finished runs (it emits
    // the result), and when it fails, Failed is emitted. Either way the operation then goes.
    LinkOperation *Run(ThermostatLink &link, const QString &host, const QList<LinkTask> &tasks, OperationKind kind,
                       const std::function<void()> &finished,
                       LinkOperation::Reporting reporting = LinkOperation::Reporting::ByLink)
    {
        LinkOperation *operation = link.Queue(host, tasks, kind, reporting);
        progress = operation;
        for (const LinkTask &task : tasks)
            taskCodes << task.code;
        connect(operation, &LinkOperation::Finished, this, [this, finished] {
            finished();
            if (!followUpRunning)
                deleteLater();
        });
        connect(operation, &LinkOperation::Failed, this, [this](LinkFailure reason) {
            emit Failed(reason);
            deleteLater();
        });
        return operation;
    }

    // For an operation with a follow-up after its tasks (a web upload): called from finished, it
    // keeps the operation until EndFollowUp, which it calls once it has emitted its result.
    void StartFollowUp() { followUpRunning = true; }
    void EndFollowUp() { deleteLater(); }

private:
    QList<Task> taskCodes;
    QPointer<LinkOperation> progress;
    bool followUpRunning = false;
};
