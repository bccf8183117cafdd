#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "common/thermostatvalues.h"
#include "link/packets.h"
#include "link/thermostatoperation.h"

class ThermostatModel;

// What a status read reports: the status empty when its reply came incomplete.
struct StatusReading {
    std::optional<StatusValues> status;
    QString name;
};

// What a settings read reports: each empty when its reply came incomplete (or has not come).
struct SettingsReading {
    std::optional<StatusValues> status;
    std::optional<AdvancedValues> advanced;

    bool Complete() const { return status && advanced; }
};

// Tells the model what a status, name or advanced-settings reply reported. An incomplete reply
// tells nothing, so what is shown of it stays.
void TellModel(ThermostatModel &model, const Packet &reply);

// The status read: the status, then the thermostat's name.
class StatusRead : public ThermostatOperation {
    Q_OBJECT
public:
    StatusRead(ThermostatLink &link, const QString &host, QObject *parent);

signals:
    void Finished(const StatusReading &read);

private:
    StatusReading read;
};

// The settings read: the status, then the advanced settings.
class SettingsRead : public ThermostatOperation {
    Q_OBJECT
public:
    SettingsRead(ThermostatLink &link, const QString &host, QObject *parent);

signals:
    void Finished(const SettingsReading &read);

private:
    SettingsReading read;
};

// Where a send's settings and advanced-settings messages come from. Each is asked for as its
// task goes out, with what the connection has read so far (the thermostat's present settings
// when the send reads first). A builder that returns nothing has abandoned the operation and
// told why.
struct SettingsMessageSource {
    using Builder = std::function<std::optional<QString>(const SettingsReading &readSoFar)>;
    Builder settings;
    Builder advanced;
};

// The upload of the advanced settings that may follow a send. serviceAddress is asked for once
// the send is done; nothing means the upload is not made (whoever gives the address has told why).
struct SettingsUploadTarget {
    std::function<std::optional<QUrl>()> serviceAddress;
};

// How the upload after a send ended.
enum class UploadResult {
    NotAsked,
    Sent,
    NoServiceAddress, // the address could not be used
    NotRead,          // the read-back came incomplete: nothing to upload
    Failed,           // the web service failed; failureText says how
};

// What a send reports once it, and its upload, are done.
struct SettingsSent {
    SettingsReading readBack;
    QString mac;         // with the upload: the MAC text under which it went
    QDateTime clockSent; // the time the clock message carried
    UploadResult upload = UploadResult::NotAsked;
    QString failureText; // the upload's failure as the user reads it
};

// The settings send: the settings, advanced-settings and clock messages, the settings read back
// and, with the upload, the MAC request, all in one connection; then the upload of the
// read-back's correction and sensitivity under that MAC. ReadFirst reads the settings before
// the send, in the same connection, for the source to build from.
class SettingsSend : public ThermostatOperation {
    Q_OBJECT
public:
    enum class Start { WithSend, ReadFirst };

    SettingsSend(ThermostatLink &link, const QString &host, const SettingsMessageSource &source,
                 const std::optional<SettingsUploadTarget> &upload, QObject *parent, Start start = Start::WithSend);

    // Whether the upload has gone to the web service.
    bool Uploading() const { return uploading; }

signals:
    void Finished(const SettingsSent &sent);

private:
    void Upload(const SettingsUploadTarget &target);
    void FinishUpload(UploadResult result, const QString &failureText = {});

    SettingsReading read; // after the read-back: the read-back
    SettingsSent sent;
    bool uploading = false;
};

// Sets the thermostat's clock to the PC's, read as the message goes out.
class ClockSet : public ThermostatOperation {
    Q_OBJECT
public:
    ClockSet(ThermostatLink &link, const QString &host, QObject *parent);

signals:
    void Finished(const QDateTime &sent);

private:
    QDateTime sent;
};
