#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <stdexcept>

class QTcpSocket;
class QTimer;

// The connection to a thermostat's port 2000, offering the operations the link relies on:
// connect with a time-out, read line, write, write line. Connecting never blocks: the outcome
// arrives as Connected or ConnectFailed. Received bytes are kept until read as lines, at most
// InputLimit of them: the rest waits in the socket, and a peer that sends faster than the lines
// are read is held back by TCP instead of filling the memory.
class TcpLineClient : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 Port = 2000;
    static constexpr int ConnectTimeoutMs = 2000;
    static constexpr int MaxLineLength = 16384;
    static constexpr qint64 InputLimit = 4 * MaxLineLength;

    // What ReadLine throws for a line longer than MaxLineLength.
    class LineTooLong : public std::runtime_error {
    public:
        LineTooLong() : std::runtime_error("Max line length exceeded") {}
    };

    explicit TcpLineClient(QObject *parent = nullptr);
    void SetHost(const QString &host);
    QString Host() const;

    // Starts connecting to Host() on Port; gives up after ConnectTimeoutMs.
    void Connect();
    bool IsConnecting() const;
    bool IsConnected() const;
    // Closes at once without any farewell; Disconnected is emitted before this returns when a
    // connection was open. A connect in progress is abandoned without any signal.
    void Disconnect();

    void DiscardInput();
    // Whether a whole line is waiting to be read.
    bool HasLine();
    // The next whole line, cut at a line feed with a carriage return before it dropped, or an
    // empty text while no whole line is there. Throws LineTooLong when a line exceeds
    // MaxLineLength, or std::runtime_error when the peer has closed the connection and no whole
    // line is left.
    QString ReadLine();
    // Sends the text as ASCII (a character above 127 as "?"), nothing appended; throws when
    // no connection is open.
    void Write(const QString &text);
    void WriteLine(const QString &text);

    // Bytes a character above 127 becomes on the wire, and a received byte above 127 is read as.
    static QByteArray ToAscii(const QString &text);
    static QString FromAscii(const QByteArray &bytes);

signals:
    void Connected();
    void ConnectFailed(const QString &reason);
    void Disconnected();
    // Data arrived, or the peer closed the connection: the next ReadLine has something to say.
    void InputReady();

private:
    void onConnected();
    void onSocketError();
    void onTimeout();
    void onReadyRead();
    void onPeerClosed();
    void failConnect(const QString &reason);
    // Moves received bytes from the socket into input, as far as InputLimit allows.
    void pull();
    qsizetype nextLineEnd() const { return input.indexOf('\n', readFrom); }

    QString host;
    QTcpSocket *socket = nullptr;
    QTimer *connectTimer = nullptr;
    QByteArray input;
    qsizetype readFrom = 0; // input before this has been read: dropped at the next pull
    bool connecting = false;
    bool connected = false;
    bool peerClosed = false;
};
