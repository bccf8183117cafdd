/*
 * Serves plain HTTP for the simulator, one request per connection. accept hands each new socket to
 * readFrom. readFrom gathers the request head in a property on the socket until the blank line
 * arrives, then splits the GET target into path and query, records it and emits RequestReceived.
 * After delayMs it calls answer, which writes the status line, the headers and the body, then
 * closes. The public status, delayMs and answer bodies are read when a head completes.
 */
#include "sim/simweb.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "sim/simloopback.h"

namespace {
// Compared with the path's last segment, so "/any/dir/regdevice.php" is answered as the
// registration.
constexpr char RegistrationScript[] = "regdevice.php";
constexpr char UploadScript[] = "tepidora.php";
constexpr char PasswordKey[] = "pw";
constexpr qsizetype MaxRequestBytes = 64 * 1024;
// Each socket carries its own partial head under this property, so the buffer dies with the
// socket.
constexpr char BufferProperty[] = "simWebBuffer";

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// An HTTP request starts with its method's name: anything else (a TLS handshake, for one) is
// refused at once instead of waiting for a request line that never comes.
bool startsLikeHttp(const QByteArray &bytes) { return bytes.isEmpty() || (bytes[0] >= 'A' && bytes[0] <= 'Z'); }
} // namespace

// lastIndexOf gives -1 when there is no slash, so mid(0) returns the whole path; a path ending in
// '/' gives an empty script.
QByteArray SimWebService::Request::Script() const { return path.mid(path.lastIndexOf('/') + 1); }

QList<QPair<QString, QString>> SimWebService::Request::Values() const
{
    QList<QPair<QString, QString>> values;
    if (query.isEmpty())
        return values;
    // A pair with no '=' becomes a key with an empty value: "a=1&b" gives (a, 1) and (b, "").
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        values.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
    }
    return values;
}

// Pairs are matched on their raw, still-encoded text: "pw=x&id=3" gives "pw=***&id=3"; other pairs
// keep their encoding.
QByteArray SimWebService::Request::MaskedQuery() const
{
    QList<QByteArray> pairs = query.split('&');
    for (QByteArray &pair : pairs)
        if (pair.startsWith(QByteArray(PasswordKey) + '='))
            pair = QByteArray(PasswordKey) + "=***";
    return pairs.join('&');
}

SimWebService::SimWebService(QObject *parent) : QObject(parent), server(new QTcpServer(this))
{
    connect(server, &QTcpServer::newConnection, this, &SimWebService::accept);
}

SimWebService::~SimWebService() { server->close(); }

bool SimWebService::Listen(const QString &addressText, quint16 port, QString *error)
{
    if (!CheckListenAddress(addressText, error))
        return false;
    if (!server->listen(QHostAddress(addressText), port)) {
        if (error)
            *error = server->errorString();
        return false;
    }
    address = addressText;
    return true;
}

quint16 SimWebService::Port() const { return server->serverPort(); }

QString SimWebService::BaseUrl() const { return QStringLiteral("http://%1:%2/").arg(address).arg(Port()); }

void SimWebService::accept()
{
    // One newConnection signal can stand for several pending sockets, so the loop drains them all.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// One request per connection: its head is read whole, then answered, and the connection ends.
void SimWebService::readFrom(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(BufferProperty).toByteArray() + socket->readAll();
    socket->setProperty(BufferProperty, buffer);
    // Checked on every chunk, before the head is complete, so a first byte that is not an
    // uppercase letter, or more than 64 KiB buffered, gets 400 at once.
    if (!startsLikeHttp(buffer) || buffer.size() > MaxRequestBytes) {
        answer(socket, 400, reasonPhrase(400));
        return;
    }
    if (!buffer.contains("\r\n\r\n"))
        return;
    // The head is complete: bytes after it are ignored, and readFrom is not called again during
    // the delay.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    // A request line that does not split into exactly three parts also gets 405.
    if (requestLine.size() != 3 || requestLine[0] != "GET") {
        answer(socket, 405, reasonPhrase(405));
        return;
    }
    const QByteArray target = requestLine[1];
    const qsizetype mark = target.indexOf('?');
    // "/a/tepidora.php?pw=x" gives path "/a/tepidora.php" and query "pw=x".
    const Request request{mark < 0 ? target : target.left(mark), mark < 0 ? QByteArray() : target.mid(mark + 1)};
    // Recorded even when the script is unknown or the answer never comes.
    requests.append(request);
    emit RequestReceived(request);

    const QByteArray script = request.Script();
    const bool known = script == RegistrationScript || script == UploadScript;
    // Unknown scripts get 404 whatever status is set.
    const int answerStatus = known ? status : 404;
    const QByteArray body = !known                         ? reasonPhrase(404)
                            : script == RegistrationScript ? registrationAnswer
                                                           : uploadAnswer;
    // The socket stays open with nothing left to read it, until the client closes it.
    if (delayMs == NoAnswer)
        return;
    // The socket is the timer's context, so a socket destroyed first cancels the answer; a delay
    // of 0 still waits for the event loop.
    QTimer::singleShot(delayMs, socket, [this, socket, answerStatus, body] { answer(socket, answerStatus, body); });
}

void SimWebService::answer(QTcpSocket *socket, int answerStatus, const QByteArray &body)
{
    // Repeated here because the 400 and 405 paths call answer before, or without, the disconnect
    // in readFrom.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->write("HTTP/1.1 " + QByteArray::number(answerStatus) + ' ' + reasonPhrase(answerStatus)
                  + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
