/*
 * Runs the simulated thermostat: a TCP server on a loopback address gives each accepted connection
 * a Client. The Client's input is cut into frames or, in command mode, into command lines. Each
 * frame is recorded, decoded and passed to the handler registered for its code. The handler's
 * lines go back through answer and send, where Behaviour can silence, corrupt, lengthen, delay,
 * split or cut the replies. Handlers are registered from the constructor, and a later registration
 * for the same frame code replaces an earlier one. Rebuilding the server aborts every open
 * connection.
 */
#include "sim/simthermostat.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "link/frames.h"
#include "sim/simclient.h"
#include "sim/simloopback.h"

namespace {
constexpr int SplitPieceChars = 3;
constexpr int SplitPieceDelayMs = 5;
// One character more than the longest line the tool accepts.
constexpr int OverlongLineChars = 16385;
} // namespace

// The status payload goes out in this order: room temperature, set point, mode, season, a zero
// byte, next change, holiday days, weekday, hour, minute, manual temperature, web and delta. The
// words go through Frames::AppendWord, and every other field is cut to its low byte.
std::vector<std::uint8_t> SimStatus::Bytes() const
{
    std::vector<std::uint8_t> bytes;
    Frames::AppendWord(bytes, roomTemp);
    Frames::AppendWord(bytes, setPoint);
    bytes.push_back(static_cast<std::uint8_t>(mode));
    bytes.push_back(static_cast<std::uint8_t>(season));
    bytes.push_back(0);
    Frames::AppendWord(bytes, nextChange);
    bytes.push_back(static_cast<std::uint8_t>(holidayDays));
    bytes.push_back(static_cast<std::uint8_t>(weekday));
    bytes.push_back(static_cast<std::uint8_t>(hour));
    bytes.push_back(static_cast<std::uint8_t>(minute));
    Frames::AppendWord(bytes, manualTemp);
    bytes.push_back(static_cast<std::uint8_t>(web));
    bytes.push_back(static_cast<std::uint8_t>(delta));
    return bytes;
}

QStringList SimThermostat::textReply(MessageCode code, const QString &text)
{
    // The Latin-1 text is cut to Frames::MaxDataBytes bytes, so a long name or MAC arrives
    // truncated.
    const QByteArray bytes = text.toLatin1().left(Frames::MaxDataBytes);
    return {Frames::Build(code, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))};
}

SimThermostat::SimThermostat(QObject *parent) : QObject(parent) { installDefaultHandlers(); }

SimThermostat::~SimThermostat() { CloseConnections(); }

void SimThermostat::installDefaultHandlers()
{
    OnFrame(MessageCode::Status,
            [this](const Packet &) { return QStringList{Frames::Build(MessageCode::Status, status.Bytes())}; });
    OnFrame(MessageCode::Name, [this](const Packet &) { return textReply(MessageCode::Name, name); });
    // Writes the thermostat acknowledges with an empty frame of the same code: clock, day and
    // Jolly programs, settings, name write, advanced settings.
    const auto acknowledge = [this](int code) {
        OnFrame(code, [code](const Packet &) { return QStringList{Frames::Build(static_cast<std::uint8_t>(code))}; });
    };
    // The acknowledgements come first, so the install calls below can replace them with handlers
    // that also store the data.
    for (int code = Code(MessageCode::Clock); code <= Code(MessageCode::JollyProgram); ++code)
        acknowledge(code);
    for (const MessageCode code : {MessageCode::Settings, MessageCode::NameWrite, MessageCode::Advanced})
        acknowledge(Code(code));
    // The closing message is not answered.
    OnFrame(MessageCode::Closing, [](const Packet &) { return QStringList{}; });
    installSettingsHandlers();
    installProgramHandlers();
    installModuleHandlers();
    installNameHandlers();
}

