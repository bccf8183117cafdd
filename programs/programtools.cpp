// The program tab's week view, copy of a day, and undo and redo.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/weekminute.h"
#include "programs/copydayform.h"
#include "programs/programedit.h"
#include "programs/programtab.h"
#include "programs/programundo.h"
#include "programs/weekview.h"
#include "ui/formcontrols.h"
#include "ui/messages.h"

namespace {
// An action of the tab: its keys work wherever the focus is on the tab, and the listing's
// context menu offers it.
QAction *addTabAction(QAction *action, const char *name, const QList<QKeySequence> &keys, QWidget *tab, QWidget *list)
{
    action->setObjectName(name);
    action->setShortcuts(keys);
    // The shortcuts work while the focus is anywhere inside the tab, not only on the list.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tab->addAction(action);
    // Adding the action to the list as well puts it in the list's context menu once the list uses
    // ActionsContextMenu.
    list->addAction(action);
    return action;
}

} // namespace

// The day of the listing's selected weekly line, Monday when none is selected.
int ProgramTab::SelectedDay() const
{
    const int row = proglistbox->currentRow();
    // A current row of -1, or one beyond the weekly program, falls back to Monday.
    if (row < 0 || row >= weekProgram.Count())
        return 0;
    const int time = weekProgram.Get(row).Time;
    // A time outside the week has no day, so it also gives Monday.
    return time >= 0 && time < MinutesPerWeek ? time / MinutesPerDay : 0;
}

void ProgramTab::BuildProgramTools()
{
    btn_weekView = AddControl<QPushButton>(this, "btn_weekView", tr("Grafico"), {424, 440, 75, 25});
    connect(btn_weekView, &QPushButton::clicked, this, &ProgramTab::OpenWeekView);

    // ProgramUndo gets both programs by reference and ShowProgram as its callback.
    programUndo = new ProgramUndo(
        weekProgram, jollyProgram, [this] { ShowProgram(); }, this);
    QUndoGroup &history = programUndo->Group();
    addTabAction(history.createUndoAction(this, tr("Annulla")), "act_undo", {QKeySequence::Undo}, this, proglistbox);
    addTabAction(history.createRedoAction(this, tr("Ripeti")), "act_redo",
                 {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, this,
                 proglistbox);
    act_copyDay = addTabAction(new QAction(tr("Copia giorno…"), this), "act_copyDay",
                               {QKeySequence(Qt::CTRL | Qt::Key_D)}, this, proglistbox);
    connect(act_copyDay, &QAction::triggered, this, &ProgramTab::CopyDay);
    proglistbox->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void ProgramTab::ProgramsChanged()
{
    EnsureBuilt();
    const bool week = rb_week->isChecked();
    // The shown program is set after Record; copying a day is enabled only while the weekly
    // program is shown.
    programUndo->Record();
    programUndo->SetShown(week);
    act_copyDay->setEnabled(week);
    // The week view is redrawn only when it exists and is visible; OpenWeekView redraws it when it
    // is shown again.
    if (weekView && weekView->isVisible())
        weekView->ShowProgram(week ? weekProgram : jollyProgram, week);
}

void ProgramTab::OpenWeekView()
{
    EnsureBuilt();
    if (!weekView) {
        weekView = new WeekView(window());
        connect(weekView, &WeekView::PointChosen, this, [this](int point) {
            // A point index beyond the listing, for example after a stale drawing, leaves the
            // selection unchanged.
            if (point < proglistbox->count())
                proglistbox->setCurrentRow(point);
        });
    }
    const bool week = rb_week->isChecked();
    weekView->ShowProgram(week ? weekProgram : jollyProgram, week);
    weekView->show();
    weekView->raise();
    weekView->activateWindow();
}

void ProgramTab::CopyDay()
{
    EnsureBuilt();
    // The Jolly program has no days to copy, so the action does nothing while it is shown.
    if (!rb_week->isChecked())
        return;
    CopyDayForm dialog(window());
    // The dialog opens on the day of the selected weekly line, or on Monday when no line is
    // selected.
    dialog.SetSource(SelectedDay());
    if (Messages::Exec(dialog) != QDialog::Accepted)
        return;
    // The copy works on a snapshot. Restore puts the result back, and ShowProgram then sorts it,
    // lists it and records one undo step.
    const Programs::ProgramPoints copied =
        Programs::CopyDay(Programs::Snapshot(weekProgram), dialog.Source(), dialog.Targets());
    Programs::Restore(weekProgram, copied);
    ShowProgram();
}
