// program get and program put: the transfers of the program tab, one program at a time.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

#include "cli/results.h"
#include "cli/runner.h"
#include "programs/programedit.h"
#include "programs/programfile.h"
#include "programs/programmodel.h"
#include "programs/programoperations.h"
#include "programs/programtransfer.h"

namespace Cli {

namespace {

// "-" as the FILE of program get: stdout.
bool isStandardStream(const QString &file) { return file == QLatin1String("-"); }

QString folderProblem(const QString &name)
{
    return QCoreApplication::translate("Cli", "\"%1\" è una cartella: serve il nome di un file di programma.")
        .arg(QDir::toNativeSeparators(name));
}

// The system's folders of devices and processes. /dev/stdout is a link into /proc whatever it
// leads to (a file, when stdout was sent to one), and no file is made beside a device.
bool inSystemFolder(const QString &name)
{
    const QString folder = QFileInfo(QFileInfo(name).absolutePath()).canonicalFilePath();
    for (const QLatin1String system : {QLatin1String("/dev"), QLatin1String("/proc"), QLatin1String("/sys")})
        if (folder == system || folder.startsWith(system + u'/'))
            return true;
    return false;
}

// A folder, anything but a regular file (a device, a pipe), or a name among the devices: never
// written, nor a file made beside it.
std::optional<QString> saveProblem(const QString &name)
{
    const QFileInfo info(name);
    if (name.endsWith(u'/') || info.isDir())
        return folderProblem(name);
    if ((info.exists() && !info.isFile()) || inSystemFolder(name))
        return QCoreApplication::translate(
                   "Cli", "\"%1\" non è un file normale: il programma non viene salvato lì. Per scriverlo su "
                          "stdout si dà - come FILE.")
            .arg(QDir::toNativeSeparators(name));
    return std::nullopt;
}

} // namespace

// The weekly program's seven days, or the Jolly program, read as "Aggiorna" reads them and
// sorted as the tab lists them; saved as "Salva" saves the shown program.
void Runner::RunProgramGet(const QString &address)
{
    const bool week = !invocation.jolly;
    auto *reading =
        new ProgramsRead(link, address, week ? Programs::WeekProgramOnly : Programs::JollyProgramOnly, this);
    WatchFailure(reading);
    connect(reading, &ProgramsRead::Finished, this,
            [this, week](const Programs::ProgramPoints &weekRead, const Programs::ProgramPoints &jollyRead) {
                ProgramPointList program;
                Programs::Restore(program, week ? weekRead : jollyRead);
                Programs::SortProgram(program);
                FinishProgramGet(program, week);
            });
}

// Listed, saved as "Salva" saves it, or, for "-", the file's bytes on stdout.
void Runner::FinishProgramGet(const ProgramPointList &program, bool week)
{
    if (invocation.file.isEmpty()) {
        FinishWithResult(ProgramJson(program, week, {}), ProgramText(program, week));
        return;
    }
    if (isStandardStream(invocation.file)) {
        if (const std::optional<QByteArray> bytes = Programs::EncodeProgram(program))
            Finish({ExitStatus::Success, {}, {}, *bytes});
        else
            FinishWithError(ExitStatus::Failed,
                            Programs::ProgramFileMessage({Programs::ProgramFileStatus::TooManyPoints, {}}, {}));
        return;
    }
    const QString fileName = SavedProgramFileName();
    const Programs::ProgramFileResult saved = Programs::SaveProgramFile(program, fileName);
    if (saved.status != Programs::ProgramFileStatus::Ok)
        FinishWithError(ExitStatus::Failed, Programs::ProgramFileMessage(saved, fileName));
    else
        FinishWithResult(ProgramJson(program, week, fileName), {});
}

QString Runner::SavedProgramFileName() const
{
    return Programs::WithExtension(invocation.file, Programs::FileKindOf(!invocation.jolly).extension);
}

// program get saves to the name given with its extension added, or prints the file for "-";
// program put reads a file, not stdin.
std::optional<QString> Runner::ProgramFileNameProblem() const
{
    const QString &file = invocation.file;
    if (invocation.command == Command::ProgramPut) {
        if (isStandardStream(file))
            return tr("Il programma non si legge da stdin: serve il nome del file del programma.");
        if (QFileInfo(file).isDir())
            return folderProblem(file);
        return std::nullopt;
    }
    if (invocation.command != Command::ProgramGet || file.isEmpty())
        return std::nullopt;
    if (isStandardStream(file) && invocation.json)
        return tr("Con - come FILE il programma va su stdout: --json non si può usare.");
    // The file's bytes are the thermostat's: on a terminal they could be taken as its commands.
    if (isStandardStream(file) && ::isatty(STDOUT_FILENO))
        return tr("Con - come FILE il programma va su stdout, che è un terminale: mandarlo a un file "
                  "o a un altro programma (> FILE, | programma).");
    if (isStandardStream(file))
        return std::nullopt;
    if (std::optional<QString> problem = saveProblem(file))
        return problem;
    return saveProblem(SavedProgramFileName());
}

// The file's program, checked before (see CheckBeforeSending), written as "Invia" writes it: a
// message a day, or the Jolly message, each after the previous one is acknowledged.
void Runner::RunProgramPut(const QString &address)
{
    const Programs::ProgramRange range = invocation.jolly ? Programs::JollyProgramOnly : Programs::WeekProgramOnly;
    const ProgramsToPut put = FilePrograms();
    auto *programsWrite = new ProgramsWrite(link, address, range, put.week, put.jolly, this);
    NoteWrite(*programsWrite);
    WatchFailure(programsWrite);
    const bool truncated = Programs::FindOverfullPrograms(put.week, put.jolly).Any();
    connect(programsWrite, &ProgramsWrite::Finished, this,
            [this, truncated] { FinishWithResult(ProgramPutJson(!invocation.jolly, invocation.file, truncated), {}); });
}

Runner::ProgramsToPut Runner::FilePrograms() const
{
    static const ProgramPointList none;
    return invocation.jolly ? ProgramsToPut{none, programToPut} : ProgramsToPut{programToPut, none};
}

} // namespace Cli
