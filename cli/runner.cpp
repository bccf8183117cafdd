/*
 * Runs one command from start to end. Start reads the settings file when the command needs it and
 * makes every check that needs no thermostat; only then does RunOn pick the command's operation,
 * for the address given or for the active one found in the background. Each operation reports
 * failure through WatchFailure, and a builder's refusal is stored by Refuse before the operation
 * is abandoned. Finish ends the run only once, stopping the link before Done. For write commands,
 * Interrupt builds its report from the messages NoteWrite recorded and the live operation's
 * progress.
 */
#include "cli/runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <csignal>

#include "cli/results.h"
#include "cli/settingschanges.h"
#include "common/nametables.h"
#include "common/settingsrules.h"
#include "link/thermostatlink.h"
#include "link/thermostatoperation.h"
#include "programs/programfile.h"
#include "programs/programtransfer.h"
#include "status/statusoperations.h"
#include "ui/linkmessages.h"
#include "web/webrequests.h"

namespace Cli {

namespace {

// Missing and NotProgramFile get texts of the command line's own, with native separators. Every
// other status gets the shared message, which is passed the raw file name.
QString fileProblem(const Programs::ProgramFileResult &result, const QString &fileName)
{
    const QString name = QDir::toNativeSeparators(fileName);
    switch (result.status) {
    case Programs::ProgramFileStatus::Missing:
        return QCoreApplication::translate("Cli", "Il file \"%1\" non esiste.").arg(name);
    case Programs::ProgramFileStatus::NotProgramFile:
        return QCoreApplication::translate("Cli", "Il file \"%1\" non è un file di programma.").arg(name);
    default:
        return Programs::ProgramFileMessage(result, fileName);
    }
}

// What a task writes to the thermostat, as the user knows it; empty for a read.
QString writtenMessage(Task task)
{
    // A day's program task maps to DayName by its offset from WriteProgramMonday plus one, so
    // Monday gives 1 and the next code gives 2.
    const int code = static_cast<int>(task);
    if (code >= static_cast<int>(Task::WriteProgramMonday) && code <= static_cast<int>(Task::WriteProgramSunday))
        return DayName(code - static_cast<int>(Task::WriteProgramMonday) + 1);
    switch (task) {
    case Task::WriteJollyProgram:
        return QCoreApplication::translate("Cli", "programma Jolly");
    case Task::SendSettings:
        return QCoreApplication::translate("Cli", "impostazioni");
    case Task::SendAdvanced:
        return QCoreApplication::translate("Cli", "impostazioni avanzate");
    case Task::SendClock:
        return QCoreApplication::translate("Cli", "ora");
    case Task::SetSsid:
        return QCoreApplication::translate("Cli", "nome rete");
    case Task::SetPassPhrase:
        return QCoreApplication::translate("Cli", "password");
    case Task::SetIpAddress:
        return QCoreApplication::translate("Cli", "indirizzo IP");
    case Task::SetGateway:
        return QCoreApplication::translate("Cli", "gateway");
    case Task::SetDns:
        return QCoreApplication::translate("Cli", "DNS");
    case Task::SetDhcp:
        return QCoreApplication::translate("Cli", "DHCP");
    case Task::SaveModuleSettings:
        return QCoreApplication::translate("Cli", "salvataggio delle impostazioni di rete");
    // A read gives an empty text. It still takes its place in writtenMessages, so that index i
    // stays task i for the progress counts.
    default:
        return {};
    }
}

// Only these commands report their progress when interrupted; the others end without a word.
bool writes(Command command)
{
    return command == Command::Set || command == Command::Clock || command == Command::ProgramPut
           || command == Command::NetworkSet;
}

QString truncateHint()
{
    // The limit is the per-message maximum, the same number FindOverfullPrograms checks against.
    return QCoreApplication::translate(
               "Cli", "Nessun programma è stato inviato: con --truncate si inviano solo i primi %1 punti.")
        .arg(Programs::MaxPointsPerMessage);
}

} // namespace

Runner::Runner(const Invocation &invocation, ThermostatLink &link, QObject *parent)
    : QObject(parent), invocation(invocation), link(link)
{
    // Any link failure ends the run as Failed with the link's text. A failure after the run has
    // finished is ignored by Finish.
    connect(&link, &ThermostatLink::Failure, this, [this](const LinkFailureReport &failure) {
        FinishWithError(ExitStatus::Failed, LinkFailureMessage(failure));
    });
}

void Runner::Start()
{
    // finished is already true here when Interrupt came before Start.
    if (finished) // interrupted before it began
        return;
    if (NeedsSettingsFile()) {
        // Only a named file that is missing or unreadable comes back as a message. The window's
        // unreadable file gives the defaults, and Finish later prepends the window's message to
        // the run's errors.
        std::variant<SettingsSource, QString> read = ReadSettingsSource(invocation.settingsPath, QDir::currentPath());
        if (const QString *missing = std::get_if<QString>(&read)) {
            FinishWithError(ExitStatus::Usage, *missing);
            return;
        }
        settings = std::get<SettingsSource>(std::move(read));
    }
    // A failed check has already ended the run itself.
    if (!CheckBeforeSending())
        return;
    // The active address is looked up asynchronously, so a signal can finish the run before the
    // lookup calls back.
    if (invocation.command == Command::Discover)
        RunDiscover();
    else if (!invocation.address.isEmpty())
        RunOn(invocation.address);
    else
        FindActiveAddress(settings->ini, this, [this](const QString &address) {
            if (!finished) // not when interrupted meanwhile
                RunOnActive(address);
        });
}

// The settings file's active thermostat is dialled only when the file names one that can be:
// never another in its place. The list only marks it.
void Runner::RunOnActive(const QString &address)
{
    // list still runs with a bad active address, so it can mark that row; only commands that dial
    // fail with the problem.
    const std::optional<QString> problem = SettingsFile::ActiveAddressProblem(address, settings->path);
    if (problem && NeedsThermostat())
        FinishWithError(ExitStatus::Usage, *problem);
    else
        RunOn(address);
}

bool Runner::NeedsThermostat() const
{
    return invocation.command != Command::Discover && invocation.command != Command::List;
}

// Without an address the active thermostat is the settings file's; the list and the web
// service's address come from it too.
bool Runner::NeedsSettingsFile() const
{
    // The file is read when it is named, for list, when no address was given to a command that
    // dials, and for --upload, which needs the web address stored there.
    return !invocation.settingsPath.isEmpty() || invocation.command == Command::List
           || (NeedsThermostat() && invocation.address.isEmpty()) || invocation.changes.upload;
}

bool Runner::CheckBeforeSending()
{
    // Invalid changes fail as Usage here, before any connection. MergedSettings repeats the same
    // check later, against the reply.
    if (invocation.command == Command::Set) {
        if (const std::optional<SettingsField> invalid = FirstInvalidChange(invocation.changes)) {
            FinishWithError(ExitStatus::Usage, InvalidFieldMessage(*invalid));
            return false;
        }
        if (invocation.changes.upload) {
            // The address is checked now; RunSet's upload target returns webService only when the
            // upload happens.
            const std::variant<QUrl, QString> address = Web::CheckedServiceAddress(
                {SettingsFile::ReadWebAddress(settings->ini), QDir::toNativeSeparators(settings->path)});
            if (const QString *problem = std::get_if<QString>(&address)) {
                FinishWithError(ExitStatus::Usage, *problem);
                return false;
            }
            webService = std::get<QUrl>(address);
        }
    }
    // ReadPassPhrase ends the run itself when there is no pass phrase.
    if (invocation.command == Command::NetworkSet && !ReadPassPhrase())
        return false;
    if (const std::optional<QString> problem = ProgramFileNameProblem()) {
        FinishWithError(ExitStatus::Usage, *problem);
        return false;
    }
    if (invocation.command == Command::ProgramPut) {
        // LoadProgramFile fills programToPut, which FilePrograms refers to, so loading must come
        // first.
        const Programs::ProgramFileResult loaded = Programs::LoadProgramFile(programToPut, invocation.file);
        if (loaded.status != Programs::ProgramFileStatus::Ok) {
            FinishWithError(ExitStatus::Usage, fileProblem(loaded, invocation.file));
            return false;
        }
        const ProgramsToPut put = FilePrograms();
        if (const std::optional<Programs::UnfitPoint> unfit = Programs::FirstUnfitPoint(put.week, put.jolly)) {
            FinishWithError(ExitStatus::Usage, Programs::UnfitPointMessage(*unfit));
            return false;
        }
        const Programs::OverfullPrograms overfull = Programs::FindOverfullPrograms(put.week, put.jolly);
        // With --truncate an overfull program goes on; the cut is reported afterwards as
        // truncated.
        if (overfull.Any() && !invocation.truncate) {
            FinishWithError(ExitStatus::Usage, Programs::OverfullStatement(overfull) + u'\n' + truncateHint());
            return false;
        }
    }
    return true;
}

void Runner::RunOn(const QString &address)
{
    // Start hands Discover to RunDiscover, so the case here does nothing.
    switch (invocation.command) {
    case Command::Status:
        RunStatus(address);
        break;
    case Command::Settings:
        RunSettings(address);
        break;
    case Command::Set:
        RunSet(address);
        break;
    case Command::Clock:
        RunClock(address);
        break;
    case Command::ProgramGet:
        RunProgramGet(address);
        break;
    case Command::ProgramPut:
        RunProgramPut(address);
        break;
    case Command::NetworkGet:
        RunNetworkGet(address);
        break;
    case Command::NetworkSet:
        RunNetworkSet(address);
        break;
    case Command::List:
        RunList(address);
        break;
    case Command::Discover:
        break;
    }
}

void Runner::WatchFailure(ThermostatOperation *operation)
{
    connect(operation, &ThermostatOperation::Failed, this, &Runner::OperationFailed);
}

void Runner::OperationFailed(LinkFailure reason)
{
    // The Refused failure with a stored refusal ends the run with the builder's message. Every
    // other reason is left to the link's Failure signal, connected in the constructor.
    if (reason == LinkFailure::Refused && refusal)
        Finish(*refusal);
    // Otherwise the link says why, as Failure.
}

void Runner::NoteWrite(const ThermostatOperation &operation)
{
    // Clearing keeps only the latest operation's tasks, one text per task, in task order.
    writtenMessages.clear();
    for (const Task code : operation.Tasks())
        writtenMessages << writtenMessage(code);
    // writing becomes null once the operation is gone; the report then counts every task as sent
    // and confirmed.
    writing = operation.Progress();
}

void Runner::Interrupt(int signal)
{
    if (finished)
        return;
    // Only write commands get a report. SIGTERM exits as Terminated and any other signal as
    // Interrupted, with nothing on stdout.
    const QString report = writes(invocation.command) ? InterruptedWriteReport() : QString();
    link.Stop();
    Finish({signal == SIGTERM ? ExitStatus::Terminated : ExitStatus::Interrupted, {}, report});
}

// The link sends a task only once the one before it has its reply: of the tasks sent, all but the
// one still awaited were confirmed. An operation that has ended took all its tasks.
QString Runner::InterruptedWriteReport() const
{
    // Suppose there are 5 tasks, TasksTaken is 3 and TasksDone is 2: indices 0 and 1 are
    // confirmed, 2 is unconfirmed, and 3 and 4 are not sent. Empty read texts are skipped but
    // still count.
    const int sent = writing ? writing->TasksTaken() : static_cast<int>(writtenMessages.size());
    const int confirmed = writing ? writing->TasksDone() : sent;
    WriteProgress progress;
    for (int i = 0; i < writtenMessages.size(); ++i) {
        const QString &message = writtenMessages.at(i);
        if (message.isEmpty())
            continue;
        if (i < confirmed)
            progress.confirmed << message;
        else if (i < sent)
            progress.unconfirmed = message;
        else
            progress.notSent << message;
    }
    QString report = InterruptedWriteText(progress);
    // Uploading tells an upload that was started and then cut from one never sent.
    if (invocation.command == Command::Set && invocation.changes.upload)
        report += (settingsSend && settingsSend->Uploading()
                       ? tr("L'invio delle impostazioni avanzate al sito web è stato interrotto.")
                       : UploadNotSentText())
                  + u'\n';
    return report;
}

void Runner::Refuse(ExitStatus status, const QString &message)
{
    // The refusal must be stored before abandoning, since OperationFailed looks for it when
    // Refused arrives.
    refusal = Outcome{status, {}, message + u'\n'};
    link.AbandonCurrentOperation();
}

// The link may be in the middle of its own handling (the reply that finished an operation): it
// stops once that is over, closing what is still open, as the window's link would at its next
// tick.
void Runner::Finish(Outcome outcome)
{
    // exchange sets finished and returns the old value, so the first outcome wins and later calls
    // do nothing.
    if (std::exchange(finished, true))
        return;
    // The window's read problem is prepended to every outcome, successful ones included.
    if (settings && !settings->problem.isEmpty())
        outcome.errors.prepend(settings->problem + u'\n');
    // Deferring to the event loop lets the link finish its current handling first. The outcome is
    // captured by value.
    QTimer::singleShot(0, this, [this, outcome] {
        link.Stop();
        emit Done(outcome);
    });
}

void Runner::FinishWithResult(const QJsonObject &json, const QString &text)
{
    Finish({ExitStatus::Success, invocation.json ? JsonLine(json) : text, {}});
}

// Each error message gets its closing newline here.
void Runner::FinishWithError(ExitStatus status, const QString &message) { Finish({status, {}, message + u'\n'}); }

} // namespace Cli
