/*
 * Stores what each thermostat reply reports and then announces it with a signal, so a slot that
 * reads the getter already sees the new value. Only the address is announced solely when it
 * changes.
 */
#include "link/thermostatmodel.h"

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
    Module::AddSettings(module, reply);
    // The signal carries only this line's reply, not the settings gathered so far.
    emit ModuleReplyRead(reply);
}
