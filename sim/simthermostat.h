#pragma once

// tepidora-sim: a simulated thermostat with its Wi-Fi module, listening on a loopback address.
// It answers the thermostat's frames from a settable state and can be told to misbehave.
// Used by the console program and, in-process, by the tests.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "link/messagecodes.h"
#include "link/packets.h"
#include "sim/simbeacons.h"
#include "sim/simprograms.h"

class QTcpServer;
class QTcpSocket;

// What the status reply reports (temperatures in tenths of a degree).
struct SimStatus {
    int roomTemp = 215;
    int setPoint = 200;
    int mode = 1;            // 0 manual, 1 auto, 2 Jolly, 3 holiday
    int season = 1;          // 0 summer, 1 winter
    int nextChange = 0xFFFF; // week minute of the next program change, 0xFFFF none
    int holidayDays = 0;
    int weekday = 1; // 1 Monday ... 7 Sunday
    int hour = 7;
    int minute = 5;
    int manualTemp = 180;
    int web = 0; // 0 off, any other value on
    int delta = 5;

    std::vector<std::uint8_t> Bytes() const;
};

// The advanced settings: what the advanced-settings request (code 0x1B) reports.
struct SimAdvanced {
    int correction = -5; // tenths of a degree, -128 to 127
    int sensitivity = 1; // 0 high, 1 medium, 2 low

    std::vector<std::uint8_t> Bytes() const;
};

// The date of the thermostat's clock, as the last clock message set it; the day of the week
// and the time are in SimStatus.
struct SimDate {
    int year = 13; // year mod 1000
    int month = 1;
    int day = 1;
};

// The Wi-Fi module's network settings, as "get wlan", "get ip" and "get dns" list them and the
// set commands change them.
struct SimModuleSettings {
    QString ssid = QStringLiteral("Rete di casa");
    QString passPhrase = QStringLiteral("tepidora-prova");
    int dhcp = 0; // 0 off, 1 on, 2 auto-IP, 3 cache
    QString ipAddress = QStringLiteral("192.168.1.50");
    QString gateway = QStringLiteral("192.168.1.1");
    QString dns = QStringLiteral("192.168.1.1");
};

class SimThermostat : public QObject {
    Q_OBJECT
public:
    enum class Behaviour {
        Normal,
        Refuse,        // not listening: every connection attempt is refused
        Unanswered,    // connection attempts get no answer at all (they time out)
        Silent,        // accepts and reads, never answers
        CloseMidBatch, // closes the connection after closeAfterReplies replies
        BadFrame,      // answers with a frame holding a non-hexadecimal digit
        OverlongLine,  // answers with a line longer than the tool accepts
        SplitReply,    // sends each reply in small pieces, a few milliseconds apart
    };
    static constexpr quint16 DefaultPort = 2000;

    // Reply lines for one received frame; none for no reply.
    using FrameHandler = std::function<QStringList(const Packet &request)>;
    // Reply lines for one module command line in command mode.
    using CommandHandler = std::function<QStringList(const QString &command)>;

    explicit SimThermostat(QObject *parent = nullptr);
    ~SimThermostat() override;

    // Listens on address:port; refuses any address outside 127.0.0.0/8.
    bool Listen(const QString &address, quint16 port = DefaultPort, QString *error = nullptr);
    void SetBehaviour(Behaviour behaviour);
    Behaviour CurrentBehaviour() const { return behaviour; }

    // Answers frames of this code (replacing any earlier handler), or module commands that are
    // this text or start with it and a blank, in command mode (before any earlier handler).
    void OnFrame(int code, FrameHandler handler);
    void OnFrame(MessageCode code, FrameHandler handler);
    void OnCommand(const QString &prefix, CommandHandler handler);

    // Sends a connection report (code 0x14) on every open connection.
    void SendConnectionReport();
    bool reportOnConnect = false; // sends a connection report on every new connection
    // Closes every open connection.
    void CloseConnections();

    SimStatus status;
    SimAdvanced advanced;
    SimDate date;
    QString mac = QStringLiteral("0006661a2b3c"); // what the MAC request (code 0x18) reports
    QString name = QStringLiteral("Simulatore");
    int closeAfterReplies = 1; // CloseMidBatch
    int replyDelayMs = 0;      // every reply waits this long
    SimPrograms programs;      // stored by the program messages, answered to the read requests
    SimModuleSettings module;
    int escapeGuardMs = 250; // "$$$" opens command mode after this long with nothing after it

    // Beacons (sim/simbeacons.cpp): from the listening address to target:port, at once and then
    // every second, naming the simulator's name; the target must be a loopback address.
    bool StartBeacons(const QString &target, quint16 port, SimBeaconSender::Kind kind = SimBeaconSender::Kind::Binary,
                      QString *error = nullptr);
    void StopBeacons();
    int BeaconsSent() const;

    // What the tool sent: frames and module commands, in order of arrival.
    const QStringList &Received() const { return received; }
    void ForgetReceived() { received.clear(); } // a long run keeps only what it still looks at
    int ConnectionCount() const { return connectionCount; }
    int OpenConnections() const { return static_cast<int>(clients.size()); }

signals:
    void MessageReceived(const QString &message);

private:
    struct Client;
    void startListening();
    void fillBacklog();
    void accept();
    void readFrom(Client &client);
    bool takeFrame(Client &client);
    bool takeCommand(Client &client);
    bool awaitEscape(Client &client);
    void enterCommandMode(Client &client);
    void reportConnection(QTcpSocket *socket);
    void record(const QString &message);
    // Sends the lines, each with CR LF, then the tail as it stands (the module's prompt).
    void answer(Client &client, const QStringList &lines, const QByteArray &tail = {});
    void send(QTcpSocket *socket, const QByteArray &bytes);
    // The reply carrying a text, one Latin-1 byte per character, cut to what a frame holds.
    static QStringList textReply(MessageCode code, const QString &text);
    void installDefaultHandlers();
    void installSettingsHandlers(); // sim/simsettings.cpp
    void installProgramHandlers();  // sim/simprograms.cpp
    void installModuleHandlers();   // sim/simmodule.cpp
    void installNameHandlers();     // sim/simnames.cpp

    QTcpServer *server = nullptr;
    QTcpSocket *backlogFiller = nullptr;
    QString address;
    quint16 port = DefaultPort;
    Behaviour behaviour = Behaviour::Normal;
    QHash<int, FrameHandler> frameHandlers;
    QList<QPair<QString, CommandHandler>> commandHandlers;
    QList<Client *> clients;
    QStringList received;
    int connectionCount = 0;
    SimBeaconSender *beacons = nullptr;
};
