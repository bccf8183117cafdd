// program get and program put: the transfers of the program tab, one program at a time.
#include <memory>

#include "cli/results.h"
#include "cli/runner.h"
#include "link/thermostatlink.h"
#include "programs/programfile.h"
#include "programs/programmodel.h"
#include "programs/programtransfer.h"

namespace Cli {

// The weekly program's seven days, or the Jolly program, read as "Aggiorna" reads them and
// sorted as the tab lists them; saved as "Salva" saves the shown program.
void Runner::RunProgramGet(const QString &address)
{
    const bool week = !invocation.jolly;
    const Task first = week ? Task::ReadProgramMonday : Task::ReadJollyProgram;
    const Task last = week ? Task::ReadProgramSunday : Task::ReadJollyProgram;
    LinkOperation *reading =
        link.Queue(TasksOf(TaskRange(first, last), Programs::ReadRequestFrame), Programs::ReadIncompleteText());
    auto read = std::make_shared<Programs::ProgramRead>();
    connect(reading, &LinkOperation::Replied, this,
            [read](const TpktRecord &reply) { Programs::ApplyReadReply(*read, reply); });
    Watch(reading, [this, read, week] {
        TprogRecordList &program = week ? read->week : read->jolly;
        Programs::SortProgram(program);
        if (invocation.file.isEmpty()) {
            FinishWithResult(ProgramJson(program, week, {}), ProgramText(program, week));
            return;
        }
        const QString fileName = Programs::WithExtension(invocation.file, Programs::FileKindOf(week).extension);
        const Programs::ProgramFileResult saved = Programs::SaveProgramFile(program, fileName);
        if (saved.status != Programs::ProgramFileStatus::Ok)
            FinishWithError(ExitStatus::Failed, Programs::ProgramFileMessage(saved, fileName));
        else
            FinishWithResult(ProgramJson(program, week, fileName), {});
    });
    link.Open(address);
}

// The file's program, checked before (see CheckBeforeSending), written as "Invia" writes it: a
// message a day, or the Jolly message, each after the previous one is acknowledged.
void Runner::RunProgramPut(const QString &address)
{
    const bool week = !invocation.jolly;
    const ProgramsToPut put = FilePrograms();
    const Task first = week ? Task::WriteProgramMonday : Task::WriteJollyProgram;
    const Task last = week ? Task::WriteProgramSunday : Task::WriteJollyProgram;
    LinkOperation *writing =
        link.Queue(Programs::WriteTasks(first, last, put.week, put.jolly), Programs::WriteIncompleteText());
    const bool truncated = Programs::FindOverfullPrograms(put.week, put.jolly).Any();
    Watch(writing, [this, week, truncated] { FinishWithResult(ProgramPutJson(week, invocation.file, truncated), {}); });
    link.Open(address);
}

Runner::ProgramsToPut Runner::FilePrograms() const
{
    static const TprogRecordList none;
    return invocation.jolly ? ProgramsToPut{none, programToPut} : ProgramsToPut{programToPut, none};
}

} // namespace Cli
