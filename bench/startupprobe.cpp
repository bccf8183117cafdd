// A window shown as a program starts, for the benchmark's start-up figures: the tool's own
// window (TEPIDORA_PROBE_WINDOW), or an empty window of five tabs, the floor any Qt program pays,
// in plain Qt or in the tool's look (TEPIDORA_PROBE_LOOK: its application object and style).
// Prints "shown" once the window has painted itself, then ends.
#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#ifdef TEPIDORA_PROBE_LOOK
#include "app/application.h"
#endif
#ifdef TEPIDORA_PROBE_WINDOW
#include "app/mainwindow.h"
#endif

namespace {
// Reports the first paint of the window, and ends the program.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !reported) {
            reported = true;
            QTextStream(stdout) << "shown" << Qt::endl;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool reported = false;
};
} // namespace

int main(int argc, char *argv[])
{
#ifdef TEPIDORA_PROBE_LOOK
    Application app(argc, argv);
    ApplyVisualStyle(app);
#else
    QApplication app(argc, argv);
#endif
#ifdef TEPIDORA_PROBE_WINDOW
    MainWindow window;
#else
    QWidget window;
    window.setFixedSize(567, 513);
    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 553, 508);
    for (const char *caption : {"&1 Info", "&2 Settimana", "&3 Impostazioni", "&4 Network", "&5 Sensori"})
        tabs->addTab(new QWidget, caption);
#endif
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
