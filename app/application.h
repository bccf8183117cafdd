#pragma once

#include <QApplication>

// The application: hands every exception that an event handler lets escape to the main
// window's AppException instead of ending the program.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
