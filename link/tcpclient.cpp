/*
 * Runs one TCP connection to a thermostat and reads it as lines of ASCII text. Connect starts an
 * attempt that ends in Connected or ConnectFailed, with the timer bounding how long it can take.
 * Incoming bytes are pulled into input, which is capped at InputLimit, and readFrom marks how much
 * of it ReadLine has used.
 */
#include "link/tcpclient.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

#include "common/ipaddress.h"

TcpLineClient::TcpLineClient(QObject *parent)
    : QObject(parent), socket(new QTcpSocket(this)), connectTimer(new QTimer(this))
{
    connectTimer->setSingleShot(true);
    connectTimer->setTimerType(Qt::PreciseTimer); // give up after 2000 ms, not 5 % sooner
    connectTimer->setInterval(ConnectTimeoutMs);
    connect(connectTimer, &QTimer::timeout, this, &TcpLineClient::onTimeout);
    // Caps what the socket buffers; with input also kept to InputLimit, the client never holds
    // much more than that.
    socket->setReadBufferSize(InputLimit);
    connect(socket, &QTcpSocket::connected, this, &TcpLineClient::onConnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &TcpLineClient::onSocketError);
    connect(socket, &QTcpSocket::readyRead, this, &TcpLineClient::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &TcpLineClient::onPeerClosed);
}

void TcpLineClient::SetHost(const QString &h) { host = h; }
QString TcpLineClient::Host() const { return host; }
bool TcpLineClient::IsConnecting() const { return connecting; }
bool TcpLineClient::IsConnected() const { return connected; }

void TcpLineClient::Connect()
{
    // Ends any earlier connection or attempt first, emitting Disconnected if one was open.
    Disconnect();
    input.clear();
    readFrom = 0;
    peerClosed = false;
    connecting = true;
    connectTimer->start();
    // IPv4 only, as the thermostat's module speaks nothing else; and only in plain dotted
    // decimals, as QHostAddress would read "010" as octal and reach another thermostat.
    const QHostAddress address(host);
    if (!IsDottedQuad(host) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        // Report on the next turn of the event loop, as for any other failed attempt.
        QTimer::singleShot(0, this, [this] {
            if (connecting)
                failConnect(QStringLiteral("Host not found"));
        });
        return;
    }
    socket->connectToHost(address, Port);
}

void TcpLineClient::Disconnect()
{
    const bool wasConnected = connected;
    connecting = false;
    connected = false;
    connectTimer->stop();
    socket->abort();
    // A pending attempt that is cut short emits nothing.
    if (wasConnected)
        emit Disconnected();
}

void TcpLineClient::DiscardInput()
{
    input.clear();
    readFrom = 0;
    socket->readAll();
}

// Read lines are dropped here, once per pull, not one by one: each byte is moved at most once.
void TcpLineClient::pull()
{
    input.remove(0, readFrom);
    readFrom = 0;
    // Reads at most the room left, so input never grows past InputLimit; the rest waits in the
    // socket.
    if (const qint64 room = InputLimit - input.size(); room > 0 && socket->bytesAvailable() > 0)
        input.append(socket->read(room));
}

bool TcpLineClient::HasLine()
{
    if (nextLineEnd() >= 0)
        return true;
    pull();
    return nextLineEnd() >= 0;
}

QString TcpLineClient::ReadLine()
{
    if (!HasLine()) {
        if (input.size() - readFrom > MaxLineLength + 1) // + 1: a carriage return may still come before the feed
            throw LineTooLong();
        // A closed peer is reported only once the socket holds nothing more and no whole line is
        // left.
        if (peerClosed && socket->bytesAvailable() == 0)
            throw std::runtime_error("Connection closed gracefully");
        // An empty result means there is no whole line yet.
        return {};
    }
    const qsizetype end = nextLineEnd();
    // For example, with input "AB\r\nC" and readFrom 0, end is 3, the line "AB\r" becomes "AB",
    // and readFrom moves to 4.
    QByteArray line = input.mid(readFrom, end - readFrom);
    readFrom = end + 1;
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.size() > MaxLineLength)
        throw LineTooLong();
    return FromAscii(line);
}

void TcpLineClient::Write(const QString &text)
{
    if (!connected)
        throw std::runtime_error("Not connected");
    const QByteArray bytes = ToAscii(text);
    if (socket->write(bytes) != bytes.size())
        throw std::runtime_error("Write failed");
    socket->flush();
}

void TcpLineClient::WriteLine(const QString &text) { Write(text + QStringLiteral("\r\n")); }

QByteArray TcpLineClient::ToAscii(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(c.unicode() > 127 ? '?' : static_cast<char>(c.unicode()));
    return bytes;
}

QString TcpLineClient::FromAscii(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(static_cast<unsigned char>(byte) > 127 ? QChar(u'?') : QChar(static_cast<char16_t>(byte)));
    return text;
}

void TcpLineClient::onConnected()
{
    connectTimer->stop();
    connecting = false;
    connected = true;
    // Turns off Nagle's delay so each short command is sent at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit Connected();
}

void TcpLineClient::onSocketError()
{
    // During an attempt, any error fails it. Once connected, only a remote close is acted on, and
    // it is handled as a peer close.
    if (connecting)
        failConnect(socket->errorString());
    else if (connected && socket->error() == QAbstractSocket::RemoteHostClosedError)
        onPeerClosed();
}

void TcpLineClient::onTimeout()
{
    if (connecting)
        failConnect(QStringLiteral("Connection timed out"));
}

void TcpLineClient::failConnect(const QString &reason)
{
    // connecting is cleared first, so a timeout or error that arrives after this finds nothing to
    // fail.
    connecting = false;
    connectTimer->stop();
    socket->abort();
    emit ConnectFailed(reason);
}

void TcpLineClient::onReadyRead()
{
    pull();
    emit InputReady();
}

void TcpLineClient::onPeerClosed()
{
    if (!connected || peerClosed)
        return;
    // Pulls what is left before marking the peer closed, so ReadLine can still hand out the lines
    // already received.
    pull();
    peerClosed = true;
    emit InputReady();
}
