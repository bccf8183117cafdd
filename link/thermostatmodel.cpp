#include "link/thermostatmodel.h"

namespace {
template <typename Value>
void keepGiven(std::optional<Value> &kept, const std::optional<Value> &given)
{
    if (given)
        kept = given;
}
} // namespace

ThermostatModel::ThermostatModel(QObject *parent) : QObject(parent) {}

void ThermostatModel::SetAddress(const QString &newAddress)
{
    if (address == newAddress)
        return;
    address = newAddress;
    emit AddressChanged(address);
}

void ThermostatModel::SetStatus(const StatusValues &values)
{
    status = values;
    emit StatusRead(values);
}

void ThermostatModel::SetName(const QString &newName)
{
    name = newName;
    emit NameRead(name);
}

void ThermostatModel::SetAdvanced(const AdvancedValues &values)
{
    advanced = values;
    emit AdvancedRead(values);
}

void ThermostatModel::SetPrograms(const std::vector<ProgramPoint> &weekPoints,
                                  const std::vector<ProgramPoint> &jollyPoints)
{
    week = weekPoints;
    jolly = jollyPoints;
    emit ProgramsRead();
}

void ThermostatModel::ApplyModuleReply(const Module::ReplyEffects &reply)
{
    keepGiven(module.netName, reply.netName);
    keepGiven(module.passPhrase, reply.passPhrase);
    keepGiven(module.gateway, reply.gateway);
    keepGiven(module.useDhcp, reply.useDhcp);
    keepGiven(module.ipAddress, reply.ipAddress);
    keepGiven(module.dns, reply.dns);
    emit ModuleReplyRead(reply);
}
