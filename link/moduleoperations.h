#pragma once

#include <QString>
#include <functional>

#include "link/cmdreplyrules.h"
#include "link/modulecommands.h"
#include "link/thermostatoperation.h"

// The read of the Wi-Fi module's network settings through its command mode: "$$$", "get wlan",
// "get ip", "get dns", "exit". Each line the module sends is told as it comes (LineRead, what it
// reported); Finished carries every setting the lines reported.
class ModuleRead : public ThermostatOperation {
    Q_OBJECT
public:
    // Starts on link for host. A read that reports itself (discovery) is not named in the
    // link's report when it fails.
    ModuleRead(ThermostatLink &link, const QString &host, QObject *parent,
               LinkOperation::Reporting reporting = LinkOperation::Reporting::ByLink);

signals:
    void LineRead(const Module::ReplyEffects &line);
    void Finished(const Module::ReplyEffects &settings);

private:
    Module::ReplyEffects settings;
};

// The write of the module's network settings: "$$$", the six set commands (network name, pass
// phrase, address, gateway, DNS, DHCP), "save", "exit", then the closing frame back in frame mode.
// Each command takes its field from the source as it goes out. Each line the module sends is told
// as it comes.
class ModuleWrite : public ThermostatOperation {
    Q_OBJECT
public:
    using FieldsSource = std::function<Module::Fields()>;

    ModuleWrite(ThermostatLink &link, const QString &host, const FieldsSource &fields, QObject *parent);

signals:
    void LineRead(const Module::ReplyEffects &line);
    void Finished();
};
