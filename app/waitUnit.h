#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;

// "Attendere prego": a progress bar that fills one step a second and closes itself after 20.
// It has no title-bar buttons and is centred on the window that owns it.
class Twaitform : public QDialog {
    Q_OBJECT
public:
    explicit Twaitform(QWidget *parent = nullptr);

    void FormShow();
    void Timer1Timer();
    void FormClose();

    QProgressBar *ProgressBar1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

extern Twaitform *waitform;