bool SimThermostat::Listen(const QString &addressText, quint16 listenPort, QString *error)
{
    if (!CheckListenAddress(addressText, error))
        return false;
    address = addressText;
    port = listenPort;
    startListening();
    // Under Refuse no server exists, so Listen succeeds without listening. Otherwise a failed
    // listen, such as a port already in use, returns the server's error.
    if (behaviour != Behaviour::Refuse && !server->isListening()) {
        if (error)
            *error = server->errorString();
        return false;
    }
    return true;
}

void SimThermostat::SetBehaviour(Behaviour newBehaviour)
{
    // Only Refuse and Unanswered change how the port listens, so the server is rebuilt only when
    // moving into or out of either one. The other behaviours take effect from the next reply.
    // Before Listen the address is empty, so nothing is rebuilt.
    const bool listeningChanges = newBehaviour == Behaviour::Refuse || newBehaviour == Behaviour::Unanswered
                                  || behaviour == Behaviour::Refuse || behaviour == Behaviour::Unanswered;
    behaviour = newBehaviour;
    if (listeningChanges && !address.isEmpty())
        startListening();
}

void SimThermostat::startListening()
{
    // Accepted sockets belong to the thermostat, not to the server, so they are aborted here
    // rather than removed with the server.
    CloseConnections();
    delete backlogFiller;
    backlogFiller = nullptr;
    delete server;
    server = nullptr;
    if (behaviour == Behaviour::Refuse)
        return;
    server = new QTcpServer(this);
    connect(server, &QTcpServer::newConnection, this, &SimThermostat::accept);
    if (behaviour == Behaviour::Unanswered)
        server->setListenBacklogSize(0);
    server->listen(QHostAddress(address), port);
    if (behaviour == Behaviour::Unanswered)
        fillBacklog();
}

// With accepting paused and a backlog of one taken by our own connection, the system drops
// every further connection request unanswered, as a host that is not there would.
void SimThermostat::fillBacklog()
{
    server->pauseAccepting();
    backlogFiller = new QTcpSocket(this);
    backlogFiller->connectToHost(QHostAddress(address), port);
    backlogFiller->waitForConnected(1000); // loopback: done at once
}

void SimThermostat::OnFrame(int code, FrameHandler handler) { frameHandlers.insert(code, std::move(handler)); }

void SimThermostat::OnFrame(MessageCode code, FrameHandler handler) { OnFrame(Code(code), std::move(handler)); }

void SimThermostat::OnCommand(const QString &prefix, CommandHandler handler)
{
    // Prepending makes the newest handler the first one takeCommand tries, and takeCommand stops
    // at the first match. A later OnCommand for the same words therefore wins.
    commandHandlers.prepend({prefix, std::move(handler)});
}

void SimThermostat::accept()
{
    // nextPendingConnection returns null once the queue is empty, so each connection queued since
    // the signal is taken.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        ++connectionCount;
        socket->setParent(this); // outlives a server replaced by SetBehaviour
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto *client = new Client;
        client->socket = socket;
        clients.append(client);
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { readFrom(*client); });
        // The Client is freed at once. Its socket is deleted later because the socket is the one
        // emitting this signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, client] {
            clients.removeOne(client);
            client->socket->deleteLater();
            delete client;
        });
        if (reportOnConnect)
            reportConnection(socket);
    }
}

void SimThermostat::readFrom(Client &client)
{
    // While a lone "$$$" waits for its guard time, nothing is parsed. Otherwise frames or commands
    // are taken until a call takes nothing, so several frames in one read are each answered. A
    // command can switch the mode inside the loop: "exit" hands the rest of the input to frame
    // parsing.
    client.input.append(client.socket->readAll());
    if (awaitEscape(client))
        return;
    while (client.commandMode ? takeCommand(client) : takeFrame(client)) {
    }
}

void SimThermostat::record(const QString &message)
{
    received.append(message);
    emit MessageReceived(message);
}

