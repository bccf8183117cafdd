// The Wi-Fi module's command texts and the rules that read its replies.
#include <QTest>

#include "link/cmdreplyrules.h"
#include "link/modulecommands.h"

using Module::ReplyEffects;

namespace {
// Sample field values as a user might type them: blanks in the name and pass phrase, and DHCP off.
const Module::Fields Typed{.netName = QStringLiteral("Casa mia"),
                           .passPhrase = QStringLiteral("segreta 1"),
                           .ipAddress = QStringLiteral("192.168.1.10"),
                           .gateway = QStringLiteral("192.168.1.1"),
                           .dns = QStringLiteral("8.8.8.8"),
                           .useDhcp = false};

// A captureless lambda converts to this function pointer, so each row can change one field of a
// copy of Typed.
Module::Fields with(void (*change)(Module::Fields &))
{
    Module::Fields fields = Typed;
    change(fields);
    return fields;
}

// The effects of a reply, built field by field in the table below.
struct Expect {
    ReplyEffects effects;
    Expect &ends()
    {
        effects.endWait = true;
        return *this;
    }
    Expect &netName(const QString &text)
    {
        effects.netName = text;
        return *this;
    }
    Expect &passPhrase(const QString &text)
    {
        effects.passPhrase = text;
        return *this;
    }
    Expect &gateway(const QString &text)
    {
        effects.gateway = text;
        return *this;
    }
    Expect &dhcp(bool on)
    {
        effects.useDhcp = on;
        return *this;
    }
    Expect &ipAddress(const QString &text)
    {
        effects.ipAddress = text;
        return *this;
    }
    Expect &dns(const QString &text)
    {
        effects.dns = text;
        return *this;
    }
    Expect &leaves()
    {
        effects.leaveCommandMode = true;
        return *this;
    }
    operator ReplyEffects() const { return effects; }
};
} // namespace

class TestModuleCommands : public QObject {
    Q_OBJECT
private slots:
    void commandTexts_data();
    void commandTexts();
    void lineBreaksNeverSplitACommand_data();
    void lineBreaksNeverSplitACommand();
    void replyRules_data();
    void replyRules();
};

// Tasks that are not module commands expect an empty optional. This includes the closing message,
// which goes out as a frame.
void TestModuleCommands::commandTexts_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<Module::Fields>("fields");
    QTest::addColumn<std::optional<QString>>("text");
    const auto row = [](const char *name, Task task, const Module::Fields &fields, const char *text) {
        QTest::newRow(name) << task << fields << std::optional<QString>(QString::fromUtf8(text));
    };
    row("enter command mode", Task::EnterCommandMode, Typed, "$$$");
    row("get wlan", Task::GetWlan, Typed, "get wlan");
    row("get ip", Task::GetIp, Typed, "get ip");
    row("get dns", Task::GetDns, Typed, "get dns");
    row("ssid with blanks", Task::SetSsid, Typed, "set wlan ssid Casa mia");
    // An empty name still keeps the blank after "ssid".
    row("empty ssid keeps the blank", Task::SetSsid, with([](Module::Fields &f) { f.netName.clear(); }),
        "set wlan ssid ");
    row("pass phrase", Task::SetPassPhrase, Typed, "set wlan phrase segreta 1");
    // The typed address goes into the command as it stands, with no address check.
    row("address as typed, unchecked", Task::SetIpAddress, with([](Module::Fields &f) { f.ipAddress = "not an ip"; }),
        "set ip address not an ip");
    row("gateway", Task::SetGateway, Typed, "set ip gateway 192.168.1.1");
    row("dns", Task::SetDns, Typed, "set dns address 8.8.8.8");
    row("dhcp off", Task::SetDhcp, Typed, "set ip dhcp 0");
    // DHCP on is sent as 3, and off as 0.
    row("dhcp on", Task::SetDhcp, with([](Module::Fields &f) { f.useDhcp = true; }), "set ip dhcp 3");
    row("accents pass to the line client", Task::SetSsid, with([](Module::Fields &f) { f.netName = "Caffè"; }),
        "set wlan ssid Caffè");
    row("save", Task::SaveModuleSettings, Typed, "save");
    row("exit", Task::ExitCommandMode, Typed, "exit");
    QTest::newRow("closing message is a frame, not a command")
        << Task::LeaveCommandMode << Typed << std::optional<QString>();
    QTest::newRow("thermostat request") << Task::StatusRequest << Typed << std::optional<QString>();
}

void TestModuleCommands::commandTexts()
{
    QFETCH(Task, task);
    QFETCH(Module::Fields, fields);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(Module::CommandText(task, fields), text);
}

