/*
 * Runs the link operations of the status and settings reads, the settings send and the clock set.
 * Each queues tasks on the link through Run and collects replies as they arrive: the settings read
 * and the send go through applyReply into a SettingsReading, the status read decodes its two codes
 * in place. SettingsSend sends the settings, advanced and clock messages, each built only when its
 * task goes out, then reads the settings back and, with an upload target, asks for the MAC and
 * uploads the read-back's advanced values to the web service once the link work ends. TellModel is
 * the separate path that passes replies on to the model.
 */
#include "status/statusoperations.h"

#include <QTimer>

#include "link/messagecodes.h"
#include "link/payloadtext.h"
#include "link/thermostatmodel.h"
#include "status/settingsmessages.h"
#include "status/statusreport.h"
#include "web/webclient.h"
#include "web/webrequests.h"

namespace {

// A reply replaces what an earlier one of its code said: after a read-back, read holds the
// read-back.
void applyReply(SettingsReading &read, const Packet &packet)
{
    // An incomplete reply decodes to nothing and still replaces the earlier value, so read never
    // mixes an old reply with a newer one of the same code.
    if (packet.code == Code(MessageCode::Status))
        read.status = DecodeStatusValues(packet);
    else if (packet.code == Code(MessageCode::AdvancedRequest))
        read.advanced = DecodeAdvancedValues(packet);
}

const QList<Task> SettingsReadTasks{Task::StatusRequest, Task::AdvancedRequest};

// The clock message of the time as it goes out, not when the task was queued; sent keeps it.
TaskBuilder clockMessage(QDateTime &sent)
{
    // Captures sent by reference, so sent must outlive the task; it is written each time the
    // builder runs.
    return [&sent] {
        sent = QDateTime::currentDateTime();
        return std::optional(ClockFrame(sent));
    };
}

} // namespace

void TellModel(ThermostatModel &model, const Packet &reply)
{
    // Only complete status and advanced replies reach the model; a name reply is always passed on.
    if (reply.code == Code(MessageCode::Status)) {
        if (const std::optional<StatusValues> values = DecodeStatusValues(reply))
            model.SetStatus(*values);
    } else if (reply.code == Code(MessageCode::AdvancedRequest)) {
        if (const std::optional<AdvancedValues> values = DecodeAdvancedValues(reply))
            model.SetAdvanced(*values);
    } else if (reply.code == Code(MessageCode::Name)) {
        model.SetName(PayloadText(reply));
    }
}

StatusRead::StatusRead(ThermostatLink &link, const QString &host, QObject *parent) : ThermostatOperation(parent)
{
    LinkOperation *reading = Run(link, host, TasksOf({Task::StatusRequest, Task::NameRequest}),
                                 OperationKind::StatusRead, [this] { emit Finished(read); });
    connect(reading, &LinkOperation::Replied, this, [this](const Packet &packet) {
        if (packet.code == Code(MessageCode::Status))
            read.status = DecodeStatusValues(packet);
        else if (packet.code == Code(MessageCode::Name))
            read.name = PayloadText(packet);
    });
}

SettingsRead::SettingsRead(ThermostatLink &link, const QString &host, QObject *parent) : ThermostatOperation(parent)
{
    LinkOperation *reading =
        Run(link, host, TasksOf(SettingsReadTasks), OperationKind::SettingsRead, [this] { emit Finished(read); });
    connect(reading, &LinkOperation::Replied, this, [this](const Packet &packet) { applyReply(read, packet); });
}

SettingsSend::SettingsSend(ThermostatLink &link, const QString &host, const SettingsMessageSource &source,
                           const std::optional<SettingsUploadTarget> &upload, QObject *parent, Start start)
    : ThermostatOperation(parent)
{
    // With ReadFirst the builders receive the thermostat's present values in read; otherwise read
    // is still empty when the first builder runs.
    QList<LinkTask> linkTasks = start == Start::ReadFirst ? TasksOf(SettingsReadTasks) : QList<LinkTask>{};
    // The builders run with read as it stands when their task goes out.
    linkTasks += {{Task::SendSettings, [this, build = source.settings] { return build(read); }},
                  {Task::SendAdvanced, [this, build = source.advanced] { return build(read); }},
                  {Task::SendClock, clockMessage(sent.clockSent)}};
    // The read-back comes after the clock, so its replies overwrite any from the first read and
    // readBack holds the state after sending.
    linkTasks += TasksOf(SettingsReadTasks);
    if (upload)
        linkTasks += TasksOf({Task::MacRequest});

    const OperationKind kind = upload ? OperationKind::SettingsSendWithUpload : OperationKind::SettingsSend;
    // Without an upload Finished is emitted here; with one it waits for FinishUpload.
    LinkOperation *sending = Run(link, host, linkTasks, kind, [this, upload] {
        sent.readBack = read;
        if (!upload) {
            emit Finished(sent);
            return;
        }
        StartFollowUp();
        // After the reply has been handled: the address's check may open a message box.
        QTimer::singleShot(0, this, [this, target = *upload] { Upload(target); });
    });
    connect(sending, &LinkOperation::Replied, this, [this](const Packet &packet) {
        applyReply(read, packet);
        if (packet.code == Code(MessageCode::Mac))
            sent.mac = PayloadText(packet);
    });
}

// The correction and sensitivity as the read-back reported them go under the MAC, once: a
// failure is told, not repeated.
void SettingsSend::Upload(const SettingsUploadTarget &target)
{
    // An incomplete read-back has no values to upload, so it ends as NotRead.
    if (!sent.readBack.Complete()) {
        FinishUpload(UploadResult::NotRead);
        return;
    }
    const std::optional<QUrl> address = target.serviceAddress();
    if (!address) {
        FinishUpload(UploadResult::NoServiceAddress);
        return;
    }
    auto *client = new WebClient(this);
    connect(client, &WebClient::Finished, this, [this] { FinishUpload(UploadResult::Sent); });
    connect(client, &WebClient::Failed, this, [this](WebClient::Failure kind, const QString &message) {
        FinishUpload(UploadResult::Failed, WebClient::FailureText(kind, message));
    });
    // The values come from the read-back, not from what was typed.
    const AdvancedValues &advanced = *sent.readBack.advanced;
    uploading = true;
    client->Get(Web::UploadUrl(*address, {sent.mac, advanced.sensitivity, advanced.correction}));
}

void SettingsSend::FinishUpload(UploadResult result, const QString &failureText)
{
    sent.upload = result;
    sent.failureText = failureText;
    // Emitted before EndFollowUp, so the result is out before the follow-up ends.
    emit Finished(sent);
    EndFollowUp();
}

ClockSet::ClockSet(ThermostatLink &link, const QString &host, QObject *parent) : ThermostatOperation(parent)
{
    // Here sent is the time the clock message carried.
    Run(link, host, {{Task::SendClock, clockMessage(sent)}}, OperationKind::ClockSet, [this] { emit Finished(sent); });
}
