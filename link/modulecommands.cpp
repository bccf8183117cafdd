/*
 * Maps each Wi-Fi module task to the command text it sends, filling the set commands from the
 * Network tab's fields with their line breaks stripped. Frame tasks get no text.
 */
#include "link/modulecommands.h"

namespace Module {

namespace {
// "set ip dhcp" values: 3 keeps the address the network gave last (cache mode), 0 is off.
constexpr int DhcpCache = 3;
constexpr int DhcpOff = 0;

// Joins the command and the field with one space, so "set wlan ssid" and "Home\r\n" give "set wlan
// ssid Home".
QString withField(const char *command, const QString &field)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(command), WithoutLineBreaks(field));
}
} // namespace

QString WithoutLineBreaks(const QString &text)
{
    QString single = text;
    single.remove(u'\r');
    single.remove(u'\n');
    return single;
}

std::optional<QString> CommandText(Task task, const Fields &fields)
{
    switch (task) {
    case Task::EnterCommandMode:
        return QStringLiteral("$$$");
    case Task::GetWlan:
        return QStringLiteral("get wlan");
    case Task::GetIp:
        return QStringLiteral("get ip");
    case Task::GetDns:
        return QStringLiteral("get dns");
    case Task::SetSsid:
        return withField("set wlan ssid", fields.netName);
    case Task::SetPassPhrase:
        return withField("set wlan phrase", fields.passPhrase);
    case Task::SetIpAddress:
        return withField("set ip address", fields.ipAddress);
    case Task::SetGateway:
        return withField("set ip gateway", fields.gateway);
    case Task::SetDns:
        return withField("set dns address", fields.dns);
    case Task::SetDhcp:
        // A checked DHCP box sends "set ip dhcp 3", and an unchecked one sends "set ip dhcp 0".
        return QStringLiteral("set ip dhcp %1").arg(fields.useDhcp ? DhcpCache : DhcpOff);
    case Task::SaveModuleSettings:
        return QStringLiteral("save");
    case Task::ExitCommandMode:
        return QStringLiteral("exit");
    // Frame tasks such as SendClock or StatusRequest, and LeaveCommandMode, end up here.
    default:
        return std::nullopt;
    }
}

} // namespace Module