// CR and LF are removed from the typed value, not replaced, so a pasted second command joins the
// value instead of reaching the module as its own line. Tabs are kept.
void TestModuleCommands::lineBreaksNeverSplitACommand_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("pasted with a trailing line break") << Task::SetSsid << "Casa mia\r\n"
                                                       << QStringLiteral("set wlan ssid Casa mia");
    QTest::newRow("second command pasted after the name")
        << Task::SetSsid << "Casa\r\nfactory RESET" << QStringLiteral("set wlan ssid Casafactory RESET");
    QTest::newRow("bare line feed") << Task::SetPassPhrase << "abc\ndef" << QStringLiteral("set wlan phrase abcdef");
    QTest::newRow("bare carriage return")
        << Task::SetGateway << "1.2.3.4\rreboot" << QStringLiteral("set ip gateway 1.2.3.4reboot");
    QTest::newRow("only line breaks") << Task::SetDns << "\n\r\n" << QStringLiteral("set dns address ");
    QTest::newRow("tab stays") << Task::SetIpAddress << "a\tb" << QStringLiteral("set ip address a\tb");
}

void TestModuleCommands::lineBreaksNeverSplitACommand()
{
    QFETCH(Task, task);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    // The same text fills all five text fields, so whichever field a task reads, it gets the typed
    // value.
    const Module::Fields fields{typed, typed, typed, typed, typed, false};
    const std::optional<QString> command = Module::CommandText(task, fields);
    QVERIFY(command);
    QCOMPARE(*command, text);
}

