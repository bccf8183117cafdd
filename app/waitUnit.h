#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;

// "Attendere prego": a progress bar that fills one step a second and closes itself after 20.
class Twaitform : public QDialog {
    Q_OBJECT
public:
    explicit Twaitform(QWidget *parent = nullptr);
    QProgressBar *ProgressBar1 = nullptr;
    QTimer *Timer1 = nullptr;
};

extern Twaitform *waitform;
