#pragma once

#include <QObject>
#include <QUndoGroup>
#include <QUndoStack>
#include <functional>

#include "programs/programedit.h"

// Undo and redo of one program. A change is found by comparing the program with the state
// recorded last, so whatever changed it (the editor, a file, a read from the thermostat)
// becomes one undo step, holding the points before and after, when Record() runs.
class ProgramHistory {
public:
    // `show` lists the program again after an undo or a redo.
    ProgramHistory(ProgramPointList &program, std::function<void()> show);

    // Pushes one undo step when the program differs from the state recorded last.
    void Record();
    QUndoStack &Stack() { return stack; }

private:
    friend class ProgramStep;
    void Apply(const Programs::ProgramPoints &points);

    ProgramPointList &program;
    std::function<void()> show;
    Programs::ProgramPoints recorded;
    QUndoStack stack;
    bool applying = false; // an undo or redo is putting points back: nothing new to record
};

// The weekly and the Jolly program's histories; undo and redo act on the shown program's.
class ProgramUndo : public QObject {
public:
    ProgramUndo(ProgramPointList &week, ProgramPointList &jolly, const std::function<void()> &show,
                QObject *parent = nullptr);

    void Record(); // both programs
    void SetShown(bool week);
    QUndoGroup &Group() { return group; }

private:
    QUndoGroup group; // declared first: destroyed after the stacks
    ProgramHistory week;
    ProgramHistory jolly;
};
