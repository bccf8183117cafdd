// Dialogs and windows opened while the link holds a connection open: the link locks the tabs
// then, and each window must still be usable at once, its controls enabled.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "link/tasks.h"
#include "programs/weekview.h"
#include "sensors/beaconlistener.h"
#include "sensors/sensorlist.h"
#include "tests/e2e/e2efixture.h"
#include "tests/loopback.h"

namespace {
const QString SimAddress = QString(Loopback::LockedDialogsSim);
constexpr int ConnectTimeoutMs = 5000;

enum class Opening { Registration, Rename, CopyDay, WeekView, WaitDialog, Message };

// A window as it was when it opened: whether the tabs were locked then, and whether it and the
// control the user acts on first could be used.
struct Seen {
    QString window;
    bool locked = false;
    bool enabled = false;
    bool controlEnabled = false;
};
} // namespace

Q_DECLARE_METATYPE(Opening)

class TestLockedDialogsE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dialogsOpenedWhileLockedAreUsable_data();
    void dialogsOpenedWhileLockedAreUsable();

private:
    MainWindow &form() { return fixture->form(); }
    Seen look(QWidget &window, const char *control);
    void open(Opening opening, const char *control);
    bool holdConnectionOpen();
    bool releaseConnection();

    std::unique_ptr<E2eFixture> fixture;
    QList<Seen> seen;
};

void TestLockedDialogsE2e::init()
{
    fixture = std::make_unique<E2eFixture>(
        SimAddress, E2eFixture::Startup::Skip,
        QStringLiteral("[WEB]\r\nURL=http://%1/servizio\r\n").arg(Loopback::LockedDialogsService).toLatin1());
    View(form()).discovery->beaconListener->SetPort(0); // any free port: no beacon is awaited
    View(form()).known.devList.Add({{}, SimAddress, QStringLiteral("Simulatore"), false});
    View(form()).active->SetAddress(SimAddress);
    View(form()).Sensori->FillSensorList();
    View(form()).ListView1->topLevelItem(0)->setSelected(true);
}

void TestLockedDialogsE2e::cleanup()
{
    fixture.reset();
    seen.clear();
}

// The window as the user finds it with the tabs locked: a lock that is not on yet is started
// by holding a connection open while the window is open.
Seen TestLockedDialogsE2e::look(QWidget &window, const char *control)
{
    if (View(form()).PageControl1->isEnabled())
        holdConnectionOpen();
    const auto *first = window.findChild<QWidget *>(control);
    return {window.objectName(), !View(form()).PageControl1->isEnabled(), window.isEnabled(),
            first && first->isEnabled()};
}

// Opens the window as its owner does; a modal one is looked at while open, then closed.
void TestLockedDialogsE2e::open(Opening opening, const char *control)
{
    fixture->recorder.answerDialog = [this, control](QDialog &dialog) {
        seen.append(look(dialog, control));
        return int(QDialog::Rejected);
    };
    const WindowView &view = View(form());
    switch (opening) {
    case Opening::Registration: {
        const qsizetype before = seen.size();
        view.Sensori->RegisterSensor(); // the dialog opens on the MAC reply
        QVERIFY(E2eFixture::WaitFor([&] { return seen.size() > before; }, ConnectTimeoutMs));
        break;
    }
    case Opening::Rename:
        view.Sensori->KeyPressed(Sensors::VkReturn);
        break;
    case Opening::CopyDay:
        form().findChild<QAction *>("act_copyDay")->trigger();
        break;
    case Opening::WeekView: {
        view.btn_weekView->click();
        auto *weekView = form().findChild<WeekView *>("WeekView");
        QVERIFY2(weekView && weekView->isVisible(), "\"Grafico\" opened no week view");
        seen.append(look(*weekView, control));
        weekView->hide();
        break;
    }
    case Opening::WaitDialog:
        view.Sensori->FindThermostats();
        break;
    case Opening::Message: {
        // A real message box: refusing to remove the active thermostat, over the Sensors tab.
        Messages::SetHandler({});
        QTimer::singleShot(0, this, [this, control] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                seen.append(look(*box, control));
                box->close();
            }
        });
        view.Sensori->KeyPressed(Sensors::VkDelete);
        Messages::SetHandler([](Messages::Kind, const QString &, const QString &) { return true; });
        break;
    }
    }
}

// A status request to a thermostat that accepts and never answers: the tabs stay locked until
// the link's watchdog gives up, or releaseConnection.
bool TestLockedDialogsE2e::holdConnectionOpen()
{
    fixture->sim.SetBehaviour(SimThermostat::Behaviour::Silent);
    fixture->RunTasks({Task::StatusRequest});
    return E2eFixture::WaitFor(
        [this] { return fixture->sim.OpenConnections() == 1 && !View(form()).PageControl1->isEnabled(); },
        ConnectTimeoutMs);
}

// The thermostat closes the connection and answers the request tried again.
bool TestLockedDialogsE2e::releaseConnection()
{
    fixture->sim.SetBehaviour(SimThermostat::Behaviour::Normal);
    fixture->sim.CloseConnections();
    return fixture->WaitUntilIdle();
}

void TestLockedDialogsE2e::dialogsOpenedWhileLockedAreUsable_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("control");

    QTest::newRow("registration") << Opening::Registration << "RegSensor" << QByteArray("Edit1");
    QTest::newRow("rename") << Opening::Rename << "SensorName" << QByteArray("Edit1");
    QTest::newRow("copy-day") << Opening::CopyDay << "CopyDayForm" << QByteArray("cb_copyFrom");
    QTest::newRow("week view") << Opening::WeekView << "WeekView" << QByteArray("lbl_weekViewNote");
    QTest::newRow("wait dialog") << Opening::WaitDialog << "waitform" << QByteArray("btn_cancel");
    QTest::newRow("message") << Opening::Message << QString() << QByteArray("qt_msgbox_buttonbox");
}

// Each is opened twice: the tabs are locked while it is open the first time, and before it
// opens the second time (a window made at its first opening is kept and shown again). The
// registration dialog opens on the MAC reply, while the request's connection is open; the week
// view opens from its button on the tab, which the lock disables, so the lock comes once it is
// open both times.
void TestLockedDialogsE2e::dialogsOpenedWhileLockedAreUsable()
{
    QFETCH(Opening, opening);
    QFETCH(QString, window);
    QFETCH(QByteArray, control);
    open(opening, control.constData());
    QVERIFY(releaseConnection());
    if (opening != Opening::Registration && opening != Opening::WeekView)
        QVERIFY(holdConnectionOpen());
    open(opening, control.constData());

    QCOMPARE(seen.size(), 2);
    for (const Seen &locked : seen) {
        if (!window.isEmpty())
            QCOMPARE(locked.window, window);
        QVERIFY2(locked.locked, "the tabs were not locked");
        QVERIFY2(locked.enabled, "disabled");
        QVERIFY2(locked.controlEnabled, control.constData());
    }
}

QTEST_MAIN(TestLockedDialogsE2e)
#include "tst_lockeddialogs_e2e.moc"
