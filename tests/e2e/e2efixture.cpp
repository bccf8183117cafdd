#include "tests/e2e/e2efixture.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include "app/appwindows.h"
#include "app/main.h"

namespace {
QByteArray settingsFor(const QString &address)
{
    return QStringLiteral("[SENS]\r\nIP=%1\r\nNETTYPE=1\r\n").arg(address).toLatin1();
}
} // namespace

E2eFixture::E2eFixture(const QString &loopbackAddress, Startup startup, const QByteArray &moreSettings)
    : address(loopbackAddress), folder(settingsFor(loopbackAddress) + moreSettings)
{
    QString error;
    if (!sim.Listen(address, SimThermostat::DefaultPort, &error))
        qFatal("tepidora-sim cannot listen: %s", qPrintable(error));
    CreateAppWindows();
    Form1->show();
    if (startup == Startup::Skip)
        Form1->Timer_startup->stop();
}

E2eFixture::~E2eFixture() { DestroyAppWindows(); }

TForm1 &E2eFixture::form() const { return *Form1; }

void E2eFixture::RunTasks(std::initializer_list<Task> tasks, const QString &host)
{
    QList<LinkTask> queued;
    for (const Task task : tasks)
        queued.append({task});
    form().link->Queue(queued, {});
    form().link->Open(host.isEmpty() ? address : host);
}

bool E2eFixture::IsIdle() const { return form().link->IsIdle() && !form().Timer_startup->isActive(); }

bool E2eFixture::WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

bool E2eFixture::WaitUntilIdle(int timeoutMs) const
{
    return WaitFor([this] { return IsIdle(); }, timeoutMs);
}
