#pragma once

// Fixtures for the application shell's tests: a temporary working folder holding a
// tepidora.ini that points at a loopback address, and recorded message boxes.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/appwindows.h"
#include "app/main.h"
#include "app/messages.h"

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

// Answers every message box with `answer` and keeps what it said.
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
            return answer;
        });
    }
    ~MessageRecorder() { Messages::SetHandler({}); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QList<Message> messages;
    bool answer = true;
};

// The program's windows, created as at start-up; destroyed with the fixture. Unless asked
// otherwise, the main window is shown and its start-up status request is called off, so that
// nothing tries to connect.
class AppWindows {
public:
    enum class Start { ShowQuiet, ShowWithStatusRequest, Hidden };

    explicit AppWindows(Start start = Start::ShowQuiet)
    {
        CreateAppWindows();
        if (start == Start::Hidden)
            return;
        Form1->show();
        if (start == Start::ShowQuiet)
            Form1->Timer_startup->stop();
        if (!QTest::qWaitForWindowExposed(Form1))
            qFatal("the main window is not shown");
    }
    ~AppWindows() { DestroyAppWindows(); }
    AppWindows(const AppWindows &) = delete;
    AppWindows &operator=(const AppWindows &) = delete;

    TForm1 &form() const { return *Form1; }
};
