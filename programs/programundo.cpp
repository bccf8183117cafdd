#include "programs/programundo.h"

#include <QScopedValueRollback>
#include <QUndoCommand>

namespace {
// Enough steps for an editing session; each keeps two copies of the program.
constexpr int UndoLimit = 200;
} // namespace

// One change of a program: its points before and after.
class ProgramStep : public QUndoCommand {
public:
    ProgramStep(ProgramHistory &history, Programs::ProgramPoints before, Programs::ProgramPoints after)
        : history(history), before(std::move(before)), after(std::move(after))
    {
    }

    void undo() override { history.Apply(before); }
    void redo() override
    {
        // Pushing runs redo() once; the change it records has already been made.
        if (pushed)
            history.Apply(after);
        pushed = true;
    }

private:
    ProgramHistory &history;
    const Programs::ProgramPoints before;
    const Programs::ProgramPoints after;
    bool pushed = false;
};

ProgramHistory::ProgramHistory(ProgramPointList &program, std::function<void()> show)
    : program(program), show(std::move(show)), recorded(Programs::Snapshot(program))
{
    stack.setUndoLimit(UndoLimit);
}

void ProgramHistory::Record()
{
    if (applying)
        return;
    Programs::ProgramPoints current = Programs::Snapshot(program);
    if (current == recorded)
        return;
    stack.push(new ProgramStep(*this, recorded, current));
    recorded = std::move(current);
}

void ProgramHistory::Apply(const Programs::ProgramPoints &points)
{
    const QScopedValueRollback<bool> guard(applying, true);
    Programs::Restore(program, points);
    show();
    recorded = Programs::Snapshot(program); // as listed, which may have sorted it
}

ProgramUndo::ProgramUndo(ProgramPointList &weekProgram, ProgramPointList &jollyProgram,
                         const std::function<void()> &show, QObject *parent)
    : QObject(parent), week(weekProgram, show), jolly(jollyProgram, show)
{
    group.addStack(&week.Stack());
    group.addStack(&jolly.Stack());
    group.setActiveStack(&week.Stack());
}

void ProgramUndo::Record()
{
    week.Record();
    jolly.Record();
}

void ProgramUndo::SetShown(bool showWeek) { group.setActiveStack(showWeek ? &week.Stack() : &jolly.Stack()); }
