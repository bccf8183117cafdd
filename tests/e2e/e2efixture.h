#pragma once

// The end-to-end fixture: a temporary working folder whose tepidora.ini points at a loopback
// address, an in-process tepidora-sim listening there on port 2000, and the program's windows.
// Message boxes are answered with OK and recorded. Give each test executable its own
// 127.0.0.N so executables can run in parallel.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

#include "sim/simthermostat.h"
#include "tests/app/appfixture.h"
#include "ui/messages.h"

class E2eFixture {
public:
    enum class Startup { Refresh, Skip }; // Skip stops the start-up status request

    // moreSettings is appended to the tepidora.ini written for the window (whole sections).
    explicit E2eFixture(const QString &loopbackAddress, Startup startup = Startup::Refresh,
                        const QByteArray &moreSettings = {});
    ~E2eFixture();
    E2eFixture(const E2eFixture &) = delete;
    E2eFixture &operator=(const E2eFixture &) = delete;

    MainWindow &form() const;
    const QString address;
    SimThermostat sim;
    MessageRecorder recorder; // answers every message box with OK

    // As a feature does: points the client at host (the sim by default), queues the tasks and
    // opens the connection with retry and 5 attempts.
    void RunTasks(std::initializer_list<Task> tasks, const QString &host = {});
    // No connection open, none being opened, no retry pending.
    bool IsIdle() const;
    // Turns the event loop until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()> &condition, int timeoutMs);
    bool WaitUntilIdle(int timeoutMs = 10000) const;
    const WorkingFolder &Folder() const { return folder; }

private:
    WorkingFolder folder;
    AppWindows windows;
};
