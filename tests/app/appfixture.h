#pragma once

// Fixtures for the tests that create the program's windows: a temporary working folder holding
// a tepidora.ini that points at a loopback address, recorded message boxes and dialogs, and the
// windows themselves.

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/application.h"
#include "app/mainwindow.h"
#include "tests/app/windowview.h"
#include "ui/messages.h"

// The working folder is made current for the fixture's lifetime. The settings never point
// anywhere but loopback and never ask for ad-hoc mode.
class WorkingFolder {
public:
    static constexpr char LoopbackSettings[] = "[SENS]\r\nIP=127.0.0.2\r\nNETTYPE=1\r\n";

    explicit WorkingFolder(const QByteArray &settings = LoopbackSettings) : previous(QDir::currentPath())
    {
        if (!folder.isValid())
            qFatal("cannot create a temporary folder");
        WriteSettings(settings);
        QDir::setCurrent(folder.path());
    }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    QString Path() const { return folder.path(); }
    QString SettingsPath() const { return folder.filePath("tepidora.ini"); }

    void WriteSettings(const QByteArray &settings) const
    {
        QFile file(SettingsPath());
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            qFatal("cannot write tepidora.ini");
    }
    QByteArray ReadSettings() const
    {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir folder;
    QString previous;
};

// Answers every message box with `answer` and every modal dialog with `answerDialog`, and keeps
// what was shown. By default a dialog is cancelled; `answerDialog` may fill it and accept it, or
// run it for real with dialog.exec().
class MessageRecorder {
public:
    struct Message {
        Messages::Kind kind;
        QString title;
        QString text;
    };

    MessageRecorder()
    {
        Messages::SetHandler([this](Messages::Kind kind, const QString &title, const QString &text) {
            messages.append({kind, title, text});
            if (whileShown)
                whileShown();
            return answer;
        });
        Messages::SetDialogHandler([this](QDialog &dialog) {
            dialogs.append(dialog.objectName());
            return answerDialog(dialog);
        });
    }
    ~MessageRecorder()
    {
        Messages::SetHandler({});
        Messages::SetDialogHandler({});
    }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QList<Message> messages;
    bool answer = true;
    std::function<void()> whileShown; // runs while each message box is open, before it is answered
    QStringList dialogs;              // the object names of the dialogs shown, in order
    std::function<int(QDialog &dialog)> answerDialog = [](QDialog &) { return int(QDialog::Rejected); };
};

// A desktop's font of the given size, of its usual family.
inline QFont DesktopSansSerif(int points)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(points);
    return font;
}

// For tests of the design's places and sizes, which hold while the desktop's font is no larger
// than the design's 8 points (tests run with Qt's own 9 points otherwise).
inline void SetDesignSizedDesktopFont() { QApplication::setFont(DesktopSansSerif(8)); }

// The desktop's font for as long as it lives: the application's font, as a desktop sets it
// before the program starts; with the look, the program's look applied over it as at start-up.
class DesktopFont {
public:
    enum class Look { Plain, Applied };

    explicit DesktopFont(const QFont &font, Look look = Look::Plain) : previous(QApplication::font())
    {
        QApplication::setFont(font);
        if (look == Look::Applied && !ApplyVisualStyle(*qApp))
            qFatal("the look cannot be applied");
    }
    explicit DesktopFont(int points, Look look = Look::Plain) : DesktopFont(DesktopSansSerif(points), look) {}
    ~DesktopFont()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(previous);
    }
    DesktopFont(const DesktopFont &) = delete;
    DesktopFont &operator=(const DesktopFont &) = delete;

private:
    QFont previous;
};

// The program's window, created as at start-up; destroyed with the fixture. Unless asked
// otherwise, it is shown and its start-up status request is called off, so that nothing tries
// to connect.
class AppWindows {
public:
    enum class Start { ShowQuiet, ShowWithStatusRequest, Hidden };

    explicit AppWindows(Start start = Start::ShowQuiet) : window(std::make_unique<MainWindow>())
    {
        if (start == Start::Hidden)
            return;
        window->show();
        if (start == Start::ShowQuiet)
            View(*window).Timer_startup->stop();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the main window is not shown");
    }
    AppWindows(const AppWindows &) = delete;
    AppWindows &operator=(const AppWindows &) = delete;

    MainWindow &form() const { return *window; }

private:
    std::unique_ptr<MainWindow> window;
};
