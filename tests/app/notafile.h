#pragma once

// Something that is not a regular file standing where a file is expected: a folder or a named
// pipe. Opening a named pipe for reading waits for a writer; should the code under test open
// it, a writer comes after `rescueAfter` and closes at once, so that the test fails (the code
// reads an empty file) instead of hanging.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class NotAFile {
public:
    enum class Kind { Folder, NamedPipe };

    NotAFile(const QString &path, Kind kind, std::chrono::milliseconds rescueAfter = std::chrono::seconds(3))
        : path(QFile::encodeName(path))
    {
        if (kind == Kind::Folder) {
            created = QDir().mkdir(path);
            return;
        }
        created = ::mkfifo(this->path.constData(), 0600) == 0;
        if (created)
            rescuer = std::thread([this, rescueAfter] { rescueReaders(rescueAfter); });
    }
    ~NotAFile()
    {
        stop = true;
        if (rescuer.joinable())
            rescuer.join();
        if (::unlink(path.constData()) != 0)
            ::rmdir(path.constData());
    }
    NotAFile(const NotAFile &) = delete;
    NotAFile &operator=(const NotAFile &) = delete;

    bool IsValid() const { return created; }

private:
    void rescueReaders(std::chrono::milliseconds after)
    {
        const auto deadline = std::chrono::steady_clock::now() + after;
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            // Opens only while a reader waits, which then reads the end of the file.
            const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    }

    QByteArray path;
    bool created = false;
    std::atomic<bool> stop = false;
    std::thread rescuer;
};

Q_DECLARE_METATYPE(NotAFile::Kind)
