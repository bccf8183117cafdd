#pragma once

// The web service as the tool sees it: plain HTTP on a loopback address, answering GET
// requests for "regdevice.php" (the registration) and "tepidora.php" (the advanced upload)
// below any path, with a chosen answer, status and delay. It records every request it gets.
// Used by the console simulator (--web) and, in-process, by the tests.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

class SimWebService : public QObject {
    Q_OBJECT
public:
    // One request as it arrived: the path and the query, still percent-encoded.
    struct Request {
        QByteArray path;
        QByteArray query;

        QByteArray Script() const; // the path's last segment
        // The query's keys in order, with their values decoded from UTF-8.
        QList<QPair<QString, QString>> Values() const;
        // The query for printing: the password's value replaced by "***".
        QByteArray MaskedQuery() const;
    };
    static constexpr int NoAnswer = -1; // delayMs: the request is never answered

    explicit SimWebService(QObject *parent = nullptr);
    ~SimWebService() override;

    // Listens on address:port (port 0: any free port); refuses any address outside 127.0.0.0/8.
    bool Listen(const QString &address, quint16 port, QString *error = nullptr);
    quint16 Port() const;
    // The base address of the two scripts, "http://address:port/".
    QString BaseUrl() const;

    QByteArray registrationAnswer = "0"; // the body answering "regdevice.php"
    QByteArray uploadAnswer = "0";       // the body answering "tepidora.php" (the tool ignores it)
    int status = 200;                    // the status of both answers
    int delayMs = 0;                     // each answer waits this long; NoAnswer: forever

    const QList<Request> &Requests() const { return requests; }

signals:
    void RequestReceived(const SimWebService::Request &request);

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, int answerStatus, const QByteArray &body);

    QTcpServer *server = nullptr;
    QString address;
    QList<Request> requests;
};