// Each row is one line from the module, the last command exactly as it was sent, and the effects
// expected from that line. The echo test needs the command to tell an echo from a real reply.
void TestModuleCommands::replyRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("lastCommand"); // as it went on the wire
    QTest::addColumn<ReplyEffects>("effects");
    const auto row = [](const char *name, const QString &line, const QString &lastCommand,
                        const ReplyEffects &effects) { QTest::newRow(name) << line << lastCommand << effects; };
    row("CMD ends the wait", "CMD", "$$$", Expect().ends());
    // AOK counts only in all upper or all lower case and with nothing after it.
    row("AOK", "AOK", "set ip dhcp 0", Expect().ends());
    row("aok", "aok", "set ip dhcp 0", Expect().ends());
    row("AOK with a blank is not AOK", "AOK ", "set ip dhcp 0", {});
    row("Aok in mixed case", "Aok", "set ip dhcp 0", {});
    row("storing in config", "Storing in config", "save", Expect().ends());
    // Once "in config" matches, the rest of the line is not checked for other keys.
    row("in config stops the rules after it", "Storing in config SSID=x", "save", Expect().ends());
    row("SSID with blanks", "SSID=Casa di Mario ", "get wlan", Expect().netName("Casa di Mario "));
    // SSID= takes everything after it to the end of the line, including blanks and further keys.
    row("SSID takes the rest of its line", "SSID=a SSID=b", "get wlan", Expect().netName("a SSID=b"));
    row("pass phrase ends the wait", "Passphrase=segreta", "get wlan", Expect().ends().passPhrase("segreta"));
    row("empty pass phrase ends the wait and empties", "Passphrase=", "get wlan", Expect().ends().passPhrase(""));
    row("gateway", "GW=192.168.1.1", "get ip", Expect().gateway("192.168.1.1"));
    row("DHCP=OFF unchecks", "DHCP=OFF", "get ip", Expect().dhcp(false));
    row("DHCP=ON checks", "DHCP=ON", "get ip", Expect().dhcp(true));
    // Only exactly "OFF" unchecks DHCP. Any other value, even lower-case "off", checks it.
    row("DHCP=off in lower case checks", "DHCP=off", "get ip", Expect().dhcp(true));
    row("DHCP=CACHE checks", "DHCP=CACHE", "get ip", Expect().dhcp(true));
    // IP= is read only up to a colon, and with no colon it has no effect.
    row("IP up to the colon", "IP=192.168.1.10:2000", "get ip", Expect().ipAddress("192.168.1.10"));
    row("IP= without a colon changes nothing", "IP=192.168.1.10", "get ip", {});
    row("IP= with nothing before the colon", "IP=:2000", "get ip", Expect().ipAddress(""));
    // BACKUP ends the wait for "get ip", and Backup ends it for "get dns". Each is the last line
    // of the listing in the generated seeds.
    row("BACKUP ends the wait", "BACKUP=0.0.0.0", "get ip", Expect().ends());
    row("DNS", "DNS=8.8.8.8", "get dns", Expect().dns("8.8.8.8"));
    row("Backup ends the wait", "Backup=backup2", "get dns", Expect().ends());
    row("EXIT leaves command mode", "EXIT", "exit", Expect().ends().leaves());
    // Only the upper-case EXIT is the module's reply. The lower-case line is the echo of the
    // command that was sent.
    row("exit in lower case is the echo", "exit", "exit", {});
    row("prompt and echo", "<2.45> get ip", "get ip", {});
    row("listing line no rule names", "NM=255.255.255.0", "get ip", {});
    // Keys count only at the start of a line, so IP= is not found inside a DHCP line.
    row("DHCP= and IP= are different keys", "DHCP=ON:1", "get ip", Expect().dhcp(true));
    row("HOST line with a colon but no IP=", "HOST=0.0.0.0:2000", "get ip", {});

    // A typed value never changes another field or ends a command's wait: neither in the
    // echo of the command that sets it nor in the listing that shows it.
    const QString keys("GW=10.0.0.1 DNS=10.0.0.2 IP=10.0.0.3:1");
    // A line counts as an echo when it is the last command, either alone or after a prompt. Its
    // whole text is then passed over, so a value holding a key name cannot set another field or
    // end a wait.
    row("echo of a name holding Passphrase=", "set wlan ssid WLAN-Passphrase=guest",
        "set wlan ssid WLAN-Passphrase=guest", {});
    row("echo after the prompt", "<2.45> set wlan ssid WLAN-Passphrase=guest", "set wlan ssid WLAN-Passphrase=guest",
        {});
    row("echo of a pass phrase holding GW= DNS= IP=", "<2.45> set wlan phrase " + keys, "set wlan phrase " + keys, {});
    row("echo of a name holding DHCP=OFF", "<2.45> set wlan ssid Casa DHCP=OFF", "set wlan ssid Casa DHCP=OFF", {});
    row("echo of a name holding in config", "<2.45> set wlan ssid Storing in config", "set wlan ssid Storing in config",
        {});
    // In a listing, the value after its own key keeps any key names inside it as plain text.
    row("listed name holding Passphrase=", "SSID=WLAN-Passphrase=guest", "get wlan",
        Expect().netName("WLAN-Passphrase=guest"));
    row("listed pass phrase holding GW= DNS= IP=", "Passphrase=" + keys, "get wlan", Expect().ends().passPhrase(keys));
    row("listed name holding DHCP=OFF", "SSID=Casa DHCP=OFF", "get wlan", Expect().netName("Casa DHCP=OFF"));
    row("listed name holding in config", "SSID=Storing in config", "get wlan", Expect().netName("Storing in config"));
    row("listed pass phrase holding in config", "Passphrase=in config", "get wlan",
        Expect().ends().passPhrase("in config"));
    row("listed gateway holding every key", "GW=x SSID=n DHCP=OFF IP=1.2.3.4:5 DNS=d BACKUP=b Backup=c", "get ip",
        Expect().gateway("x SSID=n DHCP=OFF IP=1.2.3.4:5 DNS=d BACKUP=b Backup=c"));
    row("key after the line's start", "HOST:IP=192.168.1.10:2000", "get ip", {});
    // Ending with the command text is not enough to make a line an echo, so the "in config" rule
    // still applies.
    row("a line only ending like the command is no echo", "Storing: set wlan ssid in config", "set wlan ssid in config",
        Expect().ends());
    // An echo of a command other than the last one is read like any other reply.
    row("only the last command's echo is passed over", "<2.45> set wlan ssid Storing in config", "set wlan phrase x",
        Expect().ends());
}

void TestModuleCommands::replyRules()
{
    QFETCH(QString, line);
    QFETCH(QString, lastCommand);
    QFETCH(ReplyEffects, effects);
    // Each effect is compared on its own, so a failure names the field that differs.
    const ReplyEffects read = Module::ReadReply(line, lastCommand);
    QCOMPARE(read.endWait, effects.endWait);
    QCOMPARE(read.leaveCommandMode, effects.leaveCommandMode);
    QCOMPARE(read.netName, effects.netName);
    QCOMPARE(read.passPhrase, effects.passPhrase);
    QCOMPARE(read.gateway, effects.gateway);
    QCOMPARE(read.useDhcp, effects.useDhcp);
    QCOMPARE(read.ipAddress, effects.ipAddress);
    QCOMPARE(read.dns, effects.dns);
}

QTEST_APPLESS_MAIN(TestModuleCommands)
#include "tst_modulecommands.moc"
