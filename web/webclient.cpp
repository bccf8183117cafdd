/*
 * Runs one HTTP GET at a time over a QNetworkAccessManager, guarded by a single-shot timer and a
 * size limit. Get abandons any request still out, connects the new reply's finished and readyRead
 * signals, and starts the timer; whichever of finished, too long or timed out comes first ends the
 * request. Each of these paths first detaches the reply through takeReply, which stops the timer,
 * disconnects the reply from the client and schedules its deletion. A late signal from an
 * abandoned reply therefore never reaches the client.
 */
#include "web/webclient.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <optional>

namespace {
// Only refused connections and failed TLS handshakes get their own kind; every other network error
// is reported as Network.
WebClient::Failure kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return WebClient::Failure::Refused;
    case QNetworkReply::SslHandshakeFailedError:
        return WebClient::Failure::Tls;
    default:
        return WebClient::Failure::Network;
    }
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

// "500 Internal Server Error" for an answer whose status is not a success, nothing otherwise.
std::optional<QString> httpStatusFailure(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without a status attribute, such as one that received no answer, is left to the
    // error checks. For example, status 404 with reason "Not Found" gives "404 Not Found", and an
    // empty reason gives just "404".
    if (!status.isValid() || isSuccess(status.toInt()))
        return std::nullopt;
    const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return QStringLiteral("%1 %2").arg(status.toInt()).arg(reason).trimmed();
}
} // namespace

QString WebClient::FailureText(Failure kind, const QString &message)
{
    switch (kind) {
    case Failure::Refused:
        return tr("Connessione rifiutata: %1").arg(message);
    case Failure::TimeOut:
        return tr("Tempo scaduto: %1").arg(message);
    case Failure::HttpStatus:
        return tr("Errore HTTP: %1").arg(message);
    case Failure::Tls:
        return tr("Errore TLS: %1").arg(message);
    case Failure::TooLong:
        return tr("Risposta troppo lunga: %1").arg(message);
    case Failure::Network:
        break;
    }
    return tr("Errore di rete: %1").arg(message);
}

QString WebClient::ErrorMessage(const QNetworkReply &reply)
{
    const QString text = reply.errorString();
    const QUrl url = reply.request().url();
    // The query is searched for in all three encodings because the error text may quote it either
    // way; on any match the whole text becomes the enum key, for example "HostNotFoundError".
    for (const QUrl::ComponentFormattingOptions format :
         {QUrl::FullyEncoded, QUrl::PrettyDecoded, QUrl::FullyDecoded}) {
        const QString query = url.query(format);
        if (!query.isEmpty() && text.contains(query))
            return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error()));
    }
    return text;
}

WebClient::WebClient(QObject *parent)
    : QObject(parent), manager(new QNetworkAccessManager(this)), timer(new QTimer(this))
{
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    connect(timer, &QTimer::timeout, this, &WebClient::onTimeout);
}

void WebClient::Get(const QUrl &url)
{
    Abort();
    reply = manager->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, &WebClient::onReplyFinished);
    connect(reply, &QNetworkReply::readyRead, this, &WebClient::onReadyRead);
    timer->start(timeoutMs);
}

void WebClient::Abort()
{
    if (QNetworkReply *abandoned = takeReply())
        abandoned->abort();
}

// The reply leaves the client before any signal goes out, so a receiver may send the next
// request or abort at once.
QNetworkReply *WebClient::takeReply()
{
    timer->stop();
    QNetworkReply *taken = reply;
    reply = nullptr;
    if (taken) {
        taken->disconnect(this);
        taken->deleteLater();
    }
    return taken;
}

void WebClient::onReplyFinished()
{
    QNetworkReply *done = takeReply();
    // The status check comes first, so a reply with an error status reports its status line rather
    // than the network layer's text.
    if (const std::optional<QString> status = httpStatusFailure(*done)) {
        emit Failed(Failure::HttpStatus, *status);
    } else if (done->error() != QNetworkReply::NoError) {
        emit Failed(kindOf(done->error()), ErrorMessage(*done));
    } else {
        emit Finished(done->readAll());
    }
}

// An error page's length does not matter: its status is what the user learns.
void WebClient::onReadyRead()
{
    // bytesAvailable counts what has arrived and not yet been read; nothing reads before finished,
    // so it is the whole answer so far.
    if (reply->bytesAvailable() <= MaxAnswerBytes)
        return;
    // The status is read before Abort, which detaches the reply and schedules its deletion.
    const std::optional<QString> status = httpStatusFailure(*reply);
    Abort();
    if (status)
        emit Failed(Failure::HttpStatus, *status);
    else
        emit Failed(
            Failure::TooLong,
            tr("il servizio web ha mandato più di %1 byte, la richiesta è stata abbandonata").arg(MaxAnswerBytes));
}

void WebClient::onTimeout()
{
    Abort();
    // For example, the default 10000 ms reads as 10 seconds.
    emit Failed(Failure::TimeOut, tr("nessuna risposta dal servizio web entro %1 secondi").arg(timeoutMs / 1000.0));
}
