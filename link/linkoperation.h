#pragma once

#include <QObject>
#include <QString>

#include "link/cmdreplyrules.h"
#include "link/linkfailure.h"
#include "link/packets.h"

// One request of a feature to a thermostat: a run of queued tasks. It ends once, either
// Finished, when the reply to its last task has been handled (or its last task awaits none), or
// Failed, when the connection ended or was given up before that. Replies handled while one of
// its tasks is outstanding are reported to it, so a reply's follow-up travels with the request
// that asked. It deletes itself later, once it has ended.
class LinkOperation : public QObject {
    Q_OBJECT
public:
    // Who tells the user when it fails: the link's report, naming its kind, or the feature
    // itself (discovery gathers its failures into one report).
    enum class Reporting { ByLink, BySelf };

    explicit LinkOperation(OperationKind kind, Reporting reporting = Reporting::ByLink, QObject *parent = nullptr);

    OperationKind Kind() const { return kind; }
    bool ReportsItself() const { return reporting == Reporting::BySelf; }
    bool HasEnded() const { return ended; }
    // Of its tasks, how many the link has taken from the queue (sent, or dropped unsent), and
    // how many of those are done: answered, or awaiting no answer. A task taken and not done
    // awaits its reply.
    int TasksTaken() const { return tasksTaken; }
    int TasksDone() const { return tasksDone; }

    // The link's bookkeeping: each once per task, and the end once; a second end does nothing.
    void NoteTaskTaken() { ++tasksTaken; }
    void NoteTaskDone() { ++tasksDone; }
    void Finish();
    void Fail(LinkFailure reason);

signals:
    void Replied(const Packet &packet);
    void ModuleReplied(const Module::ReplyEffects &effects); // a line of the Wi-Fi module's command mode
    void Finished();
    void Failed(LinkFailure reason);

private:
    bool end();

    OperationKind kind;
    Reporting reporting;
    int tasksTaken = 0;
    int tasksDone = 0;
    bool ended = false;
};
