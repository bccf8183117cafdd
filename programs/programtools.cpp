// The program tab's week view, copy of a day, and undo and redo.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "ui/formcontrols.h"
#include "app/main.h"
#include "ui/messages.h"
#include "programs/copydayform.h"
#include "programs/programedit.h"
#include "programs/programundo.h"
#include "programs/weekview.h"

namespace {
// An action of the tab: its keys work wherever the focus is on the tab, and the listing's
// context menu offers it.
QAction *addTabAction(QAction *action, const char *name, const QList<QKeySequence> &keys, QWidget *tab, QWidget *list)
{
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tab->addAction(action);
    list->addAction(action);
    return action;
}

// The day of the listing's selected weekly line, Monday when none is selected.
int selectedDay(const TForm1 &form)
{
    const int row = form.proglistbox->currentRow();
    if (row < 0 || row >= form.weekProgList.Count())
        return 0;
    const int time = form.weekProgList.Get(row).Time;
    return time >= 0 && time < MinutesPerWeek ? time / MinutesPerDay : 0;
}
} // namespace

void TForm1::BuildProgramTools()
{
    btn_weekView = AddControl<QPushButton>(Settimana, "btn_weekView", QStringLiteral("Grafico"), {424, 440, 75, 25});
    connect(btn_weekView, &QPushButton::clicked, this, &TForm1::btn_weekViewClick);

    programUndo = new ProgramUndo(
        weekProgList, jollyProgList, [this] { ShowProgram(); }, this);
    QUndoGroup &history = programUndo->Group();
    addTabAction(history.createUndoAction(this, QStringLiteral("Annulla")), "act_undo", {QKeySequence::Undo}, Settimana,
                 proglistbox);
    addTabAction(history.createRedoAction(this, QStringLiteral("Ripeti")), "act_redo",
                 {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, Settimana,
                 proglistbox);
    act_copyDay = addTabAction(new QAction(QStringLiteral("Copia giorno…"), this), "act_copyDay",
                               {QKeySequence(Qt::CTRL | Qt::Key_D)}, Settimana, proglistbox);
    connect(act_copyDay, &QAction::triggered, this, &TForm1::CopyDayClick);
    proglistbox->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::ProgramsChanged()
{
    const bool week = rb_week->isChecked();
    programUndo->Record();
    programUndo->SetShown(week);
    act_copyDay->setEnabled(week);
    if (weekView && weekView->isVisible())
        weekView->ShowProgram(week ? weekProgList : jollyProgList, week);
}

void TForm1::btn_weekViewClick()
{
    if (!weekView) {
        weekView = new WeekView(this);
        connect(weekView, &WeekView::PointChosen, this, [this](int point) {
            if (point < proglistbox->count())
                proglistbox->setCurrentRow(point);
        });
    }
    const bool week = rb_week->isChecked();
    weekView->ShowProgram(week ? weekProgList : jollyProgList, week);
    weekView->show();
    weekView->raise();
    weekView->activateWindow();
}

void TForm1::CopyDayClick()
{
    if (!rb_week->isChecked())
        return;
    CopyDayForm dialog(this);
    dialog.SetSource(selectedDay(*this));
    if (Messages::Exec(dialog) != QDialog::Accepted)
        return;
    const Programs::ProgramPoints copied =
        Programs::CopyDay(Programs::Snapshot(weekProgList), dialog.Source(), dialog.Targets());
    Programs::Restore(weekProgList, copied);
    ShowProgram();
}
