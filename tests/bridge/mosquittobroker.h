#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// A real mosquitto broker on a loopback address, with a configuration of its own: anonymous
// clients, nothing kept on disk. It can be stopped and started again on the same address.
class MosquittoBroker {
public:
    MosquittoBroker(QString address, unsigned short port) : address(std::move(address)), port(port)
    {
        QFile config(folder.filePath("mosquitto.conf"));
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral("listener %1 %2\nallow_anonymous true\npersistence false\nlog_dest none\n")
                         .arg(port)
                         .arg(this->address)
                         .toUtf8());
    }
    ~MosquittoBroker() { Stop(); }

    // Starts it and waits until it takes connections; false when it does not.
    bool Start()
    {
        const QString program = QStandardPaths::findExecutable("mosquitto", {"/usr/sbin", "/usr/local/sbin"});
        if (program.isEmpty())
            return false;
        process.start(program, {"-c", folder.filePath("mosquitto.conf")});
        if (!process.waitForStarted(5000))
            return false;
        return QTest::qWaitFor([this] { return Listening(); }, 5000);
    }
    void Stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(5000);
    }
    bool Listening() const
    {
        QTcpSocket probe;
        probe.connectToHost(address, port);
        return probe.waitForConnected(200);
    }

    const QString address;
    const unsigned short port;

private:
    QTemporaryDir folder;
    QProcess process;
};
