#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT and SIGTERM brought into the event loop: the handler only writes the signal's number to
// a pipe (all a handler may safely do), and a notifier on the pipe's other end emits Caught.
// One at a time; the default actions come back when it is destroyed.
namespace Cli {

class InterruptSignals : public QObject {
    Q_OBJECT
public:
    explicit InterruptSignals(QObject *parent = nullptr);
    ~InterruptSignals() override;
    InterruptSignals(const InterruptSignals &) = delete;
    InterruptSignals &operator=(const InterruptSignals &) = delete;

signals:
    void Caught(int signal);

private:
    void readPipe();

    QSocketNotifier *notifier = nullptr;
};

} // namespace Cli