// Frame mode: frames arrive without a line end, so each is cut at its "#". Returns whether
// anything was taken from the input.
bool SimThermostat::takeFrame(Client &client)
{
    // Bytes before the first '*' are dropped together with the frame, and an incomplete frame
    // stays buffered. For example, input "xx*AB#*C" records "*AB#" and keeps "*C".
    const qsizetype start = client.input.indexOf('*');
    const qsizetype end = start < 0 ? -1 : client.input.indexOf('#', start);
    if (end < 0)
        return false;
    const QString frame = QString::fromLatin1(client.input.mid(start, end - start + 1));
    client.input.remove(0, end + 1);
    record(frame);
    try {
        const std::optional<Packet> request = Frames::Decode(frame);
        // A frame that decodes to nothing, or whose code has no handler, is recorded but left
        // unanswered. It still counts as taken.
        if (request && frameHandlers.contains(request->code))
            answer(client, frameHandlers.value(request->code)(*request));
    } catch (const Frames::ConversionError &) {
        // A frame the thermostat cannot read goes unanswered.
    }
    return true;
}

void SimThermostat::answer(Client &client, const QStringList &lines, const QByteArray &tail)
{
    // An empty reply with no tail, such as the Closing handler's, sends nothing, and Silent sends
    // nothing at all. BadFrame and OverlongLine replace each line but keep the number of lines.
    if ((lines.isEmpty() && tail.isEmpty()) || behaviour == Behaviour::Silent)
        return;
    QByteArray bytes;
    for (const QString &line : lines) {
        if (behaviour == Behaviour::BadFrame)
            bytes += "*MK16G0*#\r\n";
        else if (behaviour == Behaviour::OverlongLine)
            bytes += QByteArray(OverlongLineChars, 'A') + "\r\n";
        else
            bytes += line.toLatin1() + "\r\n";
    }
    bytes += tail;
    QTcpSocket *socket = client.socket;
    // client.replies counts only under CloseMidBatch. The reply that reaches closeAfterReplies is
    // still sent, and then the connection closes. With 3, the third reply arrives and the link
    // drops.
    const bool closeAfter = behaviour == Behaviour::CloseMidBatch && ++client.replies >= closeAfterReplies;
    const auto deliver = [this, socket, bytes, closeAfter] {
        send(socket, bytes);
        if (closeAfter)
            socket->disconnectFromHost();
    };
    // A delayed reply runs on a timer whose context is the socket, so it is dropped if the socket
    // goes first. The lambda carries its own copy of the bytes.
    if (replyDelayMs > 0)
        QTimer::singleShot(replyDelayMs, socket, deliver);
    else
        deliver();
}

void SimThermostat::send(QTcpSocket *socket, const QByteArray &bytes)
{
    if (behaviour != Behaviour::SplitReply) {
        socket->write(bytes);
        return;
    }
    // SplitReply writes SplitPieceChars bytes every SplitPieceDelayMs. A 7-byte reply goes out as
    // 3, 3 and 1 bytes at 0, 5 and 10 ms.
    for (qsizetype at = 0, piece = 0; at < bytes.size(); at += SplitPieceChars, ++piece) {
        const QByteArray part = bytes.mid(at, SplitPieceChars);
        QTimer::singleShot(static_cast<int>(piece) * SplitPieceDelayMs, socket,
                           [socket, part] { socket->write(part); });
    }
}

void SimThermostat::SendConnectionReport()
{
    for (Client *client : clients)
        reportConnection(client->socket);
}

void SimThermostat::reportConnection(QTcpSocket *socket)
{
    // The report bypasses answer, so Silent, BadFrame and the reply delay do not touch it, but
    // SplitReply still splits it.
    send(socket, Frames::Build(MessageCode::ConnectionReport).toLatin1() + "\r\n");
}

void SimThermostat::CloseConnections()
{
    const QList<Client *> open = clients; // each abort removes its client from the list
    for (Client *client : open)
        client->socket->abort();
}
