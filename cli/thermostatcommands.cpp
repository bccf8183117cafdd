// status, settings, set and clock: the operations of the Info and Settings tabs.
#include <memory>
#include <variant>

#include "cli/results.h"
#include "cli/runner.h"
#include "cli/settingschanges.h"
#include "status/statusoperations.h"

namespace Cli {

void Runner::RunStatus(const QString &address)
{
    auto *reading = new StatusRead(link, address, this);
    WatchFailure(reading);
    connect(reading, &StatusRead::Finished, this, [this](const StatusReading &read) {
        if (!read.status)
            FinishWithError(ExitStatus::Failed, IncompleteReplyText());
        else
            FinishWithResult(StatusJson(*read.status, read.name), StatusText(*read.status, read.name));
    });
}

void Runner::RunSettings(const QString &address)
{
    auto *reading = new SettingsRead(link, address, this);
    WatchFailure(reading);
    connect(reading, &SettingsRead::Finished, this, [this](const SettingsReading &read) {
        if (!read.Complete())
            FinishWithError(ExitStatus::Failed, IncompleteReplyText());
        else
            FinishWithResult(SettingsJson(*read.status, *read.advanced), SettingsText(*read.status, *read.advanced));
    });
}

// One connection: the settings read, then the send (settings, advanced settings, clock, the
// read-back) and, with --upload, the MAC request and the upload. Both settings messages are
// built from the values read, with the changes given, before the first of them goes out, so that
// nothing is sent when either cannot be.
void Runner::RunSet(const QString &address)
{
    const SettingsMessageSource source =
        MessagesWithChanges(invocation.changes, [this](const ChangesRefused &refused) {
            Refuse(refused.invalidChange ? ExitStatus::Usage : ExitStatus::Failed, refused.message);
        });
    std::optional<SettingsUploadTarget> upload;
    if (invocation.changes.upload)
        upload = SettingsUploadTarget{[this] { return webService; }};
    settingsSend = new SettingsSend(link, address, source, upload, this, SettingsSend::Start::ReadFirst);
    NoteWrite(*settingsSend);
    WatchFailure(settingsSend);
    connect(settingsSend, &SettingsSend::Finished, this, [this](const SettingsSent &sent) {
        const SettingsReading &read = sent.readBack;
        if (!read.Complete()) {
            FinishWithError(ExitStatus::Failed, IncompleteReplyText());
            return;
        }
        const QString output = invocation.json ? JsonLine(SettingsJson(*read.status, *read.advanced))
                                               : SettingsText(*read.status, *read.advanced);
        if (sent.upload == UploadResult::Failed)
            Finish({ExitStatus::Failed, output, sent.failureText + u'\n'});
        else
            Finish({ExitStatus::Success, output, {}});
    });
}

void Runner::RunClock(const QString &address)
{
    auto *setting = new ClockSet(link, address, this);
    NoteWrite(*setting);
    WatchFailure(setting);
    connect(setting, &ClockSet::Finished, this,
            [this](const QDateTime &sent) { FinishWithResult(ClockJson(sent), ClockText(sent)); });
}

} // namespace Cli
