#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "common/programpoint.h"
#include "common/thermostatvalues.h"
#include "link/cmdreplyrules.h"

// A thermostat as the tool knows it: its address, and what its replies last reported (status,
// name, advanced settings, programs, the module's network settings). The views observe it and
// show what it announces; what reads the thermostat writes it. It never reaches the thermostat.
class ThermostatModel : public QObject {
    Q_OBJECT
public:
    explicit ThermostatModel(QObject *parent = nullptr);

    const QString &Address() const { return address; }
    void SetAddress(const QString &newAddress); // AddressChanged when it differs

    // Each announces every reply, also one that repeats what is known: the views show it again.
    const std::optional<StatusValues> &Status() const { return status; }
    void SetStatus(const StatusValues &values);
    const QString &Name() const { return name; }
    void SetName(const QString &newName);
    const std::optional<AdvancedValues> &Advanced() const { return advanced; }
    void SetAdvanced(const AdvancedValues &values);
    // The weekly and Jolly programs of the last read that completed.
    const std::vector<ProgramPoint> &WeekProgram() const { return week; }
    const std::vector<ProgramPoint> &JollyProgram() const { return jolly; }
    void SetPrograms(const std::vector<ProgramPoint> &weekPoints, const std::vector<ProgramPoint> &jollyPoints);
    // The module's network settings, as the lines of its command mode reported them so far: a
    // line reports some of them.
    const Module::ReplyEffects &ModuleSettings() const { return module; }
    void ApplyModuleReply(const Module::ReplyEffects &reply);

signals:
    void AddressChanged(const QString &address);
    void StatusRead(const StatusValues &values);
    void NameRead(const QString &name);
    void AdvancedRead(const AdvancedValues &values);
    void ProgramsRead();
    void ModuleReplyRead(const Module::ReplyEffects &reply); // what this one line reported

private:
    QString address;
    std::optional<StatusValues> status;
    QString name;
    std::optional<AdvancedValues> advanced;
    std::vector<ProgramPoint> week;
    std::vector<ProgramPoint> jolly;
    Module::ReplyEffects module;
};
