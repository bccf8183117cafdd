/*
 * Runs one MAC request on the link and reports the MAC text kept from its reply.
 */
#include "sensors/macread.h"

#include "link/messagecodes.h"
#include "link/payloadtext.h"

MacRead::MacRead(ThermostatLink &link, const QString &host, QObject *parent) : ThermostatOperation(parent)
{
    LinkOperation *reading =
        Run(link, host, {{Task::MacRequest}}, OperationKind::RegistrationMacRead, [this] { emit Finished(mac); });
    connect(reading, &LinkOperation::Replied, this, [this](const Packet &packet) {
        // Other replies leave mac as it was, empty until a MAC reply arrives.
        if (packet.code == Code(MessageCode::Mac))
            mac = PayloadText(packet);
    });
}
