/*
 * A wait dialog whose progress bar advances one step per timer tick and accepts itself on reaching
 * Steps. If it is held, it instead stops the timer and turns the bar into a busy indicator until
 * someone closes it. A show by the program resets the bar and starts the timer. Any hide by the
 * program stops the timer and clears the hold, so every such show starts from zero.
 */
#include "ui/waitdialog.h"

#include <QHideEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "ui/formcontrols.h"
#include "ui/windowlook.h"

namespace {
constexpr int Steps = 20;
}

WaitDialog::WaitDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("waitform");
    setWindowTitle(tr("Attendere prego"));
    setFont(WindowFont());
    setFixedSize(Scaled(QSize(313, 57), DesignScale(this)));

    ProgressBar1 = AddControl<QProgressBar>(this, "ProgressBar1", {16, 17, 200, 22});
    ProgressBar1->setRange(0, Steps);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(windowTitle());
    btn_cancel = AddControl<QPushButton>(this, "btn_cancel", tr("Annulla"), {224, 15, 75, 25});
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &WaitDialog::Timer1Timer);
}

void WaitDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show by the program restarts the count; a spontaneous one, as when the desktop
    // restores the window, leaves it running.
    if (!event->spontaneous())
        FormShow();
}

// Every way of closing (the last step, Esc, close(), hide()) ends in a hide; a spontaneous
// hide only means the desktop minimised the owner.
void WaitDialog::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

void WaitDialog::FormShow()
{
    if (parentWidget())
        CentreOver(this, parentWidget()->window());
    // The range is set again because a held dialog may have left the bar in its 0..0 busy mode.
    ProgressBar1->setRange(0, Steps);
    ProgressBar1->setValue(0);
    Timer1->start();
}

void WaitDialog::Timer1Timer()
{
    // With Steps at 20 and a 1000 ms interval, the bar fills and the dialog closes after about 20
    // seconds.
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    if (ProgressBar1->value() != Steps)
        return;
    if (!held) {
        accept();
        return;
    }
    Timer1->stop();
    ProgressBar1->setRange(0, 0); // a busy bar: the work goes on past the 20 steps
}

void WaitDialog::FormClose()
{
    Timer1->stop();
    held = false;
}

void WaitDialog::Hold(bool hold) { held = hold; }
