#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;
class QTimer;

// "Attendere prego": a progress bar that fills one step a second and closes itself after 20,
// accepted. It has no title-bar buttons and is centred on the window that owns it. "Annulla"
// (or Esc) rejects it: the work it waits for is to stop.
class WaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit WaitDialog(QWidget *parent = nullptr);

    void FormShow();
    void Timer1Timer();
    void FormClose();
    // While held, the dialog outlasts its 20 steps (the bar then only shows that the work goes
    // on) until whoever holds it accepts it; closing lets go.
    void Hold(bool hold);

    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btn_cancel = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool held = false;
};
