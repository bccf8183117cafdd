// The simulated Wi-Fi module's command mode, as a serial Wi-Fi module offers it on its TCP port:
// "$$$" alone opens it ("CMD"); each command line is echoed, answered, and followed by the
// prompt; "exit" answers "EXIT" and hands the connection back to the thermostat's frames.
// The settings it lists are the ones set last.

#include <QHostAddress>
#include <QTcpSocket>
#include <algorithm>
#include <functional>

#include "sim/simclient.h"
#include "sim/simthermostat.h"

namespace {
// The prompt comes without a line end: the echo of the next command completes its line.
const QByteArray Prompt = "<2.45> ";
const QByteArray Escape = "$$$";
const QStringList DhcpNames{QStringLiteral("OFF"), QStringLiteral("ON"), QStringLiteral("AUTOIP"),
                            QStringLiteral("CACHE")};
constexpr int MaxSsidChars = 32;
constexpr int MaxPassPhraseChars = 64;

QStringList badArgs() { return {QStringLiteral("ERR: Bad Args")}; }
QStringList aok() { return {QStringLiteral("AOK")}; }

bool isDottedQuad(const QString &text)
{
    const QHostAddress address(text);
    return address.protocol() == QAbstractSocket::IPv4Protocol && text.count(u'.') == 3;
}

// Where the first line ends: its carriage return or line feed, or -1 while it has none.
qsizetype lineEnd(const QByteArray &input)
{
    const auto end = std::find_if(input.begin(), input.end(), [](char c) { return c == '\r' || c == '\n'; });
    return end == input.end() ? -1 : end - input.begin();
}

// The argument after the command's words: "set wlan ssid Casa mia" gives "Casa mia".
QString argumentOf(const QString &command, const QString &words) { return command.mid(words.size() + 1); }
} // namespace

void SimThermostat::installModuleHandlers()
{
    OnCommand(QStringLiteral("get wlan"), [this](const QString &) {
        return QStringList{QStringLiteral("SSID=") + module.ssid,
                           QStringLiteral("Chan=0"),
                           QStringLiteral("Join=1"),
                           QStringLiteral("Auth=WPA2"),
                           QStringLiteral("Passphrase=") + module.passPhrase,
                           QStringLiteral("TxPower=0")};
    });
    OnCommand(QStringLiteral("get ip"), [this](const QString &) {
        return QStringList{QStringLiteral("IF=UP"),
                           QStringLiteral("DHCP=") + DhcpNames.value(module.dhcp),
                           QStringLiteral("IP=%1:%2").arg(module.ipAddress).arg(port),
                           QStringLiteral("NM=255.255.255.0"),
                           QStringLiteral("GW=") + module.gateway,
                           QStringLiteral("HOST=0.0.0.0:2000"),
                           QStringLiteral("PROTO=TCP,"),
                           QStringLiteral("BACKUP=0.0.0.0")};
    });
    OnCommand(QStringLiteral("get dns"), [this](const QString &) {
        return QStringList{QStringLiteral("DNS=") + module.dns, QStringLiteral("Name=dns2"),
                           QStringLiteral("Backup=backup2")};
    });

    // A set command with a text argument: kept when it passes the module's check.
    const auto onSet = [this](const QString &words, QString SimModuleSettings::*setting,
                              std::function<bool(const QString &)> accepts) {
        OnCommand(words, [this, words, setting, accepts](const QString &command) {
            const QString value = argumentOf(command, words);
            if (!accepts(value))
                return badArgs();
            module.*setting = value;
            return aok();
        });
    };
    onSet(QStringLiteral("set wlan ssid"), &SimModuleSettings::ssid,
          [](const QString &value) { return value.size() <= MaxSsidChars; });
    onSet(QStringLiteral("set wlan phrase"), &SimModuleSettings::passPhrase,
          [](const QString &value) { return value.size() <= MaxPassPhraseChars; });
    onSet(QStringLiteral("set ip address"), &SimModuleSettings::ipAddress, isDottedQuad);
    onSet(QStringLiteral("set ip gateway"), &SimModuleSettings::gateway, isDottedQuad);
    onSet(QStringLiteral("set dns address"), &SimModuleSettings::dns, isDottedQuad);

    OnCommand(QStringLiteral("set ip dhcp"), [this](const QString &command) {
        bool isNumber = false;
        const int mode = argumentOf(command, QStringLiteral("set ip dhcp")).toInt(&isNumber);
        if (!isNumber || mode < 0 || mode >= DhcpNames.size())
            return badArgs();
        module.dhcp = mode;
        return aok();
    });
    OnCommand(QStringLiteral("save"), [](const QString &) { return QStringList{QStringLiteral("Storing in config")}; });
    OnCommand(QStringLiteral("exit"), [](const QString &) { return QStringList{QStringLiteral("EXIT")}; });
}

// "$$$" opens command mode only when it comes alone: it is all the input there is, and nothing
// follows during the guard time. Bytes arriving meanwhile make it plain data for the thermostat.
// Returns whether the input waits for the guard time to pass.
bool SimThermostat::awaitEscape(Client &client)
{
    if (client.escapeGuard)
        client.escapeGuard->stop();
    if (client.commandMode || client.input != Escape)
        return false;
    if (!client.escapeGuard) {
        client.escapeGuard = std::make_unique<QTimer>();
        client.escapeGuard->setSingleShot(true);
        connect(client.escapeGuard.get(), &QTimer::timeout, this, [this, &client] { enterCommandMode(client); });
    }
    client.escapeGuard->start(escapeGuardMs);
    return true;
}

void SimThermostat::enterCommandMode(Client &client)
{
    client.input.clear();
    client.commandMode = true;
    record(QString::fromLatin1(Escape));
    answer(client, {QStringLiteral("CMD")});
}

// Command mode: a command ends at a carriage return or a line feed (CR LF is one end). The
// echo, the answer and the prompt go out together; "exit" has no prompt after it.
bool SimThermostat::takeCommand(Client &client)
{
    const qsizetype end = lineEnd(client.input);
    if (end < 0)
        return false;
    const QString command = QString::fromLatin1(client.input.left(end));
    const qsizetype endLength = client.input.mid(end, 2) == "\r\n" ? 2 : 1;
    client.input.remove(0, end + endLength);
    if (command.isEmpty())
        return true;
    record(command);
    QStringList reply{QStringLiteral("ERR: ?-Cmd")};
    for (const auto &[words, handler] : std::as_const(commandHandlers))
        if (command == words || command.startsWith(words + u' ')) {
            reply = handler(command);
            break;
        }
    const bool leaving = command == QStringLiteral("exit");
    if (leaving)
        client.commandMode = false;
    answer(client, QStringList{command} + reply, leaving ? QByteArray() : Prompt);
    return true;
}
