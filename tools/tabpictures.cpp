// Pictures of the window's five tabs, taken from the running program against a simulated
// thermostat on loopback, each tab as it shows after its own refresh: the README's pictures.
//   tepidora-tab-pictures [--folder DIR] [--points N]
// --points sets the desktop's font size (the design's 8 by default).
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "app/application.h"
#include "app/mainwindow.h"
#include "link/thermostatlink.h"
#include "sim/simthermostat.h"
#include "tests/loopback.h"
#include "ui/messages.h"
#include "ui/translations.h"

namespace {
// The bound on each wait, in milliseconds: past it the tool reports an error instead of hanging.
constexpr int WaitMs = 10000;

// The active thermostat, and one more that is only listed.
QByteArray settings()
{
    // The active thermostat in [SENS] and two listed ones in [LISTSENS], the first on the same
    // loopback address; the lines end in CR LF and the text is written as Latin-1 bytes.
    return QStringLiteral("[SENS]\r\nIP=%1\r\nNETTYPE=1\r\n[LISTSENS]\r\nNAME0=Soggiorno\r\nIPADDR0=%1\r\n"
                          "NAME1=Camera da letto\r\nIPADDR1=%2\r\n")
        .arg(QLatin1String(Loopback::TabPictures), QLatin1String(Loopback::TabPicturesOther))
        .toLatin1();
}

// Polls done, letting events run for up to 20 ms between checks so the window and the link can
// progress; it gives true as soon as done holds, even before the first pass, and false once WaitMs
// has passed.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(WaitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A picture's file name, and the object name of the button to click before taking it, or null.
struct Tab {
    const char *file;
    const char *refresh; // the button that reads what the tab shows, when showing it does not
};
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"folder", "Writes the pictures into this folder.", "folder", "docs"});
    options.addOption({"points", "The desktop's font size in points.", "points", "8"});
    options.addOption(
        {"language", "The language of the texts: it, or en (pictures named *-en.png).", "language", "it"});
    options.process(app);
    const QString folder = QDir(options.value("folder")).absolutePath();
    const QString language = options.value("language");
    Translations::Install(language);
    // For en, the suffix "-en" turns "tab-1-info.png" into "tab-1-info-en.png"; Italian pictures
    // keep the plain names.
    const QString fileSuffix = language == QLatin1String("it") ? QString() : u'-' + language;

    // Numbers follow the Italian format whatever the language of the texts.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QFont desktop(QStringLiteral("Sans Serif"));
    desktop.setPointSize(options.value("points").toInt());
    QApplication::setFont(desktop);
    ApplyVisualStyle(app);
    QStringList messages;
    // Every text the window would tell the user is gathered instead of shown; any at all fails the
    // run at the end.
    Messages::SetHandler([&messages](Messages::Kind, const QString &, const QString &text) {
        messages << text;
        return true;
    });

    // The temporary folder holds tepidora.ini and becomes the current folder before the simulator
    // and the window are made.
    QTemporaryDir work;
    QFile settingsFile(work.filePath("tepidora.ini"));
    if (!work.isValid() || !settingsFile.open(QIODevice::WriteOnly) || settingsFile.write(settings()) < 0) {
        err << "cannot write the settings file" << Qt::endl;
        return 1;
    }
    settingsFile.close();
    QDir::setCurrent(work.path());
    SimThermostat sim;
    sim.name = QStringLiteral("Soggiorno");
    sim.reportOnConnect = true;
    sim.programs = SimPrograms::Sample();
    QString error;
    if (!sim.Listen(QLatin1String(Loopback::TabPictures), SimThermostat::DefaultPort, &error)) {
        err << "tepidora-sim cannot listen: " << error << Qt::endl;
        return 1;
    }

    MainWindow window;
    window.show();
    const auto *link = window.findChild<ThermostatLink *>("link");
    auto *pages = window.findChild<QTabWidget *>("PageControl1");
    // Requires both a thermostat heard and an idle link, so a picture is taken only once the
    // link's work has ended.
    const auto idle = [link] {
        return link->HasHeardAThermostat() && link->CurrentState() == ThermostatLink::State::Idle;
    };
    if (!waitFor(idle)) {
        err << "the start-up refresh did not end" << Qt::endl;
        return 1;
    }
    const Tab tabs[] = {{"tab-1-info.png", nullptr},
                        {"tab-2-settimana.png", "updBtn_tab2"},
                        {"tab-3-impostazioni.png", nullptr},
                        {"tab-4-network.png", nullptr},
                        {"tab-5-sensori.png", nullptr}};
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        // Only the second tab reads what it shows through its button; the others are taken as they
        // show when selected.
        if (const char *refresh = tabs[index].refresh)
            window.findChild<QPushButton *>(refresh)->click();
        const QString file =
            QDir(folder).filePath(QString::fromLatin1(tabs[index].file).replace(".png", fileSuffix + ".png"));
        // After the tab is selected or refreshed, the link must be idle again before the whole
        // window is grabbed.
        if (!waitFor(idle) || !window.grab().save(file, "PNG")) {
            err << "cannot take " << file << Qt::endl;
            return 1;
        }
    }
    // Any message gathered fails the run, with the texts joined by "; ".
    if (!messages.isEmpty()) {
        err << "the window said: " << messages.join(QStringLiteral("; ")) << Qt::endl;
        return 1;
    }
    return 0;
}
