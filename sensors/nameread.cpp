#include "sensors/nameread.h"

#include "link/payloadtext.h"

NameRead::NameRead(ThermostatLink &link, const QString &host, QObject *parent) : ThermostatOperation(parent)
{
    LinkOperation *reading = Run(
        link, host, {{Task::NameRequest}}, OperationKind::Unnamed, [this] { emit Finished(name); },
        LinkOperation::Reporting::BySelf);
    // The link hands over only the frame that answers the request: the name reply.
    connect(reading, &LinkOperation::Replied, this, [this](const Packet &packet) { name = PayloadText(packet); });
}
