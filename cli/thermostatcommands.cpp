// status, settings, set and clock: the requests of the Info and Settings tabs.
#include <memory>
#include <variant>

#include "cli/results.h"
#include "cli/runner.h"
#include "cli/settingschanges.h"
#include "link/messagecodes.h"
#include "link/payloadtext.h"
#include "link/thermostatlink.h"
#include "status/statustasks.h"
#include "web/webclient.h"
#include "web/webrequests.h"

namespace Cli {

namespace {

// What the replies of one operation reported; each reply replaces what an earlier one of its
// code said, so after a read-back it holds the read-back.
struct Read {
    std::optional<StatusValues> status;
    std::optional<AdvancedValues> advanced;
    QString name;
    QString mac;

    void Apply(const Packet &packet)
    {
        if (packet.code == Code(MessageCode::Status))
            status = DecodeStatusValues(packet);
        else if (packet.code == Code(MessageCode::AdvancedRequest))
            advanced = DecodeAdvancedValues(packet);
        else if (packet.code == Code(MessageCode::Name))
            name = PayloadText(packet);
        else if (packet.code == Code(MessageCode::Mac))
            mac = PayloadText(packet);
    }
    bool HasSettings() const { return status && advanced; }
};

// The operation's replies fill the read.
void fill(const std::shared_ptr<Read> &read, LinkOperation *operation)
{
    QObject::connect(operation, &LinkOperation::Replied, operation,
                     [read](const Packet &packet) { read->Apply(packet); });
}

} // namespace

void Runner::RunStatus(const QString &address)
{
    const auto read = std::make_shared<Read>();
    LinkOperation *reading = link.Queue(address, StatusReadTasks(), OperationKind::StatusRead);
    fill(read, reading);
    Watch(reading, [this, read] {
        if (!read->status)
            FinishWithError(ExitStatus::Failed, IncompleteReplyText());
        else
            FinishWithResult(StatusJson(*read->status, read->name), StatusText(*read->status, read->name));
    });
}

void Runner::RunSettings(const QString &address)
{
    const auto read = std::make_shared<Read>();
    LinkOperation *reading = link.Queue(address, SettingsReadTasks(), OperationKind::SettingsRead);
    fill(read, reading);
    Watch(reading, [this, read] {
        if (!read->HasSettings())
            FinishWithError(ExitStatus::Failed, IncompleteReplyText());
        else
            FinishWithResult(SettingsJson(*read->status, *read->advanced),
                             SettingsText(*read->status, *read->advanced));
    });
}

// One connection: the Settings tab's read (status, advanced settings), then its send batch
// (settings, advanced settings, clock, the read-back) and, with --upload, the MAC request. Both
// settings messages are built from the values read, with the changes given, before the first of
// them goes out, so that nothing is sent when either cannot be.
void Runner::RunSet(const QString &address)
{
    const auto read = std::make_shared<Read>();
    const auto advancedFrame = std::make_shared<QString>();
    const auto settingsFrame = [this, read, advancedFrame]() -> std::optional<QString> {
        if (!read->HasSettings()) {
            Refuse(ExitStatus::Failed, IncompleteReplyText());
            return std::nullopt;
        }
        const Checked<SettingsToSend> merged = MergedSettings(*read->status, *read->advanced, invocation.changes);
        if (const auto *invalid = std::get_if<SettingsField>(&merged)) {
            Refuse(ExitStatus::Usage, InvalidFieldMessage(*invalid));
            return std::nullopt;
        }
        *advancedFrame = AdvancedFrame(std::get<SettingsToSend>(merged).advanced);
        return SettingsFrame(std::get<SettingsToSend>(merged).settings);
    };
    const bool upload = invocation.changes.upload;
    const QList<LinkTask> tasks = SettingsReadTasks()
                                  + SettingsSendTasks(
                                      settingsFrame, [advancedFrame] { return std::optional(*advancedFrame); },
                                      [this] { return ClockMessage(); }, upload);
    LinkOperation *sending =
        QueueWrite(address, tasks, upload ? OperationKind::SettingsSendWithUpload : OperationKind::SettingsSend);
    fill(read, sending);
    Watch(sending, [this, read, upload] {
        if (!read->HasSettings()) {
            FinishWithError(ExitStatus::Failed, IncompleteReplyText());
            return;
        }
        const Outcome done{ExitStatus::Success,
                           invocation.json ? JsonLine(SettingsJson(*read->status, *read->advanced))
                                           : SettingsText(*read->status, *read->advanced),
                           {}};
        if (upload)
            Upload(read->mac, *read->advanced, done);
        else
            Finish(done);
    });
}

// The clock is read as the message goes out, not when the task was queued.
std::optional<QString> Runner::ClockMessage()
{
    clockSent = QDateTime::currentDateTime();
    return ClockFrame(clockSent);
}

// The correction and sensitivity as the read-back reported them go to the web service under the
// thermostat's MAC text, once; a failure is told, not repeated.
void Runner::Upload(const QString &mac, const AdvancedValues &advanced, const Outcome &done)
{
    webClient = new WebClient(this);
    connect(webClient, &WebClient::Finished, this, [this, done] { Finish(done); });
    connect(webClient, &WebClient::Failed, this, [this, done](WebClient::Failure kind, const QString &message) {
        Finish({ExitStatus::Failed, done.output, WebClient::FailureText(kind, message) + u'\n'});
    });
    webClient->Get(Web::UploadUrl(*webService, {mac, advanced.sensitivity, advanced.correction}));
}

void Runner::RunClock(const QString &address)
{
    LinkOperation *setting =
        QueueWrite(address, {{Task::SendClock, [this] { return ClockMessage(); }}}, OperationKind::ClockSet);
    Watch(setting, [this] { FinishWithResult(ClockJson(clockSent), ClockText(clockSent)); });
}

} // namespace Cli
