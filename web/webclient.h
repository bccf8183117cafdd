#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// HTTP GET requests to the web service, one at a time, without ever blocking the event loop:
// the outcome arrives as Finished (the reply body, for a 2xx status) or Failed. Each request
// gives up after its time-out, and as soon as its answer grows past MaxAnswerBytes. Failure
// messages never hold the request's query, where the password travels.
class WebClient : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 10000;
    // The service answers with a few characters: a longer answer is abandoned as it arrives.
    static constexpr qint64 MaxAnswerBytes = 4096;

    enum class Failure { Refused, TimeOut, HttpStatus, Tls, Network, TooLong };
    // What the user reads: the failure's kind, one blank, its message.
    static QString FailureText(Failure kind, const QString &message);
    // The network layer's text for a failed reply. Some of its texts quote the whole address,
    // whose query holds the password: such a text gives way to the error's name.
    static QString ErrorMessage(const QNetworkReply &reply);

    explicit WebClient(QObject *parent = nullptr);

    // Sends the request; one still out is abandoned first, without any signal.
    void Get(const QUrl &url);
    bool IsBusy() const { return reply != nullptr; }
    // Abandons the request that is out, if any, without any signal.
    void Abort();

    int timeoutMs = TimeoutMs; // tests shorten it

signals:
    void Finished(const QByteArray &body);
    void Failed(WebClient::Failure kind, const QString &message);

private:
    void onReplyFinished();
    void onReadyRead();
    void onTimeout();
    QNetworkReply *takeReply();

    QNetworkAccessManager *manager = nullptr;
    QNetworkReply *reply = nullptr;
    QTimer *timer = nullptr;
};
