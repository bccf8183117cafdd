#pragma once

// Every window of the program, each made as its owner makes it (the message dialog, which no
// feature opens, as the window makes its dialogs) and shown: the main window with
// its five tabs built and as much on them shown as a thermostat's replies show, the wait, rename,
// registration, message and copy-day dialogs, and the week view.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <functional>
#include <memory>

#include "link/messagecodes.h"
#include "programs/copydayform.h"
#include "programs/weekview.h"
#include "sensors/registrationdialog.h"
#include "sensors/renamedialog.h"
#include "tests/app/appfixture.h"
#include "ui/messagedialog.h"
#include "ui/waitdialog.h"

class ProgramWindows {
public:
    ProgramWindows()
    {
        MainWindow &form = main.form();
        const WindowView &view = View(form);
        ShowEverything(view);
        view.btn_weekView->click(); // opened as the tab opens it, then put away until looked at
        WeekView *weekView = form.findChild<WeekView *>();
        if (!QTest::qWaitFor([weekView] { return QApplication::activeWindow() == weekView; }))
            qFatal("the week view is not made active");
        weekView->hide();
        windows = {&form,
                   new WaitDialog(&form),
                   new RenameDialog(&form),
                   new RegistrationDialog(&form),
                   new MessageDialog(&form),
                   new CopyDayForm(&form),
                   weekView};
    }
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    MainWindow &Main() const { return main.form(); }

    // Looks at each window in turn, shown on its own over the main window and active: look(window).
    // The main window is looked at once for each of its tabs; a tab shown this way asks the
    // thermostat nothing.
    void LookAtEach(const std::function<void(QWidget &window)> &look) const
    {
        QTabWidget *tabs = View(Main()).PageControl1;
        const QSignalBlocker quiet(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            lookAt(Main(), look);
        }
        tabs->setCurrentIndex(0);
        for (QWidget *window : windows) {
            if (window == &Main())
                continue;
            window->show();
            lookAt(*window, look);
            window->hide();
        }
    }

    QList<QPointer<QWidget>> windows; // the main window first

private:
    // The offscreen platform does not move the activation between windows by itself.
    static void lookAt(QWidget &window, const std::function<void(QWidget &window)> &look)
    {
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
            qFatal("%s is not made active", qPrintable(window.objectName()));
        look(window);
    }

    // The replies of a thermostat in holiday mode, whose module is connected: every panel of the
    // Info tab but the next change, both fields of the Settings tab, the network's fields. The
    // report names an address as long as a home network's; the active thermostat stays on loopback.
    static void ShowEverything(const WindowView &view)
    {
        const QString active = view.active->Address();
        view.active->SetAddress(QStringLiteral("192.168.100.200"));
        emit view.link->ConnectionReportReceived();
        view.active->SetAddress(active);
        const std::vector<std::uint8_t> status{0x63, 0x01, 0x2C, 0x01, 3,    1, 0, 0xFF, 0xFF,
                                               255,  3,    23,   59,   0xC8, 0, 1, 5};
        view.Receive({Code(MessageCode::Status), int(status.size()), status});
        const QByteArray name = QByteArrayLiteral("Termostato soggiorno");
        view.Receive({Code(MessageCode::Name), int(name.size()), {name.begin(), name.end()}});
        view.active->SetPrograms({{6 * 60, 200}, {22 * 60, 160}}, {});
    }

    MessageRecorder messages;
    AppWindows main;
};
