#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <utility>

#include "cli/invocation.h"
#include "cli/settingssource.h"
#include "common/programpoint.h"
#include "common/thermostats.h"
#include "link/linkfailure.h"
#include "link/tasks.h"
#include "status/settingsmessages.h"

class LinkOperation;
struct LinkTask;
class QJsonObject;
class SettingsSend;
class ThermostatLink;
class ThermostatOperation;

namespace Cli {

// How a command ended: its exit status, what it prints on stdout and what on stderr.
struct Outcome {
    Outcome(ExitStatus status = ExitStatus::Success, QString output = {}, QString errors = {}, QByteArray bytes = {})
        : status(status), output(std::move(output)), errors(std::move(errors)), bytes(std::move(bytes))
    {
    }

    ExitStatus status;
    QString output;
    QString errors;
    QByteArray bytes; // printed on stdout as they are, after output (program get -: the file's bytes)
};

// Runs one command: reads what it needs of the settings file, checks what it was given, talks to
// the thermostat through the link as the window's tabs do, and ends once with Done, after the
// link has closed its connection. Nothing is sent when a check fails.
class Runner : public QObject {
    Q_OBJECT
public:
    Runner(const Invocation &invocation, ThermostatLink &link, QObject *parent = nullptr);

    void Start();
    // SIGINT or SIGTERM: stops at once, sending nothing more. A command that writes says on
    // stderr which of its messages the thermostat confirmed, which went without a confirmation
    // and which were not sent; the others end without a word.
    void Interrupt(int signal);

signals:
    void Done(const Cli::Outcome &outcome);

private:
    // Ends the run, once: the link stops, then Done carries the outcome.
    void Finish(Outcome outcome);
    void FinishWithResult(const QJsonObject &json, const QString &text);
    void FinishWithError(ExitStatus status, const QString &message);
    // The operation's failure ends the run: the link's message says why, or, when a builder
    // refused to send, what the builder said. Its own Finished says how the run ends otherwise.
    void WatchFailure(ThermostatOperation *operation);
    void OperationFailed(LinkFailure reason);
    // A builder's refusal: the operation ends without a word from the link, with this message.
    void Refuse(ExitStatus status, const QString &message);

    bool NeedsSettingsFile() const;
    bool NeedsThermostat() const;
    // The checks that need no thermostat; false when one failed and the run has ended.
    bool CheckBeforeSending();
    void RunOn(const QString &address);
    void RunOnActive(const QString &address);
    // set, clock, program put: keeps what each of the operation's tasks writes, for Interrupt.
    void NoteWrite(const ThermostatOperation &operation);
    QString InterruptedWriteReport() const;

    void RunStatus(const QString &address);
    void RunSettings(const QString &address);
    void RunSet(const QString &address);
    void RunClock(const QString &address);
    void RunProgramGet(const QString &address);
    void RunProgramPut(const QString &address);
    void RunNetworkGet(const QString &address);
    void RunNetworkSet(const QString &address);
    // network set: the pass phrase from stdin or its file, read before anything is sent; false
    // when there is none and the run has ended.
    bool ReadPassPhrase();
    void RunDiscover();
    void RunList(const QString &address);

    // program put: the file's program as the weekly or the Jolly one, the other empty.
    struct ProgramsToPut {
        const ProgramPointList &week;
        const ProgramPointList &jolly;
    };
    ProgramsToPut FilePrograms() const;
    // program get and put: why the FILE given cannot be used, checked before anything is sent.
    std::optional<QString> ProgramFileNameProblem() const;
    QString SavedProgramFileName() const;
    void FinishProgramGet(const ProgramPointList &program, bool week);

    Invocation invocation;
    ThermostatLink &link;
    std::optional<SettingsSource> settings;
    std::optional<QUrl> webService;        // set --upload: the service's checked address
    ProgramPointList programToPut;         // program put: the file's points
    std::optional<QString> passPhrase;     // network set: the one given, if any
    Thermostats found;                     // discover: the thermostats that told their names
    std::optional<Outcome> refusal;        // why a builder refused to send
    QStringList writtenMessages;           // set, clock, program put: each queued task's message, empty for a read
    QPointer<const LinkOperation> writing; // ... and the operation that writes them
    QPointer<SettingsSend> settingsSend;   // set: the send, with its upload
    bool finished = false;
};

} // namespace Cli
