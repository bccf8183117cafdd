#pragma once

#include <QObject>
#include <QString>

// The connection to a thermostat's port 2000, offering the operations the engine relies on.
class TcpLineClient : public QObject {
    Q_OBJECT
public:
    explicit TcpLineClient(QObject *parent = nullptr);
    void SetHost(const QString &host);
    QString Host() const;
    bool IsConnected() const;
    void Disconnect();

private:
    QString host;
};
