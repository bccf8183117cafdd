#pragma once

#include <QObject>
#include <QString>

#include "link/cmdreplyrules.h"
#include "link/packets.h"

// One request of a feature to a thermostat: a run of queued tasks. It ends once, either
// Finished, when the reply to its last task has been handled (or its last task awaits none), or
// Failed, when the connection ended or was given up before that. Replies handled while one of
// its tasks is outstanding are reported to it, so a reply's follow-up travels with the request
// that asked. It deletes itself later, once it has ended.
class LinkOperation : public QObject {
    Q_OBJECT
public:
    // Who tells the user when it fails: the link, with the operation's incomplete text, or the
    // feature itself (discovery gathers its failures into one report).
    enum class Reporting { ByLink, BySelf };

    // incompleteText: what the user reads when it does not complete ("Il nuovo nome non è stato
    // scritto nel termostato."); empty when nothing is to be said about it.
    explicit LinkOperation(QString incompleteText, Reporting reporting = Reporting::ByLink, QObject *parent = nullptr);

    const QString &IncompleteText() const { return incompleteText; }
    bool ReportsItself() const { return reporting == Reporting::BySelf; }
    bool HasEnded() const { return ended; }

    // The link ends it, once; a second call does nothing.
    void Finish();
    void Fail(const QString &reason);

signals:
    void Replied(const TpktRecord &packet);
    void ModuleReplied(const Module::ReplyEffects &effects); // a line of the Wi-Fi module's command mode
    void Finished();
    void Failed(const QString &reason);

private:
    bool end();

    QString incompleteText;
    Reporting reporting;
    bool ended = false;
};
